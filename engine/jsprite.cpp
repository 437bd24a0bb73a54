/*
 * Builds and draws a textured quad: m_block's four corners (top-left, bottom-left, bottom-right,
 * top-right) each carry a position and texture coordinates, and every draw hands the block to the
 * renderer with a position, scale, angle and hot spot. Constructors fetch the renderer and
 * texture, then InitFromTexture sizes the quad from the renderer's last reported texture size. The
 * setters below reshape the corners afterwards. Ownership decides whether FreeTexture, also run by
 * the destructor, releases the texture.
 */
#include "engine/jsprite.h"

#include <cmath>
#include <string>

#include "engine/jfilesys.h"
#include "engine/st_game.h"

JSPRITE::JSPRITE(const char* file, int asPath) {
  m_render = GetGame()->GetRender();
  JTEXTURE* texture;
  // A set pack wins over asPath; only without one does asPath choose between the raw path and the
  // data folder.
  if (!file) {
    texture = m_render->LoadTexture(nullptr);
  } else if (g_fileSys.HasPack()) {
    texture = m_render->LoadTextureFromPack(g_fileSys.CurrentPack(), file, g_fileSys.g_packPassword.c_str());
  } else if (asPath == 1) {
    texture = m_render->LoadTexture(file);
  } else {
    texture = m_render->LoadTexture(g_fileSys.LoosePath(file).c_str());
  }
  m_ownsTexture = true;
  InitFromTexture(texture, 1.0f);
}

JSPRITE::JSPRITE(JTEXTURE* texture, bool ownsTexture) {
  m_render = GetGame()->GetRender();
  m_ownsTexture = ownsTexture;
  // A sprite on a given texture stops just short of its far edges.
  InitFromTexture(texture, 0.99f);
}

JSPRITE::JSPRITE() { m_render = GetGame()->GetRender(); }

JSPRITE::~JSPRITE() { FreeTexture(); }

void JSPRITE::InitFromTexture(JTEXTURE* texture, float farUV) {
  m_block.texture = texture;
  // Both sizes come from the renderer's current texture, so the texture must be made just before
  // this call.
  m_sizeA = m_sizeB = JST::VEC2I(m_render->GetCurrentTextureWidth(), m_render->GetCurrentTextureHeight());
  const float w = static_cast<float>(m_sizeA.x), h = static_cast<float>(m_sizeA.y);
  // With equal sizes this is farUV itself; a 0 size divides by 1 instead and gives 0.
  const float a = farUV * static_cast<float>(m_sizeA.x) / static_cast<float>(m_sizeB.x > 0 ? m_sizeB.x : 1);
  const float b = farUV * static_cast<float>(m_sizeA.y) / static_cast<float>(m_sizeB.y > 0 ? m_sizeB.y : 1);
  m_block.corner[0] = JSPRITE_CORNER{0.0f, 0.0f, 0.0f, 0.0f};
  m_block.corner[1] = JSPRITE_CORNER{0.0f, h, 0.0f, b};
  m_block.corner[2] = JSPRITE_CORNER{w, h, a, b};
  m_block.corner[3] = JSPRITE_CORNER{w, 0.0f, a, 0.0f};
  m_block.color = 0xFFFFFFFF;
  m_block.blendMode = 1;
  m_block.depth = 50;
  // Integer halves: a 65 x 33 image gets (32, 16).
  m_hotSpot = JST::VEC2I(m_sizeA.x / 2, m_sizeA.y / 2);
  pos = JST::VEC2(0.0f, 0.0f);
  angle = 0.0f;
  scale = JST::VEC2(1.0f, 1.0f);
}

int JSPRITE::Draw(int) {
  m_render->DrawSprite(m_block, pos.x, pos.y, scale.x, scale.y, angle, m_hotSpot.x, m_hotSpot.y);
  return 0;
}

int JSPRITE::DrawAt(float x, float y) {
  m_render->DrawSprite(m_block, x, y, scale.x, scale.y, angle, m_hotSpot.x, m_hotSpot.y);
  return 0;
}

// DrawAt keeps the stored angle; this replaces it for one draw, and DrawEx replaces every stored
// setting.
int JSPRITE::DrawAtAngle(float x, float y, float a) {
  m_render->DrawSprite(m_block, x, y, scale.x, scale.y, a, m_hotSpot.x, m_hotSpot.y);
  return 1;
}

int JSPRITE::DrawEx(float x, float y, float sx, float sy, float a, int hx, int hy) {
  m_render->DrawSprite(m_block, x, y, sx, sy, a, hx, hy);
  return 0;
}

