#pragma once
// The game's renderer: frame passes through an offscreen target, the letterbox that maps the game size into
// the back buffer, six cached blend modes, sprite quads, lines, rectangles, point-sprite particles, and
// textures from files, pack entries or empty, with an 8 x 8 white default texture as fallback.
//
// It runs on OpenGL 2.1 fixed function through the small layer in platform/gl_*. Every OpenGL call is made on
// the main thread (the thread that called Init); other threads may create, load, lock, paint and release
// textures and select a blend mode, which touch only memory and recorded state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/st.h"
#include "platform/gl_device.h"
#include "platform/gl_texture.h"

class JWINDOW;
using JTEXTURE = TEXTURE_GL;

// One corner of a sprite's quad: position relative to the sprite's origin, and texture coordinates.
struct JSPRITE_CORNER {
  float x = 0.0f, y = 0.0f, u = 0.0f, v = 0.0f;
};

// The record JRENDER::DrawSprite takes: corners top-left, bottom-left, bottom-right, top-right.
struct JSPRITE_BLOCK {
  JSPRITE_CORNER corner[4];
  JTEXTURE* texture = nullptr;
  int blendMode = 1;
  int depth = 50;  // 0..100; does not change the drawing order
  uint32_t color = 0xFFFFFFFF;
};

// The letterbox: the game area scaled uniformly and centred in the back buffer.
struct JRENDER_LETTERBOX {
  float scaleX = 1.0f, scaleY = 1.0f;
  int width = 0, height = 0;     // the scaled game area in back-buffer pixels
  int offsetX = 0, offsetY = 0;  // its margins
  static JRENDER_LETTERBOX Compute(int backWidth, int backHeight, int gameWidth, int gameHeight);
};

// Collects point vertices and hands them on in batches of at most 500.
class JRENDER_POINT_BATCH {
 public:
  static constexpr int kBatch = 500;
  struct POINT {
    float x, y, z;
    uint32_t color;
  };
  using DRAW = std::function<void(const POINT* points, int count)>;

  explicit JRENDER_POINT_BATCH(DRAW draw) : m_draw(std::move(draw)) {}
  void Add(float x, float y, float z, uint32_t color) {
    m_points[m_count++] = POINT{x, y, z, color};
    if (m_count == kBatch) Finish();
  }
  void Finish() {  // draws what is left
    if (m_count > 0) m_draw(m_points, m_count);
    m_count = 0;
  }

 private:
  DRAW m_draw;
  POINT m_points[kBatch];
  int m_count = 0;
};

// The fixed-function states the six blend modes set, as recorded state.
struct JRENDER_STATES {
  bool blend = false;     // alpha blending on
  bool destOne = false;   // destination factor one (additive) instead of one minus source alpha
  bool colorAdd = false;  // texture colour added to the vertex colour instead of multiplied
  bool operator==(const JRENDER_STATES& o) const {
    return blend == o.blend && destOne == o.destOne && colorAdd == o.colorAdd;
  }
  // Applies one row of the blend-mode table; modes outside 0..5 change nothing.
  static void ApplyMode(int mode, JRENDER_STATES& states);
};

class JRENDER {
 public:
  JRENDER();
  ~JRENDER();
  JRENDER(const JRENDER&) = delete;
  JRENDER& operator=(const JRENDER&) = delete;

  // ---- device, frame passes and letterbox ----
  void SetMultisample(int n);  // 0 none, 1 four samples; kept, has no effect on this platform
  // Takes the current OpenGL context of the window (made by the platform window) on the calling thread,
  // which becomes the rendering thread. 0, or -2 when the context lacks what the renderer needs.
  int Init(JWINDOW* window);
  // Width and height of every display mode whose width is not below its height.
  void ListModes(std::vector<JST::VEC2I>& modes);
  int GetWidth() const;  // game width, or the back-buffer width before SetViewport
  int GetHeight() const;

