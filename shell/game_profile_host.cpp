/*
 * Provides the game's side of PROFILE_HOST, where every query is passed on to the application
 * object or the catalogue. A failed config save is only logged, and the profile manager is built
 * while the gui pack is current.
 */
#include <cstdio>
#include <memory>

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/st_game.h"
#include "shell/profile_host.h"
#include "shell/profile_manager.h"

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
    if (!GetGame()->SaveConfig(width, height, fullScreen, false))
      std::fprintf(stderr, "settings: cannot write game.xml; the screen mode holds until the game ends\n");
  }
  std::string DefaultName() override {
    const char* name = GAME_CATALOGUE::texts.profiles_txt_default_name;
    // A missing catalogue text gives an empty name.
    return name ? name : "";
  }
  std::unique_ptr<GAME::PAZZLE_PROFILE_MANAGER> MakeManager(JFONT* font) override {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    return std::make_unique<GAME::PAZZLE_PROFILE_MANAGER>(GAME_CATALOGUE::gui.window_mini,
                                                          GAME_CATALOGUE::window_change_player.edit_box, font);
  }
};

}  // namespace

// The base host makes no manager, so callers must handle null.
std::unique_ptr<GAME::PAZZLE_PROFILE_MANAGER> PROFILE_HOST::MakeManager(JFONT*) { return nullptr; }

// This is the one way to get the game-side host.
std::unique_ptr<PROFILE_HOST> MakeGameProfileHost() { return std::make_unique<GAME_PROFILE_HOST>(); }
