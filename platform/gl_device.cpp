/*
 * An OpenGL back end for the game's drawing over an SDL window. Init loads the framebuffer entry
 * points. CreateTarget then makes one offscreen target (a texture with a framebuffer), and
 * SaveFrameCopy keeps a second framebuffer holding a copy of the frame. A cache of blend mode,
 * bound texture, texture flip and transform lets repeated state calls skip OpenGL; any step that
 * changes a binding behind that cache marks it unknown. Every method except Blit and
 * BackBufferSize checks that it runs on the thread named by GlSetRenderThread. Init must come
 * before any target or copy method, since those call entry points that stay null until then.
 */
#include "platform/gl_device.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL/SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/gl_texture.h"

namespace {

// A default thread id equals no running thread's id, so every checked call aborts until
// GlSetRenderThread has run.
std::atomic<std::thread::id> g_renderThread{std::thread::id()};

// Framebuffer objects are not in OpenGL 2.1 itself: take the core entry points, else the extension's.
PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;  // optional: the copy falls back to a quad

// Tries the core name first, then the extension name; true when either resolves. The pointer stays
// null when neither does.
template <class F>
bool LoadProc(F& out, const char* core, const char* ext) {
  out = reinterpret_cast<F>(SDL_GL_GetProcAddress(core));
  if (!out) out = reinterpret_cast<F>(SDL_GL_GetProcAddress(ext));
  return out != nullptr;
}

}  // namespace

// Call from the thread that owns the GL context before any checked method.
void GlSetRenderThread() { g_renderThread.store(std::this_thread::get_id()); }

bool GlOnRenderThread() { return g_renderThread.load() == std::this_thread::get_id(); }

// A call from the wrong thread aborts the process after one line on stderr rather than returning.
void GlAssertRenderThread(const char* where) {
  if (!GlOnRenderThread()) {
    std::fprintf(stderr, "OpenGL called off the rendering thread in %s\n", where);
    std::abort();
  }
}

bool DEVICE_GL::Init() {
  GL_ASSERT_RENDER_THREAD();
  // Each "&& ok" follows the call, so every loader runs even after one fails. The optional blit
  // does not count toward the result. glGetString returns null without a current context.
  bool ok = LoadProc(genFramebuffers, "glGenFramebuffers", "glGenFramebuffersEXT");
  ok = LoadProc(deleteFramebuffers, "glDeleteFramebuffers", "glDeleteFramebuffersEXT") && ok;
  ok = LoadProc(bindFramebuffer, "glBindFramebuffer", "glBindFramebufferEXT") && ok;
  ok = LoadProc(framebufferTexture2D, "glFramebufferTexture2D", "glFramebufferTexture2DEXT") && ok;
  ok = LoadProc(checkFramebufferStatus, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT") && ok;
  LoadProc(blitFramebuffer, "glBlitFramebuffer", "glBlitFramebufferEXT");
  return ok && glGetString(GL_VERSION) != nullptr;
}

// One level, nearest filtering and clamped edges, so texels map 1:1. Binding the new texture
// changed the binding behind the cache, hence m_boundKnown is reset. Framebuffer 0 is bound again
// before returning, which is why m_offscreen becomes false. The result tells only whether the
// framebuffer is complete.
bool DEVICE_GL::CreateTarget(TEXTURE_GL& target, int width, int height) {
  GL_ASSERT_RENDER_THREAD();
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  target.SetTarget(tex, width, height);
  m_boundKnown = false;

  GLuint fbo = 0;
  genFramebuffers(1, &fbo);
  bindFramebuffer(GL_FRAMEBUFFER, fbo);
  framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  const GLenum status = checkFramebufferStatus(GL_FRAMEBUFFER);
  bindFramebuffer(GL_FRAMEBUFFER, 0);
  m_offscreen = false;
  m_fbo = fbo;
  return status == GL_FRAMEBUFFER_COMPLETE;
}

// Unbinds before deleting the framebuffer, and deletes only a nonzero texture name. The caches are
// reset because either deleted object may have been bound.
void DEVICE_GL::DeleteTarget(TEXTURE_GL& target) {
  GL_ASSERT_RENDER_THREAD();
  if (m_fbo) {
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteFramebuffers(1, &m_fbo);
    m_fbo = 0;
  }
  const GLuint tex = target.ForgetName();
  if (tex) glDeleteTextures(1, &tex);
  m_offscreen = false;
  m_boundKnown = false;
}

// Puts OpenGL in the fixed state the drawing code assumes and marks every cache unknown. The next
// SetBlend, BindTexture and SetTransform therefore issue their calls. The identity texture matrix
// matches m_flip false.
void DEVICE_GL::ResetStates() {
  GL_ASSERT_RENDER_THREAD();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_DITHER);
  glShadeModel(GL_SMOOTH);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  m_textureOn = false;
  m_flip = false;
  m_blendKnown = false;
  m_boundKnown = false;
  m_transformKnown = false;
}

