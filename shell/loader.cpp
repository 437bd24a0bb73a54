#include "shell/loader.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/jfont.h"
#include "engine/jmouseb.h"
#include "engine/jpaint.h"
#include "engine/jrender.h"
#include "engine/jsound.h"
#include "engine/jsound_system.h"
#include "engine/jsprite.h"
#include "engine/loader_lock.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/frame_badge.h"
#include "shell/globals.h"
#include "shell/loading_screen.h"
#include "shell/puzzle.h"
#include "shell/screen_factories.h"

namespace {

std::atomic<bool> s_stopRequested{false};
std::atomic<bool> s_seenRunning{false};
std::atomic<bool> s_started{false};
std::atomic<bool> s_finished{false};
std::mutex s_progressMutex;
std::vector<int> s_progress;

// Where each shared sound goes, by its position in resource.xml's "sound" group; the two music tracks
// (13 and 14) are loaded apart.
JSOUND** const kSoundSlots[GAME_CATALOGUE::SOUND::kCount] = {
    &g_sndButtonDisabled,
    &g_sndButtonOver,
    &g_sndButtonPlayPress,
    &g_sndClick,
    &g_sndClosePocket,
    &g_sndElementArrive,
    &g_sndConnectionHigh,
    &g_sndConnectionMed,
    &g_sndConnectionLow,
    &g_sndPickup,
    &g_sndPut,
    &g_sndRotation,
    &g_sndRotationWrong,
    nullptr,
    nullptr,
    &g_sndGroupsArrive,
    &g_sndGuiClick,
    &g_sndLevelWin,
    &g_sndPuzzleOver,
    &g_sndPuzzleSelection,
    &g_sndToolsHint,
    &g_sndToolsSort,
    &g_sndUsePocket,
    &g_sndWindowClose,
    &g_sndWindowOpen,
    &g_sndToolsOn,
    &g_sndToolsOff,
};
constexpr int kMusic1 = 13;
constexpr uint32_t kLogoPollMs = 10;
constexpr int kMusic2 = 14;

// The loader stops when asked, or when the main loop has run and ended (the window was closed). A loop that is
// not running has either not begun or ended; the loop was seen running, or it has shown a loading frame.
bool ShouldStop() {
  if (s_stopRequested.load()) return true;
  if (GetGame()->IsRunning()) {
    s_seenRunning.store(true);
    return false;
  }
  const GAME::LOADING_SCREEN* screen = g_loadingScreen.load();
  return s_seenRunning.load() || (screen && screen->WasShown());
}

struct FINISHED_MARK {
  ~FINISHED_MARK() { s_finished.store(true); }
};

void Progress(int percent) {
  platform::LockGuard lock(LOADER_LOCK);
  if (GAME::LOADING_SCREEN* screen = g_loadingScreen.load()) screen->SetPercentage(percent);
  std::lock_guard<std::mutex> history(s_progressMutex);
  s_progress.push_back(percent);
}

JFONT* LoadFont(const char* file, int spacing, uint32_t color) {
  JFONT* font = new JFONT();
  {
    platform::LockGuard lock(LOADER_LOCK);
    if (file && *file) font->Load(file, 0);
  }
  font->spacing = spacing;
  font->SetColor(color);
  return font;
}

// Shared sound `index` of resource.xml's "sound" group, or 0 when it cannot be loaded: logged when audio is on
// (without audio every sound is 0, which the sound system said once when it started). Only its encoded bytes
// are read here: a sound is decoded when first played, and the music is streamed from them.
JSOUND* LoadShared(int index, bool streamed = false) {
  const char* name = GAME_CATALOGUE::sound.At(index);
  JSOUND* sound = name && *name ? GetGame()->LoadSound(name, streamed) : nullptr;
  if (!sound && GetGame()->GetSoundSystem()->AudioOn())
    std::fprintf(stderr, "loader: sound %d (%s) is not available\n", index, name ? name : "");
  return sound;
}

void LoadSounds(int first, int last) {
  for (int i = first; i <= last; ++i) *kSoundSlots[i] = LoadShared(i);
}

JSOUND* LoadMusic(int index) {
  JSOUND* music = LoadShared(index, true);
  if (!music) return nullptr;
  music->SetLoop(true);
  music->SetFlag(false);
  music->SetVolume(0.0f);
  return music;
}

JTEXTURE* FilledTexture(int width, int height, uint32_t argb) {
  JRENDER* render = GetGame()->GetRender();
  JTEXTURE* texture = render->CreateTexture(width, height);
  if (texture) JPAINT::Fill(argb, texture);
  return texture;
}

void LoadLoadingFont() {
  ASSET_BRACKET fonts(GAME_CATALOGUE::packs.fonts_pack);
  g_loadingFont = LoadFont(GAME_CATALOGUE::fonts.font_loading, GAME_CATALOGUE::fonts.font_loading_space, 0xFFFFFFFF);
}

void CreateLoadingScreen() {
  platform::LockGuard lock(LOADER_LOCK);
  auto* screen = new GAME::LOADING_SCREEN();
  g_loadingScreen.store(screen);
  GetGame()->SetLoadingScene(screen);
  Progress(5);
}

void CreateSharedSprites() {
  ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
  JTEXTURE* badgeTexture = nullptr;
  {
    platform::LockGuard lock(LOADER_LOCK);
    g_slotShadowSprite = new JSPRITE(GAME_CATALOGUE::main_screen.shadow);
    g_slotSprite = new JSPRITE(GAME_CATALOGUE::main_screen.white_plain);
    badgeTexture = GetGame()->GetRender()->CreateTexture(8, 8);
  }
  if (badgeTexture) JPAINT::Fill(0xFFFFFFFF, badgeTexture);  // the badges tint it to their own colours
  g_slotSprite->SetScale(1.1f, 1.1f);
  {
    platform::LockGuard lock(LOADER_LOCK);
    g_cursor = new JMOUSEB(GAME_CATALOGUE::cursor.cursor);
  }
  g_cursor->SetHotSpot(1);
  platform::LockGuard lock(LOADER_LOCK);
  Progress(12);
  g_rotationYesSprite = new JSPRITE(GAME_CATALOGUE::level_win.rot_yes);
  g_rotationNoSprite = new JSPRITE(GAME_CATALOGUE::level_win.rot_no);
  g_badgeBackSprite = badgeTexture ? new JSPRITE(badgeTexture) : new JSPRITE();
  g_badgeBackSprite->SetColor(FRAME_BADGE::kCountBacking);
}

// Returns false when the loader was told to stop while waiting.
bool WaitForLogos() {
  for (;;) {
    float left = 0.0f;  // seconds of logos still to show
    {
      platform::LockGuard lock(LOADER_LOCK);
      GAME::LOADING_SCREEN* screen = g_loadingScreen.load();
      if (!screen || screen->LogosOver()) return true;
      left = screen->GetLogoTime();
    }
    if (ShouldStop()) return false;
    // Until the logos end, but never long: a click shortens them, and a close must not wait.
    const float ms = left * 1000.0f + 1.0f;
    platform::SleepMilliseconds(ms < kLogoPollMs ? static_cast<uint32_t>(ms) : kLogoPollMs);
  }
}

// Progress, then the next sounds; false when the loader must stop.
bool SoundStep(int percent, int first, int last) {
  if (ShouldStop()) return false;
  Progress(percent);
  LoadSounds(first, last);
  return true;
}

bool LoadAllSounds() {
  if (ShouldStop()) return false;
  Progress(21);
  ASSET_BRACKET music(GAME_CATALOGUE::packs.music_pack);
  if (JSOUND* first = LoadMusic(kMusic1)) {
    g_musicGame1.store(first);
    first->Play(0);  // silent until the controller applies the player's music volume
  }
  if (!SoundStep(38, 0, 4) || !SoundStep(42, 5, 9) || !SoundStep(54, 10, 12)) return false;
  g_musicGame2.store(LoadMusic(kMusic2));
  if (!SoundStep(66, 15, 19) || ShouldStop()) return false;
  Progress(79);
  if (g_sndPuzzleSelection) g_sndPuzzleSelection->SetFlag(true);
  LoadSounds(20, 22);
  if (!SoundStep(85, 23, 24) || !SoundStep(89, 25, 25) || !SoundStep(90, 26, 26)) return false;
  Progress(93);
  return true;
}

void LoadGameFonts() {
  ASSET_BRACKET fonts(GAME_CATALOGUE::packs.fonts_pack);
  const uint32_t main = static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color);
  g_font = LoadFont(GAME_CATALOGUE::fonts.font, GAME_CATALOGUE::fonts.font_space, main);
  g_bigFont = LoadFont(GAME_CATALOGUE::fonts.big_font, GAME_CATALOGUE::fonts.big_font_space, main);
  g_expenseFont = LoadFont(GAME_CATALOGUE::fonts.font_expense, GAME_CATALOGUE::fonts.font_expense_space, 0xFFFFFFFF);
}

