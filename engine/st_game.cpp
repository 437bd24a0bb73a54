#include "engine/st_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "engine/jfilesys.h"
#include "engine/jrender.h"
#include "engine/jsound_system.h"
#include "engine/loader_lock.h"
#include "engine/st.h"
#include "engine/xml_file.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/free_memory.h"
#include "platform/log_once.h"
#include "platform/quit_signals.h"
#include "platform/window.h"

namespace JIN {
namespace {

platform::DisplaySize StartVideo() {
  platform::InitVideo();
  return platform::DesktopSize();
}

// company and product come from config.xml and become folder names: keep each one folder deep.
std::string FolderName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == '/') c = '_';
  for (std::string::size_type p; (p = out.find("..")) != std::string::npos;) out.replace(p, 2, "__");
  return out.empty() ? std::string("_") : out;
}

void CopyTruncated(char* dst, size_t capacity, const std::string& src) {
  size_t n = std::min(src.size(), capacity - 1);
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

}  // namespace

ST_GAME::ST_GAME() : m_desktopWidth(StartVideo().width), m_desktopHeight(platform::DesktopSize().height) {
  m_lastInputMs = platform::Milliseconds();
  m_clock.Reset(m_timer.GetTime());
  m_loopThread = std::this_thread::get_id();
  m_render = std::make_unique<JRENDER>();
  m_sound = std::make_unique<JSOUND_SYSTEM>();
}

ST_GAME::~ST_GAME() {
  if (m_loaderThread.joinable()) m_loaderThread.join();
}

// ---- installing the game ----

void ST_GAME::SetClearColor(uint32_t argb) { m_render->SetClearColor(argb); }

void ST_GAME::StoreTitle(const char* utf8) {
  const size_t capacity = sizeof(m_title);
  size_t n = utf8 ? std::strlen(utf8) : 0;
  if (n > capacity - 1) {
    n = capacity - 1;
    // Never cut a character in half: back up to the start of the character at the cut.
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
  }
  if (n) std::memcpy(m_title, utf8, n);
  m_title[n] = '\0';
}

void ST_GAME::SetLoadingScene(JST::ST* scene) {
  m_render->SetBlendMode(1);
  m_loadingScene.store(scene);
}

// ---- start-up ----

int ST_GAME::Init(const char* company, const char* product) {
  // No size was measured when no display could be opened: that is not a small screen.
  if (m_desktopWidth <= 0 || m_desktopHeight <= 0) return kNoDisplay;
  if (m_desktopWidth < kMinWidth || m_desktopHeight < kMinHeight) return kScreenTooSmall;
  m_company = company ? company : "";
  m_product = product ? product : "";
  CopyTruncated(m_currentFolder, sizeof(m_currentFolder), platform::CurrentFolder());
  std::printf("Execution dir is %s\n", m_currentFolder);
  std::fflush(stdout);

  RemoveStaleTempFilesIn(GetGameDir());
  // The first start writes the default game.xml (the folder itself may already be there, made for the lock
  // that keeps a second copy of the game out).
  if (*GetGameDir() && g_fileSys.Exists((std::string(GetGameDir()) + "game.xml").c_str()) == 0) CreateDefaultConfig();
  LoadConfigAndCreate();
  g_fileSys.LogText(m_title);

  if (m_onInit) {
    m_loadingState.store(2);
    m_loaderThread = platform::StartThread(m_onInit, nullptr);
  }
  return 0;
}

const char* ST_GAME::GetCompanyDir() {
  const char* docs = g_fileSys.GetDocumentsDir();
  m_companyDirText = docs ? std::string(docs) + "/" + FolderName(m_company) + "/" : std::string();
  return m_companyDirText.c_str();
}

const char* ST_GAME::GetGameDir() {
  m_gameDirText = GameDirFor(m_company, m_product);
  return m_gameDirText.c_str();
}

std::string ST_GAME::GameDirFor(const std::string& company, const std::string& product) {
  const char* docs = g_fileSys.GetDocumentsDir();
  return docs ? std::string(docs) + "/" + FolderName(company) + "/" + FolderName(product) + "/" : std::string();
}

