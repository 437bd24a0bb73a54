#pragma once
// The game controller: one object (g_puzzle), made by the loader thread and never destroyed. It owns the main
// menu, the puzzle book, the player profiles, the play field and every screen, and drives them all from one
// Update per pass, walking its screens in a fixed priority order: the first open screen takes the pass.
//
// States: 0 main menu with the puzzle book, 1 cut preview, 6 a puzzle on the table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/st.h"
#include "shell/screen_slots.h"

class BUTTONACT;
class FRAME;
class FRAMES_LIST;
class FRAMES_PANEL;
class JBUTTON;
class JSPRITE;
class PROFILE;
namespace JIN {
class PARTIC;
}

namespace GAME {

class PUZZLE_PIECES_SYSTEM;

class PUZZLE : public JST::ST {
 public:
  enum STATE : int { STATE_MENU = 0, STATE_PREVIEW = 1, STATE_PLAY = 6 };
  static constexpr int kInitialScreenModeKey = 480000;

  // Builds the menu, reads the book and the current player (the loader holds LOADER_LOCK).
  PUZZLE();
  ~PUZZLE() override;
  PUZZLE(const PUZZLE&) = delete;
  PUZZLE& operator=(const PUZZLE&) = delete;

  int Update(int code, float step) override;  // 0
  int Draw(int code) override;                // the game-size pass: only a puzzle on the table; 0
  void DrawOverlay();                         // the screen pass: menu, screens, overlays

  // Menu, book and layout.
  void LoadFramesList();
  void SelectPage(int page);
  void OpenSavedList();
  void RefreshSavedList();
  void Layout(int screenModeKey);
  void DrawSideBars();

  // Puzzles, settings and screens.
  void StartPuzzle();
  void SetPzlOpt();
  void CreatePlayPanel();
  void OpenFaq(int mode);
  void ApplyProfileSettings();
  void OpenSettings();
  void CloseSettings();
  void ToggleOptions();
  void OpenQuitQuestion();
  void ToggleLeaderBoard();
  void ToggleTrophies();
  void ToggleScoreBoard();
  void Quit();
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  void UpdateScoreButton();
  void SaveResult();

  // Readings for the hooks, the board and tests.
  int GetState() const { return state_; }
  int GetScreenModeKey() const { return screenModeKey_; }
  int GetCurrentPage() const { return currentPage_; }
  int GetGameWidth() const { return gameWidth_; }
  int GetGameHeight() const { return gameHeight_; }
  PROFILE* GetProfile() const { return profile_.get(); }
  TOOL_BAR* GetPlayPanel() const { return playPanel_.get(); }
  PUZZLE_PIECES_SYSTEM* GetPlayField() const { return playField_.get(); }
  FRAMES_PANEL* GetFramesPanel() const { return framesPanel_.get(); }
  const std::vector<std::unique_ptr<FRAMES_LIST>>& GetBook() const { return book_; }
  const std::string& GetChosenPath() const { return chosenPath_; }
  BUTTONACT* GetPlayButton() const { return play_.get(); }
  BUTTONACT* GetScoreButton() const { return score_.get(); }
  BUTTONACT* GetCutButton() const { return cut_.get(); }
  JBUTTON* GetProfileButton() const { return profileButton_.get(); }

  // The makers of the screens built elsewhere; an empty maker leaves that screen closed.
  SCREEN_FACTORIES factories;
  // Screen slots, open while set. Tests and the screens' own code may open them directly.
  std::unique_ptr<LIVE_SETTINGS_SCREEN> settingsSlot;
  std::unique_ptr<HELP_PAGE> helpScreen;
  std::unique_ptr<JST::ST> quitQuestion;
  std::unique_ptr<JST::ST> saveQuestion;
  std::unique_ptr<JST::ST> leaderBoard;
  std::unique_ptr<JST::ST> scoreBoard;
  std::unique_ptr<JST::ST> trophies;
  std::unique_ptr<LIVE_SETTINGS_SCREEN> optionsWindow;

 private:
  // The walk's parts; each returns true when the pass is over.
  bool UpdateSettingsSlot();
  bool UpdateProfileStore();
  bool UpdateHelp();
  bool UpdateQuitQuestion();
  bool UpdateInfoScreens();
  void UpdatePuzzleOnTable();
  bool UpdateSaveQuestion();
  void UpdateOptionsWindow();
  void ActOnTool(int tool);
  void ActOnBoardEvent(int event);
  void UpdateMenu();
  void ApplyCursor(bool gameCursor);
  void DropPuzzle();
  void SavePlayField();
  void ResetMouseButtons();

  void CreateMenu();
  void CreateMenuButtons();
  void CreateEmitters();
  void DrawMenu();
  void DrawPuzzleOverlay();
  bool OnSavedPage() const { return currentPage_ > static_cast<int>(book_.size()); }
  FRAMES_LIST* CurrentBookPage() const;

  int state_ = STATE_MENU;
  bool quitAnswered_ = false;  // the quit question was answered yes in this pass
  int gameHeight_ = 0;
  int gameWidth_ = 0;
  int currentPage_ = 1;
  uint8_t savedMode_ = 0;
  std::vector<std::unique_ptr<FRAMES_LIST>> book_;
  std::string chosenPath_;
  int screenModeKey_ = kInitialScreenModeKey;
  std::unique_ptr<PUZZLE_PIECES_SYSTEM> playField_;

  std::unique_ptr<JSPRITE> menuPanel_;
  std::unique_ptr<JSPRITE> backdrop_;
  std::unique_ptr<JSPRITE> borderStrip_;
  std::unique_ptr<JSPRITE> changePlayer_;
  std::unique_ptr<JSPRITE> pencils_;
  std::unique_ptr<JSPRITE> usbDrive_;
  std::unique_ptr<JBUTTON> profileButton_;
  std::unique_ptr<BUTTONACT> settings_;
  std::unique_ptr<BUTTONACT> score_;
  std::unique_ptr<BUTTONACT> play_;
  std::unique_ptr<BUTTONACT> cut_;
  std::unique_ptr<BUTTONACT> exit_;
  std::unique_ptr<BUTTONACT> trophy_;
  std::unique_ptr<BUTTONACT> leader_;
  std::unique_ptr<JIN::PARTIC> snow_;
  std::unique_ptr<JIN::PARTIC> blow_;
  std::unique_ptr<PROFILE> profile_;
  std::unique_ptr<TOOL_BAR> playPanel_;
  FRAMES_LIST* currentList_ = nullptr;
  std::unique_ptr<FRAMES_PANEL> framesPanel_;
};

}  // namespace GAME
