#pragma once
// The scene the main loop shows while the loader thread runs: up to two logo images on a plain colour, 2 s
// each (a click takes 2 s off), then the loading window with the percentage and the edition's caption.
//
// The main thread updates and draws it inside each loading frame, holding LOADER_LOCK; the loader thread reads
// the logo time and writes the percentage under the same lock.

#include <atomic>
#include <memory>

#include "engine/st.h"

class JSPRITE;
class JTIMER;

namespace GAME {

class LOADING_SCREEN : public JST::ST {
 public:
  static constexpr float kLogoSeconds = 2.0f;

  // Builds every sprite (the loader holds LOADER_LOCK). The logos are loose files of the current folder.
  LOADING_SCREEN();
  ~LOADING_SCREEN() override;
  LOADING_SCREEN(const LOADING_SCREEN&) = delete;
  LOADING_SCREEN& operator=(const LOADING_SCREEN&) = delete;

  int Update(int code, float step) override;  // 0
  int Draw(int code) override;                // 1
  // What it shows differs from what it drew last: another logo, the window, another percentage.
  bool IsAnimating() const override;

  // One step of the logo countdown: the step is taken off, and while logos still show a left press this
  // frame takes 2 s more; the input is aged here, since loading frames do not age it, so a held button
  // counts once.
  void Advance(float step);

  float GetLogoTime() const { return m_logoTime; }
  bool LogosOver() const { return m_logoTime < 0.0f; }
  // True once the main loop has shown a loading frame with this screen (only the running loop does).
  bool WasShown() const { return m_shown.load(); }
  void SetPercentage(int percent) { m_percentage.store(percent); }
  int GetPercentage() const { return m_percentage.load(); }
  bool HasFirstLogo() const { return m_firstLogo != nullptr; }
  bool HasSecondLogo() const { return m_secondLogo != nullptr; }

 private:
  int Phase() const;  // 2 second logo, 1 first logo, 0 loading window
  void DrawLogos();
  void DrawLoadingWindow();

  float m_logoTime = 0.0f;
  std::unique_ptr<JTIMER> m_timer;
  std::unique_ptr<JSPRITE> m_firstLogo;
  std::unique_ptr<JSPRITE> m_secondLogo;
  std::unique_ptr<JSPRITE> m_plate;
  std::unique_ptr<JSPRITE> m_window;
  std::unique_ptr<JSPRITE> m_backdrop;
  std::atomic<int> m_percentage{0};
  std::atomic<bool> m_shown{false};
  int m_drawnPhase = -1;
  int m_drawnPercentage = -1;
};

}  // namespace GAME
