/*
 * Moves the cursor sprite to the mouse position on each update. On each draw it stretches one 2×2
 * opaque black sprite over every non-empty margin bar in back-buffer pixels, then restores the
 * letterbox transform before drawing the cursor.
 */
#include "engine/jmouseb.h"

#include "engine/jinput.h"
#include "engine/jpaint.h"
#include "engine/jrender.h"
#include "engine/st_game.h"

JMOUSEB::JMOUSEB(const char* image) : JSPRITE(image, 0) {
  m_input = GetGame()->GetInput();
  JTEXTURE* black = m_render->CreateTexture(2, 2);
  if (black) JPAINT::Fill(0xFF000000, black);
  m_black = std::make_unique<JSPRITE>(black, true);
  // With the hot spot at the corner, DrawEx at a bar's x and y puts the quad's top-left corner
  // exactly there.
  m_black->SetHotSpotXY(0, 0);
}

JMOUSEB::~JMOUSEB() = default;

int JMOUSEB::Update(int, float) {
  SetPosInt(m_input->GetMouseX(), m_input->GetMouseY());
  return 0;
}

void JMOUSEB::MarginRects(int bw, int bh, int ox, int oy, int vw, int vh, JMARGIN_RECT out[4]) {
  // Each bar reaches from the game area to the back buffer's edge, so an odd leftover pixel on the right
  // or at the bottom is covered too.
  out[0] = {0, 0, ox, bh};
  // Example: a 1920×1080 buffer with a 1440×1080 area at (240, 0) gives a left bar {0, 0, 240,
  // 1080} and a right bar {1680, 0, 240, 1080}; the top and bottom bars have height 0 and are
  // skipped.
  out[1] = {ox + vw, 0, bw - (ox + vw), bh};
  out[2] = {0, 0, bw, oy};
  out[3] = {0, oy + vh, bw, bh - (oy + vh)};
}

int JMOUSEB::Draw(int) {
  m_render->Setup3D();  // back-buffer pixels
  JMARGIN_RECT bars[4];
  MarginRects(m_render->GetBackBufferWidth(), m_render->GetBackBufferHeight(), m_render->GetViewportOffsetX(),
              m_render->GetViewportOffsetY(), m_render->GetViewportWidth(), m_render->GetViewportHeight(), bars);
  for (const JMARGIN_RECT& bar : bars) {
    // CreateTexture can return null, in which case no bar is drawn.
    if (bar.Empty() || !m_black->GetTexture()) continue;
    m_black->SetQuadSize(static_cast<float>(bar.w), static_cast<float>(bar.h));
    m_black->DrawEx(static_cast<float>(bar.x), static_cast<float>(bar.y), 1.0f, 1.0f, 0.0f, 0, 0);
  }
  // Setup3D dropped the letterbox scale and offset; without this call the cursor would be placed
  // in back-buffer pixels instead of game pixels.
  m_render->SetViewport(m_render->GetGameWidth(), m_render->GetGameHeight());
  JSPRITE::Draw(0);
  return 1;
}
