#pragma once
// The application object: owns the window, the frame timer, the random generator, the input state, the
// renderer and the audio owner; reads and writes game.xml (the screen mode of the last run); runs the main
// loop that drives the game through its callbacks. It knows no game class.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/jinput.h"
#include "engine/jrandom.h"
#include "engine/jtimer.h"
#include "engine/jwindow.h"
#include "engine/loop_clock.h"
#include "engine/message_pacer.h"
#include "engine/play_time_meter.h"
#include "platform/clock.h"

class JRENDER;
class JSOUND;
class JSOUND_SYSTEM;
namespace JST {
class ST;
}

namespace JIN {

class ST_GAME {
 public:
  struct OPTIONS {
    uint8_t pauseWhenInactive = 1;
  };
  using INIT_CALLBACK = void (*)(void*);
  using CALLBACK = void (*)();
  using QUERY = bool (*)();
  // Who asks the game to end from outside: the player, closing the window, or the system (SIGTERM, SIGHUP).
  enum class CLOSE_CAUSE { WINDOW, SYSTEM };
  // The game's close step: it saves what it must and says whether the loop may end. Only the player's close
  // can be refused (false: the game goes on); the system's ends the loop whatever the answer.
  using CLOSE_CALLBACK = bool (*)(CLOSE_CAUSE);

  // The contents of game.xml.
  struct GAME_XML {
    int resX = 0;
    int resY = 0;
    bool support1024 = false;
    bool fullScreen = false;
    bool log = false;
  };

  static constexpr float kMaxStep = 0.18f;
  // The smallest window the game can be played in; a smaller desktop or game.xml size is refused.
  static constexpr int kMinWidth = 1024;
  static constexpr int kMinHeight = 768;
  // Init's refusals: a desktop below the minimum, and no display at all (nothing could be measured).
  static constexpr int kScreenTooSmall = -2;
  static constexpr int kNoDisplay = -3;
  static constexpr int kRenderStepsPerSecond = 90;
  // The idle game (this long without an input event while nothing animates) draws one last frame and then
  // rests: no pass runs and nothing is drawn until a message comes (input, an exposure, activation, a close),
  // a frame asked for with RequestFrameIn falls due, or Quit/Stop is called. Under a software renderer each
  // frame costs tens of milliseconds of processor time, and the scene does not change.
  static constexpr uint32_t kQuietAfterMs = 2000;
  // While resting or paused, the loop looks at its running flag this often even if nothing woke it.
  static constexpr uint32_t kRestCheckMs = 1000;
  // A loading scene that shows what it showed before is drawn this often.
  static constexpr uint32_t kLoadingRedrawMs = 300;
  static constexpr uint32_t kLoadingFrameMs = 1000 / kRenderStepsPerSecond;

  // Builds every member with its default and reads the desktop size. Use GetGame() for the game's object.
  ST_GAME();
  virtual ~ST_GAME();
  ST_GAME(const ST_GAME&) = delete;
  ST_GAME& operator=(const ST_GAME&) = delete;

  // kNoDisplay when no display could be opened, kScreenTooSmall when the desktop is smaller than 1024 x 768,
  // else 0 (window and renderer made, loader started).
  virtual int Init(const char* company, const char* product);
  virtual void Frame();  // render limiter and one two-pass frame
  virtual int Tick();    // timer, update callback, the animating query, input ageing; returns 0
  virtual int Run();     // the main loop; returns 0 when the running flag is cleared

