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
class CORNER_DECORATION;
class DIFFICULTY_PANEL;
class FRAME;
class FRAMES_LIST;
class FRAMES_PANEL;
class JBUTTON;
class JSPRITE;
class PROFILE;
class SAVED_PUZZLE_LIST;
namespace JIN {
class PARTIC;
}

namespace GAME {

class PUZZLE_PIECES_SYSTEM;

class PUZZLE : public JST::ST {
 public:
  enum STATE : int { STATE_MENU = 0, STATE_PREVIEW = 1, STATE_PLAY = 6 };
  static constexpr int kInitialScreenModeKey = 480000;
  // How long the cursor trail's sparks take to fade out once the player rests.
  static constexpr float kTrailFadeSeconds = 0.5f;

  // Builds the menu, reads the book and the current player (the loader holds LOADER_LOCK).
  PUZZLE();
  ~PUZZLE() override;
  PUZZLE(const PUZZLE&) = delete;
  PUZZLE& operator=(const PUZZLE&) = delete;

  int Update(int code, float step) override;  // 0
  int Draw(int code) override;                // the game-size pass: only a puzzle on the table; 0
  void DrawOverlay();                         // the screen pass: menu, screens, overlays
  // Anything on screen moves or fades on its own (see puzzle_animating.cpp).
  bool IsAnimating() const override;

  // Menu, book and layout.
  void LoadFramesList();
  void SelectPage(int page);
  void OpenSavedList();
  void RefreshSavedList();
  void Layout(int screenModeKey);
  void DrawSideBars();
  int FrameWidth() const;  // how far the side bars reach in from the screen's edges
  void DrawBackdropInPlay();

  // Puzzles, settings and screens.
  void StartPuzzle();
  // Replaces the play field with a new, empty one that reports to this controller.
  void CreatePlayField();
  // Resumes a saved puzzle (the saved-puzzle list calls it); false, staying in the menu, when it cannot.
  bool StartSavedPuzzle(const std::string& path);
  // A save whose finish a waiting note holds: it is counted already and is never resumed.
  bool IsSaveOfWaitingFinish(const std::string& path) const;
  // Saves the puzzle on the table; true when it may be left (stored, or finished and so nothing to store).
  [[nodiscard]] bool SavePlayField();
  void SetPzlOpt();
  void CreatePlayPanel();
  void PlacePlayPanel();  // at the current game size
  void OpenFaq(int mode);
  // Sets the record's screen mode (not during play), cursor and volumes, lays out, and writes the record and
  // game.xml unless save is false.
  void ApplyProfileSettings(bool save = true);
  // The window was deactivated (the loop stops updating until it comes back).
  void OnDeactivate();
  void OpenSettings();
  void CloseSettings();
  void ToggleOptions();
  void OpenQuitQuestion();
  void OpenSaveQuestion();
  void ToggleLeaderBoard();
  void ToggleTrophies();
  void ToggleScoreBoard();
  // Saves the puzzle on the table and quits; tellPlayer: a save that fails is said in a box first (Ctrl+Q).
  void Quit(bool tellPlayer = true);
  // The window closed (playersOwn: by the player, else SIGTERM or SIGHUP): quits as Quit(false) does and says
  // true, except that the player's first close of a puzzle with no place left for its save is refused: the
  // player is told, as on Ctrl+Q, and the game goes on (false).
  bool QuitByClose(bool playersOwn);
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  void UpdateScoreButton();
  // Records the finished puzzle (results file, set.bin, then its save file goes); whether both were written.
  // tellPlayer: a record that could not be written is said in a box.
  bool SaveResult(bool tellPlayer = true);

  // Readings for the hooks, the board and tests.
  int GetState() const { return m_state; }
  int GetScreenModeKey() const { return m_screenModeKey; }
  int GetCurrentPage() const { return m_currentPage; }
  int GetGameWidth() const { return m_gameWidth; }
  int GetGameHeight() const { return m_gameHeight; }
  PROFILE* GetProfile() const { return m_profile.get(); }
  TOOL_BAR* GetPlayPanel() const { return m_playPanel.get(); }
  PUZZLE_PIECES_SYSTEM* GetPlayField() const { return m_playField.get(); }
  FRAMES_PANEL* GetFramesPanel() const { return m_framesPanel.get(); }
  SAVED_PUZZLE_LIST* GetSavedList() const { return m_savedList.get(); }
  const std::vector<std::unique_ptr<FRAMES_LIST>>& GetBook() const { return m_book; }
  const std::string& GetChosenPath() const { return m_chosenPath; }
  BUTTONACT* GetPlayButton() const { return m_play.get(); }
  BUTTONACT* GetScoreButton() const { return m_score.get(); }
  BUTTONACT* GetCutButton() const { return m_cut.get(); }
  BUTTONACT* GetSettingsButton() const { return m_settings.get(); }
  const CORNER_DECORATION& GetPencils() const { return *m_pencils; }
  const CORNER_DECORATION& GetUsbDrive() const { return *m_usbDrive; }
  JBUTTON* GetProfileButton() const { return m_profileButton.get(); }
  JBUTTON* GetChangePlayerLabel() const { return m_changePlayer.get(); }
  DIFFICULTY_PANEL* GetDifficultyPanel() const { return m_difficultyPanel.get(); }
  BUTTONACT* GetLeaderButton() const { return m_leader.get(); }
  BUTTONACT* GetTrophyButton() const { return m_trophy.get(); }
  BUTTONACT* GetExitButton() const { return m_exit.get(); }

