/*
 * Builds the message-box captions and the start-up notice about saving. TellPlayer hands the text
 * and a caption chosen by NOTICE_ABOUT to g_fileSys.Message. NoSavingNotice picks one of three
 * outcomes: a writable folder, a folder it cannot write, or no home folder at all.
 */
#include "shell/player_notice.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "data/game_catalogue.h"
#include "engine/checked_format.h"
#include "engine/jfilesys.h"
#include "platform/desktop.h"

namespace GAME {

namespace {

// A strings.xml caption is printed as its own format ("%%" is one "%"); the game's name is a plain name.
std::string Caption(NOTICE_ABOUT about) {
  const char* text = nullptr;
  switch (about) {
    case NOTICE_ABOUT::SAVED_PUZZLE:
      text = GAME_CATALOGUE::texts.system_cap_saved_puzzle;
      break;
    case NOTICE_ABOUT::PICTURE:
      text = GAME_CATALOGUE::texts.system_cap_picture;
      break;
    case NOTICE_ABOUT::START:
      text = GAME_CATALOGUE::texts.system_cap_start;
      break;
    default: {
      const char* product = GAME_CATALOGUE::settings.product;
      // The game's name is returned as it stands, not through LiteralText. An absent or empty name
      // falls back to the default product name.
      return product && *product ? product : JIGSAW_DEFAULT_PRODUCT;
    }
  }
  // A caption text that is absent or empty also falls back to the default product name.
  return text && *text ? LiteralText(text) : JIGSAW_DEFAULT_PRODUCT;
}

}  // namespace

void TellPlayer(const std::string& text, NOTICE_ABOUT about) {
  g_fileSys.Message(text.c_str(), Caption(about).c_str());
}

std::string TextNamingFolder(const char* text, const std::string& folder) {
  return CheckedFormat(text, "%s", folder.c_str());
}

std::string NoSavingNotice(const std::string& gameDir) {
  if (!gameDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(gameDir, ec);  // made by every start that writes into it
    // An empty result means the game can save. The folder is created first, with errors ignored,
    // so a game folder not made yet is judged by whether it can be made and written.
    if (platform::IsWritableFolder(gameDir)) return std::string();
    return TextNamingFolder(GAME_CATALOGUE::texts.system_txt_no_saving, gameDir);
  }
  const std::vector<std::string> looked = platform::UserFilesCandidates();
  if (looked.empty()) return LiteralText(GAME_CATALOGUE::texts.system_txt_no_home);
  std::string where;
  // Joins the candidates with " or ": two folders "A/" and "B/" become "A/ or B/". That one string
  // fills the same no-saving text that names a single folder.
  for (const std::string& folder : looked) where += (where.empty() ? "" : " or ") + folder;
  return TextNamingFolder(GAME_CATALOGUE::texts.system_txt_no_saving, where);
}

}  // namespace GAME
