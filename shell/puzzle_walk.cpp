// The controller's pass: the walk down its screens in priority order, and its two drawing passes.
#include <cstdint>

#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/buttonact.h"
#include "engine/jbutton.h"
#include "engine/jinput.h"
#include "engine/jmouseb.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/puzzle.h"

namespace GAME {

namespace {

// Tool-bar codes.
enum PLAY_TOOL : int {
  TOOL_NONE = 0,
  TOOL_GHOST = 1,
  TOOL_EXIT = 2,
  TOOL_BORDER = 3,
  TOOL_HINT = 4,
  TOOL_PREVIEW = 5,
  TOOL_SORT = 6,
  TOOL_MAGNIFIER = 7,
  TOOL_OPTIONS = 8,
};

JINPUT* Input() { return GetGame()->GetInput(); }

// The settings screens' results.
constexpr int kCursorChanged = 7;
constexpr int kMusicChanged = 5;
constexpr int kSoundChanged = 6;
constexpr int kBackgroundChanged = 8;
constexpr int kModeReverted = -15;
constexpr int kRelayoutCode = 15;

}  // namespace

int PUZZLE::Update(int, float) {
  JINPUT* input = Input();
  if (input->Key(JVK_CONTROL) != 0 && input->Key(JVK_Q) != 0) Quit();  // the loop ends after this pass
  if (input->GetLeftButton() == 1) blow_->EmitAt(30, input->GetMouseX(), input->GetMouseY());
  snow_->SetTarget(static_cast<float>(input->GetMouseX() + 16), static_cast<float>(input->GetMouseY() + 24));
  snow_->Update(0, 0.0f);
  blow_->Update(0, 0.0f);
  if (UpdateSettingsSlot()) return 0;
  if (UpdateProfileStore()) return 0;
  if (UpdateHelp()) return 0;
  if (UpdateQuitQuestion()) return 0;
  if (UpdateInfoScreens()) return 0;
  // The cut preview (state 1) comes with its difficulty panel; until then the menu never leaves for it.
  if (state_ == STATE_PLAY)
    UpdatePuzzleOnTable();
  else
    UpdateMenu();
  return 0;
}

void PUZZLE::ApplyCursor(bool gameCursor) {
  GetGame()->ShowSystemCursor(!gameCursor);
  if (g_cursor) g_cursor->SetColor(gameCursor ? 0xFFFFFFFF : 0);
}

bool PUZZLE::UpdateSettingsSlot() {
  if (!settingsSlot) return false;
  const int result = settingsSlot->Update(0, 0.0f);
  switch (result) {
    case kCursorChanged:
      ApplyCursor(settingsSlot->GetCursor());
      break;
    case 1:
    case -1:
      ApplyProfileSettings();
      CloseSettings();
      break;
    case kMusicChanged:
      SetMusicVolume(settingsSlot->GetMusicVolume());
      break;
    case kSoundChanged:
      SetSoundVolume(settingsSlot->GetSoundVolume());
      break;
    case kModeReverted:
      ApplyProfileSettings();
      if (settingsSlot) settingsSlot->Update(kRelayoutCode, 0.0f);
      break;
    default:
      break;  // the pieces-fix box reaches the record only when the window is accepted
  }
  return true;
}

bool PUZZLE::UpdateProfileStore() {
  const int result = profile_->Update();
  if (result == PROFILE::kScreenOpen) return true;
  if (result == PROFILE::kPlayerChanged) {
    RefreshSavedList();
    ApplyProfileSettings();
  }
  return false;
}

// A tutorial page lets the tool bar and the play field run under it only while it is not yet drawn.
bool PUZZLE::UpdateHelp() {
  if (!helpScreen) return false;
  if (helpScreen->Update(0, 0.0f) != 0) {
    if (playField_) playField_->helpTrigger = 1;
    helpScreen.reset();
    return true;
  }
  return helpScreen->IsShown();
}

bool PUZZLE::UpdateQuitQuestion() {
  if (!quitQuestion) return false;
  const int result = quitQuestion->Update(0, 0.0f);
  if (result == 0) return true;
  if (result == -1) {
    quitQuestion.reset();
    return true;
  }
  if (result != 1) return false;  // an unknown answer is passed over
  profile_->SaveSettings();
  quitQuestion.reset();
  if (state_ == STATE_PLAY) {
    if (playField_ && playField_->regSc == 0) {
      DropPuzzle();
      saveQuestion.reset();
      ResetMouseButtons();
    } else if (factories.saveQuestion) {
      saveQuestion = factories.saveQuestion();
    } else {
      DropPuzzle();  // no way to ask: leave without saving, as "no" would
      ResetMouseButtons();
    }
    return true;
  }
  GetGame()->Quit();  // the rest of this pass still runs
  quitAnswered_ = true;
  return false;
}

bool PUZZLE::UpdateInfoScreens() {
  if (leaderBoard) {
    if (leaderBoard->Update(0, 0.0f) == -1) ToggleLeaderBoard();
    return true;
  }
  if (scoreBoard) {
    if (scoreBoard->Update(0, 0.0f) == -1) ToggleScoreBoard();
    return true;
  }
  if (trophies) {
    if (trophies->Update(0, 0.0f) == -1) ToggleTrophies();
    return true;
  }
  return false;
}

void PUZZLE::UpdatePuzzleOnTable() {
  if (UpdateSaveQuestion()) return;
  if (optionsWindow) {
    UpdateOptionsWindow();
    return;
  }
  const int tool = playPanel_ ? playPanel_->Update() : TOOL_NONE;
  if (tool != TOOL_NONE) {
    if (playField_) playField_->ClearHint();
    ActOnTool(tool);
    return;
  }
  if (playField_) ActOnBoardEvent(playField_->Update(0, 0.0f));
}

bool PUZZLE::UpdateSaveQuestion() {
  if (!saveQuestion) return false;
  const int result = saveQuestion->Update(0, 0.0f);
  if (result == 0) return true;
  if (result == 1) {
    if (playField_ && playField_->regCg != 0) SavePlayField();
    DropPuzzle();
    saveQuestion.reset();
    ResetMouseButtons();
    RefreshSavedList();
    return true;
  }
  if (result == -1) {
    profile_->SaveSettings();
    DropPuzzle();
    saveQuestion.reset();
    ResetMouseButtons();
    return true;
  }
  return false;
}

void PUZZLE::UpdateOptionsWindow() {
  const int result = optionsWindow->Update(0, 0.0f);
  if (result == kBackgroundChanged && playField_) playField_->SetBackgroundColor(optionsWindow->GetBackgroundColor());
  if (result == kCursorChanged) ApplyCursor(optionsWindow->GetCursor());
  if (result == 1 || result == -1) {
    ApplyProfileSettings();
    if (playField_) playField_->SetBackgroundColor(profile_->GetSettings()->backgroundColor);
    ToggleOptions();
    return;
  }
  if (result == kMusicChanged) SetMusicVolume(optionsWindow->GetMusicVolume());
  if (result == kSoundChanged) SetSoundVolume(optionsWindow->GetSoundVolume());
}

// The tools that work on the play field come with the board's tools; the controller's own are the exit
// question and the options window.
void PUZZLE::ActOnTool(int tool) {
  switch (tool) {
    case TOOL_EXIT:
      OpenQuitQuestion();
      break;
    case TOOL_OPTIONS:
      ToggleOptions();
      break;
    default:
      break;  // -3: a tool button is held down
  }
}

void PUZZLE::ActOnBoardEvent(int event) {
  switch (event) {
    case BOARD_EVENT_ALL_JOINED:
      if (playPanel_) playPanel_->Disable();
      break;
    case BOARD_EVENT_FINISHED:
      SaveResult();
      break;
    case BOARD_EVENT_LEAVE:
      DropPuzzle();
      RefreshSavedList();
      UpdateScoreButton();
      break;
    case BOARD_EVENT_MAGNIFIER_CLOSED:
      if (playPanel_) playPanel_->EnableButton(TOOL_MAGNIFIER);
      break;
    case BOARD_EVENT_PREVIEW_CLOSED:
      if (playPanel_) playPanel_->EnableButton(TOOL_PREVIEW);
      break;
    case BOARD_EVENT_HINT_ENDED:
      if (playPanel_) playPanel_->EnableButton(TOOL_HINT);
      break;
    case BOARD_EVENT_SHOW_HELP:
      OpenFaq(2);
      break;
    default:
      break;
  }
}

void PUZZLE::UpdateMenu() {
  JINPUT* input = Input();
  // An answer to the quit question with Enter must not start a puzzle as well, nor Escape ask again.
  const bool keysTaken = quitAnswered_;
  quitAnswered_ = false;
  if (profileButton_->Update(0, 0.0f) != 0) {
    PlayShared(g_sndClick);
    profile_->SaveSettings();
    profile_->OpenManager();
  }
  play_->Update(0, 0.0f);
  if (score_->Update(0, 0.0f) == 1 && score_->IsEnabled()) {
    PlayShared(g_sndClick);
    ToggleScoreBoard();
  }
  if (cut_->IsEnabled()) cut_->Update(0, 0.0f);
  if (leader_->Update(0, 0.0f) == 1) {
    PlayShared(g_sndClick);
    ToggleLeaderBoard();
  }
  if (GAME_CATALOGUE::settings.trofei_enable && trophy_->Update(0, 0.0f) == 1) {
    PlayShared(g_sndClick);
    ToggleTrophies();
  }
  if (settings_->Update(0, 0.0f) == 1) {
    PlayShared(g_sndClick);
    OpenSettings();
  }
  exit_->Update(0, 0.0f);
  if (!keysTaken && input->Key(JVK_ESCAPE) == 1) OpenQuitQuestion();
  if (!keysTaken && input->Key(JVK_RETURN) == 1) StartPuzzle();
  framesPanel_->Update();
  if (state_ != STATE_MENU) return;  // a puzzle was started above
  if (FRAMES_LIST* page = CurrentBookPage()) {
    if (page->Update() == FRAMES_LIST::kActivated) StartPuzzle();
  }
}

void PUZZLE::DropPuzzle() {
  if (playField_) playField_->Close();
  playField_.reset();
  state_ = STATE_MENU;
}

void PUZZLE::ResetMouseButtons() { Input()->ResetButtons(); }

int PUZZLE::Draw(int) {
  if (state_ != STATE_PLAY) return 0;
  backdrop_->Draw(0);
  DrawSideBars();
  if (playField_) playField_->Draw(0);
  if (playPanel_) playPanel_->Draw();
  return 0;
}

void PUZZLE::DrawOverlay() {
  if (state_ == STATE_PLAY)
    DrawPuzzleOverlay();
  else
    DrawMenu();
  snow_->Draw(0);
  blow_->Draw(0);
}

void PUZZLE::DrawPuzzleOverlay() {
  if (optionsWindow) optionsWindow->Draw(0);
  if (saveQuestion) saveQuestion->Draw(0);
  if (quitQuestion) quitQuestion->Draw(0);
  if (playPanel_) playPanel_->DrawToolTips();
  if (playField_) playField_->DrawOverlay();
  if (helpScreen) helpScreen->Draw(0);
}

void PUZZLE::DrawMenu() {
  JRENDER* render = GetGame()->GetRender();
  backdrop_->Draw(0);
  render->SetSmoothing(1);
  pencils_->Draw(0);
  usbDrive_->Draw(0);
  render->SetSmoothing(0);
  DrawSideBars();
  menuPanel_->Draw(0);
  profileButton_->Draw(0);
  changePlayer_->Draw(0);
  profile_->DrawName(GetGame()->GetCenterX(), static_cast<int>(profileButton_->GetHeight(1) * 0.4f + 5.0f));
  framesPanel_->Draw();
  if (FRAMES_LIST* page = CurrentBookPage()) page->Draw();
  framesPanel_->DrawNumbers();
  const bool trophiesOn = GAME_CATALOGUE::settings.trofei_enable != 0;
  BUTTONACT* buttons[] = {settings_.get(), score_.get(), cut_.get(),
                          exit_.get(),     play_.get(),  trophiesOn ? trophy_.get() : nullptr,
                          leader_.get()};
  for (BUTTONACT* b : buttons)
    if (b) b->Draw(0);
  for (BUTTONACT* b : buttons)
    if (b) b->DrawToolTip();
  profile_->Draw();
  if (settingsSlot) settingsSlot->Draw(0);
  if (leaderBoard) leaderBoard->Draw(0);
  if (scoreBoard) scoreBoard->Draw(0);
  if (trophies) trophies->Draw(0);
  if (quitQuestion) quitQuestion->Draw(0);
}

}  // namespace GAME