bool ST_GAME::WriteGameXml(const std::string& path, const GAME_XML& values) {
  pugi::xml_document doc;
  pugi::xml_node main = doc.append_child("Config").append_child("Main");
  main.append_attribute("resX").set_value(values.resX);
  main.append_attribute("resY").set_value(values.resY);
  main.append_attribute("support1024").set_value(values.support1024);
  main.append_attribute("FullScreen").set_value(values.fullScreen);
  main.append_attribute("Log").set_value(values.log);
  std::ostringstream text;
  doc.save(text, "\t", pugi::format_write_bom, pugi::encoding_utf8);
  return WriteFileAtomic(path, text.str());
}

bool ST_GAME::ReadGameXml(const std::string& path, int desktopWidth, int desktopHeight, GAME_XML& out,
                          bool* unreadable) {
  out = GAME_XML();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = LoadXmlFile(doc, path.c_str(), kGameXmlMaxBytes);
  if (unreadable) *unreadable = parsed.status == pugi::status_io_error;
  if (!parsed) return false;
  // The reader takes the first element and its first child, whatever their names.
  pugi::xml_node main = doc.first_child().first_child();
  out.resX = main.attribute("resX").as_int();
  out.resY = main.attribute("resY").as_int();
  out.support1024 = main.attribute("support1024").as_bool();
  out.fullScreen = main.attribute("FullScreen").as_bool();
  if (out.resX > desktopWidth || out.resY > desktopHeight) {
    out.resX = desktopWidth;
    out.resY = desktopHeight;
  }
  return true;
}

bool ST_GAME::CreateDefaultConfig() {
  GAME_XML values;
  std::vector<JST::VEC2I> modes;
  m_render->ListModes(modes);
  for (const JST::VEC2I& m : modes)
    if (m.x == 1024 && m.y == 768) values.support1024 = true;
  m_support1024 = values.support1024;
  values.resX = m_desktopWidth;
  values.resY = m_desktopHeight;
  values.fullScreen = true;
  values.log = false;
  if (!*GetGameDir()) return false;  // nowhere to save (said when the folder was looked for)
  g_fileSys.MakeDir(GetCompanyDir());
  g_fileSys.MakeDir(GetGameDir());
  return WriteGameXml(std::string(GetGameDir()) + "game.xml", values);
}

bool ST_GAME::SaveConfig(int resX, int resY, bool fullScreen, bool log) {
  GAME_XML values;
  values.resX = resX;
  values.resY = resY;
  values.support1024 = m_support1024 != 0;
  values.fullScreen = fullScreen;
  values.log = log;
  bool written = false;
  if (*GetGameDir() && !m_keepConfigFile) {
    g_fileSys.MakeDir(GetCompanyDir());
    g_fileSys.MakeDir(GetGameDir());
    written = WriteGameXml(std::string(GetGameDir()) + "game.xml", values);
  }
  m_gameWidth = resX;
  m_gameHeight = resY;
  m_fullScreen = fullScreen ? 1 : 0;
  m_pixelCount = resX * resY;
  return written;
}

void ST_GAME::ReadConfig() {
  const bool canSave = *GetGameDir() != '\0';
  const std::string path = std::string(GetGameDir()) + "game.xml";
  GAME_XML values;
  bool unreadable = false;
  // A window smaller than the game's minimum cannot show it: such a size is as unusable as a damaged file.
  auto readUsable = [&] {
    return canSave && ReadGameXml(path, m_desktopWidth, m_desktopHeight, values, &unreadable) &&
           values.resX >= kMinWidth && values.resY >= kMinHeight;
  };
  bool usable = readUsable();
  if (unreadable) {
    // Not damage (its permissions, a folder in its place): the file stays as it is, and nothing is written
    // over it while the game runs.
    LogOnce("%s cannot be read; it is kept as it is, playing with the default screen mode unsaved", path.c_str());
    m_keepConfigFile = true;
  } else if (!usable && canSave) {
    // A game folder without a usable game.xml (missing, damaged, no size, too small): start from the default.
    std::fprintf(stderr, "%s is missing or unusable; writing the default\n", path.c_str());
    CreateDefaultConfig();
    usable = readUsable();
  }
  if (!usable) {  // the folder cannot be written, or the file read: run with the default in memory
    values.resX = m_desktopWidth;
    values.resY = m_desktopHeight;
    values.fullScreen = true;
  }
  if (usable) m_support1024 = values.support1024 ? 1 : 0;  // else as the default writer found it
  m_gameWidth = values.resX;
  m_gameHeight = values.resY;
  m_pixelCount = m_gameWidth * m_gameHeight;
  m_fullScreen = values.fullScreen ? 1 : 0;
}

