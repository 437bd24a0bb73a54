#include <memory>

#include "data/game_catalogue.h"
#include "engine/st_game.h"
#include "shell/profile_host.h"

namespace {

class GAME_PROFILE_HOST : public PROFILE_HOST {
 public:
  std::string GameDir() override { return GetGame()->GetGameDir(); }
  std::string CompanyDir() override { return GetGame()->GetCompanyDir(); }
  int GameWidth() override { return GetGame()->GetConfigWidth(); }
  int GameHeight() override { return GetGame()->GetConfigHeight(); }
  int DesktopWidth() override { return GetGame()->GetDesktopWidth(); }
  int DesktopHeight() override { return GetGame()->GetDesktopHeight(); }
  bool ConfigFullScreen() override { return GetGame()->GetConfigFullScreen(); }
  void SaveConfig(int width, int height, bool fullScreen) override {
    GetGame()->SaveConfig(width, height, fullScreen, false);
  }
  std::string DefaultName() override {
    const char* name = GAME_CATALOGUE::texts.profiles_txt_default_name;
    return name ? name : "";
  }
};

}  // namespace

std::unique_ptr<PROFILE_HOST> MakeGameProfileHost() { return std::make_unique<GAME_PROFILE_HOST>(); }
