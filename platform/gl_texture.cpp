/*
 * Each memory texture is in one of two states, guarded by m_mutex. While m_inDriver is false its
 * pixels are in m_pixels; after BindName uploads them, m_pixels is freed and m_inDriver is set.
 * Lock, Pixels and KeepPixels all go through ReadBack, which fills m_pixels again from the OpenGL
 * name on the rendering thread. Unlock sets m_dirty so that the next BindName uploads. ForgetName
 * and SetTarget reset the cached filter and wrap, so the next bind sets them again.
 */
#include "platform/gl_texture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <utility>

#include "platform/gl_device.h"
#include "platform/log_once.h"

TEXTURE_GL::TEXTURE_GL(int width, int height, KIND kind) : m_width(width), m_height(height), m_kind(kind) {
  if (kind == MEMORY) m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
}

TEXTURE_GL::TEXTURE_GL(int width, int height, std::vector<uint32_t>&& pixels)
    : m_width(width), m_height(height), m_kind(MEMORY), m_pixels(std::move(pixels)) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // A wrong count gives a blank texture rather than a short buffer: 100 words for a 16x16 texture
  // become 256 zero words, which is what the upload reads.
  if (m_pixels.size() != count) m_pixels.assign(count, 0u);
}

uint32_t* TEXTURE_GL::Lock() {
  if (m_kind != MEMORY) return nullptr;
  std::lock_guard<std::mutex> guard(m_mutex);
  // A second Lock fails while the first holds. A failed ReadBack also gives nullptr and leaves
  // m_locked false, so Unlock then returns -1.
  if (m_locked || !ReadBack()) return nullptr;
  m_locked = true;
  return m_pixels.data();
}

bool TEXTURE_GL::ReadBack() {
  if (!m_inDriver) return true;
  // Without a name, or off the rendering thread, the driver copy cannot be reached: false, and
  // m_pixels stays empty.
  if (m_name == 0 || !GlOnRenderThread()) return false;
  std::vector<uint32_t> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
  // The device keeps track of the bound texture: it is bound again afterwards.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, m_name);
  // GL_BGRA with 8_8_8_8_REV gives each texel back as an ARGB word, the same layout BindName
  // uploads from.
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  m_pixels.swap(pixels);
  m_inDriver = false;
  return true;
}

bool TEXTURE_GL::KeepPixels() {
  if (m_kind != MEMORY) return true;
  std::lock_guard<std::mutex> guard(m_mutex);
  return ReadBack();
}

bool TEXTURE_GL::HasPixelCopy() {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_kind == MEMORY && !m_inDriver;
}

const uint32_t* TEXTURE_GL::Pixels() {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_kind != MEMORY || !ReadBack()) return nullptr;
  return m_pixels.data();
}

int TEXTURE_GL::Unlock() {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (!m_locked) return -1;
  m_locked = false;
  // NeedsUpload turns true here, since m_locked is now false.
  m_dirty = true;
  return 0;
}

bool TEXTURE_GL::IsLocked() {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_locked;
}

bool TEXTURE_GL::NeedsUpload() {
  if (m_kind != MEMORY) return false;
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_dirty && !m_locked;
}

unsigned TEXTURE_GL::BindName(bool smoothing, int repeat) {
  GL_ASSERT_RENDER_THREAD();
  if (m_kind == MEMORY) {
    // A texture being painted on another thread keeps showing its previous upload until it is unlocked.
    std::lock_guard<std::mutex> guard(m_mutex);
    // Only ForgetName sets m_dirty while the pixels are driver-only. m_pixels is then empty, so an
    // upload would read nothing.
    if (m_dirty && m_inDriver) {
      // The context went away before the pixels were kept: there is nothing to upload.
      LogOnce("a %dx%d texture lost its pixels with the OpenGL context; it is not drawn", m_width, m_height);
      m_dirty = false;
    } else if (m_dirty && !m_locked) {
      if (m_name == 0) {
        glGenTextures(1, &m_name);
        glBindTexture(GL_TEXTURE_2D, m_name);
        // Only the base level exists; a maximum level of 0 keeps the texture complete without
        // mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // A new name starts with OpenGL's default filter and wrap, so -1 forces both to be set
        // below.
        m_filter = -1;
        m_wrap = -1;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     m_pixels.data());
      } else {
        // The size of a memory texture never changes after construction, so the existing storage
        // is refilled in place.
        glBindTexture(GL_TEXTURE_2D, m_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        m_pixels.data());
      }
      m_dirty = false;
      // From here on the driver holds the pixels; a lock or a lost context reads them back first.
      std::vector<uint32_t>().swap(m_pixels);
      m_inDriver = true;
    }
  }
  // The name is 0 when the texture was never uploaded, because it was locked or had lost its
  // pixels.
  if (m_name == 0) return 0;
  const int filter = smoothing ? 1 : 0;
  if (filter != m_filter) {
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Set the minification filter too: the default one asks for mipmaps, which these textures do not have.
    const GLint mode = smoothing ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    m_filter = filter;
  }
  if (repeat != m_wrap) {
    glBindTexture(GL_TEXTURE_2D, m_name);
    // For example, repeat == kRepeatU (1) repeats along S and clamps along T.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (repeat & kRepeatU) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (repeat & kRepeatV) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    m_wrap = repeat;
  }
  return m_name;
}

unsigned TEXTURE_GL::ForgetName() {
  std::lock_guard<std::mutex> guard(m_mutex);
  const unsigned name = m_name;
  m_name = 0;
  m_filter = -1;
  m_wrap = -1;
  // The next bind uploads the memory copy, or logs and skips it when the pixels were driver-only.
  m_dirty = true;
  return name;
}

void TEXTURE_GL::SetTarget(unsigned name, int width, int height) {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_name = name;
  m_width = width;
  m_height = height;
  m_filter = -1;
  m_wrap = -1;
  // A render target never uploads: BindName only uploads MEMORY textures, so m_dirty is cleared to
  // keep its state consistent.
  m_dirty = false;
}