void CreateController() {
  platform::LockGuard lock(LOADER_LOCK);
  Progress(99);
  auto* puzzle = new GAME::PUZZLE();
  GAME::InstallScreenFactories(*puzzle);  // before the main thread can see the controller
  g_puzzle.store(puzzle);
}

// The loading scene goes and the loading state drops, last, so the main loop never sees a loading frame
// without its scene, nor an update pass before the controller is whole. Also the end of a loading cut short by
// a closed window: the main loop runs loading frames until then.
void EndLoading() {
  GetGame()->SetLoadingScene(nullptr);
  delete g_loadingScreen.exchange(nullptr);
  GetGame()->SetLoadingState(0);
}

void FinishLoading() {
  platform::LockGuard lock(LOADER_LOCK);
  JTEXTURE* white = FilledTexture(1, 1, static_cast<uint32_t>(GAME_CATALOGUE::settings.black_transluvent));
  g_whiteSprite = white ? new JSPRITE(white) : new JSPRITE();
  EndLoading();
}

void AbandonLoading() {
  platform::LockGuard lock(LOADER_LOCK);
  EndLoading();
}

// Every step in order; false when the loader was told to stop on the way.
bool LoadEverything() {
  LoadLoadingFont();
  CreateLoadingScreen();
  if (ShouldStop()) return false;
  CreateSharedSprites();
  if (!WaitForLogos() || !LoadAllSounds() || ShouldStop()) return false;
  LoadGameFonts();
  if (ShouldStop()) return false;
  CreateController();
  Progress(100);
  g_hintEmitter = nullptr;
  g_joinEmitter = nullptr;
  g_trailEmitter = nullptr;
  FinishLoading();
  return true;
}

}  // namespace

void OnInit(void*) {
  FINISHED_MARK mark;
  s_started.store(true);
  if (!LoadEverything()) AbandonLoading();
}

void StopLoader() {
  s_stopRequested.store(true);
  if (!s_started.load() && GetGame()->GetLoadingState() == 0) return;  // no loader was started
  while (!s_finished.load()) platform::SleepMilliseconds(5);
}

bool LoaderFinished() { return s_finished.load(); }

std::vector<int> LoaderProgress() {
  std::lock_guard<std::mutex> history(s_progressMutex);
  return s_progress;
}

void SetSharedMusicVolume(float volume) {
  if (JSOUND* music = g_musicGame1.load()) music->SetVolume(volume);
  if (JSOUND* music = g_musicGame2.load()) music->SetVolume(volume);
}

void SetSharedSoundVolume(float volume) {
  for (JSOUND** slot : kSoundSlots)
    if (slot && *slot) (*slot)->SetVolume(volume);
}
