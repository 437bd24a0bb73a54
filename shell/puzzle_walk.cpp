// The controller's pass: the walk down its screens in priority order (shell/screen_table.cpp), the puzzle,
// the preview or the menu under them, and its two drawing passes.
#include <climits>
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
#include "shell/corner_decoration.h"
#include "shell/difficulty_panel.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/globals.h"
#include "shell/play_tool.h"
#include "shell/player_notice.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/saved_puzzle_list.h"

namespace GAME {

namespace {

JINPUT* Input() { return GetGame()->GetInput(); }

}  // namespace

int PUZZLE::Update(int, float) {
  m_toldThisPass = false;
  HandPassToBoard();
  if (m_menuDrawn && !m_startNotice.empty()) {
    TellPlayer(m_startNotice);
    m_startNotice.clear();
  }
  if (m_playField) m_playField->UpdateEmitters();  // every pass, whatever screen takes it
  JINPUT* input = Input();
  if (input->Key(JVK_CONTROL) != JINPUT::kUp && input->Key(JVK_Q) != JINPUT::kUp)
    QuitByKeys();  // the loop ends after this pass (unless the puzzle has no place to be saved)
  if (input->GetLeftButton() == JINPUT::kPressed) m_blow->EmitAt(30, input->GetMouseX(), input->GetMouseY());
  if (CloseMagnifierOnPress()) return 0;
  m_snow->SetTarget(static_cast<float>(input->GetMouseX() + 16), static_cast<float>(input->GetMouseY() + 24));
  // The trail settles while the player rests (no input for 2 s): no new sparks, and those still in the air
  // fade out within half a second instead of drifting on for their whole life, so that the idle game can
  // stop drawing soon after.
  const bool resting = GetGame()->IsInputQuiet();
  m_snow->timedOn = resting ? 0 : 1;
  if (resting) m_snow->FadeOut(kTrailFadeSeconds);
  m_snow->Update(0, 0.0f);
  m_blow->Update(0, 0.0f);
  if (WalkScreens()) {
    RestToolBar();
    return 0;
  }
  if (m_state == STATE_PLAY)
    UpdatePuzzleOnTable();
  else if (m_state == STATE_PREVIEW && m_difficultyPanel)
    UpdatePreview();
  else
    UpdateMenu();
  return 0;
}

// The play field's clocks take the pass here, before anything in it may answer the player without updating the
// field (a tool, Escape, a press that closes the magnifier, a held button) or save it (Ctrl+Q): the pass that ends
// a rest carries the whole rest, and the save has it. A screen over the table held it still since the last pass.
void PUZZLE::HandPassToBoard() {
  if (m_state == STATE_PLAY && m_playField && !ScreenHoldsTable()) m_playField->TakePlayPass(GetGame()->GetLoopTime());
}

void PUZZLE::ApplyCursor(bool gameCursor) {
  GetGame()->ShowSystemCursor(!gameCursor);
  if (g_cursor) g_cursor->SetColor(gameCursor ? 0xFFFFFFFF : 0);
}

bool PUZZLE::UpdateSettingsSlot() {
  if (!settingsSlot) return false;
  const int result = settingsSlot->Update(0, 0.0f);
  switch (result) {
    case SETTINGS_CURSOR_CHANGED:
      ApplyCursor(settingsSlot->GetCursor());
      break;
    case SETTINGS_ACCEPTED:
    case SETTINGS_CANCELLED:
      ApplyProfileSettings();
      CloseSettings();
      break;
    case SETTINGS_MUSIC_CHANGED:
      SetMusicVolume(settingsSlot->GetMusicVolume());
      break;
    case SETTINGS_SOUND_CHANGED:
      SetSoundVolume(settingsSlot->GetSoundVolume());
      break;
    case SETTINGS_MODE_CHANGED:
      ApplyScreenModeChange();
      break;
    case SETTINGS_MODE_KEPT:
      m_profile->SaveSettings();
      break;
    default:
      break;  // the pieces-fix box reaches the record only when the window is accepted
  }
  return true;
}

// A mode on trial is applied but not written: game.xml and set.bin learn it only once the player keeps it, so
// a game ended during the question starts again in the mode the player had. The window was laid out for the old
// size and heard the record's volumes again: it lays itself out and its own working values come back.
void PUZZLE::ApplyScreenModeChange() {
  ApplyProfileSettings(false);
  if (!settingsSlot) return;
  settingsSlot->Update(SETTINGS_RELAYOUT, 0.0f);
  ApplyCursor(settingsSlot->GetCursor());
  SetSoundVolume(settingsSlot->GetSoundVolume());
  SetMusicVolume(settingsSlot->GetMusicVolume());
}

// The loop stops updating while the window is inactive, so a countdown would stand still: an unconfirmed mode
// goes back at once.
void PUZZLE::OnDeactivate() {
  m_toldThisPass = false;  // a close from the background is a new act of the player
  if (settingsSlot && settingsSlot->OnDeactivate() == SETTINGS_MODE_CHANGED) ApplyScreenModeChange();
}

bool PUZZLE::UpdateProfileStore() {
  const int result = m_profile->Update();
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
    if (m_playField) m_playField->NoteHelpShown();
    helpScreen.reset();
    return true;
  }
  return helpScreen->IsShown();
}

