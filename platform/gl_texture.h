#pragma once
// A texture that lives in memory first: 32-bit ARGB words (bytes B, G, R, A in memory), exact size, rows of
// width words, straight alpha. Any thread may create, lock, paint and release one; the OpenGL texture is made
// or refreshed from memory only when the texture is next bound on the rendering thread. Once uploaded, the
// pixels live in the driver alone: the memory copy is freed, and made again from the driver (rendering
// thread only) when the texture is locked or its pixels are asked for, until the next upload. So only what
// the game reads back holds a copy: a texture from its making until it is first drawn, one being painted,
// and one that is never drawn (the cut's working bitmaps). A render target has no memory copy: its pixels
// live in OpenGL only, stored bottom-up.
#include <cstdint>
#include <mutex>
#include <vector>

class TEXTURE_GL {
 public:
  enum KIND { MEMORY, RENDER_TARGET };

  TEXTURE_GL(int width, int height, KIND kind = MEMORY);
  // A memory texture that takes over pixels (width * height words; any other count gives a blank texture),
  // e.g. a decoded image, instead of copying them.
  TEXTURE_GL(int width, int height, std::vector<uint32_t>&& pixels);
  TEXTURE_GL(const TEXTURE_GL&) = delete;
  TEXTURE_GL& operator=(const TEXTURE_GL&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  KIND Kind() const { return m_kind; }
  // Rows stored bottom-up (render targets): drawing flips the v coordinate.
  bool FlippedRows() const { return m_kind == RENDER_TARGET; }

  // The pixel memory for reading and writing, or nullptr when already locked, a render target, or its pixels
  // are in the driver alone and this is not the rendering thread. Unlock marks it changed so that the next
  // bind uploads it; -1 when it was not locked.
  uint32_t* Lock();
  int Unlock();
  bool IsLocked();
  // True when the memory changed since the last upload (the next bind uploads it).
  bool NeedsUpload();

  // Rendering thread only (bind time): uploads the memory when it changed and is not locked right now, and
  // sets the filter and the wrap of each axis: repeat only along an axis that the draw tiles (kRepeatU,
  // kRepeatV, or both), else clamped to the edge, so that a filtered edge never takes in texels of the
  // opposite edge: a strip tiled along its length stays clamped across it. Returns the OpenGL name (0 when
  // there is none yet).
  static constexpr int kRepeatU = 1, kRepeatV = 2;
  unsigned BindName(bool smoothing, int repeat = 0);

  // After the OpenGL context was replaced or rebuilt: forgets the OpenGL name (without deleting it) and
  // marks the memory for upload. Returns the name it held. A texture whose pixels are in the driver alone
  // must have kept them first (KeepPixels), or it shows nothing afterwards.
  unsigned ForgetName();
  // Rendering thread only, while the OpenGL name is still valid: reads the pixels back from the driver into
  // memory when they are only there, so that they outlive the context. False when they could not be had.
  bool KeepPixels();
  // Whether the pixels are in memory (else in the driver alone).
  bool HasPixelCopy();
  unsigned Name() const { return m_name; }

  // Render targets: the renderer sets the name it created and the size it has.
  void SetTarget(unsigned name, int width, int height);

  // The pixels, for tests: read back from the driver when they are only there (rendering thread only);
  // nullptr when they cannot be had. Valid until the next bind or lock.
  const uint32_t* Pixels();

 private:
  bool ReadBack();  // m_mutex held
  int m_width, m_height;
  KIND m_kind;
  std::vector<uint32_t> m_pixels;
  std::mutex m_mutex;  // guards m_locked and m_dirty against the rendering thread's upload
  bool m_locked = false;
  bool m_dirty = true;
  bool m_inDriver = false;  // the memory copy was freed after the upload: the pixels are the driver's alone
  unsigned m_name = 0;
  int m_filter = -1;  // the filter last set on the OpenGL texture: 0 point, 1 linear, -1 not yet
  int m_wrap = -1;    // the repeat bits last set (0 clamped both ways), -1 not yet
};
