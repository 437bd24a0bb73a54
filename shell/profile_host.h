#pragma once
// What the profile store needs from the application: the game's folders, the game and desktop sizes, game.xml's
// full-screen value and writer, and the default player name. The game's own host reads the application object
// and the catalogue; tests give their own.
#include <memory>
#include <string>

class JFONT;
namespace GAME {
class PAZZLE_PROFILE_MANAGER;
}

class PROFILE_HOST {
 public:
  virtual ~PROFILE_HOST() = default;
  virtual std::string GameDir() = 0;     // the root of the player folders, ending in '/'
  virtual std::string CompanyDir() = 0;  // its parent, ending in '/'
  virtual int GameWidth() = 0;
  virtual int GameHeight() = 0;
  virtual int DesktopWidth() = 0;
  virtual int DesktopHeight() = 0;
  virtual bool ConfigFullScreen() = 0;                                  // game.xml's FullScreen
  virtual void SaveConfig(int width, int height, bool fullScreen) = 0;  // writes game.xml
  virtual std::string DefaultName() = 0;                                // the localised default player name
  // The profile screen, empty; nullptr where there is none to show (the store then only lists the names).
  virtual std::unique_ptr<GAME::PAZZLE_PROFILE_MANAGER> MakeManager(JFONT* font);
};

// The host backed by the application object and the game catalogue.
std::unique_ptr<PROFILE_HOST> MakeGameProfileHost();