bool PUZZLE::UpdateQuitQuestion() {
  if (!quitQuestion) return false;
  const int result = quitQuestion->Update(0, 0.0f);
  if (result == 0) return true;
  if (result == JST::RESULT_CLOSED) {
    quitQuestion.reset();
    return true;
  }
  if (result != JST::RESULT_ACCEPTED) return false;  // an unknown answer is passed over
  m_profile->SaveSettings();
  quitQuestion.reset();
  if (m_state == STATE_PLAY) {
    if (m_playField && m_playField->Counters().regSc == 0) {
      DropPuzzle();
      saveQuestion.reset();
      ResetMouseButtons();
    } else if (factories.saveQuestion) {
      OpenSaveQuestion();
    } else {
      DropPuzzle();  // no way to ask: leave without saving, as "no" would
      ResetMouseButtons();
    }
    return true;
  }
  GetGame()->Quit();  // the rest of this pass still runs
  m_quitAnswered = true;
  return false;
}

// The save question and the options window, walked before this, took the pass while open.
void PUZZLE::UpdatePuzzleOnTable() {
  if (AsksAboutScreenMode()) {
    // The screen-mode message takes the whole table: the tool bar waits until it is answered.
    RestToolBar();
    ActOnBoardEvent(m_playField->Update(0, 0.0f));
    return;
  }
  const int tool = m_playPanel ? m_playPanel->Update() : TOOL_NONE;
  if (tool != TOOL_NONE) {
    if (m_playField) m_playField->ClearHint();
    ActOnTool(tool);
    SyncHintButton();
    return;
  }
  if (!m_playField) return;
  ActOnBoardEvent(m_playField->Update(0, 0.0f));
  SyncHintButton();
}

bool PUZZLE::UpdateSaveQuestion() {
  if (!saveQuestion) return false;
  const int result = saveQuestion->Update(0, 0.0f);
  if (result == 0) return true;
  if (result == JST::RESULT_ACCEPTED) {
    if (m_playField && m_playField->Counters().regCg != 0 && !SavePlayField()) {
      // Nothing the player made is thrown away: the puzzle stays on the table, and the player hears why.
      saveQuestion.reset();
      ResetMouseButtons();
      if (NoRoomToSave())
        TellNoRoomToSave(GAME_CATALOGUE::texts.system_txt_no_room_stays);
      else
        TellSaveFailed(GAME_CATALOGUE::texts.system_txt_save_failed);
      return true;
    }
    DropPuzzle();
    saveQuestion.reset();
    ResetMouseButtons();
    RefreshSavedList();
    return true;
  }
  if (result == JST::RESULT_CLOSED) {
    m_profile->SaveSettings();
    DropPuzzle();
    saveQuestion.reset();
    ResetMouseButtons();
    return true;
  }
  return false;
}

void PUZZLE::UpdateOptionsWindow() {
  const int result = optionsWindow->Update(0, 0.0f);
  if (result == SETTINGS_BACKGROUND_CHANGED && m_playField)
    m_playField->SetBackgroundColor(optionsWindow->GetBackgroundColor());
  if (result == SETTINGS_CURSOR_CHANGED) ApplyCursor(optionsWindow->GetCursor());
  if (result == SETTINGS_ACCEPTED || result == SETTINGS_CANCELLED) {
    ApplyProfileSettings();
    if (m_playField) m_playField->SetBackgroundColor(m_profile->GetSettings()->backgroundColor);
    ToggleOptions();
    return;
  }
  if (result == SETTINGS_MUSIC_CHANGED) SetMusicVolume(optionsWindow->GetMusicVolume());
  if (result == SETTINGS_SOUND_CHANGED) SetSoundVolume(optionsWindow->GetSoundVolume());
}

