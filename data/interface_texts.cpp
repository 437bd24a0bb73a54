#include "data/interface_texts.h"

#include <cstdio>
#include <cstring>

#include "data/game_catalogue.h"
#include "data/localization_table.h"

namespace GC = GAME_CATALOGUE;

namespace {

void LookUpTexts(const LOCALIZATION_TABLE& table) {
  // A missing key leaves the key's own text (a literal here, so it lives for the whole run).
#define JIGSAW_LOOK_UP(key) GC::texts.key = table.GetString(#key);
  JIGSAW_TEXT_KEYS(JIGSAW_LOOK_UP)
#undef JIGSAW_LOOK_UP
  // The one text whose absence matters: its reader shows nothing rather than the key.
  static const char kResolutionKey[] = "system_txt_resolution";
  if (table.GetString(kResolutionKey) == kResolutionKey) GC::texts.system_txt_resolution = nullptr;
}

void LookUpSection(const LOCALIZATION_TABLE& table, const char* section, std::vector<std::string>& keys,
                   std::vector<std::wstring>& texts) {
  keys.clear();
  texts.clear();
  const std::string heading = std::string("credits_txt_") + section;
  if (std::strcmp(section, "technology") == 0) {
    keys = {heading, heading + "_name"};
  } else {
    keys = {heading, heading + "_name01", heading + "_name02", heading + "_name03"};
  }
  for (const std::string& key : keys) {
    std::wstring text = table.GetWString(key.c_str());
    // A missing key comes back as itself: that line is left out.
    if (text != std::wstring(key.begin(), key.end())) texts.push_back(std::move(text));
  }
}

}  // namespace

void LookUpInterfaceTexts() {
  const LOCALIZATION_TABLE& table = LOCALIZATION_TABLE::Instance();
  LookUpTexts(table);
#define JIGSAW_LOOK_UP_SECTION(field, section) \
  LookUpSection(table, section, GC::credits.field##_keys, GC::credits.field##_texts);
  JIGSAW_CREDITS_SECTIONS(JIGSAW_LOOK_UP_SECTION)
#undef JIGSAW_LOOK_UP_SECTION
  GC::pack_names.clear();
  for (int i = 1; i <= GC::kPackNameCount; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "menu_btn_pack%02d_name", i);
    GC::pack_names.push_back(table.GetWString(key));
  }
}