void ST_GAME::LoadConfigAndCreate() {
  ReadConfig();
  // The window opens at the mode it is about to get, so the first mode change below changes nothing.
  if (m_fullScreen)
    m_window.SetMode(m_desktopWidth, m_desktopHeight, 1, 0);
  else
    m_window.SetMode(m_gameWidth, m_gameHeight, 0, 1);
  m_render->SetMultisample(0);
  if (!m_window.Create(m_title, WindowProc) || m_render->Init(m_window.GetHandle()) != 0) {
    g_fileSys.Message("Error Init Render", "Error");
    std::exit(1);
  }
  // A full-screen start letterboxes the game size from the first frame on, so the loading screen stands in
  // the same frame as the menu after it; the centre point is the game area's.
  SetResolution(m_gameWidth, m_gameHeight, m_fullScreen);
}

void ST_GAME::SetResolution(int width, int height, uint8_t fullScreen) {
  m_centerX = width / 2;
  m_centerY = height / 2;
  if (fullScreen) {
    m_render->ChangeMode(m_desktopWidth, m_desktopHeight, 1);
    m_window.SetMode(m_desktopWidth, m_desktopHeight, 1, 0);
  } else {
    m_render->ChangeMode(width, height, 0);
    m_window.SetMode(width, height, 0, 1);
  }
  m_render->SetViewport(width, height);
  m_fullScreenMode = fullScreen ? 1 : 0;
  TakePointer();
}

// A new letterbox puts another game pixel under the pointer, and a full-screen window that keeps its size
// sends no motion for it: the pointer is read at once, so the game cursor never stays where it was.
void ST_GAME::TakePointer() {
  int x = 0, y = 0;
  if (!platform::PointerInWindow(x, y)) return;
  const JRENDER_LETTERBOX& box = m_render->GetLetterbox();
  int gx = x, gy = y;
  MapMouseToGame(x, y, m_render->GetGameWidth(), m_render->GetGameHeight(), box.width, box.height, box.offsetX,
                 box.offsetY, gx, gy);
  m_input.SetMouse(gx, gy);
}

// ---- the loop ----

int ST_GAME::Run() {
  platform::CatchQuitSignals();
  m_loopThread = std::this_thread::get_id();
  m_running = 1;
  m_clock.Start();
  while (m_running) {
    m_pacer.BeginPump();
    RunPass();
    PumpMessages();
    if (CloseAsked()) {
      Close();
      break;
    }
    WaitForNextPass();
  }
  m_clock.Stop();
  // The loader may still be running when the window is closed early; it finishes behind loading frames
  // (its wait for the logos needs them) before the process may end.
  while (m_loadingState.load() > 0) {
    m_pacer.BeginPump();
    LockedStep(0);
    PumpMessages();
    WaitForNextPass();
  }
  if (m_loaderThread.joinable()) m_loaderThread.join();
  OpenEditionFiles();
  return 0;
}

bool ST_GAME::CloseAsked() const { return m_closeAsked.load() != 0 || platform::QuitSignalled(); }

void ST_GAME::Close() {
  platform::TakeQuitSignal();
  const bool answered = m_closeAsked.exchange(0) == kCloseAnswered;
  // During loading there is no game to save yet; the loader is told to stop by the loop's end.
  if (m_onClose && !answered && m_loadingState.load() == 0) m_onClose(CLOSE_CAUSE::SYSTEM);
  m_running = 0;
}

void ST_GAME::RunPass() {
  if (IsPaused()) {
    if (m_loadingState.load() == 0) Frame();  // only an uncovered window is drawn
    return;
  }
  if (m_loadingState.load() > 0) {
    LockedStep(0);
    return;
  }
  Tick();
  Frame();
}

bool ST_GAME::IsInputQuiet() const { return platform::Milliseconds() - m_lastInputMs >= kQuietAfterMs; }

