#pragma once
// The OpenGL 2.1 fixed-function device under the renderer: the offscreen frame target (a framebuffer object),
// the transform, the blend and texture-combine states, textured and untextured primitives from client
// arrays, read-back and presenting. Every call here must come from the rendering thread (debug builds assert
// it); the rendering thread is the one that called DEVICE_GL::Init.
#include <cstdint>
#include <string>
#include <vector>

class TEXTURE_GL;

// A vertex as drawn: position, colour as bytes R, G, B, A in memory, texture coordinates.
struct VERTEX_GL {
  float x, y, z;
  uint32_t rgba;
  float u, v;
};

// ARGB word to the vertex colour's byte order.
inline uint32_t GlVertexColor(uint32_t argb) {
  const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF, a = argb >> 24;
  return r | (g << 8) | (b << 16) | (a << 24);
}

// Records the calling thread as the only one allowed to call OpenGL.
void GlSetRenderThread();
bool GlOnRenderThread();
#ifdef NDEBUG
#define GL_ASSERT_RENDER_THREAD() ((void)0)
#else
#define GL_ASSERT_RENDER_THREAD() GlAssertRenderThread(__func__)
#endif
void GlAssertRenderThread(const char* where);

class DEVICE_GL {
 public:
  struct BLEND {
    bool enabled = false;
    bool destOne = false;   // GL_ONE instead of GL_ONE_MINUS_SRC_ALPHA
    bool colorAdd = false;  // GL_ADD instead of GL_MODULATE
    bool replace = false;   // the texel alone (GL_REPLACE): a plain copy the rasteriser can run as a blit
  };

  // Loads the framebuffer entry points from the current context. False when they are missing.
  bool Init();
  // (Re)creates the frame target: a framebuffer with an RGBA8 colour texture of width x height; the texture's
  // name and size go into target. False when the framebuffer is not complete.
  bool CreateTarget(TEXTURE_GL& target, int width, int height);
  void DeleteTarget(TEXTURE_GL& target);
  // Forgets every cached state (after a new context) and sets the fixed base states.
  void ResetStates();

  // Draws into the frame target (true) or the back buffer (false), over the whole of it.
  void BindTarget(bool offscreen, int width, int height);
  void Clear(uint32_t argb);
  // Copies the frame target 1:1 onto the back buffer by a framebuffer blit; false when that is not available
  // (the caller then draws the target as a quad).
  bool CopyTargetToBackBuffer(int width, int height);
  // The frame copy: a second framebuffer of width x height that keeps a copy of what the bound target showed.
  // Save copies the bound target into it (made on first use, remade for a new size), Restore copies it back
  // over the whole bound target; both 1:1 by a framebuffer blit. False when the blit or the framebuffer is
  // not available.
  bool SaveFrameCopy(int width, int height);
  bool RestoreFrameCopy(int width, int height);
  void DeleteFrameCopy();
  bool HasFrameCopy() const { return m_copyFbo != 0; }
  // Outside a frame: the software driver keeps what its last scenes used (a texture deleted since among it)
  // until two more scenes were flushed. Two clears of one back-buffer pixel, which nothing shows before the
  // next frame draws it again, let that memory go.
  void FlushDeleted();
  // An exact orthographic mapping of width x height back-buffer pixels, y down, then the world transform
  // (scale, then translation in pixels). shift moves everything by that many pixels (lines use 0.5).
  void SetTransform(int width, int height, float scaleX, float scaleY, float moveX, float moveY, float shift);
  void SetBlend(const BLEND& blend);
  // Binds a texture (uploading its memory when it changed) or none; nearest or linear filtering; repeating
  // past its edges along the axes named (TEXTURE_GL::kRepeatU, kRepeatV) or clamped to them. False when the
  // texture has nothing to show yet (never uploaded and locked right now).
  bool BindTexture(TEXTURE_GL* texture, bool smoothing, int repeat = 0);
  void DrawQuads(const VERTEX_GL* vertices, int vertexCount);  // four vertices a quad, in corner order
  void DrawLines(const VERTEX_GL* vertices, int vertexCount);  // two vertices a line
  void DeleteTextures(const std::vector<unsigned>& names);

  // The bound target's pixels as ARGB words, top row first.
  std::vector<uint32_t> ReadPixels(int x, int y, int width, int height, int bufferHeight);
  void Swap();
  std::string RendererName();
  // The size of the window's drawable surface; false when there is no window.
  static bool BackBufferSize(int& width, int& height);

 private:
  void Draw(unsigned mode, const VERTEX_GL* vertices, int count);
  bool Blit(unsigned from, unsigned to, int width, int height);

  unsigned m_copyFbo = 0, m_copyTexture = 0;
  int m_copyWidth = 0, m_copyHeight = 0;

  unsigned m_fbo = 0;
  bool m_offscreen = false;
  BLEND m_blend;
  bool m_blendKnown = false;
  unsigned m_boundName = 0;
  bool m_boundKnown = false;
  bool m_textureOn = false;
  bool m_flip = false;
  float m_transform[7] = {};
  bool m_transformKnown = false;
};