  // Installing the game (before Init). A null callback leaves that step out.
  void SetInitCallback(INIT_CALLBACK cb) { m_onInit = cb; }
  void SetUpdateCallback(CALLBACK cb) { m_onUpdate = cb; }
  void SetDrawCallback(CALLBACK cb) { m_onDraw = cb; }
  void SetPostDrawCallback(CALLBACK cb) { m_onPostDraw = cb; }
  void SetDeactivateCallback(CALLBACK cb) { m_onDeactivate = cb; }
  void SetActivateCallback(CALLBACK cb) { m_onActivate = cb; }
  // Runs right after the renderer reported a device reset, before the draw callback of the same frame.
  void SetDeviceLostCallback(CALLBACK cb) { m_onDeviceLost = cb; }
  // Runs when the window is closed or SIGTERM or SIGHUP came, once loading is over, before the loop ends (the
  // game saves what it must, as on its own quit); the window's close is asked as it comes, and may be refused.
  void SetCloseCallback(CLOSE_CALLBACK cb) { m_onClose = cb; }
  // Asked after every pass: does anything on screen move or fade? While it says no and no input event came for
  // 2 s the loop rests (kQuietAfterMs). Without it the loop never rests. Whatever changes on screen at rest
  // must say so here or through RequestFrameIn (a blink, a countdown's next second), or it is not drawn.
  void SetAnimatingQuery(QUERY query) { m_isAnimating = query; }
  // A pass and a frame within ms even while the game rests: for what changes at a known time without
  // animating in between (a blink, a countdown's next second). The earliest request counts, so whoever needs
  // a pass asks again in every pass it is updated in. The loop's own thread only: a request from another one
  // could come between the pass's look at the pending request and its taking it, and be lost with it, so such
  // a call ends the program with a line that says so. Other threads wake the loop through Quit and Stop.
  void RequestFrameIn(uint32_t ms);
  // During the update: a pass and a frame once GetClockStep has moved on by `seconds` from this pass.
  void RequestFrameAfter(float seconds);
  // During the update, the step of a clock that keeps real time (a caret's blink, a countdown, the time
  // played): the frame time, except in the pass that ends a rest, which gets the whole rest. The frame time is
  // capped (kMaxStep) for the animations, and a resting loop sleeps far longer than that. A pause (the game in
  // the background) is no rest: the pass after it gets the capped step, plus any rest the pause broke off.
  // Outside the loop's update it is the frame step (GetDeltaTime).
  float GetClockStep() const { return m_inUpdate ? m_clock.Step() : GetDeltaTime(); }
  // The loop's clock now, for a play clock that must be taken up to the moment of a save or a finish record,
  // whenever that comes (PLAY_TIME_METER).
  LOOP_TIME GetLoopTime() const;
  // The loop is resting: the last frame shows the scene at rest and no pass runs until woken.
  bool IsResting() const { return IsResting(platform::Milliseconds()); }
  void SetClearColor(uint32_t argb);
  void StoreTitle(const char* utf8);  // cut to 59 bytes on a character boundary
  const char* GetTitle() const { return m_title; }
  // The edition's two files that Run opens from the current folder when the game ends (a web link and a
  // program); an empty name opens nothing.
  void SetEditionFiles(std::string urlFile, std::string exeFile) {
    m_editionUrlFile = std::move(urlFile);
    m_editionExeFile = std::move(exeFile);
  }

  // Called by the loader thread. The scene is not owned; nullptr removes it.
  void SetLoadingScene(JST::ST* scene);
  void SetLoadingState(int state) { m_loadingState.store(state); }
  int GetLoadingState() const { return m_loadingState.load(); }

  void SetResolution(int width, int height, uint8_t fullScreen);
  // Writes game.xml and takes over its game size and FullScreen; the screen mode is not changed.
  // False when the file could not be written, or is kept because it could not be read at the start.
  [[nodiscard]] bool SaveConfig(int resX, int resY, bool fullScreen, bool log);

  // Documents/company/ and Documents/company/product/, with a trailing slash. Valid until the next call.
  const char* GetCompanyDir();
  const char* GetGameDir();
  // The game folder that Init will name for these names, before Init; empty when there is no usable folder.
  static std::string GameDirFor(const std::string& company, const std::string& product);

  // Both wake a resting loop.
  void Quit();  // the game's end (quit question, Ctrl+Q)
  // The window's end. On the loop's thread (the window procedure) once loading is over, the game is asked at
  // once (CLOSE_CAUSE::WINDOW) and may refuse it; otherwise, and from any other thread, the close cannot be
  // refused: the loop calls the close callback (CLOSE_CAUSE::SYSTEM) after this pass and ends.
  void Stop();
  bool IsRunning() const { return m_running.load() != 0; }

  float GetDeltaTime() const { return m_timer.GetDelta(); }
  int RandomInt(int lo, int hi) { return m_random.Int(lo, hi, 0); }
  int RandomHash(int i) { return JRANDOM::Hash15(i); }
  bool RandomBit(int i) { return JRANDOM::HashBit(i) != 0; }

  JRENDER* GetRender() { return m_render.get(); }
  JINPUT* GetInput() { return &m_input; }
  JTIMER* GetTimer() { return &m_timer; }
  JRANDOM* GetRandom() { return &m_random; }
  JSOUND_SYSTEM* GetSoundSystem() { return m_sound.get(); }
  JWINDOW* GetWindow() { return &m_window; }
  JWINDOW* GetWindowHandle() { return m_window.GetHandle(); }
  int GetWidth();  // the renderer's game size
  int GetHeight();
  int GetLastImageWidth();  // the renderer's current texture size
  int GetLastImageHeight();
  void ShowSystemCursor(bool show) { m_window.ShowCursor(show); }