bool ST_GAME::IsIdle(uint32_t now) const {
  return m_isAnimating && !m_animating && now - m_lastInputMs >= kQuietAfterMs;
}

void ST_GAME::Quit() {
  m_running = 0;
  platform::WakeMessageWait();
}

void ST_GAME::Stop() {
  // The player's close comes through the window procedure, between passes: the game answers it here, where
  // it can still go on (it told the player why).
  if (m_closeAsked.load() == kCloseAnswered) return;  // a second close in the same pump: the game already quits
  const bool asked = m_onClose && m_loadingState.load() == 0 && std::this_thread::get_id() == m_loopThread;
  if (asked && !m_onClose(CLOSE_CAUSE::WINDOW)) return;
  m_closeAsked.store(asked ? kCloseAnswered : kCloseAsked);
  platform::WakeMessageWait();
}

void ST_GAME::RequestFrameIn(uint32_t ms) {
  if (std::this_thread::get_id() != m_loopThread) {
    std::fprintf(stderr, "RequestFrameIn called off the main loop's thread\n");
    std::abort();
  }
  // The earliest request wins. Made in the update or the window procedure, it is seen by the wait that follows,
  // which measures itself by it: nothing needs waking.
  const uint32_t due = platform::Milliseconds() + ms;
  if (m_frameRequested && static_cast<int32_t>(due - m_frameRequestMs) >= 0) return;
  m_frameRequested = true;
  m_frameRequestMs = due;
}

void ST_GAME::RequestFrameAfter(float seconds) {
  // From this pass's time in whole milliseconds, as the loop's timer measures the steps.
  const uint32_t due = m_timer.GetTime() + static_cast<uint32_t>(std::ceil(std::max(seconds, 0.0f) * 1000.0f));
  const int32_t left = static_cast<int32_t>(due - platform::Milliseconds());
  RequestFrameIn(static_cast<uint32_t>(std::max<int32_t>(left, 1)));
}

bool ST_GAME::IsFrameRequestDue(uint32_t now) const {
  return m_frameRequested && static_cast<int32_t>(now - m_frameRequestMs) >= 0;
}

uint32_t ST_GAME::NextPassDue(uint32_t now) const {
  if (m_loadingState.load() > 0) return m_lastLoadingMs + kLoadingFrameMs;
  static_cast<void>(now);
  const float missing = 1.0f - m_renderAccumulator;  // of a frame, at 90 frames a second
  if (missing <= 0.0f) return m_timer.GetTime();
  return m_timer.GetTime() + static_cast<uint32_t>(std::ceil(missing * 1000.0f / kRenderStepsPerSecond));
}

LOOP_TIME ST_GAME::GetLoopTime() const {
  LOOP_TIME t;
  t.pass = m_clock.Pass();
  t.step = GetClockStep();
  t.playedThroughPass = m_clock.PlayedThroughPass();
  t.playedUpToNow = m_clock.PlayedUpToNow(platform::Milliseconds());
  t.byHand = !m_clock.Running();
  return t;
}

// As the rest begins, the renderer's frame copy goes, and what the play since the last rest freed (the loading,
// a cut, a finished puzzle, that copy) goes back to the system: the allocator would otherwise keep it resident
// for good. A rest broken only by a requested frame (a caret's blink) has freed nothing else worth the walk
// through the heap. Also when the frame asked for fell due before the loop could wait (a slow pass).
void ST_GAME::FreeForRest() {
  const bool released = m_render->ReleaseFrameCopy();
  if (m_clock.TakePlayedSinceRest() || released) ReturnFreeMemory();
}

void ST_GAME::WaitWhileResting() {
  for (;;) {
    if (!m_running || m_wakeNow || m_pacer.HasWaiting() || CloseAsked()) return;
    const uint32_t now = platform::Milliseconds();
    if (!IsResting(now) || IsFrameRequestDue(now)) return;
    uint32_t wait = kRestCheckMs;
    if (m_frameRequested) wait = std::min(wait, m_frameRequestMs - now);
    if (WaitForMessage(wait)) PumpMessages();
  }
}

void ST_GAME::ReturnFreeMemory() { platform::ReturnFreeMemory(); }