  // What BeginFrame reports.
  enum FRAME_BEGIN : int {
    FRAME_OPEN = 0,      // the offscreen pass is open
    FRAME_SKIPPED = -1,  // nothing to draw: not initialised, or a pass is already open
    FRAME_REBUILT = 2,   // the context was rebuilt: no pass this frame
  };
  // Where a frame's passes stand.
  enum FRAME_STATE : int {
    FRAME_IDLE = 0,
    FRAME_OFFSCREEN = 1,        // between BeginFrame and EndFrame
    FRAME_OFFSCREEN_ENDED = 2,  // between EndFrame and BeginScreenPass
    FRAME_SCREEN = 3,           // between BeginScreenPass and Present
  };

  // The frame is drawn into the offscreen target only while something reads that target (the magnifier
  // shows part of it); else it is drawn straight into the back buffer and the screen pass copies nothing.
  // The target itself is made by the first frame that keeps it and freed by the first that does not.
  void KeepFrameTarget(bool on) { m_keepTarget = on; }
  bool KeepsFrameTarget() const { return m_keepTarget; }

  [[nodiscard]] int BeginFrame();  // a FRAME_BEGIN
  int EndFrame();                  // 0, or -1 without an open offscreen pass
  int BeginScreenPass();           // copies the frame 1:1 onto the back buffer: 0, or -1
  int Present();                   // 0, or -1 without an open screen pass
  void ResetDevice();              // rebuilds the frame target and the device states
  // A new back-buffer size and full-screen flag; nothing at all when they equal the current mode. The window
  // itself is placed by the caller afterwards; the renderer rebuilds its objects at the next frame.
  void ChangeMode(int width, int height, uint8_t fullScreen);
  void Setup3D();                                   // the 1:1 camera over the back buffer
  void SetViewport(int gameWidth, int gameHeight);  // game size and letterbox
  void SetWorldScale(float x, float y, uint8_t keep);
  // Adds a translation after the world transform, in back-buffer pixels, y down.
  void SetWorldTranslation(float x, float y, float z);
  // The last frame drawn offscreen (see KeepFrameTarget); never released. It has the back buffer's size,
  // and nothing to show while frames are not kept.
  JTEXTURE* GetTargetTexture() { return &m_target; }
  void SetClearColor(uint32_t argb) { m_clearColor = argb; }
  uint32_t GetClearColor() const { return m_clearColor; }

  int GetFrameState() const { return m_frameState; }  // a FRAME_STATE
  int GetGameWidth() const { return m_gameWidth; }
  int GetGameHeight() const { return m_gameHeight; }
  int GetBackBufferWidth() const { return m_backWidth; }
  int GetBackBufferHeight() const { return m_backHeight; }
  bool IsFullScreen() const { return m_fullScreen != 0; }
  const JRENDER_LETTERBOX& GetLetterbox() const { return m_letterbox; }
  int GetViewportOffsetX() const { return m_letterbox.offsetX; }
  int GetViewportOffsetY() const { return m_letterbox.offsetY; }
  int GetViewportWidth() const { return m_letterbox.width; }
  int GetViewportHeight() const { return m_letterbox.height; }
  float GetViewportScaleX() const { return m_letterbox.scaleX; }
  float GetViewportScaleY() const { return m_letterbox.scaleY; }
  // Grows by one every time the OpenGL objects were rebuilt (after a mode change or reset).
  uint32_t GetRebuildCount() const { return m_rebuilds; }

  // ---- drawing (only inside an open pass; elsewhere nothing happens) ----
  int SetBlendMode(int mode);        // 1 when it is already the cached mode, else 0; modes 0..5
  int GetBlendMode() const;          // the cached mode, 8 for none
  JRENDER_STATES GetStates() const;  // the states the next draw applies
  void DrawSprite(const JSPRITE_BLOCK& block, float x, float y, float scaleX, float scaleY, float angle, int hotX,
                  int hotY);
  void DrawLine(float x1, float y1, float x2, float y2, uint32_t color);
  void DrawRect(float x1, float y1, float x2, float y2, uint32_t outline, uint32_t fill);
  // Draws every alive particle of a list as a square of the point size (base size x size factor, in
  // back-buffer pixels at depth 0, smaller further back) with the texture, in batches of 500.
  // P needs the fields alive, x, y, z, color (ARGB) and next.
  template <class P>
  void DrawPoints(float sizeFactor, int baseSize, JTEXTURE* texture, const P* first, int blendMode);
  void Flush();  // draws the staged quad