  // One screen of the walk (shell/screen_table.cpp).
  enum WALKED : int { kEveryState, kInPlay };
  static constexpr int kFieldOverlayLayer = 4;  // over a puzzle: the tool bar's tips and the field's overlay
  struct SCREEN_ROW {
    const char* name;
    JST::ST* (*open)(const PUZZLE&);  // the screen while it is open, else null; null for one that draws itself
    // It takes the walk's passes, and a puzzle under it stands still, clocks and all; null: while it is open.
    bool (*holds)(const PUZZLE&);
    bool (PUZZLE::*update)();  // the walk's step: true when the pass is over
    WALKED walked;
    int menuLayer;  // drawn over the menu in this order, lowest first; 0 not there
    int playLayer;  // drawn over a puzzle in this order; 0 not there
  };
  // Every screen in the walk's priority order: the first open one takes the pass.
  static const std::vector<SCREEN_ROW>& ScreenTable();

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
  void ApplyScreenModeChange();
  bool UpdateProfileStore();
  bool UpdateHelp();
  bool UpdateQuitQuestion();
  template <std::unique_ptr<JST::ST> PUZZLE::*SLOT>
  bool UpdateClosingScreen();
  bool UpdateOptionsSlot();
  bool WalkScreens();  // true when a screen took the pass
  // A screen of the walk holds the table now, and so held it since the last pass: screens open and close only in
  // passes.
  bool ScreenHoldsTable() const;
  // The play field's clocks take this pass when it is the playing screen.
  void HandPassToBoard();
  // The open screens of one pass (the menu's or the one over a puzzle) whose layer lies in [fromLayer, toLayer).
  void DrawScreens(bool overPuzzle, int fromLayer, int toLayer) const;
  bool AnyScreenAnimating() const;
  void UpdatePuzzleOnTable();
  bool UpdateSaveQuestion();
  void UpdateOptionsWindow();
  void ActOnTool(int tool);
  void RestToolBar();
  void ShowToolState(int tool, int on);
  void SyncHintButton();
  bool CloseMagnifierOnPress();
  bool AsksAboutScreenMode() const;
  // Every place for a save is taken and the puzzle on the table would need a new one: nothing is written over,
  // and the player is told so, with what they may do (a strings.xml text with the number of places, "%i").
  bool NoRoomToSave() const;
  void TellNoRoomToSave(const char* text);
  void QuitByKeys();             // Ctrl+Q
  void RefuseQuitWithoutRoom();  // the first Ctrl+Q or close with no room: told once, the game goes on
  void ActOnBoardEvent(int event);
  void UpdatePreview();
  void UpdateMenu();
  void ApplyCursor(bool gameCursor);
  void DropPuzzle();
  void ResetMouseButtons();
  void TellSaveFailed(const char* text);             // a strings.xml text naming the player's folder
  bool RefuseUncutPicture(const std::string& name);  // true when the picture on the field cannot be cut

  void CreateMenu();
  void CreateMenuButtons();
  void CreateEmitters();
  void DrawMenu();
  void DrawPuzzleOverlay();
  void DrawPreview();
  bool OnSavedPage() const { return m_currentPage > static_cast<int>(m_book.size()); }
  FRAMES_LIST* CurrentBookPage() const;

  int m_state = STATE_MENU;
  bool m_quitAnswered = false;  // the quit question was answered yes in this pass
  bool m_toldNoRoom = false;    // Ctrl+Q or a close told the player that this puzzle has no place to be saved
  bool m_toldThisPass = false;  // ... and no pass has run since (nor has the game gone to the background)
  bool m_menuDrawn = false;     // the first frame of the menu is on screen
  std::string m_startNotice;    // said over the menu once it shows: nothing can be saved
  int m_gameHeight = 0;
  int m_gameWidth = 0;
  int m_currentPage = 1;
  uint8_t m_savedMode = 0;
  std::vector<std::unique_ptr<FRAMES_LIST>> m_book;
  std::string m_chosenPath;
  int m_screenModeKey = kInitialScreenModeKey;
  std::unique_ptr<PUZZLE_PIECES_SYSTEM> m_playField;

  std::unique_ptr<JSPRITE> m_menuPanel;
  std::unique_ptr<JSPRITE> m_backdrop;
  std::unique_ptr<JSPRITE> m_borderStrip;
  // "Change player" sits beside the greeting plaque rather than on it, so it takes the plaque's click itself.
  std::unique_ptr<JBUTTON> m_changePlayer;
  std::unique_ptr<CORNER_DECORATION> m_pencils;
  std::unique_ptr<CORNER_DECORATION> m_usbDrive;
  std::unique_ptr<JBUTTON> m_profileButton;
  std::unique_ptr<BUTTONACT> m_settings;
  std::unique_ptr<BUTTONACT> m_score;
  std::unique_ptr<BUTTONACT> m_play;
  std::unique_ptr<BUTTONACT> m_cut;
  std::unique_ptr<BUTTONACT> m_exit;
  std::unique_ptr<BUTTONACT> m_trophy;
  std::unique_ptr<BUTTONACT> m_leader;
  std::unique_ptr<JIN::PARTIC> m_snow;
  std::unique_ptr<JIN::PARTIC> m_blow;
  std::unique_ptr<PROFILE> m_profile;
  std::unique_ptr<TOOL_BAR> m_playPanel;
  FRAMES_LIST* m_currentList = nullptr;
  std::unique_ptr<SAVED_PUZZLE_LIST> m_savedList;
  std::unique_ptr<DIFFICULTY_PANEL> m_difficultyPanel;  // open with the cut preview
  std::unique_ptr<FRAMES_PANEL> m_framesPanel;
};

}  // namespace GAME
