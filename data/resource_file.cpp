/*
 * Reads resource.xml into the GAME_CATALOGUE's resource names and builds the default form of that
 * file. ReadResourceDocument finds each group by element name and hands its children, by position,
 * to that group's catalogue entries, each taking the child's "var" attribute. A missing value
 * takes the compiled default unless the file's state is READ; then it becomes empty and its key
 * goes to a MISSING_VALUES reached through g_missing and reported at the end. BuildDefaultResource
 * writes the same groups with those defaults, which DefaultResourceText and WriteDefaultResource
 * turn into text and a file.
 */
#include "data/resource_file.h"

#include "data/game_catalogue.h"
#include "engine/bounded_number.h"
#include "engine/jfilesys.h"

namespace GC = GAME_CATALOGUE;

namespace {

// One kDefault_<group> constant per single value, used only when writing the default file; reading
// takes the same defaults straight from the list.
#define JIGSAW_SINGLE_DEFAULT(group, def) constexpr const char* kDefault_##group = def;
JIGSAW_RES_SINGLES(JIGSAW_SINGLE_DEFAULT)
#undef JIGSAW_SINGLE_DEFAULT

// The values a whole resource.xml lacked while it is read (one reader at a time: the loader at start-up).
MISSING_VALUES* g_missing = nullptr;

// The "var" of node as a catalogue copy; what a missing one becomes depends on the file's state. `key` names
// a value whose absence is reported; null for an optional one.
const char* Var(pugi::xml_node node, const char* fallback, DATA_FILE_STATE state, const char* key) {
  pugi::xml_attribute var = node.attribute("var");
  if (var) return KeepCatalogueText(var.value());
  // Any state other than READ takes the compiled default; a read file lacking the value gets an
  // empty string, and a required key is recorded while a read is running.
  if (state != DATA_FILE_STATE::READ) return fallback;
  if (key && g_missing) g_missing->Add(key);
  return "";
}

// A font's spacing from its "space" attribute, handed to BoundedCoordinate with the fallback and a
// label such as "resource.xml font space of <name>"; absent, it is 0 for a read file and the
// default otherwise.
int32_t Space(pugi::xml_node node, int32_t fallback, DATA_FILE_STATE state) {
  pugi::xml_attribute space = node.attribute("space");
  if (space)
    return BoundedCoordinate(space.value(), fallback,
                             (std::string("resource.xml font space of ") + node.name()).c_str());
  return state == DATA_FILE_STATE::READ ? 0 : fallback;
}

// Values follow positions inside a group: the n-th child feeds the n-th entry, whatever its name.
#define JIGSAW_READ_CHILD(key, def)          \
  target.key = Var(child, def, state, #key); \
  child = child.next_sibling();
// A group missing from the file leaves child a null node, which in pugixml has no attributes or
// siblings, so every entry of the group takes the missing-value path; children past the list are
// ignored.
#define JIGSAW_READ_GROUP(name, LIST)                       \
  {                                                         \
    auto& target = GC::name;                                \
    pugi::xml_node child = root.child(#name).first_child(); \
    LIST(JIGSAW_READ_CHILD)                                 \
  }

}  // namespace

void ReadResourceDocument(const pugi::xml_document& doc, DATA_FILE_STATE state) {
  pugi::xml_node root = doc.document_element();
  MISSING_VALUES missing("resource.xml");
  // g_missing points at this local list only until it is reset below, so no pointer to it outlives
  // the call.
  g_missing = &missing;
  // Taken from the root's first child whatever its name, which is why BuildDefaultResource writes
  // it first.
  GC::progress_file = Var(root.first_child(), "Progress.xml", state, "progress_file");
  {
    pugi::xml_node child = root.child("fonts").first_child();
#define JIGSAW_READ_FONT(key, file, space)            \
  GC::fonts.key = Var(child, file, state, #key);      \
  GC::fonts.key##_space = Space(child, space, state); \
  child = child.next_sibling();
    JIGSAW_RES_FONTS(JIGSAW_READ_FONT)
#undef JIGSAW_READ_FONT
  }
  JIGSAW_READ_GROUP(packs, JIGSAW_RES_PACKS)
  JIGSAW_READ_GROUP(main_screen, JIGSAW_RES_MAIN_SCREEN)
  JIGSAW_READ_GROUP(book, JIGSAW_RES_BOOK)
  JIGSAW_READ_GROUP(particle, JIGSAW_RES_PARTICLE)
  JIGSAW_READ_GROUP(gui, JIGSAW_RES_GUI)
  JIGSAW_READ_GROUP(window_trophy, JIGSAW_RES_WINDOW_TROPHY)
  JIGSAW_READ_GROUP(window_liders, JIGSAW_RES_WINDOW_LIDERS)
  JIGSAW_READ_GROUP(window_change_player, JIGSAW_RES_WINDOW_CHANGE_PLAYER)
  JIGSAW_READ_GROUP(window_settings, JIGSAW_RES_WINDOW_SETTINGS)
  JIGSAW_READ_GROUP(play_panel, JIGSAW_RES_PLAY_PANEL)
  JIGSAW_READ_GROUP(fly_frame, JIGSAW_RES_FLY_FRAME)
  JIGSAW_READ_GROUP(pocket, JIGSAW_RES_POCKET)
  JIGSAW_READ_GROUP(level_win, JIGSAW_RES_LEVEL_WIN)
  JIGSAW_READ_GROUP(loading_screen, JIGSAW_RES_LOADING_SCREEN)
  JIGSAW_READ_GROUP(author_screen, JIGSAW_RES_AUTHOR_SCREEN)
  JIGSAW_READ_GROUP(faq_screen, JIGSAW_RES_FAQ_SCREEN)
  JIGSAW_READ_GROUP(sound, JIGSAW_RES_SOUND)
#define JIGSAW_READ_SINGLE(group, def) GC::group.group = Var(root.child(#group), def, state, #group);
  JIGSAW_RES_SINGLES(JIGSAW_READ_SINGLE)
#undef JIGSAW_READ_SINGLE
  GC::fs1.fs1 = Var(root.child("fs1"), "", state, nullptr);
  // fs1 and fs2 pass no key, so their absence is never reported; both default to an empty string.
  GC::fs2.fs2 = Var(root.child("fs2"), "", state, nullptr);
  g_missing = nullptr;
  missing.Report();
}

#undef JIGSAW_READ_GROUP
#undef JIGSAW_READ_CHILD

namespace {

void AddValue(pugi::xml_node parent, const char* name, const char* value) {
  parent.append_child(name).append_attribute("var") = value;
}

#define JIGSAW_WRITE_CHILD(key, def) AddValue(group, #key, def);
#define JIGSAW_WRITE_GROUP(name, LIST)               \
  {                                                  \
    pugi::xml_node group = root.append_child(#name); \
    LIST(JIGSAW_WRITE_CHILD)                         \
  }
// Writes a single value under its own name, from the kDefault_ constant made above.
#define JIGSAW_WRITE_SINGLE(group) AddValue(root, #group, kDefault_##group);

}  // namespace

// reset discards whatever doc held. Singles sit between groups here, but the reader finds them and
// the groups by name, so only progress_file's first place and the child order inside each group
// matter.
void BuildDefaultResource(pugi::xml_document& doc) {
  doc.reset();
  pugi::xml_node root = doc.append_child("resource");
  AddValue(root, "progress_file", "Progress.xml");
  {
    pugi::xml_node group = root.append_child("fonts");
#define JIGSAW_WRITE_FONT(key, file, space)         \
  {                                                 \
    pugi::xml_node font = group.append_child(#key); \
    font.append_attribute("var") = file;            \
    font.append_attribute("space") = space;         \
  }
    // Unlike other entries, a font element carries both "var" and "space".
    JIGSAW_RES_FONTS(JIGSAW_WRITE_FONT)
#undef JIGSAW_WRITE_FONT
  }
  JIGSAW_WRITE_GROUP(packs, JIGSAW_RES_PACKS)
  JIGSAW_WRITE_GROUP(main_screen, JIGSAW_RES_MAIN_SCREEN)
  JIGSAW_WRITE_GROUP(book, JIGSAW_RES_BOOK)
  JIGSAW_WRITE_GROUP(particle, JIGSAW_RES_PARTICLE)
  JIGSAW_WRITE_SINGLE(cursor)
  JIGSAW_WRITE_SINGLE(gallery_button)
  JIGSAW_WRITE_GROUP(gui, JIGSAW_RES_GUI)
  JIGSAW_WRITE_GROUP(window_trophy, JIGSAW_RES_WINDOW_TROPHY)
  JIGSAW_WRITE_GROUP(window_liders, JIGSAW_RES_WINDOW_LIDERS)
  JIGSAW_WRITE_GROUP(window_change_player, JIGSAW_RES_WINDOW_CHANGE_PLAYER)
  JIGSAW_WRITE_GROUP(window_settings, JIGSAW_RES_WINDOW_SETTINGS)
  JIGSAW_WRITE_SINGLE(window_scores)
  JIGSAW_WRITE_SINGLE(window_change_resolution)
  JIGSAW_WRITE_SINGLE(change_puzzle_screen)
  JIGSAW_WRITE_SINGLE(exit_question)
  JIGSAW_WRITE_SINGLE(save_question)
  JIGSAW_WRITE_SINGLE(choice_color_back)
  JIGSAW_WRITE_SINGLE(up_score_punel)
  JIGSAW_WRITE_SINGLE(change_player)
  JIGSAW_WRITE_SINGLE(rotation_text)
  JIGSAW_WRITE_GROUP(play_panel, JIGSAW_RES_PLAY_PANEL)
  JIGSAW_WRITE_GROUP(fly_frame, JIGSAW_RES_FLY_FRAME)
  JIGSAW_WRITE_GROUP(pocket, JIGSAW_RES_POCKET)
  JIGSAW_WRITE_GROUP(level_win, JIGSAW_RES_LEVEL_WIN)
  JIGSAW_WRITE_GROUP(loading_screen, JIGSAW_RES_LOADING_SCREEN)
  JIGSAW_WRITE_GROUP(author_screen, JIGSAW_RES_AUTHOR_SCREEN)
  JIGSAW_WRITE_GROUP(faq_screen, JIGSAW_RES_FAQ_SCREEN)
  JIGSAW_WRITE_GROUP(sound, JIGSAW_RES_SOUND)
}

std::string DefaultResourceText() {
  pugi::xml_document doc;
  BuildDefaultResource(doc);
  // Every element on its own line without indentation, after a byte-order mark and the declaration.
  return XmlToText(doc, "\t", pugi::format_write_bom);
}

bool WriteDefaultResource(const std::string& path) {
  std::string text = DefaultResourceText();
  return g_fileSys.WriteWhole(path.c_str(), text.data(), text.size());
}