void ST_GAME::WaitWhilePaused() {
  while (m_running && IsPaused() && !m_wakeNow && !m_pacer.HasWaiting() && !CloseAsked())
    if (WaitForMessage(kRestCheckMs)) PumpMessages();
}

void ST_GAME::WaitForNextPass() {
  if (IsPaused()) {
    WaitWhilePaused();
    m_wakeNow = false;
    return;
  }
  // A click, a key or a held-back message is acted on in the very next pass. Loading frames go on after a
  // close until the loader is done. Once the last frame showed the game at rest, the next pass ends a rest
  // (the clock's state), also when a message already there (an exposure, a click) runs it at once.
  bool freed = false;
  while ((m_running || m_loadingState.load() > 0) && !m_wakeNow && !m_pacer.HasWaiting() && !CloseAsked()) {
    const uint32_t now = platform::Milliseconds();
    if (m_loadingState.load() == 0 && IsResting(now)) {
      if (!freed) FreeForRest();
      freed = true;
      WaitWhileResting();
      const uint32_t woken = platform::Milliseconds();
      if (IsResting(woken) && !IsFrameRequestDue(woken)) continue;  // asked to stop, or a held-back message
      break;  // input, or a requested frame: the next pass runs at once
    }
    const int32_t left = static_cast<int32_t>(NextPassDue(now) - now);
    if (left <= 0) break;
    if (WaitForMessage(static_cast<uint32_t>(left))) PumpMessages();
  }
  m_wakeNow = false;
}

bool ST_GAME::WaitForMessage(uint32_t ms) { return platform::WaitForMessage(ms); }

void ST_GAME::OpenEditionFiles() {
  CopyTruncated(m_currentFolder, sizeof(m_currentFolder), platform::CurrentFolder());
  if (!m_editionUrlFile.empty()) g_fileSys.OpenUrl(m_currentFolder, m_editionUrlFile.c_str());
  if (!m_editionExeFile.empty()) g_fileSys.OpenUrl(m_currentFolder, m_editionExeFile.c_str());
}

void ST_GAME::PumpMessages() {
  platform::Message msg;
  while (!m_pacer.IsBlocked() && (m_pacer.TakeWaiting(msg) || TakeMessage(msg)))
    if (m_pacer.Admit(msg)) Dispatch(msg);
}

bool ST_GAME::TakeMessage(platform::Message& out) { return platform::PeekMessage(out); }

void ST_GAME::Dispatch(const platform::Message& msg) {
  switch (msg.message) {
    case platform::MSG_MOUSEMOVE:
      m_lastInputMs = platform::Milliseconds();
      break;
    case platform::MSG_LBUTTONDOWN:
    case platform::MSG_LBUTTONUP:
    case platform::MSG_RBUTTONDOWN:
    case platform::MSG_RBUTTONUP:
    case platform::MSG_MBUTTONDOWN:
    case platform::MSG_MBUTTONUP:
    case platform::MSG_KEYDOWN:
    case platform::MSG_KEYUP:
      m_lastInputMs = platform::Milliseconds();
      m_wakeNow = true;
      break;
    case platform::MSG_PAINT:  // drawn again in the very next pass, idle or paused
      m_exposed = true;
      m_wakeNow = true;
      break;
    default:  // activation, focus, close: acted on at once too
      m_wakeNow = true;
      break;
  }
  WINDOW_PROC proc = m_window.GetProc();
  if (proc) proc(&m_window, msg.message, msg.wParam, msg.lParam);
}

int ST_GAME::Tick() {
  m_timer.Update();
  m_clock.BeginPass(m_timer.GetTime());
  // Taken before the update, so that a frame the update asks for is another request.
  if (IsFrameRequestDue(m_timer.GetTime())) {
    m_frameRequested = false;
    m_frameDueThisPass = true;
  }
  m_inUpdate = true;
  if (m_onUpdate) m_onUpdate();
  m_inUpdate = false;
  m_animating = m_isAnimating == nullptr || m_isAnimating();
  m_clock.AfterUpdate(IsIdle(m_timer.GetTime()));
  m_input.Update(0);
  return 0;
}

