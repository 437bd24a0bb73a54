#include "data/game_catalogue.h"

#include <cstdio>
#include <cstdlib>

#include "data/config_file.h"
#include "data/interface_texts.h"
#include "data/localization_table.h"
#include "data/resource_file.h"
#include "engine/jfilesys.h"
#include "engine/xml_file.h"

namespace GAME_CATALOGUE {

PACKS packs;
FONTS fonts;
const char* progress_file = nullptr;
MAIN_SCREEN main_screen;
BOOK book;
PARTICLE particle;
GUI gui;
WINDOW_TROPHY window_trophy;
WINDOW_LIDERS window_liders;
WINDOW_CHANGE_PLAYER window_change_player;
WINDOW_SETTINGS window_settings;
PLAY_PANEL play_panel;
FLY_FRAME fly_frame;
POCKET pocket;
LEVEL_WIN level_win;
LOADING_SCREEN loading_screen;
AUTHOR_SCREEN author_screen;
FAQ_SCREEN faq_screen;
SOUND sound;
#define JIGSAW_CAT_SINGLE_DEF(group, def) SINGLE_##group group;
JIGSAW_RES_SINGLES(JIGSAW_CAT_SINGLE_DEF)
#undef JIGSAW_CAT_SINGLE_DEF
FS1 fs1;
FS2 fs2;
SETTINGS settings;
BOOK_LAYOUT book_layout;
TROPHY_LEVELS trophy_levels;
TEXTS texts;
CREDITS credits;
std::vector<std::wstring> pack_names;
EDITION edition;

const char* SOUND::At(int index) const {
#define JIGSAW_SOUND_MEMBER(key, def) &SOUND::key,
  static const char* SOUND::*const kMembers[] = {JIGSAW_RES_SOUND(JIGSAW_SOUND_MEMBER)};
#undef JIGSAW_SOUND_MEMBER
  static_assert(sizeof kMembers / sizeof kMembers[0] == kCount, "27 shared sounds");
  return index >= 0 && index < kCount ? this->*kMembers[index] : nullptr;
}

namespace {
#define JIGSAW_CREDITS_KEYS_MEMBER(field, section) &CREDITS::field##_keys,
#define JIGSAW_CREDITS_TEXTS_MEMBER(field, section) &CREDITS::field##_texts,
const std::vector<std::string> CREDITS::*const kCreditKeys[] = {JIGSAW_CREDITS_SECTIONS(JIGSAW_CREDITS_KEYS_MEMBER)};
const std::vector<std::wstring> CREDITS::*const kCreditTexts[] = {JIGSAW_CREDITS_SECTIONS(JIGSAW_CREDITS_TEXTS_MEMBER)};
#undef JIGSAW_CREDITS_KEYS_MEMBER
#undef JIGSAW_CREDITS_TEXTS_MEMBER
const std::vector<std::string> kNoKeys;
const std::vector<std::wstring> kNoTexts;
}  // namespace

const std::vector<std::string>& CREDITS::Keys(int index) const {
  return index >= 0 && index < kSectionCount ? this->*kCreditKeys[index] : kNoKeys;
}

const std::vector<std::wstring>& CREDITS::Texts(int index) const {
  return index >= 0 && index < kSectionCount ? this->*kCreditTexts[index] : kNoTexts;
}

}  // namespace GAME_CATALOGUE

namespace {

// A file the game can rebuild is written first when missing, if `write`; then it is read, and whatever cannot
// be read falls back to the built-in defaults. A missing one not written now reads as those defaults, without
// a word: it is written later, once the game knows it is the only copy running.
template <typename Writer, typename Reader>
void LoadRebuildableFile(const char* name, bool write, Writer writer, Reader read) {
  pugi::xml_document doc;
  if (g_fileSys.Exists(name) == 0) {
    if (!write) return read(doc, DATA_FILE_STATE::MISSING);
    writer(name);
  }
  DATA_FILE_STATE state = LoadDataFile(name, doc);
  read(doc, state);
}

}  // namespace

void WriteMissingDataFiles() {
  // Without a folder for the game's files the game writes nothing anywhere, least of all into the current
  // folder it was started in: the defaults play from memory.
  if (!g_fileSys.GetDocumentsDir()) return;
  if (g_fileSys.Exists("resource.xml") == 0) WriteDefaultResource("resource.xml");
  if (g_fileSys.Exists("config.xml") == 0) WriteDefaultConfig("config.xml");
}

void LoadResources(bool writeMissing) {
  LoadRebuildableFile(
      "resource.xml", writeMissing, [](const char* n) { WriteDefaultResource(n); }, ReadResourceDocument);
  LoadRebuildableFile(
      "config.xml", writeMissing, [](const char* n) { WriteDefaultConfig(n); }, ReadConfigDocument);

  if (g_fileSys.Exists("strings.xml") == 0) {
    g_fileSys.Message("strings.xml    LOST", "Message");
    std::exit(1);  // nothing exists yet that could be saved
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = LoadXmlFile(doc, "strings.xml", kDataXmlMaxBytes);
  if (!parsed)
    std::fprintf(stderr, "strings.xml %s (%s at byte %lld); texts it lacks show their keys\n",
                 parsed.status == pugi::status_io_error ? "cannot be read" : "is damaged", parsed.description(),
                 static_cast<long long>(parsed.offset));
  LOCALIZATION_TABLE::Instance().Load(doc, 0, 0);
  LookUpInterfaceTexts();
}