  // Half the window's client size, set by Init and each SetResolution.
  int GetCenterX() const { return m_centerX; }
  int GetCenterY() const { return m_centerY; }
  // The full-screen flag of the current mode.
  bool IsFullScreenMode() const { return m_fullScreenMode != 0; }
  // game.xml's values as last read or saved.
  int GetConfigWidth() const { return m_gameWidth; }
  int GetConfigHeight() const { return m_gameHeight; }
  bool GetConfigFullScreen() const { return m_fullScreen != 0; }
  bool GetSupport1024() const { return m_support1024 != 0; }
  int GetPixelCount() const { return m_pixelCount; }
  int GetDesktopWidth() const { return m_desktopWidth; }
  int GetDesktopHeight() const { return m_desktopHeight; }
  const char* GetCurrentFolder() const { return m_currentFolder; }
  bool IsPaused() const { return m_clock.State() == LOOP_CLOCK::PAUSED; }
  // No input event for 2 s (kQuietAfterMs).
  bool IsInputQuiet() const;
  uint32_t GetLastInputMs() const { return m_lastInputMs; }  // the clock time of the last input event

  // The game plays only while its window is shown and holds the focus; losing either pauses it.
  // 1: deactivated or focus lost; 0: activated or focus gained; anything else: nothing.
  void OnActivate(int code);
  // The window was shown again, or hidden (unmapped or iconified).
  void OnShow(bool shown);

  // A sound by name from the current pack, else from the data folder; nullptr when it cannot be had.
  // streamed: the music, played from its encoded bytes instead of decoded whole.
  JSOUND* LoadSound(const char* name, bool streamed = false);

  // One loading frame: the loading scene only, under the loader lock. The argument is unused.
  int LockedStep(int unused = 0);

  // game.xml itself. Read: a missing attribute gives 0/false; a size larger than the desktop becomes the
  // desktop size. False when the file is missing or not XML (out then holds zeros); `unreadable`, when given,
  // tells whether it was there but could not be read at all (permissions, a folder in its place).
  static bool ReadGameXml(const std::string& path, int desktopWidth, int desktopHeight, GAME_XML& out,
                          bool* unreadable = nullptr);
  [[nodiscard]] static bool WriteGameXml(const std::string& path, const GAME_XML& values);

 protected:
  // The render limiter: adds this pass's step; true when a frame is due, in which case the timer's step
  // now holds the time since the previous rendered frame. An uncovered window makes a frame due at once,
  // even while paused (then drawn with a step of 0).
  bool AdvanceRenderClock();
  // Dispatches the pending window messages to the window procedure, as far as the pacer lets them through
  // before the next pass.
  virtual void PumpMessages();
  // The platform's next message; false when none is pending.
  virtual bool TakeMessage(platform::Message& out);
  // Waits until the next pass is due or a message may be pending; true in the latter case.
  virtual bool WaitForMessage(uint32_t ms);
  // Between the pump and the next pass: waits, pumping what arrives, until the next frame (or loading frame)
  // is due, at once after a click or key; while resting or paused until something wakes the loop.
  void WaitForNextPass();
  // Minimised or in the background: nothing runs and nothing is drawn until a message other than a mouse move
  // comes (activation, an exposure, a close) or another thread wakes the loop (Quit, Stop, a quit signal).
  void WaitWhilePaused();
  // One pass of the loop: a loading frame, or update and render step; while paused only the frame of an
  // uncovered window.
  void RunPass();
  // A close the game took (the window's, answered yes) or could not refuse (a quit signal, a Stop from
  // elsewhere): true when the loop must end.
  bool CloseAsked() const;
  // The close callback (once loading is over, unless the game already answered the window's close), then the
  // end of the loop.
  void Close();
  // Writes the default game.xml (desktop size, full screen) into the game folder.
  bool CreateDefaultConfig();
  // Reads game.xml into the game size and full-screen flag: a missing or damaged one is replaced by the default,
  // one that cannot be read is kept as it is (and never written over) while the default plays from memory.
  void ReadConfig();
  // Reads game.xml, opens the window and the renderer, and sets the screen mode.
  void LoadConfigAndCreate();
  void SetDesktopSize(int width, int height) {
    m_desktopWidth = width;
    m_desktopHeight = height;
  }
  void OpenEditionFiles();
  // The pointer's place in the current mode into the input state (nothing while it is outside the window).
  void TakePointer();
  void Dispatch(const platform::Message& msg);
  // After the window's focus or visibility changed (`lost`: one of them went): plays when it is shown and
  // focused, else pauses on the loss. A gain that leaves the other missing changes nothing.
  void FollowWindow(bool lost);
  // No input for 2 s and the game said after its last update that nothing animates.
  bool IsIdle(uint32_t now) const;
  // Idle, and a frame drawn since the game turned idle shows it as it rests.
  bool IsResting(uint32_t now) const { return m_clock.ShowsRest() && IsIdle(now); }
  // A frame asked for by RequestFrameIn has fallen due.
  bool IsFrameRequestDue(uint32_t now) const;
  // When the next pass is due, in milliseconds of the platform clock (not while resting).
  uint32_t NextPassDue(uint32_t now) const;
  // Waits while the loop rests, pumping what arrives, until it no longer rests or a requested frame is due.
  void WaitWhileResting();
  // As the loop begins to wait at rest: the frame copy goes, and free memory goes back after play.
  void FreeForRest();
  // Hands the allocator's free pages back to the system (platform::ReturnFreeMemory), as each rest after
  // play begins.
  virtual void ReturnFreeMemory();