bool ST_GAME::AdvanceRenderClock() {
  const bool exposed = m_exposed;
  m_exposed = false;
  if (IsPaused()) {
    // The window was uncovered while the game stands still: drawn again as it is, with no time gone by.
    if (!exposed) return false;
    m_timer.SetDelta(0.0f);
    return true;
  }
  const float step = GetDeltaTime();
  m_renderAccumulator += static_cast<float>(kRenderStepsPerSecond) * step;
  m_renderStepTime += step;
  // After a rest the unchanged scene owes no frames: none is made up for.
  const bool afterRest = m_clock.PassEndsRest();
  if (afterRest && m_renderAccumulator > 1.0f) m_renderAccumulator = 1.0f;
  const uint32_t now = m_timer.GetTime();
  const bool requested = m_frameDueThisPass;
  m_frameDueThisPass = false;
  // Still resting after this pass's update: the last frame shows it. Input, a new animation, an uncovered
  // window or a requested frame draws at once.
  if (IsResting(now) && !exposed && !requested) return false;
  if ((exposed || requested || afterRest) && m_renderAccumulator < 1.0f) m_renderAccumulator = 1.0f;
  if (m_renderAccumulator < 1.0f) return false;
  m_clock.FrameDrawn(IsIdle(now));
  // The draw code sees the time since the previous rendered frame, not the last update's step.
  m_timer.SetDelta(m_renderStepTime);
  m_renderAccumulator -= 1.0f;
  m_renderStepTime = 0.0f;
  return true;
}

void ST_GAME::Frame() {
  if (!AdvanceRenderClock()) return;
  const int begin = m_render->BeginFrame();
  if (begin == JRENDER::FRAME_SKIPPED) return;
  if (begin == JRENDER::FRAME_REBUILT && m_onDeviceLost) m_onDeviceLost();
  if (m_onDraw) m_onDraw();
  m_render->EndFrame();
  m_render->BeginScreenPass();
  if (m_onPostDraw) m_onPostDraw();
  m_render->Present();
}

int ST_GAME::LockedStep(int) {
  m_lastLoadingMs = platform::Milliseconds();
  {
    platform::LockGuard lock(LOADER_LOCK);
    JST::ST* scene = m_loadingScene.load();
    if (scene) scene->Update(0, 0.0f);
    // A loading scene that shows what it showed before is drawn only now and then: the loader gets the
    // processor (and the lock) instead.
    const bool exposed = m_exposed;
    m_exposed = false;
    if (scene && (exposed || scene->IsAnimating() || m_lastLoadingMs - m_lastLoadingDrawnMs >= kLoadingRedrawMs)) {
      m_lastLoadingDrawnMs = m_lastLoadingMs;
      // Whatever the begin reports, the passes below run: a pass left open ends here, and a refused begin
      // makes the screen pass refuse too.
      static_cast<void>(m_render->BeginFrame());
      m_render->EndFrame();
      if (m_render->BeginScreenPass() == 0) {
        scene->Draw(0);
        m_render->Present();
      }
    }
  }
  return 0;
}

void ST_GAME::OnActivate(int code) {
  if (code != 0 && code != 1) return;
  m_windowFocused = code == 0;
  FollowWindow(code == 1);
}

void ST_GAME::OnShow(bool shown) {
  m_windowShown = shown;
  FollowWindow(!shown);
}

void ST_GAME::FollowWindow(bool lost) {
  if (m_windowShown && m_windowFocused) {
    m_clock.Resume();
    if (m_onActivate) m_onActivate();
  } else if (lost) {
    if (m_options.pauseWhenInactive) m_clock.Pause(platform::Milliseconds());
    if (m_onDeactivate) m_onDeactivate();
  }
}

// ---- accessors ----

int ST_GAME::GetWidth() { return m_render->GetWidth(); }
int ST_GAME::GetHeight() { return m_render->GetHeight(); }
int ST_GAME::GetLastImageWidth() { return m_render->GetCurrentTextureWidth(); }
int ST_GAME::GetLastImageHeight() { return m_render->GetCurrentTextureHeight(); }

JSOUND* ST_GAME::LoadSound(const char* name, bool streamed) { return m_sound->LoadAsset(name, streamed); }

}  // namespace JIN

JIN::ST_GAME* GetGame() {
  // Built on first use and never destroyed: the loader thread and the audio thread may outlive main.
  static JIN::ST_GAME* const game = new JIN::ST_GAME();
  return game;
}
