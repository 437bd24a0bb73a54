/*
 * Shows a small window with OK and Cancel buttons and the screen-mode error text. Process polls
 * Cancel before OK each frame and turns a click into RESULT_CLOSED or RESULT_ACCEPTED with a click
 * sound. Layout puts the window at the game area's centre and sets both buttons on one row.
 */
#include "board/puzzle_message_resolution.h"

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/buttonact.h"
#include "engine/jfont.h"
#include "engine/st_game.h"

PUZZLE_MESSAGE_RESOLUTION::PUZZLE_MESSAGE_RESOLUTION()
    : JSPRITE(GAME_CATALOGUE::gui.window_mini),
      m_ok(std::make_unique<BUTTONACT>(GAME_CATALOGUE::gui.ok_button, BUTTONACT::PlainCallback())),
      m_cancel(std::make_unique<BUTTONACT>(GAME_CATALOGUE::gui.cancel_button, BUTTONACT::PlainCallback())) {
  Layout();
}

PUZZLE_MESSAGE_RESOLUTION::~PUZZLE_MESSAGE_RESOLUTION() = default;

int PUZZLE_MESSAGE_RESOLUTION::Process() {
  // Cancel is tested first, so if both report a click in the same frame, leaving wins.
  if (m_cancel->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    return JST::RESULT_CLOSED;
  }
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED) {
    PlayShared(g_sndClick);
    return JST::RESULT_ACCEPTED;
  }
  return 0;
}

void PUZZLE_MESSAGE_RESOLUTION::Render() {
  Draw(0);
  m_ok->Draw(0);
  m_cancel->Draw(0);
  if (!g_font) return;
  const char* text = GAME_CATALOGUE::texts.game_dlg_resolution_error;
  g_font->align = 0;
  g_font->Print(static_cast<int>(pos.x), static_cast<int>(pos.y), text ? text : "");
}

void PUZZLE_MESSAGE_RESOLUTION::Layout() {
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  const float h = static_cast<float>(GetHeight(1));
  SetHotSpot(0);
  SetPosInt(cx, cy);
  // The row's offset from the centre is a share of the window's height, read from the catalogue's
  // settings.
  const int y = static_cast<int>(GAME_CATALOGUE::settings.button_sokand_cancel_identy * h + cy);
  // Each button sits an eighth of its own width to either side of the centre, OK to the left and
  // Cancel to the right.
  m_ok->SetPosInt(static_cast<int>(cx - m_ok->GetWidth(1) / 8.0f), y);
  m_cancel->SetPosInt(static_cast<int>(cx + m_cancel->GetWidth(1) / 8.0f), y);
}
