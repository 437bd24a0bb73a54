#include "shell/game_entry.h"

#include <cstdio>
#include <string>

#include "data/game_catalogue.h"
#include "engine/checked_format.h"
#include "engine/jfilesys.h"
#include "engine/jmouseb.h"
#include "engine/jsound.h"
#include "engine/partic.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "platform/folder_lock.h"
#include "platform/window.h"
#include "shell/globals.h"
#include "shell/loader.h"
#include "shell/player_notice.h"
#include "shell/puzzle.h"

namespace {

// The game's own text on a screen below its minimum, and the size measured.
std::string ScreenTooSmallText(int width, int height) {
  const std::string need = LiteralText(GAME_CATALOGUE::texts.system_txt_resolution);
  const std::string has = CheckedFormat(GAME_CATALOGUE::texts.system_txt_screen_size, "%i%i", width, height);
  return need.empty() ? has : need + " " + has;
}

// One game per game folder: a second copy would write its own totals and saves over the first one's. It
// says so and ends before it writes anything.
bool TakeGameFolder() {
  const std::string folder =
      JIN::ST_GAME::GameDirFor(GAME_CATALOGUE::settings.company ? GAME_CATALOGUE::settings.company : "",
                               GAME_CATALOGUE::settings.product ? GAME_CATALOGUE::settings.product : "");
  if (folder.empty() || LockFolder(folder, "game.lock") != FOLDER_LOCK::TAKEN) return true;
  GAME::TellPlayer(LiteralText(GAME_CATALOGUE::texts.system_txt_running), GAME::NOTICE_ABOUT::START);
  return false;
}

}  // namespace

int GameMain() {
  g_game = GetGame();
  g_render = g_game->GetRender();
  g_input = g_game->GetInput();
  g_fileSys.g_packPassword = BuiltInPackPassword();
  g_packMode = 1;
  LoadEditions();
  LoadResources(false);  // the game folder's name comes from config.xml, but the lock comes before any write
  if (!TakeGameFolder()) return -1;
  WriteMissingDataFiles();
  g_game->StoreTitle(GAME_CATALOGUE::settings.product);
  g_game->SetEditionFiles(GAME_CATALOGUE::edition.url_file, GAME_CATALOGUE::edition.exe_file);
  g_game->SetInitCallback(OnInit);
  g_game->SetDrawCallback(OnDraw);
  g_game->SetUpdateCallback(OnUpdate);
  g_game->SetDeactivateCallback(OnDeactivate);
  g_game->SetPostDrawCallback(OnPostDraw);
  g_game->SetActivateCallback(OnActivate);
  g_game->SetDeviceLostCallback(OnDeviceLost);
  g_game->SetCloseCallback(OnClose);
  g_game->SetAnimatingQuery(IsGameAnimating);
  g_game->SetClearColor(0xFF000000);
  g_game->GetRandom()->Seed(static_cast<float>(platform::Milliseconds()));
  const int started = g_game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product);
  if (started == JIN::ST_GAME::kNoDisplay) {
    // No dialog can show without a display: the reason goes to stderr alone.
    std::fprintf(stderr, "Error: %s\n", platform::VideoStartError().c_str());
    return -1;
  }
  if (started == JIN::ST_GAME::kScreenTooSmall) {
    GAME::TellPlayer(ScreenTooSmallText(g_game->GetDesktopWidth(), g_game->GetDesktopHeight()),
                     GAME::NOTICE_ABOUT::START);
    return -1;
  }
  g_game->Run();
  StopLoader();  // a window closed during loading: the loader ends before the process does
  FreeSharedAssets();
  return 0;
}

void OnUpdate() {
  if (g_loadingScreen.load()) return;
  GAME::PUZZLE* puzzle = g_puzzle.load();
  if (!puzzle) return;
  puzzle->Update(0, 0.0f);
  if (g_cursor) g_cursor->Update(0, 0.0f);
}

void OnDraw() {
  if (GAME::PUZZLE* puzzle = g_puzzle.load()) puzzle->Draw(0);
}

void OnPostDraw() {
  if (GAME::PUZZLE* puzzle = g_puzzle.load()) puzzle->DrawOverlay();
  if (g_cursor) g_cursor->Draw(0);
}

void OnDeactivate() {
  if (!g_loadingScreen.load()) {
    if (GAME::PUZZLE* puzzle = g_puzzle.load()) puzzle->OnDeactivate();
  }
  if (JSOUND* music = g_musicGame1.load()) music->Pause();
  if (JSOUND* music = g_musicGame2.load()) music->Pause();
}

void OnActivate() {
  if (JSOUND* music = g_musicGame1.load()) music->Resume();
  if (JSOUND* music = g_musicGame2.load()) music->Resume();
}

bool IsGameAnimating() {
  GAME::PUZZLE* puzzle = g_puzzle.load();
  return !puzzle || g_loadingScreen.load() || puzzle->IsAnimating();
}

bool OnClose(JIN::ST_GAME::CLOSE_CAUSE cause) {
  if (g_loadingScreen.load()) return true;
  GAME::PUZZLE* puzzle = g_puzzle.load();
  return !puzzle || puzzle->QuitByClose(cause == JIN::ST_GAME::CLOSE_CAUSE::WINDOW);
}

void OnDeviceLost() {
  if (GAME::PUZZLE* puzzle = g_puzzle.load()) puzzle->Layout(GetGame()->GetPixelCount());
}