// A window or question over the table takes the passes: the bar under it stands still at rest, not swollen
// and lit where the mouse was when it opened (the options button would lie over the options window's frame).
void PUZZLE::RestToolBar() {
  if (m_state == STATE_PLAY && m_playPanel) m_playPanel->Rest();
}

// A switched-on tool shows as a disabled button, which the player clicks again to switch it off.
void PUZZLE::ShowToolState(int tool, int on) {
  if (!m_playPanel) return;
  if (on)
    m_playPanel->DisableButton(tool);
  else
    m_playPanel->EnableButton(tool);
}

void PUZZLE::ActOnTool(int tool) {
  PUZZLE_PIECES_SYSTEM* field = m_playField.get();
  switch (tool) {
    case TOOL_EXIT:
      OpenQuitQuestion();
      break;
    case TOOL_OPTIONS:
      ToggleOptions();
      break;
    case TOOL_GHOST:
      if (field) ShowToolState(tool, field->ToggleGhost());
      break;
    case TOOL_BORDER:
      if (field) ShowToolState(tool, field->ToggleBorderOnly());
      break;
    case TOOL_HINT:
      if (field) ShowToolState(tool, field->ShowHint() ? 1 : 0);
      break;
    case TOOL_PREVIEW:
      if (!field) break;
      ShowToolState(tool, field->ToggleFloatingPreview());
      field->DropBandUnderPreview();
      break;
    case TOOL_SORT:
      if (field) field->ScatterPieces();
      break;
    case TOOL_MAGNIFIER:
      if (field) ShowToolState(tool, field->ToggleMagnifier());
      break;
    default:
      break;  // TOOL_HELD: a tool button is held down
  }
}

// Every path that ends a shown hint (a tool, a join, the pocket, a press elsewhere) offers the hint again.
void PUZZLE::SyncHintButton() {
  if (m_playPanel && m_playField && !m_playField->Play().hintShown) m_playPanel->EnableButton(TOOL_HINT);
}

// A press of either button while the magnifier is on only switches it off (the screen-mode message takes it first).
bool PUZZLE::CloseMagnifierOnPress() {
  JINPUT* input = Input();
  if (!m_playField || !m_playField->Play().magnifierOn || AsksAboutScreenMode()) return false;
  if (input->GetLeftButton() != JINPUT::kPressed && input->GetRightButton() != JINPUT::kPressed) return false;
  m_playField->ToggleMagnifier();
  if (m_playPanel) m_playPanel->EnableButton(TOOL_MAGNIFIER);
  return true;
}