void JSPRITE::SetQuadSize(float w, float h) {
  JSPRITE_CORNER* c = m_block.corner;
  // The top-left corner stays and u, v are untouched, so the image stretches to w x h.
  c[2].x = c[3].x = c[0].x + w;
  c[1].y = c[2].y = c[0].y + h;
}

void JSPRITE::SetQuadArea(float left, float top, float right, float bottom) {
  JSPRITE_CORNER* c = m_block.corner;  // TL, BL, BR, TR
  c[0].x = c[1].x = left;
  c[2].x = c[3].x = right;
  c[0].y = c[3].y = top;
  c[1].y = c[2].y = bottom;
}

void JSPRITE::SetRect(float leftU, float topV, float rightU, float bottomV) {
  JSPRITE_CORNER* c = m_block.corner;
  c[0].u = c[1].u = leftU;
  c[2].u = c[3].u = rightU;
  c[0].v = c[3].v = topV;
  c[1].v = c[2].v = bottomV;
}

void JSPRITE::FitUV() {
  const JSPRITE_CORNER* c = m_block.corner;
  // Quad size truncated to whole pixels over the image size: a 128-wide quad on a 64-wide image
  // gets u from 0 to 2.
  const int qw = static_cast<int>(c[3].x - c[0].x);
  const int qh = static_cast<int>(c[1].y - c[0].y);
  const float aw = static_cast<float>(m_sizeA.x > 0 ? m_sizeA.x : 1);
  const float ah = static_cast<float>(m_sizeA.y > 0 ? m_sizeA.y : 1);
  SetRect(0.0f, 0.0f, static_cast<float>(qw) / aw, static_cast<float>(qh) / ah);
}

void JSPRITE::ClampUV() {
  for (JSPRITE_CORNER& c : m_block.corner) {
    for (float* t : {&c.u, &c.v}) {
      // Only exact 0 and 1 move; the 0.99 a given texture gets from InitFromTexture stays.
      if (*t == 0.0f)
        *t = 0.005f;
      else if (*t == 1.0f)
        *t = 0.995f;
    }
  }
}

void JSPRITE::SetHotSpot(int mode) {
  const JSPRITE_CORNER* c = m_block.corner;  // TL, BL, BR, TR
  const auto i = [](float v) { return static_cast<int>(v); };
  // Modes 0, 2, 5 and 7 use corner differences; 3, 4 and 8 take the bottom corners' coordinates as
  // they stand, which differ only when the top-left corner is not at 0.
  switch (mode) {
    case 0:
      m_hotSpot = JST::VEC2I(i((c[3].x - c[0].x) / 2), i((c[2].y - c[0].y) / 2));
      break;
    case 1:
      m_hotSpot = JST::VEC2I(0, 0);
      break;
    case 2:
      m_hotSpot = JST::VEC2I(i(c[3].x - c[0].x), 0);
      break;
    case 3:
      m_hotSpot = JST::VEC2I(0, i(c[1].y));
      break;
    case 4:
      m_hotSpot = JST::VEC2I(i(c[2].x), i(c[2].y));
      break;
    case 5:
      m_hotSpot = JST::VEC2I(i((c[2].x - c[0].x) / 2), 0);
      break;
    case 7:
      m_hotSpot = JST::VEC2I(0, i((c[2].y - c[0].y) / 2));
      break;
    case 8:
      m_hotSpot = JST::VEC2I(i(c[2].x), i((c[2].y - c[0].y) / 2));
      break;
    default:
      break;  // 6 and anything else: unchanged
  }
}

void JSPRITE::SetPosInt(int x, int y) { pos = JST::VEC2(static_cast<float>(x), static_cast<float>(y)); }

void JSPRITE::Move(int dx, int dy) {
  pos.x += static_cast<float>(dx);
  pos.y += static_cast<float>(dy);
}

float JSPRITE::DistanceRel(float x, float y) const {
  const float dx = x - pos.x, dy = y - pos.y;
  // Divides by the image height at construction: a 32-high sprite 64 pixels away gives 2.
  return std::sqrt(dx * dx + dy * dy) / static_cast<float>(GetHeight(1));
}

void JSPRITE::SetTexture(JTEXTURE* texture, bool ownsTexture) {
  m_block.texture = texture;
  m_ownsTexture = ownsTexture;
}

void JSPRITE::FreeTexture() {
  if (m_block.texture && m_ownsTexture) m_render->ReleaseTexture(m_block.texture);
  // Clearing pointer and ownership means a later call or the destructor releases nothing twice.
  m_block.texture = nullptr;
  m_ownsTexture = false;
}
