/*
 * Keeps an image's encoded bytes and size from construction, and each Layout turns the scale into
 * a drawn size. When that size differs from the current sprite's, MakeCopy decodes the kept bytes
 * again, shrinks them by area and copies them into a new texture wrapped in a sprite. Draw and Box
 * only use that sprite. If the image cannot be read, the bytes are empty and the size is zero, so
 * every layout hides the decoration.
 */
#include "shell/corner_decoration.h"

#include <algorithm>
#include <cstring>

#include "engine/image_decode.h"
#include "engine/jfilesys.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "platform/log_once.h"
#include "shell/image_shrink.h"

// A null name becomes the empty name, which the pack read then refuses like any other unreadable
// name.
CORNER_DECORATION::CORNER_DECORATION(const char* image) : m_name(image ? image : "") {
  if (!g_fileSys.ReadAsset(m_name.c_str(), m_bytes) ||
      !ReadImageSize(m_bytes.data(), m_bytes.size(), m_imageWidth, m_imageHeight)) {
    LogOnce("menu: the corner decoration %s cannot be read; the corner stays empty", m_name.c_str());
    // Either failure clears both the bytes and the size, so Layout computes a zero size and hides
    // the decoration rather than use half-read data.
    m_bytes.clear();
    m_imageWidth = m_imageHeight = 0;
  }
}

CORNER_DECORATION::~CORNER_DECORATION() = default;

void CORNER_DECORATION::Layout(float scale, int hotSpot, int x, int y) {
  // Clamped so the image is only ever shrunk, never enlarged: a scale of 1.5 draws it at its own
  // size.
  const float s = std::min(scale, 1.0f);
  // Rounded to the nearest pixel: 101 pixels at scale 0.5 give 50.5 + 0.5, so 51.
  const int width = static_cast<int>(m_imageWidth * s + 0.5f), height = static_cast<int>(m_imageHeight * s + 0.5f);
  // Written as !(s > 0) so a NaN scale hides the decoration too.
  if (!(s > 0.0f) || width < 1 || height < 1) {
    m_sprite.reset();
    return;
  }
  // A layout that keeps the drawn size only moves the existing sprite; only a new size costs a
  // decode and shrink.
  if (!m_sprite || m_sprite->GetWidth(1) != width || m_sprite->GetHeight(1) != height) MakeCopy(width, height);
  // MakeCopy may fail (decode, texture or lock), leaving no sprite.
  if (!m_sprite) return;
  m_sprite->SetHotSpot(hotSpot);
  m_sprite->SetPosInt(x, y);
}

// The image decoded afresh (only its bytes are kept between layouts) and shrunk; at its own size it is used as
// it is.
void CORNER_DECORATION::MakeCopy(int width, int height) {
  // The old sprite goes first, so any failure below leaves the decoration hidden instead of stale.
  m_sprite.reset();
  DECODED_IMAGE image;
  if (!DecodeImage(m_bytes.data(), m_bytes.size(), image)) {
    if (!m_bytes.empty()) LogOnce("menu: the corner decoration %s cannot be decoded", m_name.c_str());
    return;
  }
  if (width != image.width || height != image.height) image = ShrinkByArea(image, width, height);
  if (image.pixels.empty()) return;
  JRENDER* render = GetGame()->GetRender();
  JTEXTURE* texture = render->CreateTexture(image.width, image.height);
  // pixels is null when either the texture could not be made or it could not be locked.
  uint32_t* pixels = texture ? render->LockTexture(texture) : nullptr;
  if (!pixels) {
    if (texture) render->ReleaseTexture(texture);
    return;
  }
  // Copies the shrunk image's pixels, one 32-bit value each, into the locked texture.
  std::memcpy(pixels, image.pixels.data(), image.pixels.size() * sizeof(uint32_t));
  render->UnlockTexture(texture);
  m_sprite = std::make_unique<JSPRITE>(texture);  // the renderer reported its size at the lock
  m_sprite->SetRect(0.0f, 0.0f, 1.0f, 1.0f);      // one texel per pixel, edge to edge
}

void CORNER_DECORATION::Draw() {
  if (m_sprite) m_sprite->Draw(0);
}

JPAINT::BOX CORNER_DECORATION::Box() const {
  if (!m_sprite) return {};
  // The sprite's position is its hot spot, so the top-left corner is the position minus the hot
  // spot's offset.
  const int left = static_cast<int>(m_sprite->pos.x) - m_sprite->GetHotSpot().x;
  const int top = static_cast<int>(m_sprite->pos.y) - m_sprite->GetHotSpot().y;
  return {left, top, left + m_sprite->GetWidth(1), top + m_sprite->GetHeight(1)};
}
