/*
 * Builds the word-by-word scene key and decides when to save or restore the renderer's frame copy.
 */
#include "board/table_cache.h"

#include "engine/jrender.h"
#include "engine/jsprite.h"

void TABLE_CACHE::KEY::Add(const void* pointer) {
  const auto bits = reinterpret_cast<uintptr_t>(pointer);
  // A pointer is split into two words so that 64-bit addresses differing only in their high half
  // still give different keys.
  Add(static_cast<uint32_t>(bits));
  Add(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}

void TABLE_CACHE::KEY::Add(const JSPRITE* sprite) {
  if (!sprite) {
    Add(0u);
    return;
  }
  const JSPRITE_BLOCK& b = sprite->GetBlock();
  for (const JSPRITE_CORNER& c : b.corner) {
    Add(c.x);
    Add(c.y);
    Add(c.u);
    Add(c.v);
  }
  Add(static_cast<const void*>(b.texture));
  Add(b.blendMode);
  Add(b.color);
  Add(sprite->pos.x);
  Add(sprite->pos.y);
  Add(sprite->angle);
  Add(sprite->scale.x);
  Add(sprite->scale.y);
  Add(sprite->GetHotSpot().x);
  Add(sprite->GetHotSpot().y);
}

void TABLE_CACHE::SetEnabled(bool on) { m_enabled = on; }

bool TABLE_CACHE::Restore(JRENDER* render, const KEY& key) {
  if (!m_enabled || m_stamp == 0 || !(key == m_key)) return false;
  if (render->RestoreFrameCopy(m_stamp)) return true;
  // The renderer no longer has the copy, so the stamp is cleared; the next Save under the same key
  // takes a fresh copy.
  m_stamp = 0;
  return false;
}

void TABLE_CACHE::Save(JRENDER* render, const KEY& key) {
  if (!m_enabled) return;
  // A new key is only remembered on its first frame; a copy is saved on a later frame with the
  // same key.
  if (!(key == m_key)) {
    m_key = key;
    m_stamp = 0;
    return;
  }
  ++m_rebuilds;
  m_stamp = render->SaveFrameCopy();
}
