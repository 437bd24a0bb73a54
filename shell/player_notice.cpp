#include "shell/player_notice.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "data/game_catalogue.h"
#include "engine/checked_format.h"
#include "engine/jfilesys.h"
#include "platform/desktop.h"

namespace GAME {

void TellPlayer(const std::string& text) {
  const char* caption = GAME_CATALOGUE::settings.product;
  g_fileSys.Message(text.c_str(), caption && *caption ? caption : "Jigsaw");
}

std::string TextNamingFolder(const char* text, const std::string& folder) {
  return CheckedFormat(text, "%s", folder.c_str());
}

std::string NoSavingNotice(const std::string& gameDir) {
  if (!gameDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(gameDir, ec);  // made by every start that writes into it
    if (platform::IsWritableFolder(gameDir)) return std::string();
    return TextNamingFolder(GAME_CATALOGUE::texts.system_txt_no_saving, gameDir);
  }
  const std::vector<std::string> looked = platform::UserFilesCandidates();
  if (looked.empty()) return LiteralText(GAME_CATALOGUE::texts.system_txt_no_home);
  std::string where;
  for (const std::string& folder : looked) where += (where.empty() ? "" : " or ") + folder;
  return TextNamingFolder(GAME_CATALOGUE::texts.system_txt_no_saving, where);
}

}  // namespace GAME