  OPTIONS m_options;
  uint8_t m_fullScreenMode = 0;
  int m_centerX = 0, m_centerY = 0;
  std::atomic<int> m_loadingState{0};
  char m_title[60] = {};
  std::atomic<int> m_running{0};  // read by the loader thread too
  // kCloseAsked: the close callback is still to run; kCloseAnswered: it ran (the window's close, taken).
  static constexpr int kCloseAsked = 1, kCloseAnswered = 2;
  std::atomic<int> m_closeAsked{0};
  char m_currentFolder[250] = {};
  float m_renderAccumulator = 0.0f;
  float m_renderStepTime = 0.0f;  // seconds since the last rendered frame
  uint32_t m_lastLoadingMs = 0;   // clock time of the last loading frame
  uint32_t m_lastLoadingDrawnMs = 0;
  uint32_t m_lastInputMs = 0;       // clock time of the last input event
  bool m_animating = true;          // the game's answer after the last update
  bool m_frameDueThisPass = false;  // this pass's update took a requested frame that fell due
  bool m_inUpdate = false;          // the update callback runs
  LOOP_CLOCK m_clock{kMaxStep};     // playing, resting or paused, and the steps and time played
  bool m_frameRequested = false;
  uint32_t m_frameRequestMs = 0;  // the clock time of the earliest requested frame
  std::thread::id m_loopThread;   // the thread that runs the loop (until Run, the one that made the object)
  bool m_wakeNow = false;         // a message other than a mouse move came: the next pass runs at once
  bool m_exposed = false;         // the window was uncovered: the next pass draws, idle or paused
  bool m_windowShown = true;      // not unmapped or iconified
  bool m_windowFocused = true;    // holds the keyboard focus
  MESSAGE_PACER m_pacer;
  int m_gameWidth = 1024, m_gameHeight = 768;
  int m_desktopWidth = 0, m_desktopHeight = 0;
  uint8_t m_support1024 = 0;
  uint8_t m_fullScreen = 0;
  bool m_keepConfigFile = false;  // game.xml could not be read: it is never written over
  int m_pixelCount = 1024 * 768;
  std::string m_product, m_company;
  std::string m_editionUrlFile, m_editionExeFile;

  JWINDOW m_window;
  JTIMER m_timer{kMaxStep};
  JRANDOM m_random;
  JINPUT m_input;
  std::unique_ptr<JRENDER> m_render;
  std::unique_ptr<JSOUND_SYSTEM> m_sound;

  std::atomic<JST::ST*> m_loadingScene{nullptr};
  INIT_CALLBACK m_onInit = nullptr;
  CALLBACK m_onUpdate = nullptr, m_onDraw = nullptr, m_onPostDraw = nullptr;
  CALLBACK m_onDeactivate = nullptr, m_onActivate = nullptr, m_onDeviceLost = nullptr;
  CLOSE_CALLBACK m_onClose = nullptr;
  QUERY m_isAnimating = nullptr;

  std::thread m_loaderThread;

 private:
  std::string m_companyDirText, m_gameDirText;
};

}  // namespace JIN

// The one application object, created on first use and never destroyed.
JIN::ST_GAME* GetGame();