// Framebuffer 0 needs its draw buffer named as the back buffer; the offscreen framebuffer draws to
// its colour attachment.
void DEVICE_GL::BindTarget(bool offscreen, int width, int height) {
  GL_ASSERT_RENDER_THREAD();
  bindFramebuffer(GL_FRAMEBUFFER, offscreen ? m_fbo : 0);
  if (!offscreen) glDrawBuffer(GL_BACK);
  glViewport(0, 0, width, height);
  m_offscreen = offscreen;
}

// False without glBlitFramebuffer or a target, so the caller can draw a quad instead. Framebuffer
// 0 is bound for both reading and drawing afterwards.
bool DEVICE_GL::CopyTargetToBackBuffer(int width, int height) {
  GL_ASSERT_RENDER_THREAD();
  if (!blitFramebuffer || !m_fbo) return false;
  // Both framebuffers keep their rows bottom-up: a straight copy shows the frame upright.
  bindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
  bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  bindFramebuffer(GL_FRAMEBUFFER, 0);
  return glGetError() == GL_NO_ERROR;
}

// Carries no thread check itself; both callers check. Reading framebuffer 0 needs the back buffer
// as the read buffer. Afterwards the current target's binding is restored from m_offscreen.
bool DEVICE_GL::Blit(unsigned from, unsigned to, int width, int height) {
  bindFramebuffer(GL_READ_FRAMEBUFFER, from);
  bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  if (from == 0) glReadBuffer(GL_BACK);
  blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  bindFramebuffer(GL_FRAMEBUFFER, m_offscreen ? m_fbo : 0);
  if (!m_offscreen) glDrawBuffer(GL_BACK);
  return glGetError() == GL_NO_ERROR;
}

// Copies the current target (offscreen or back buffer) into m_copyFbo. A size change rebuilds it,
// for example a copy saved at 800x600 and then asked for at 1024x768. The size is stored before
// the status check, so DeleteFrameCopy clears it on failure.
bool DEVICE_GL::SaveFrameCopy(int width, int height) {
  GL_ASSERT_RENDER_THREAD();
  if (!blitFramebuffer) return false;
  if (m_copyFbo && (m_copyWidth != width || m_copyHeight != height)) DeleteFrameCopy();
  if (!m_copyFbo) {
    glGenTextures(1, &m_copyTexture);
    glBindTexture(GL_TEXTURE_2D, m_copyTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    m_boundKnown = false;
    genFramebuffers(1, &m_copyFbo);
    bindFramebuffer(GL_FRAMEBUFFER, m_copyFbo);
    framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_copyTexture, 0);
    const GLenum status = checkFramebufferStatus(GL_FRAMEBUFFER);
    bindFramebuffer(GL_FRAMEBUFFER, m_offscreen ? m_fbo : 0);
    m_copyWidth = width;
    m_copyHeight = height;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      DeleteFrameCopy();
      return false;
    }
  }
  return Blit(m_offscreen ? m_fbo : 0, m_copyFbo, width, height);
}

