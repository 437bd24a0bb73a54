#pragma once
// The game's files under a scratch folder, for tests that write them through trouble (a full disk, a kill): a
// profile host whose folders lie there, a file read whole, and a small four-piece save.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "board/pzl_document.h"
#include "board/pzl_file.h"
#include "shell/profile_host.h"

namespace player_files {

// The game's folders under root, a 1024 x 768 game on a 1920 x 1080 desktop, and the name a new player gets.
class FOLDER_HOST : public PROFILE_HOST {
 public:
  FOLDER_HOST(std::string root, std::string defaultName)
      : m_root(std::move(root)), m_defaultName(std::move(defaultName)) {}
  std::string GameDir() override { return m_root + "/Company/Game/"; }
  std::string CompanyDir() override { return m_root + "/Company/"; }
  int GameWidth() override { return 1024; }
  int GameHeight() override { return 768; }
  int DesktopWidth() override { return 1920; }
  int DesktopHeight() override { return 1080; }
  bool ConfigFullScreen() override { return false; }
  void SaveConfig(int, int, bool) override {}
  std::string DefaultName() override { return m_defaultName; }

 private:
  std::string m_root;
  std::string m_defaultName;
};

// The file's bytes; nothing when it cannot be opened.
inline std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A small save with four pieces, whose places move with v; false (and why) when it does not parse.
inline bool ParseSmallSave(int v, GAME::PZL_FILE& file, std::string& why) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"pictures/p1_03.jpg\" ImgSmAdr=\"thumbs/p1_03.jpg\" "
      "piece_amount=\"4\" ImgPkAdr=\"DATA/low\" Min=\"2\" distort=\"20\" typeborder=\"0\" regT=\"1.5\" "
      "regTa=\"12.25\" rt=\"false\" cstr=\"0\">\n";
  for (int i = 0; i < 4; ++i)
    text += "<Piece posx=\"" + std::to_string(100 + i * 50 + v * 7) + "\" posy=\"200\" trt=\"0\" nstr=\"" +
            std::to_string(i) + "\" BK=\"0\" />\n";
  text += "</Save>\n";
  return GAME::ParsePzl(text.data(), text.size(), {"DATA/low"}, false, file, why);
}

}  // namespace player_files