  // A copy of what the open offscreen pass has drawn so far, for a scene whose lower layers stay the same
  // from frame to frame. SaveFrameCopy keeps it and returns its stamp (0 when it cannot be kept);
  // RestoreFrameCopy puts it back, 1:1, in place of everything drawn so far in this pass, while stamp is
  // still the copy's: false after another save, a release, a rebuild of the device or a size change.
  [[nodiscard]] uint32_t SaveFrameCopy();
  [[nodiscard]] bool RestoreFrameCopy(uint32_t stamp);
  // Frees the copy, a texture of the back buffer's size in the driver, between frames: the game at rest draws
  // nothing that it would spare, and the first frame after the rest draws the table anew. Rendering thread
  // only; elsewhere, or without a copy, nothing happens. True when a copy was freed.
  bool ReleaseFrameCopy();
  bool HoldsFrameCopy() const { return m_device.HasFrameCopy(); }
  void SetSmoothing(uint8_t on);
  bool GetSmoothing() const { return m_smoothing; }

  // The four corner positions of a sprite drawn at (x, y) with scale, angle and hot spot (a y scale of 0
  // takes the x scale), in the block's corner order.
  static void SpriteCorners(const JSPRITE_BLOCK& block, float x, float y, float scaleX, float scaleY, float angle,
                            int hotX, int hotY, float outXY[4][2]);

  // ---- textures ----
  JTEXTURE* LoadTexture(const char* path);
  JTEXTURE* LoadTextureFromPack(const char* packPath, const char* entryName, const char* password);
  JTEXTURE* LoadTextureFromMemory(const void* bytes, size_t size);  // PNG or JPEG bytes
  JTEXTURE* CreateTexture(int width, int height);                   // all zero; nullptr for a bad size
  int ReleaseTexture(JTEXTURE* texture);  // 0 released; -1 default or frame target (kept) or unknown
  int TextureWidth(JTEXTURE* texture);
  int TextureHeight(JTEXTURE* texture);
  JST::VEC2I TextureSize(JTEXTURE* texture);
  uint32_t* LockTexture(JTEXTURE* texture);  // rows of exactly width words; nullptr when it cannot be locked
  int UnlockTexture(JTEXTURE* texture);      // 0, or -1
  JTEXTURE* GetDefaultTexture() { return m_default; }
  // The size of the texture loaded, created or locked last (8 x 8 after a fallback to the default texture).
  int GetCurrentTextureWidth() const { return m_currentWidth; }
  int GetCurrentTextureHeight() const { return m_currentHeight; }

  // Tests and tools: the back buffer (or the frame target while the offscreen pass is open) as ARGB words,
  // top row first. Rendering thread only.
  std::vector<uint32_t> ReadPixels(int x, int y, int width, int height);
  // The OpenGL renderer's name, for logs and benchmarks.
  const char* DeviceName();

 private:
  bool OnRenderThread() const;
  bool CanDraw() const { return m_frameState == FRAME_OFFSCREEN || m_frameState == FRAME_SCREEN; }
  void BuildObjects();  // frame target and device states for the current context
  // Reads back every texture's pixels that are in the driver alone (before the context may go).
  void KeepTexturePixels();
  void CopyTargetToScreen();
  void UpdateFrameTarget();      // makes or frees the frame target as KeepFrameTarget asks
  bool RebuildIfNeeded();        // true when the context was replaced behind the renderer's back
  void SyncStates(float shift);  // recorded states and transform into OpenGL (shift in pixels, for lines)
  void FlushDeadTextures();
  void StageCorner(int i, float x, float y, float z, uint32_t argb, float u, float v);
  JTEXTURE* Register(JTEXTURE* texture);
  JTEXTURE* DefaultFallback();
  void BeginPoints(float size, JTEXTURE* texture, int blendMode);
  void DrawPointBatch(const JRENDER_POINT_BATCH::POINT* points, int count);
  // Quads wait in a batch while texture, states, filtering and transform stay the same, and are drawn in one
  // call when any of them changes or anything else needs OpenGL: the order of drawing is kept.
  void QueueQuads(const VERTEX_GL* vertices, int quadCount);
  void FlushBatch();

