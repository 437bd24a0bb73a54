// The controller's operations: starting a puzzle, the player's settings, opening and closing screens, quitting.

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/picture_limits.h"
#include "board/puzzle_pieces_system.h"
#include "board/pzl_file.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/checked_format.h"
#include "engine/image_decode.h"
#include "engine/jfilesys.h"
#include "engine/jinput.h"
#include "engine/jmouseb.h"
#include "engine/st_game.h"
#include "shell/difficulty_panel.h"
#include "shell/finish_record.h"
#include "shell/frames_list.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/play_tool.h"
#include "shell/player_notice.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/results_file.h"
#include "shell/saved_puzzle_list.h"

namespace GAME {

namespace {

struct SCREEN_MODE {
  int width, height;
  bool fullScreen;
};

// The mode a player's screen-mode key asks for; an unknown key keeps the current size in a window.
SCREEN_MODE ModeForKey(uint32_t key, bool fullScreen) {
  JIN::ST_GAME* game = GetGame();
  switch (key) {
    case 786432:
      return {1024, 768, fullScreen};
    case 1296000:
      return {1440, 900, fullScreen};
    case 2073600:
      return {1920, 1080, fullScreen};
    case 0:
      return {game->GetDesktopWidth(), game->GetDesktopHeight(), fullScreen};
    default:
      return {game->GetWidth(), game->GetHeight(), false};
  }
}

// Closes an open screen, or opens it from the gui pack when its maker is installed.
template <typename SCREEN, typename MAKE>
void ToggleScreen(std::unique_ptr<SCREEN>& slot, const MAKE& make) {
  if (slot) {
    slot.reset();
  } else if (make) {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    slot = make();
  }
}

// A picture is cut at its own size, so its pieces lie on the table only when the whole picture would: one
// larger than the table at the current game size is refused before the cut (not scaled down: a save is cut
// again from the picture when resumed, so a scale that followed the screen size would give another cut), and
// so is one over kMaxPictureSide, which would take gigabytes. The book's own pictures fit the smallest table.
// Only the picture's header is looked at. A picture that cannot be read at all goes on to the play field,
// whose loaded picture is asked before the cut (RefuseUncutPicture).
bool PictureFitsTable(const std::string& name, int gameWidth, int gameHeight) {
  ASSET_BRACKET low(GAME_CATALOGUE::packs.low_pack);
  std::string bytes;
  int width = 0, height = 0;
  if (!g_fileSys.ReadAsset(name.c_str(), bytes) || !ReadImageSize(bytes.data(), bytes.size(), width, height))
    return true;
  const int margins = 2 * PUZZLE_PIECES_SYSTEM::kFieldMargin;
  const int most = kMaxPictureSide;
  const int tableWidth = std::min(gameWidth - margins, most), tableHeight = std::min(gameHeight - margins, most);
  if (width <= tableWidth && height <= tableHeight) return true;
  TellPlayer(CheckedFormat(GAME_CATALOGUE::texts.system_txt_picture_too_large, "%s%i%i%i%i", name.c_str(), width,
                           height, tableWidth, tableHeight),
             NOTICE_ABOUT::PICTURE);
  return false;
}

}  // namespace

void PUZZLE::StartPuzzle() {
  PlayShared(g_sndButtonPlayPress);
  if (m_book.empty()) return;  // without a book nothing starts, not even a save
  if (OnSavedPage()) {
    // A save that vanished or no longer reads starts nothing, and the list is read again without it.
    const FRAME* frame = m_savedMode ? m_savedList->GetSelectedFrame() : nullptr;
    const std::string path = frame ? frame->savedPath : std::string();
    if (!path.empty() && !StartSavedPuzzle(path)) RefreshSavedList();
    return;
  }
  m_currentList = CurrentBookPage();
  FRAME* frame = m_currentList ? m_currentList->GetSelectedFrame() : nullptr;
  if (!frame) return;  // a page without a picture: nothing to start
  PUZZLE_PLAYER_PROFILE* record = m_profile->GetSettings();
  if (!PictureFitsTable(frame->pictureName, GetGame()->GetWidth(), GetGame()->GetHeight())) return;
  m_chosenPath = frame->pictureName;
  CreatePlayField();
  {
    ASSET_BRACKET low(GAME_CATALOGUE::packs.low_pack);
    m_playField->SetBookGrid(frame->columns, frame->rows);
    m_playField->SetAspect(frame->aspect);
    m_playField->SetPuzzle(m_chosenPath.c_str(), frame->shortSide, static_cast<int>(m_gameWidth * 0.7f), record,
                           frame->rotation, 1.0f, 0);
  }
  if (RefuseUncutPicture(frame->pictureName)) return;
  m_playField->SetSmallImage(frame->thumbnailName.c_str());
  m_playField->RequestCut();
  m_playField->SetBackgroundColor(record->backgroundColor);
  m_state = STATE_PLAY;
  CreatePlayPanel();
  OpenFaq(1);
}

// A picture of the book that cannot be read, is damaged or is too small to cut starts no puzzle (it would be a
// table of invisible pieces, or an empty one): the menu stays, and the player hears why.
bool PUZZLE::RefuseUncutPicture(const std::string& name) {
  if (m_playField && m_playField->PictureCuts()) return false;
  DropPuzzle();
  TellPlayer(CheckedFormat(GAME_CATALOGUE::texts.system_txt_picture_unreadable, "%s", name.c_str()),
             NOTICE_ABOUT::PICTURE);
  return true;
}

void PUZZLE::CreatePlayField() {
  m_playField.reset();
  m_toldNoRoom = false;
  m_playField = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  m_playField->CallWhenBorderDone([this] {
    if (m_playPanel) m_playPanel->EnableButton(TOOL_BORDER);
  });
}

// The cut preview: the chosen picture with its cut lines above the difficulty panel, first cut with 3 pieces
// along the shorter side, no deformation and no rotation.
void PUZZLE::SetPzlOpt() {
  PlayShared(g_sndClick);
  if (m_book.empty() || OnSavedPage()) return;
  FRAMES_LIST* page = CurrentBookPage();
  FRAME* frame = page ? page->GetSelectedFrame() : nullptr;
  if (!frame) return;  // a page without a picture
  if (!PictureFitsTable(frame->pictureName, GetGame()->GetWidth(), GetGame()->GetHeight())) return;
  m_state = STATE_PREVIEW;
  m_difficultyPanel = std::make_unique<DIFFICULTY_PANEL>();
  m_currentList = page;
  m_chosenPath = frame->pictureName;
  std::printf("Starting %s\n", m_chosenPath.c_str());
  CreatePlayField();
  PUZZLE_PLAYER_PROFILE* record = m_profile->GetSettings();
  {
    ASSET_BRACKET low(GAME_CATALOGUE::packs.low_pack);
    m_playField->SetAspect(frame->aspect);
    const int height = 2 * GetGame()->GetCenterY() - m_difficultyPanel->GetTop();
    m_playField->SetPuzzle(m_chosenPath.c_str(), DIFFICULTY_PANEL::kMinPieces, height, record,
                           m_difficultyPanel->Rotation() ? 1 : 0, 0.0f, 0);
  }
  if (RefuseUncutPicture(frame->pictureName)) {
    m_difficultyPanel.reset();
    return;
  }
  m_chosenPath = frame->thumbnailName;
  m_playField->SetSmallImage(m_chosenPath.c_str());
  m_playField->BeginPreview();
  m_playField->SetBackgroundColor(record->backgroundColor);
}

// The panel's answer in the cut preview.
void PUZZLE::UpdatePreview() {
  switch (m_difficultyPanel->Update()) {
    case DIFFICULTY_PANEL::kChanged:
      m_playField->SetOptions(m_difficultyPanel->Pieces(), m_difficultyPanel->Deformation() / 100.0f,
                              m_difficultyPanel->Rotation() ? 1 : 0, 0);
      m_playField->BuildCutGrid(0xFFFFFFFF, 1);
      break;
    case DIFFICULTY_PANEL::kAccepted:  // the same field, cut with these options on its next update
      m_state = STATE_PLAY;
      m_playField->RequestCut();
      m_difficultyPanel.reset();
      CreatePlayPanel();
      OpenFaq(1);
      break;
    case DIFFICULTY_PANEL::kCancelled:
      DropPuzzle();
      m_difficultyPanel.reset();
      break;
    default:
      break;
  }
}

void PUZZLE::CreatePlayPanel() {
  m_playPanel.reset();
  if (!factories.toolBar) return;
  ASSET_BRACKET level(GAME_CATALOGUE::packs.level_pack);
  m_playPanel = factories.toolBar();
  PlacePlayPanel();
}

// The bar at its home near the bottom edge; the play field deals no piece under it and raises the win dialog
// above its buttons.
void PUZZLE::PlacePlayPanel() {
  if (!m_playPanel) return;
  const JST::VEC2I home = TOOL_BAR::Home(m_gameWidth, m_gameHeight);
  m_playPanel->SetPosition(home.x, home.y);
  if (m_playField) {
    m_playField->KeepClear(m_playPanel->Bounds());
    m_playField->KeepWindowsAbove(m_playPanel->ButtonsTop() - kWindowClearance);
  }
}

void PUZZLE::OpenFaq(int mode) {
  PUZZLE_PLAYER_PROFILE* record = m_profile->GetSettings();
  if (!record->tutorial || !factories.help) return;
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  if (mode == 1) {
    const int page = m_playField && m_playField->Options().rotation ? 0 : 1;
    helpScreen = factories.help(1, page);
  } else {
    helpScreen = factories.help(2, 0);
    // The pages are shown once per player: on record at once, so a game ended by Ctrl+Q, a close or the system
    // does not show them again at the next puzzle.
    record->tutorial = 0;
    m_profile->SaveSettings();
  }
}

void PUZZLE::ApplyProfileSettings(bool save) {
  PUZZLE_PLAYER_PROFILE* record = m_profile->GetSettings();
  if (m_state != STATE_PLAY) {
    const SCREEN_MODE mode = ModeForKey(record->screenMode, record->fullScreen != 0);
    JIN::ST_GAME* game = GetGame();
    const bool unchanged = mode.width == game->GetWidth() && mode.height == game->GetHeight() &&
                           mode.fullScreen == game->IsFullScreenMode();
    if (!unchanged) game->SetResolution(mode.width, mode.height, mode.fullScreen ? 1 : 0);
  }
  ApplyCursor(record->gameCursor != 0);
  SetSoundVolume(record->soundVolume);
  SetMusicVolume(record->musicVolume);
  Layout(static_cast<int>(record->screenMode));
  if (save) m_profile->SaveSettings();
  UpdateScoreButton();
  SelectPage(1);
}

void PUZZLE::OpenSettings() {
  if (!factories.settings) return;
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  settingsSlot = factories.settings();
}

void PUZZLE::CloseSettings() {
  static bool s_firstClose = true;  // the placeholder's close applies the settings once more
  if (s_firstClose) {
    s_firstClose = false;
    ApplyProfileSettings();
  }
  PlayShared(g_sndClick);
  settingsSlot.reset();
}

void PUZZLE::ToggleOptions() {
  ToggleScreen(optionsWindow, factories.options);
  if (optionsWindow && m_playPanel) optionsWindow->KeepAbove(m_playPanel->ButtonsTop() - kWindowClearance);
}

void PUZZLE::OpenQuitQuestion() {
  if (!factories.quitQuestion) return;
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  quitQuestion = factories.quitQuestion();
}

// Its images are the gui pack's, as the quit question's.
void PUZZLE::OpenSaveQuestion() {
  if (!factories.saveQuestion) return;
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  saveQuestion = factories.saveQuestion();
}

void PUZZLE::ToggleLeaderBoard() { ToggleScreen(leaderBoard, factories.leaderBoard); }

void PUZZLE::ToggleTrophies() { ToggleScreen(trophies, factories.trophies); }

void PUZZLE::ToggleScoreBoard() { ToggleScreen(scoreBoard, factories.scoreBoard); }

// Ctrl+Q, the window closed, SIGTERM or SIGHUP: the puzzle on the table (or the cut preview) is saved, whatever
// its joins; a save that fails is logged and the game still quits, after telling the player who pressed Ctrl+Q
// (a close of the window, a log-out or a shutdown waits for nobody). A puzzle whose last join was made is
// recorded as finished instead, as the win dialog would have recorded it once the sparkles were over.
void PUZZLE::Quit(bool tellPlayer) {
  if (m_playField && m_playField->IsFinishUnrecorded()) {
    m_playField->EndFinishNow();
    SaveResult(tellPlayer);
  } else if (m_playField && !SavePlayField()) {
    std::fprintf(stderr, "quitting without saving the puzzle\n");
    if (tellPlayer) TellSaveFailed(GAME_CATALOGUE::texts.system_txt_quit_unsaved);
  }
  GetGame()->Quit();
}

// Ctrl+Q with no place left for this puzzle's save: the first press tells the player and the game goes on, so
// nothing is lost unasked; a later press (or a close of the window) quits without saving it. The key held on
// from the told press does nothing.
void PUZZLE::QuitByKeys() {
  const bool pressedAgain = m_toldNoRoom && GetGame()->GetInput()->Key(JVK_Q) == JINPUT::kPressed;
  if (!NoRoomToSave() || pressedAgain) {
    Quit(!pressedAgain);  // a second press quits without saving, as the player was told
    return;
  }
  RefuseQuitWithoutRoom();
}

// The window's close button is the player's own act too: with no place left for this puzzle's save the first
// close is refused as Ctrl+Q's first press is, and the next one (or Ctrl+Q pressed again) quits without saving
// it. A close that reaches the game before a pass has run since the player was told was made before they could
// read it (a double click, queued while the box was open): it asks nothing new. A close of the system
// (SIGTERM, SIGHUP) quits at once, saving when it can.
bool PUZZLE::QuitByClose(bool playersOwn) {
  if (playersOwn && (!m_toldNoRoom || m_toldThisPass) && NoRoomToSave()) {
    RefuseQuitWithoutRoom();
    return false;
  }
  Quit(false);
  return true;
}

void PUZZLE::RefuseQuitWithoutRoom() {
  if (!m_toldNoRoom) {
    TellNoRoomToSave(GAME_CATALOGUE::texts.system_txt_no_room_quit);
    m_toldThisPass = true;
  }
  m_toldNoRoom = true;
}

bool PUZZLE::NoRoomToSave() const {
  return m_playField && m_playField->HasNoRoomToSave(m_profile->GetProfileFolder().c_str());
}

void PUZZLE::TellNoRoomToSave(const char* text) {
  TellPlayer(CheckedFormat(text, "%i", PUZZLE_PIECES_SYSTEM::SavePlaces()), NOTICE_ABOUT::SAVED_PUZZLE);
}

// The player's folder named in the text; without one the game saves nothing, and the text says why.
void PUZZLE::TellSaveFailed(const char* text) {
  const std::string folder = m_profile->GetProfileFolder();
  const std::string notice = NoSavingNotice(m_profile->GetRootFolder());
  TellPlayer(folder.empty() && !notice.empty() ? notice : TextNamingFolder(text, folder));
}

// True when the puzzle may be left: it was stored, or there was nothing to store (a finished puzzle is
// recorded instead). False when a save was due and could not be written (logged by the play field), or had no
// place left.
bool PUZZLE::SavePlayField() {
  if (!m_playField) return true;
  const auto result = m_playField->SavePuzzle(m_profile->GetProfileFolder().c_str(), m_screenModeKey);
  return result == PUZZLE_PIECES_SYSTEM::SAVE_STORED || result == PUZZLE_PIECES_SYSTEM::SAVE_NOT_NEEDED;
}

bool PUZZLE::IsSaveOfWaitingFinish(const std::string& path) const {
  const std::string folder = m_profile->GetProfileFolder();
  for (const std::string& name : SavesOfWaitingFinishes(folder))
    if (path == folder + name) return true;
  return false;
}

// The saved-puzzle list starts a save here: the puzzle resumes as it was left, without a help page. A save
// that cannot be resumed leaves the player in the menu and the file as it is.
bool PUZZLE::StartSavedPuzzle(const std::string& path) {
  PUZZLE_PLAYER_PROFILE* record = m_profile->GetSettings();
  CreatePlayField();
  // The player reads the reason in the words of the saved page; the details went to the log. A save whose
  // finish is already counted is never played again: finished again, it would count twice.
  const bool finished = IsSaveOfWaitingFinish(path);
  PZL_REFUSAL refusal = finished ? PZL_REFUSAL::FINISHED : PZL_REFUSAL::DAMAGED;
  const bool loaded = !finished && m_playField->LoadPuzzle(path.c_str(), record, m_screenModeKey, &refusal);
  if (!loaded) {
    DropPuzzle();
    TellPlayer(
        CheckedFormat(GAME_CATALOGUE::texts.system_txt_save_not_resumed, "%s%s", path.c_str(), PzlRefusalText(refusal)),
        NOTICE_ABOUT::SAVED_PUZZLE);
    return false;
  }
  m_playField->ResumePlay();
  m_playField->SetBackgroundColor(record->backgroundColor);
  m_state = STATE_PLAY;
  CreatePlayPanel();
  return true;
}

void PUZZLE::SetMusicVolume(float volume) { SetSharedMusicVolume(volume); }

void PUZZLE::SetSoundVolume(float volume) { SetSharedSoundVolume(volume); }

void PUZZLE::UpdateScoreButton() {
  const std::string folder = m_profile->GetProfileFolder();
  const bool exists = !folder.empty() && g_fileSys.Exists((folder + ResultsFileName()).c_str()) == 1;
  m_score->SetEnabled(exists ? 1 : 0);
}

}  // namespace GAME