void PUZZLE::ActOnBoardEvent(int event) {
  switch (event) {
    case BOARD_EVENT_ALL_JOINED:
      if (m_playPanel) m_playPanel->Disable();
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
      if (m_playPanel) m_playPanel->EnableButton(TOOL_MAGNIFIER);
      break;
    case BOARD_EVENT_PREVIEW_CLOSED:
      if (m_playPanel) m_playPanel->EnableButton(TOOL_PREVIEW);
      break;
    case BOARD_EVENT_HINT_ENDED:
      if (m_playPanel) m_playPanel->EnableButton(TOOL_HINT);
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
  const bool keysTaken = m_quitAnswered;
  m_quitAnswered = false;
  if (m_profileButton->Update(0, 0.0f) != 0 || m_changePlayer->Update(0, 0.0f) != 0) {
    PlayShared(g_sndClick);
    m_profile->SaveSettings();
    m_profile->OpenManager();
  }
  m_play->Update(0, 0.0f);
  if (m_score->Update(0, 0.0f) == JST::RESULT_CLICKED && m_score->IsEnabled()) {
    PlayShared(g_sndClick);
    ToggleScoreBoard();
  }
  if (m_cut->IsEnabled()) m_cut->Update(0, 0.0f);
  if (m_leader->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    ToggleLeaderBoard();
  }
  if (GAME_CATALOGUE::settings.trofei_enable && m_trophy->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    ToggleTrophies();
  }
  if (m_settings->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    OpenSettings();
  }
  m_exit->Update(0, 0.0f);
  if (!keysTaken && input->Key(JVK_ESCAPE) == JINPUT::kPressed) OpenQuitQuestion();
  if (!keysTaken && input->Key(JVK_RETURN) == JINPUT::kPressed) StartPuzzle();
  m_framesPanel->Update();
  if (m_state != STATE_MENU) return;  // a puzzle was started above
  if (m_savedMode && OnSavedPage()) {
    if (m_savedList->Update() == SAVED_PUZZLE_LIST::kEmptied) RefreshSavedList();
    return;
  }
  if (FRAMES_LIST* page = CurrentBookPage()) {
    if (page->Update() == FRAMES_LIST::kActivated) StartPuzzle();
  }
}

// A resumed puzzle from another screen mode asks first whether to go on; until then only the question acts.
bool PUZZLE::AsksAboutScreenMode() const { return m_playField && m_playField->Parts().resolutionMessage; }

// The puzzle's help page goes with it: a page still waiting to be shown would otherwise come up later over the
// menu or another puzzle, and take that screen's Enter.
void PUZZLE::DropPuzzle() {
  if (m_playField) m_playField->Close();
  m_playField.reset();
  helpScreen.reset();
  m_state = STATE_MENU;
}

void PUZZLE::ResetMouseButtons() { Input()->ResetButtons(); }

int PUZZLE::Draw(int) {
  if (m_state != STATE_PLAY) return 0;
  DrawBackdropInPlay();
  DrawSideBars();
  if (m_playField) m_playField->Draw(0);
  if (m_playPanel) m_playPanel->Draw();
  return 0;
}

void PUZZLE::DrawOverlay() {
  m_menuDrawn = true;
  if (m_state == STATE_PLAY)
    DrawPuzzleOverlay();
  else if (m_state == STATE_PREVIEW && m_difficultyPanel)
    DrawPreview();
  else
    DrawMenu();
  m_snow->Draw(0);
  m_blow->Draw(0);
}

void PUZZLE::DrawPuzzleOverlay() {
  DrawScreens(true, 1, kFieldOverlayLayer);
  if (m_playPanel) m_playPanel->DrawToolTips();
  if (m_playField) m_playField->DrawOverlay();
  DrawScreens(true, kFieldOverlayLayer + 1, INT_MAX);
}

// The difficulty panel lies over the table's frame, as the menu panel does, so that its lower rim shows whole.
void PUZZLE::DrawPreview() {
  m_backdrop->Draw(0);
  DrawSideBars();
  const int pieces = m_playField ? m_playField->Cols() * m_playField->Rows() : 0;
  const int deformation = m_playField ? DIFFICULTY_PANEL::DeformationPercent(m_playField->Options().distort) : 0;
  m_difficultyPanel->Draw(deformation, pieces);
  if (m_playField) m_playField->Draw(0);
}

void PUZZLE::DrawMenu() {
  JRENDER* render = GetGame()->GetRender();
  m_backdrop->Draw(0);
  render->SetSmoothing(1);
  m_pencils->Draw();
  m_usbDrive->Draw();
  render->SetSmoothing(0);
  DrawSideBars();
  m_menuPanel->Draw(0);
  m_profileButton->Draw(0);
  m_changePlayer->Draw(0);
  m_profile->DrawName(GetGame()->GetCenterX(), static_cast<int>(m_profileButton->GetHeight(1) * 0.4f + 5.0f),
                      static_cast<int>(m_profileButton->GetWidth(1) * m_profileButton->scale.x * 0.8f));
  m_framesPanel->Draw();
  if (FRAMES_LIST* page = CurrentBookPage()) page->Draw();
  if (m_savedMode && OnSavedPage()) m_savedList->Draw();
  m_framesPanel->DrawNumbers();
  const bool trophiesOn = GAME_CATALOGUE::settings.trofei_enable != 0;
  BUTTONACT* buttons[] = {m_settings.get(), m_score.get(), m_cut.get(),
                          m_exit.get(),     m_play.get(),  trophiesOn ? m_trophy.get() : nullptr,
                          m_leader.get()};
  for (BUTTONACT* b : buttons)
    if (b) b->Draw(0);
  for (BUTTONACT* b : buttons)
    if (b) b->DrawToolTip();
  m_profile->Draw();
  DrawScreens(false, 1, INT_MAX);
}

}  // namespace GAME