// Refuses a copy of another size: the blit would leave part of the target unchanged.
bool DEVICE_GL::RestoreFrameCopy(int width, int height) {
  GL_ASSERT_RENDER_THREAD();
  if (!blitFramebuffer || !m_copyFbo || m_copyWidth != width || m_copyHeight != height) return false;
  return Blit(m_copyFbo, m_offscreen ? m_fbo : 0, width, height);
}

// Rebinds the current target first, so the copy framebuffer is not bound while it is deleted.
void DEVICE_GL::DeleteFrameCopy() {
  GL_ASSERT_RENDER_THREAD();
  if (m_copyFbo) {
    bindFramebuffer(GL_FRAMEBUFFER, m_offscreen ? m_fbo : 0);
    deleteFramebuffers(1, &m_copyFbo);
  }
  if (m_copyTexture) glDeleteTextures(1, &m_copyTexture);
  m_copyFbo = m_copyTexture = 0;
  m_copyWidth = m_copyHeight = 0;
  m_boundKnown = false;
}

// The scissor limits each clear to the bottom-left back-buffer pixel, and each clear is followed
// by glFlush. The scissor is then turned off and the current target bound again.
void DEVICE_GL::FlushDeleted() {
  GL_ASSERT_RENDER_THREAD();
  bindFramebuffer(GL_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  for (int i = 0; i < 2; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
  }
  glDisable(GL_SCISSOR_TEST);
  bindFramebuffer(GL_FRAMEBUFFER, m_offscreen ? m_fbo : 0);
}

// Byte order is ARGB. For example, 0x80FF0000 gives red 1.0, green 0, blue 0 and alpha 128/255 ≈
// 0.502.
void DEVICE_GL::Clear(uint32_t argb) {
  GL_ASSERT_RENDER_THREAD();
  glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
               (argb >> 24) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Skipped when all seven values equal the last ones exactly. Otherwise the projection maps (0,0)
// to the top-left, offset by shift in both axes. The modelview sends a vertex to p*scale + move:
// with scale 2 and move 10, x = 5 lands at 20.
void DEVICE_GL::SetTransform(int width, int height, float scaleX, float scaleY, float moveX, float moveY, float shift) {
  GL_ASSERT_RENDER_THREAD();
  const float key[7] = {float(width), float(height), scaleX, scaleY, moveX, moveY, shift};
  if (m_transformKnown) {
    bool same = true;
    for (int i = 0; i < 7; ++i) same = same && key[i] == m_transform[i];
    if (same) return;
  }
  for (int i = 0; i < 7; ++i) m_transform[i] = key[i];
  m_transformKnown = true;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Back-buffer pixel (x, y) is the square from (x, y) to (x + 1, y + 1): whole-pixel quads map texels 1:1.
  glOrtho(0.0, width, height, 0.0, -10.0, 10.0);
  glTranslatef(shift, shift, 0.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(moveX, moveY, 0.0f);
  glScalef(scaleX, scaleY, 1.0f);
}

// Compared field by field against the last mode. REPLACE takes precedence over ADD, which takes
// precedence over MODULATE.
void DEVICE_GL::SetBlend(const BLEND& blend) {
  GL_ASSERT_RENDER_THREAD();
  if (m_blendKnown && blend.enabled == m_blend.enabled && blend.destOne == m_blend.destOne &&
      blend.colorAdd == m_blend.colorAdd && blend.replace == m_blend.replace)
    return;
  if (blend.enabled)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  // One function for colour and alpha: the game's blend modes treat both channels alike.
  glBlendFunc(GL_SRC_ALPHA, blend.destOne ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, blend.replace ? GL_REPLACE : (blend.colorAdd ? GL_ADD : GL_MODULATE));
  m_blend = blend;
  m_blendKnown = true;
}

// A null texture turns texturing off and always succeeds. A name of 0 from BindName returns false
// with no state changed.
bool DEVICE_GL::BindTexture(TEXTURE_GL* texture, bool smoothing, int repeat) {
  GL_ASSERT_RENDER_THREAD();
  if (!texture) {
    if (m_textureOn) glDisable(GL_TEXTURE_2D);
    m_textureOn = false;
    return true;
  }
  const GLuint name = texture->BindName(smoothing, repeat);
  if (name == 0) return false;
  // BindName may have bound the texture itself; binding again when unsure costs little.
  if (!m_boundKnown || name != m_boundName) glBindTexture(GL_TEXTURE_2D, name);
  m_boundName = name;
  m_boundKnown = true;
  if (!m_textureOn) glEnable(GL_TEXTURE_2D);
  m_textureOn = true;
  // The flipped texture matrix maps v to 1 - v: v = 0 samples the last stored row.
  const bool flip = texture->FlippedRows();
  if (flip != m_flip) {
    // Render targets store their rows bottom-up: v runs the other way.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    if (flip) {
      glTranslatef(0.0f, 1.0f, 0.0f);
      glScalef(1.0f, -1.0f, 1.0f);
    }
    glMatrixMode(GL_MODELVIEW);
    m_flip = flip;
  }
  return true;
}

// Interleaved arrays, stepped by sizeof(VERTEX_GL). These need the client states ResetStates
// enabled; a count of zero or less draws nothing.
void DEVICE_GL::Draw(unsigned mode, const VERTEX_GL* v, int count) {
  GL_ASSERT_RENDER_THREAD();
  if (count <= 0) return;
  glVertexPointer(3, GL_FLOAT, sizeof(VERTEX_GL), &v[0].x);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(VERTEX_GL), &v[0].rgba);
  glTexCoordPointer(2, GL_FLOAT, sizeof(VERTEX_GL), &v[0].u);
  glDrawArrays(mode, 0, count);
}

void DEVICE_GL::DrawQuads(const VERTEX_GL* vertices, int vertexCount) { Draw(GL_QUADS, vertices, vertexCount); }

void DEVICE_GL::DrawLines(const VERTEX_GL* vertices, int vertexCount) { Draw(GL_LINES, vertices, vertexCount); }

// A deleted name may be the one bound, so the bound-texture cache is dropped.
void DEVICE_GL::DeleteTextures(const std::vector<unsigned>& names) {
  GL_ASSERT_RENDER_THREAD();
  if (names.empty()) return;
  glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
  m_boundKnown = false;
}

// y counts from the top, while OpenGL counts rows from the bottom. With bufferHeight 600, y 0 and
// height 100, the read starts at row 500. The result is row-major from the top.
std::vector<uint32_t> DEVICE_GL::ReadPixels(int x, int y, int width, int height, int bufferHeight) {
  GL_ASSERT_RENDER_THREAD();
  std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (!m_offscreen) glReadBuffer(GL_BACK);
  // When offscreen, the read comes from the bound framebuffer.
  glReadPixels(x, bufferHeight - y - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  // OpenGL reads bottom-up: turn the rows round.
  std::vector<uint32_t> out(rows.size());
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) out[size_t(r) * width + c] = rows[size_t(height - 1 - r) * width + c];
  return out;
}

void DEVICE_GL::Swap() {
  GL_ASSERT_RENDER_THREAD();
  SDL_GL_SwapBuffers();
}

std::string DEVICE_GL::RendererName() {
  GL_ASSERT_RENDER_THREAD();
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Not thread-checked; it reads SDL's video surface and is false when no video mode is set.
bool DEVICE_GL::BackBufferSize(int& width, int& height) {
  const SDL_Surface* screen = SDL_GetVideoSurface();
  if (!screen) return false;
  width = screen->w;
  height = screen->h;
  return true;
}
