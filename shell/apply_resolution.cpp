#include "shell/apply_resolution.h"

#include "data/game_catalogue.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/st_game.h"
#include "shell/globals.h"

APPLY_RESOLUTION::APPLY_RESOLUTION() : JSPRITE(GAME_CATALOGUE::gui.window_mini) {
  m_ok = std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.ok_button);
  m_cancel = std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.cancel_button);
  m_timeLeft = GAME_CATALOGUE::settings.time_for_reset_video_mode;
  if (!(m_timeLeft >= 0.0f)) m_timeLeft = 0.0f;  // a broken setting reverts at once rather than never
  Layout();
}

APPLY_RESOLUTION::~APPLY_RESOLUTION() = default;

int APPLY_RESOLUTION::Update(int, float) {
  m_timeLeft -= GetGame()->GetClockStep();
  if (m_timeLeft <= 0.0f) return kRevert;
  AskForNextSecond();
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED) return kKeep;
  if (m_cancel->Update(0, 0.0f) == JST::RESULT_CLICKED) return kRevert;
  return 0;
}

// The number shown is the time left rounded: it changes as the time left falls below the next half second,
// and at 0 the question is over. The loop draws nothing while the player is still, so that pass is asked for.
void APPLY_RESOLUTION::AskForNextSecond() const {
  const int shown = SecondsShown();
  const float changesAt = shown > 0 ? static_cast<float>(shown) - 0.5f : 0.0f;
  // Just below the half: at the half itself the rounding still gives the number shown.
  GetGame()->RequestFrameAfter(m_timeLeft - changesAt + 0.001f);
}

int APPLY_RESOLUTION::SecondsShown() const { return m_timeLeft > 0.0f ? static_cast<int>(m_timeLeft + 0.5f) : 0; }

int APPLY_RESOLUTION::Draw(int) {
  JSPRITE::Draw(0);
  if (g_font) {
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    g_font->align = 0;
    g_font->Print(x, y, GAME_CATALOGUE::texts.resolution_dlg_select);
    g_font->align = 0;
    g_font->Print(x, static_cast<int>(y + 1.2f * g_font->size), "%i", "%i", SecondsShown());
  }
  m_ok->Draw(0);
  m_cancel->Draw(0);
  return 1;
}

void APPLY_RESOLUTION::Layout() {
  const int x = GetGame()->GetCenterX(), y = GetGame()->GetCenterY();
  SetPosInt(x, y);
  const int bw = 4 * m_ok->GetFrameWidth();
  const float buttonY = y + GetHeight(1) / 2 - 0.25f * m_ok->GetHeight(1);
  m_ok->SetPosInt(static_cast<int>(x - bw / 8), static_cast<int>(buttonY));
  m_cancel->SetPosInt(static_cast<int>(x + bw / 8), static_cast<int>(buttonY));
}
