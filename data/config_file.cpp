#include "data/config_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/game_catalogue.h"
#include "engine/bounded_number.h"
#include "engine/jfilesys.h"

namespace GC = GAME_CATALOGUE;

bool ParseConfigFlag(const char* text) { return text && *text && std::strchr("1tTyY", *text) != nullptr; }

int32_t ParseConfigHexColor(const char* text) {
  return static_cast<int32_t>(static_cast<uint32_t>(std::strtoul(text ? text : "", nullptr, 16)));
}

namespace {

// One typed value by element name. A present attribute is read; an absent one is the empty value of its
// kind, or the built-in default when the file was damaged or unreadable.
// Numbers are bounded where they are read: every INT and FLOAT of the layout and the interface within
// +-intLimit (coordinates, sizes, counts), so no file can overflow the arithmetic they feed. A value that is
// no number or out of range is reported once and replaced (see BoundedInt).
struct ValueReader {
  pugi::xml_node parent;
  DATA_FILE_STATE state;
  const char* group;  // "", "book/" or "trofy/": names the value in a report
  int32_t intLimit;
  MISSING_VALUES* missing;

  pugi::xml_attribute Find(const char* key) const {
    pugi::xml_attribute a = parent.child(key).attribute("var");
    if (!a && !UseDefault()) missing->Add(std::string(group) + key);
    return a;
  }
  bool UseDefault() const { return state != DATA_FILE_STATE::READ; }
  std::string Where(const char* key) const { return std::string("config.xml ") + group + key; }

  uint8_t FLAG(const char* key, int def) const {
    pugi::xml_attribute a = Find(key);
    return a ? ParseConfigFlag(a.value()) : (UseDefault() ? static_cast<uint8_t>(def != 0) : 0);
  }
  int32_t INT(const char* key, int32_t def) const {
    pugi::xml_attribute a = Find(key);
    if (!a) return UseDefault() ? def : 0;
    return *a.value() ? BoundedInt(a.value(), -intLimit, intLimit, def, Where(key).c_str()) : 0;
  }
  int32_t COLOR(const char* key, int32_t def) const {
    pugi::xml_attribute a = Find(key);
    return a ? a.as_int() : (UseDefault() ? def : 0);
  }
  float FLOAT(const char* key, float def) const {
    pugi::xml_attribute a = Find(key);
    const float limit = static_cast<float>(kCoordinateLimit);
    if (!a) return UseDefault() ? def : 0.0f;
    return *a.value() ? BoundedFloat(a.value(), -limit, limit, def, Where(key).c_str()) : 0.0f;
  }
  // Shares multiply the screen's size: a few times it, either way, is the most that makes sense.
  float SHARE(const char* key, float def) const {
    pugi::xml_attribute a = Find(key);
    if (!a) return UseDefault() ? def : 0.0f;
    return *a.value() ? BoundedFloat(a.value(), -kShareLimit, kShareLimit, def, Where(key).c_str()) : 0.0f;
  }
};

#define JIGSAW_READ_VALUE(type, key, def) target.key = reader.type(#key, def);

// Texts that name folders and the window: an empty one would put the game's files straight into Documents.
const char* NameOrDefault(pugi::xml_node root, const char* key, const char* def) {
  const char* value = root.child(key).attribute("var").value();
  return *value ? KeepCatalogueText(value) : def;
}

}  // namespace

void ReadConfigDocument(const pugi::xml_document& doc, DATA_FILE_STATE state) {
  pugi::xml_node root = doc.document_element();
  GC::SETTINGS& settings = GC::settings;
  MISSING_VALUES missing("config.xml");

  pugi::xml_node pos = root.child("loading_screen_pos");
  settings.loading_screen_pos_x = BoundedCoordinate(pos.attribute("x").value(), 0, "config.xml loading_screen_pos x");
  settings.loading_screen_pos_y = BoundedCoordinate(pos.attribute("y").value(), 0, "config.xml loading_screen_pos y");
  settings.product = NameOrDefault(root, "product", JIGSAW_DEFAULT_PRODUCT);
  settings.company = NameOrDefault(root, "company", JIGSAW_DEFAULT_COMPANY);
  pugi::xml_node splash = root.child("color_splash");
  settings.color_splash = splash ? ParseConfigHexColor(splash.attribute("var").value()) : JIGSAW_DEFAULT_COLOR_SPLASH;

  {
    ValueReader reader{root, state, "", kCoordinateLimit, &missing};
    auto& target = settings;
    JIGSAW_CFG_ROOT(JIGSAW_READ_VALUE)
  }
  {
    ValueReader reader{root.child("book"), state, "book/", kCoordinateLimit, &missing};
    auto& target = GC::book_layout;
    JIGSAW_CFG_BOOK(JIGSAW_READ_VALUE)
  }
  {
    // Trophy thresholds are only compared with the player's totals: any int will do.
    ValueReader reader{root.child("trofy"), state, "trofy/", INT32_MAX, &missing};
    auto& target = GC::trophy_levels;
    JIGSAW_CFG_TROFY(JIGSAW_READ_VALUE)
  }
  missing.Report();
}

#undef JIGSAW_READ_VALUE

namespace {

std::string FLAG(int v) { return v ? "true" : "false"; }
std::string INT(int32_t v) { return std::to_string(v); }
std::string COLOR(int32_t v) { return std::to_string(v); }
std::string FLOAT(float v) { return ShortNumber(v); }
std::string SHARE(float v) { return ShortNumber(v); }

void AddValue(pugi::xml_node parent, const char* key, const std::string& value) {
  parent.append_child(key).append_attribute("var") = value.c_str();
}

#define JIGSAW_WRITE_VALUE(type, key, def) AddValue(parent, #key, type(def));

}  // namespace

void BuildDefaultConfig(pugi::xml_document& doc) {
  doc.reset();
  pugi::xml_node root = doc.append_child("config");
  {
    pugi::xml_node parent = root;
    JIGSAW_CFG_ROOT(JIGSAW_WRITE_VALUE)
    // Written so that a first start names its folders and window, never an empty name.
    AddValue(parent, "company", JIGSAW_DEFAULT_COMPANY);
    AddValue(parent, "product", JIGSAW_DEFAULT_PRODUCT);
  }
  {
    pugi::xml_node parent = root.append_child("book");
    JIGSAW_CFG_BOOK(JIGSAW_WRITE_VALUE)
  }
  {
    pugi::xml_node parent = root.append_child("trofy");
    JIGSAW_CFG_TROFY(JIGSAW_WRITE_VALUE)
  }
}

#undef JIGSAW_WRITE_VALUE

std::string DefaultConfigText() {
  pugi::xml_document doc;
  BuildDefaultConfig(doc);
  // One element per line, indented with tabs, UTF-8 without a byte-order mark.
  return XmlToText(doc, "\t", pugi::format_indent);
}

bool WriteDefaultConfig(const std::string& path) {
  std::string text = DefaultConfigText();
  return g_fileSys.WriteWhole(path.c_str(), text.data(), text.size());
}