  DEVICE_GL m_device;
  bool m_initialised = false;
  int m_frameState = FRAME_IDLE;
  uint32_t m_clearColor = 0;
  int m_multisample = 0;
  int m_backWidth = 0, m_backHeight = 0;
  uint8_t m_fullScreen = 0;
  int m_gameWidth = 0, m_gameHeight = 0;
  JRENDER_LETTERBOX m_letterbox;
  // The world transform in back-buffer pixels: screen = game point x scale + translation.
  float m_worldScaleX = 1.0f, m_worldScaleY = 1.0f, m_worldX = 0.0f, m_worldY = 0.0f;
  bool m_smoothing = false;
  // The blend mode may be selected on the loader thread: the recorded states and the cache share a lock.
  mutable std::mutex m_stateMutex;
  JRENDER_STATES m_states;
  int m_cachedMode = 8;
  JTEXTURE* m_texture = nullptr;  // bound for the next draw
  struct BATCH_KEY {
    JTEXTURE* texture = nullptr;
    JRENDER_STATES states;
    bool smoothing = false;
    int repeat = 0;  // the axes along which the quads tile the texture (coordinates past 0..1)
    float scaleX = 1.0f, scaleY = 1.0f, moveX = 0.0f, moveY = 0.0f;
    bool operator==(const BATCH_KEY& o) const {
      return texture == o.texture && states == o.states && smoothing == o.smoothing && repeat == o.repeat &&
             scaleX == o.scaleX && scaleY == o.scaleY && moveX == o.moveX && moveY == o.moveY;
    }
  };
  BATCH_KEY m_batchKey;
  bool m_batchOpen = false;
  std::vector<VERTEX_GL> m_batch;
  VERTEX_GL m_staged[4] = {};
  float m_pointSize = 0.0f;

  JTEXTURE m_target{0, 0, JTEXTURE::RENDER_TARGET};
  bool m_keepTarget = false;
  bool m_drawingOffscreen = false;  // this frame's pass draws into m_target
  uint32_t m_copyStamp = 0;         // the frame copy's, 0 when there is none
  uint32_t m_lastStamp = 0;
  JTEXTURE* m_default = nullptr;
  std::mutex m_textureMutex;  // guards the two below: textures may be made and released on any thread
  std::unordered_set<JTEXTURE*> m_textures;
  std::vector<unsigned> m_deadNames;
  int m_currentWidth = 0, m_currentHeight = 0;

  int m_modeWidth = 0, m_modeHeight = 0;  // the mode ChangeMode compares against
  bool m_rebuildPending = false;
  uint32_t m_contextGeneration = 0;
  uint32_t m_builtContext = 0;       // the context generation the OpenGL names were made in (0: none yet)
  bool m_keepsOnModeChange = false;  // this renderer set the window's hook before a mode change
  uint32_t m_rebuilds = 0;
};

template <class P>
void JRENDER::DrawPoints(float sizeFactor, int baseSize, JTEXTURE* texture, const P* first, int blendMode) {
  if (!first) return;
  BeginPoints(static_cast<float>(baseSize) * sizeFactor, texture, blendMode);
  JRENDER_POINT_BATCH batch(
      [this](const JRENDER_POINT_BATCH::POINT* points, int count) { DrawPointBatch(points, count); });
  for (const P* p = first; p; p = p->next)
    if (p->alive) batch.Add(p->x, p->y, p->z, p->color);
  batch.Finish();
}
