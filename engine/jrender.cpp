#include "engine/jrender.h"

#include <SDL/SDL.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/image_decode.h"
#include "engine/jfilesys.h"
#include "platform/file_read.h"
#include "platform/log_once.h"
#include "platform/window.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The axes along which quads reach past the texture's edges and so repeat it; along the others they are drawn
// clamped to the edges. A strip that repeats its image along its length (a frame's edge) is clamped across
// it: repeating there too would let the filter of a scaled frame blend its outer row into its inner one.
int TiledAxes(const VERTEX_GL* vertices, int count) {
  int axes = 0;
  for (int i = 0; i < count; ++i) {
    const VERTEX_GL& c = vertices[i];
    if (c.u < 0.0f || c.u > 1.0f) axes |= TEXTURE_GL::kRepeatU;
    if (c.v < 0.0f || c.v > 1.0f) axes |= TEXTURE_GL::kRepeatV;
  }
  return axes;
}

}  // namespace

// ---- pure parts ----

JRENDER_LETTERBOX JRENDER_LETTERBOX::Compute(int backWidth, int backHeight, int gameWidth, int gameHeight) {
  JRENDER_LETTERBOX box;
  if (gameWidth <= 0 || gameHeight <= 0) return box;
  // Single precision on purpose: the offsets and sizes are the ones the mouse mapping inverts.
  float sx = static_cast<float>(backWidth - gameWidth) / static_cast<float>(gameWidth) + 1.0f;
  float sy = static_cast<float>(backHeight - gameHeight) / static_cast<float>(gameHeight) + 1.0f;
  if (sx != 1.0f || sy != 1.0f) {
    const float s = sx < sy ? sx : sy;
    sx = s;
    sy = s;
  }
  box.scaleX = sx;
  box.scaleY = sy;
  box.width = static_cast<int>(sx * static_cast<float>(gameWidth));
  box.height = static_cast<int>(sy * static_cast<float>(gameHeight));
  box.offsetX = (backWidth - box.width) / 2;
  box.offsetY = (backHeight - box.height) / 2;
  return box;
}

void JRENDER_STATES::ApplyMode(int mode, JRENDER_STATES& s) {
  switch (mode) {
    case 0:  // opaque: colour and alpha written unblended
      s.blend = false;
      s.destOne = false;
      s.colorAdd = false;
      break;
    case 1:  // alpha
      s.blend = true;
      s.destOne = false;
      s.colorAdd = false;
      break;
    case 2:  // additive
      s.blend = true;
      s.destOne = true;
      s.colorAdd = false;
      break;
    case 3:  // additive, texture and vertex colours added
      s.blend = true;
      s.destOne = true;
      s.colorAdd = true;
      break;
    case 4:  // point sprites with alpha: the colour operation stays as the previous mode left it
      s.blend = true;
      s.destOne = false;
      break;
    case 5:  // point sprites, additive
      s.blend = true;
      s.destOne = true;
      s.colorAdd = false;
      break;
    default:
      break;
  }
}

void JRENDER::SpriteCorners(const JSPRITE_BLOCK& block, float x, float y, float sx, float sy, float angle, int hx,
                            int hy, float out[4][2]) {
  if (sy == 0.0f) sy = sx;
  // The quad may cover only part of the image's area (a cropped piece bitmap): its corners count from the
  // area's top-left corner, like the hot spot.
  const float x0 = block.corner[0].x, y0 = block.corner[0].y;
  const float left = (x0 - hx) * sx, top = (y0 - hy) * sy;
  const float right = (block.corner[3].x - hx) * sx, bottom = (block.corner[1].y - hy) * sy;
  const float edges[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
  if (angle == 0.0f) {
    for (int i = 0; i < 4; ++i) {
      out[i][0] = x + edges[i][0];
      out[i][1] = y + edges[i][1];
    }
    return;
  }
  const float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    const float ex = edges[i][0], ey = edges[i][1];
    out[i][0] = x + ex * c - ey * s;
    out[i][1] = y + ey * c + ex * s;
  }
}

// ---- construction ----

JRENDER::JRENDER() {
  // The default texture lives in memory, so textures can be made and painted before any window exists.
  m_default = new JTEXTURE(8, 8);
  uint32_t* p = m_default->Lock();
  for (int i = 0; i < 64; ++i) p[i] = 0xFFFFFFFF;
  m_default->Unlock();
  m_textures.insert(m_default);
}

JRENDER::~JRENDER() {
  if (m_keepsOnModeChange) platform::SetBeforeContextChange(nullptr, nullptr);
  // No OpenGL here: the context may be gone. Textures still registered die with the renderer.
  for (JTEXTURE* t : m_textures) delete t;
}

void JRENDER::SetMultisample(int n) {
  if (n == 0 || n == 1) m_multisample = n;
}

bool JRENDER::OnRenderThread() const { return m_initialised && GlOnRenderThread(); }

int JRENDER::Init(JWINDOW*) {
  GlSetRenderThread();
  int w = 0, h = 0;
  if (!DEVICE_GL::BackBufferSize(w, h) || !m_device.Init()) return -2;
  m_backWidth = m_modeWidth = w;
  m_backHeight = m_modeHeight = h;
  m_fullScreen = 0;
  m_initialised = true;
  m_contextGeneration = platform::ContextGeneration();
  // Textures hold their pixels in the driver alone: they are read back before a new mode may take the
  // context with them.
  platform::SetBeforeContextChange([](void* self) { static_cast<JRENDER*>(self)->KeepTexturePixels(); }, this);
  m_keepsOnModeChange = true;
  BuildObjects();
  Setup3D();
  m_currentWidth = 8;
  m_currentHeight = 8;
  m_frameState = FRAME_IDLE;
  return 0;
}

void JRENDER::BuildObjects() {
  GL_ASSERT_RENDER_THREAD();
  m_batch.clear();
  m_batchOpen = false;
  int w = 0, h = 0;
  if (DEVICE_GL::BackBufferSize(w, h) && (w != m_backWidth || h != m_backHeight)) {
    // The window came out another size than asked: draw for the size it has.
    m_backWidth = w;
    m_backHeight = h;
    if (m_gameWidth > 0 && m_gameHeight > 0) SetViewport(m_gameWidth, m_gameHeight);
  }
  // Every OpenGL name made so far belongs to the old context (or to this one when it survived): drop them all
  // before making new ones, so that no stale name can hit a new object. Pixels that are only in the driver
  // are read back first while the names are still this context's; a new context was preceded by the
  // read-back before the mode change.
  if (m_builtContext == platform::ContextGeneration()) KeepTexturePixels();
  m_builtContext = platform::ContextGeneration();
  std::vector<unsigned> names;
  {
    std::lock_guard<std::mutex> guard(m_textureMutex);
    names.swap(m_deadNames);
    for (JTEXTURE* t : m_textures)
      if (unsigned n = t->ForgetName()) names.push_back(n);
  }
  m_device.DeleteTextures(names);
  m_device.DeleteTarget(m_target);
  // The frame target is made by the first frame that keeps it; until then it has the back buffer's size.
  m_target.SetTarget(0, m_backWidth, m_backHeight);
  m_device.DeleteFrameCopy();
  m_copyStamp = 0;
  m_device.ResetStates();
  {
    // The new context starts from the default states: the next selection of any mode applies all of it.
    std::lock_guard<std::mutex> guard(m_stateMutex);
    m_states = JRENDER_STATES();
    m_cachedMode = 8;
  }
  ++m_rebuilds;
}

void JRENDER::KeepTexturePixels() {
  if (!OnRenderThread()) {
    std::fprintf(stderr, "renderer: the mode is set off the rendering thread; textures cannot be kept\n");
    return;
  }
  FlushBatch();
  std::lock_guard<std::mutex> guard(m_textureMutex);
  for (JTEXTURE* t : m_textures) t->KeepPixels();
}

bool JRENDER::RebuildIfNeeded() {
  const uint32_t generation = platform::ContextGeneration();
  const bool replaced = generation != m_contextGeneration;
  if (!replaced && !m_rebuildPending) return false;
  const bool unexpected = replaced && !m_rebuildPending;
  m_contextGeneration = generation;
  m_rebuildPending = false;
  BuildObjects();
  return unexpected;
}

void JRENDER::ListModes(std::vector<JST::VEC2I>& modes) {
  modes.clear();
  for (const platform::DisplaySize& m : platform::DisplayModes())
    if (m.width >= m.height) modes.emplace_back(m.width, m.height);
}

int JRENDER::GetWidth() const { return m_gameWidth != 0 ? m_gameWidth : m_backWidth; }
int JRENDER::GetHeight() const { return m_gameHeight != 0 ? m_gameHeight : m_backHeight; }

// ---- frame passes ----

int JRENDER::BeginFrame() {
  if (!m_initialised || m_frameState != FRAME_IDLE) return FRAME_SKIPPED;
  GL_ASSERT_RENDER_THREAD();
  if (RebuildIfNeeded()) {
    // Keep the letterbox, so that the next frame is not drawn for one frame with the 1:1 camera.
    if (m_gameWidth > 0 && m_gameHeight > 0)
      SetViewport(m_gameWidth, m_gameHeight);
    else
      Setup3D();
    return FRAME_REBUILT;
  }
  FlushDeadTextures();
  UpdateFrameTarget();
  m_drawingOffscreen = m_keepTarget && m_target.Name() != 0;
  m_device.BindTarget(m_drawingOffscreen, m_backWidth, m_backHeight);
  m_device.Clear(m_clearColor);
  m_frameState = FRAME_OFFSCREEN;
  return FRAME_OPEN;
}

// A full-screen target costs as much memory as the back buffer: it exists only while frames are kept in it.
void JRENDER::UpdateFrameTarget() {
  if (!m_keepTarget) {
    if (m_target.Name() != 0) {
      m_device.DeleteTarget(m_target);
      m_target.SetTarget(0, m_backWidth, m_backHeight);
    }
    return;
  }
  if (m_target.Name() != 0) return;
  if (!m_device.CreateTarget(m_target, m_backWidth, m_backHeight)) {
    LogOnce("renderer: the offscreen frame target is not complete; frames go straight to the screen");
    m_device.DeleteTarget(m_target);
    m_target.SetTarget(0, m_backWidth, m_backHeight);
  }
}

int JRENDER::EndFrame() {
  if (m_frameState != FRAME_OFFSCREEN) return -1;
  FlushBatch();
  m_frameState = FRAME_OFFSCREEN_ENDED;
  return 0;
}

int JRENDER::BeginScreenPass() {
  if (m_frameState != FRAME_OFFSCREEN_ENDED) return -1;
  GL_ASSERT_RENDER_THREAD();
  m_frameState = FRAME_SCREEN;
  // The post-draw pass starts from blend mode 1 and the letterbox either way.
  SetBlendMode(1);
  if (m_drawingOffscreen) CopyTargetToScreen();  // else the frame is in the back buffer already
  if (m_gameWidth > 0 && m_gameHeight > 0)
    SetViewport(m_gameWidth, m_gameHeight);
  else
    Setup3D();
  return 0;
}

void JRENDER::CopyTargetToScreen() {
  m_device.BindTarget(false, m_backWidth, m_backHeight);
  // No clear here: the copy below covers every pixel of the back buffer, unblended.
  const float W = static_cast<float>(m_backWidth), H = static_cast<float>(m_backHeight);
  StageCorner(0, 0.0f, 0.0f, 0.0f, 0xFFFFFFFF, 0.0f, 0.0f);
  StageCorner(1, 0.0f, H, 0.0f, 0xFFFFFFFF, 0.0f, 1.0f);
  StageCorner(2, W, H, 0.0f, 0xFFFFFFFF, 1.0f, 1.0f);
  StageCorner(3, W, 0.0f, 0.0f, 0xFFFFFFFF, 1.0f, 0.0f);
  // The copy is 1:1: blending it with the target's own alpha would darken every translucent pixel, so the
  // frame is copied unblended (the cached mode is still 1 for what the post-draw pass draws).
  m_device.SetTransform(m_backWidth, m_backHeight, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
  if (!m_device.CopyTargetToBackBuffer(m_backWidth, m_backHeight)) {
    DEVICE_GL::BLEND copy;
    copy.replace = true;
    m_device.SetBlend(copy);
    if (m_device.BindTexture(&m_target, false)) m_device.DrawQuads(m_staged, 4);
  }
}

int JRENDER::Present() {
  if (m_frameState != FRAME_SCREEN) return -1;
  GL_ASSERT_RENDER_THREAD();
  FlushBatch();
  m_device.Swap();
  m_frameState = FRAME_IDLE;
  return 0;
}

void JRENDER::ResetDevice() {
  if (!m_initialised) return;
  BuildObjects();
  Setup3D();
}

void JRENDER::ChangeMode(int width, int height, uint8_t fullScreen) {
  if (width == m_modeWidth && height == m_modeHeight && fullScreen == m_fullScreen) return;
  m_modeWidth = m_backWidth = width;
  m_modeHeight = m_backHeight = height;
  m_fullScreen = fullScreen;
  // The window is placed after this call and may come with a new context: rebuild at the next frame.
  m_rebuildPending = true;
  Setup3D();
}

void JRENDER::Setup3D() {
  m_worldScaleX = m_worldScaleY = 1.0f;
  m_worldX = m_worldY = 0.0f;
}

void JRENDER::SetViewport(int gameWidth, int gameHeight) {
  m_gameWidth = gameWidth;
  m_gameHeight = gameHeight;
  m_letterbox = JRENDER_LETTERBOX::Compute(m_backWidth, m_backHeight, gameWidth, gameHeight);
  Setup3D();
  if (m_letterbox.scaleX != 1.0f || m_letterbox.scaleY != 1.0f)
    SetWorldScale(m_letterbox.scaleX, m_letterbox.scaleY, 1);
  if (m_letterbox.offsetX != 0 || m_letterbox.offsetY != 0)
    SetWorldTranslation(static_cast<float>(m_letterbox.offsetX), static_cast<float>(m_letterbox.offsetY), 0.0f);
}

void JRENDER::SetWorldScale(float x, float y, uint8_t keep) {
  if (keep != 1) Setup3D();
  // The scale applies after what the world already does, translation included.
  m_worldScaleX *= x;
  m_worldScaleY *= y;
  m_worldX *= x;
  m_worldY *= y;
}

void JRENDER::SetWorldTranslation(float x, float y, float) {
  m_worldX += x;
  m_worldY += y;
}

// ---- states ----

int JRENDER::SetBlendMode(int mode) {
  std::lock_guard<std::mutex> guard(m_stateMutex);
  if (mode == m_cachedMode) return 1;
  if (mode < 0 || mode > 5) return 0;
  JRENDER_STATES::ApplyMode(mode, m_states);
  m_cachedMode = mode;
  return 0;
}

int JRENDER::GetBlendMode() const {
  std::lock_guard<std::mutex> guard(m_stateMutex);
  return m_cachedMode;
}

JRENDER_STATES JRENDER::GetStates() const {
  std::lock_guard<std::mutex> guard(m_stateMutex);
  return m_states;
}

void JRENDER::SetSmoothing(uint8_t on) {
  // A scaling letterbox always filters.
  if (m_gameWidth != m_backWidth && m_gameHeight != m_backHeight) on = 1;
  m_smoothing = on != 0;
}

void JRENDER::SyncStates(float shift) {
  m_device.SetTransform(m_backWidth, m_backHeight, m_worldScaleX, m_worldScaleY, m_worldX, m_worldY, shift);
  const JRENDER_STATES s = GetStates();
  DEVICE_GL::BLEND blend;
  blend.enabled = s.blend;
  blend.destOne = s.destOne;
  blend.colorAdd = s.colorAdd;
  m_device.SetBlend(blend);
}

void JRENDER::FlushDeadTextures() {
  std::vector<unsigned> names;
  {
    std::lock_guard<std::mutex> guard(m_textureMutex);
    names.swap(m_deadNames);
  }
  m_device.DeleteTextures(names);
}

// ---- drawing ----

void JRENDER::StageCorner(int i, float x, float y, float z, uint32_t argb, float u, float v) {
  m_staged[i] = VERTEX_GL{x, y, z, GlVertexColor(argb), u, v};
}

void JRENDER::Flush() { QueueQuads(m_staged, 1); }

void JRENDER::QueueQuads(const VERTEX_GL* vertices, int quadCount) {
  if (!CanDraw() || quadCount <= 0) return;
  // The frame target cannot be read while the offscreen pass draws into it.
  if (m_texture == &m_target && m_frameState == FRAME_OFFSCREEN) return;
  GL_ASSERT_RENDER_THREAD();
  BATCH_KEY key;
  key.texture = m_texture;
  key.states = GetStates();
  key.smoothing = m_smoothing;
  key.repeat = TiledAxes(vertices, quadCount * 4);
  key.scaleX = m_worldScaleX;
  key.scaleY = m_worldScaleY;
  key.moveX = m_worldX;
  key.moveY = m_worldY;
  // A texture repainted since the batch began must not show its new pixels in the quads queued before.
  const bool same = m_batchOpen && key == m_batchKey && !(m_texture && m_texture->NeedsUpload());
  if (!same) {
    FlushBatch();
    SyncStates(0.0f);
    if (!m_device.BindTexture(m_texture, m_smoothing, key.repeat)) return;  // nothing to show yet
    m_batchKey = key;
    m_batchOpen = true;
  }
  m_batch.insert(m_batch.end(), vertices, vertices + size_t(quadCount) * 4);
  if (m_batch.size() >= 16384) {
    m_device.DrawQuads(m_batch.data(), static_cast<int>(m_batch.size()));
    m_batch.clear();
  }
}

void JRENDER::FlushBatch() {
  if (m_batchOpen && !m_batch.empty()) m_device.DrawQuads(m_batch.data(), static_cast<int>(m_batch.size()));
  m_batch.clear();
  m_batchOpen = false;
}

uint32_t JRENDER::SaveFrameCopy() {
  m_copyStamp = 0;
  if (m_frameState != FRAME_OFFSCREEN) return 0;
  GL_ASSERT_RENDER_THREAD();
  FlushBatch();
  if (!m_device.SaveFrameCopy(m_backWidth, m_backHeight)) return 0;
  if (++m_lastStamp == 0) ++m_lastStamp;
  m_copyStamp = m_lastStamp;
  return m_copyStamp;
}

bool JRENDER::ReleaseFrameCopy() {
  if (!OnRenderThread() || m_frameState != FRAME_IDLE || !m_device.HasFrameCopy()) return false;
  m_device.DeleteFrameCopy();
  m_copyStamp = 0;
  m_device.FlushDeleted();
  return true;
}

bool JRENDER::RestoreFrameCopy(uint32_t stamp) {
  if (stamp == 0 || stamp != m_copyStamp || m_frameState != FRAME_OFFSCREEN) return false;
  GL_ASSERT_RENDER_THREAD();
  // What waits in the batch would be covered by the copy: it is dropped, not drawn.
  m_batch.clear();
  m_batchOpen = false;
  return m_device.RestoreFrameCopy(m_backWidth, m_backHeight);
}

void JRENDER::DrawSprite(const JSPRITE_BLOCK& block, float x, float y, float sx, float sy, float angle, int hx,
                         int hy) {
  int depth = block.depth < 0 ? 0 : (block.depth > 100 ? 100 : block.depth);
  const float z = static_cast<float>(depth) / 100.0f;
  float pos[4][2];
  SpriteCorners(block, x, y, sx, sy, angle, hx, hy, pos);
  for (int i = 0; i < 4; ++i)
    StageCorner(i, pos[i][0], pos[i][1], z, block.color, block.corner[i].u, block.corner[i].v);
  m_texture = block.texture;
  SetBlendMode(block.blendMode);
  Flush();
}

void JRENDER::DrawLine(float x1, float y1, float x2, float y2, uint32_t color) {
  m_texture = nullptr;
  if (!CanDraw()) return;
  GL_ASSERT_RENDER_THREAD();
  FlushBatch();
  const VERTEX_GL line[2] = {{x1, y1, 1.0f, GlVertexColor(color), 0.0f, 0.0f},
                             {x2, y2, 1.0f, GlVertexColor(color), 0.0f, 0.0f}};
  // Pixel centres sit half a pixel in; a shift of 3/8 of a pixel puts the ends off the centres, so the
  // rasteriser lights the pixels from the start up to, not including, the end: a rectangle's four sides then
  // meet at its corners without a gap or a pixel lit twice.
  SyncStates(0.375f);
  m_device.BindTexture(nullptr, false);
  m_device.DrawLines(line, 2);
}

void JRENDER::DrawRect(float x1, float y1, float x2, float y2, uint32_t outline, uint32_t fill) {
  StageCorner(0, x1, y1, 1.0f, fill, 0.0f, 0.0f);
  StageCorner(1, x1, y2, 1.0f, fill, 0.0f, 0.0f);
  StageCorner(2, x2, y2, 1.0f, fill, 0.0f, 0.0f);
  StageCorner(3, x2, y1, 1.0f, fill, 0.0f, 0.0f);
  m_texture = nullptr;
  Flush();
  DrawLine(x1, y1, x1, y2, outline);
  DrawLine(x1, y1, x2, y1, outline);
  DrawLine(x1, y2, x2, y2, outline);
  DrawLine(x2, y2, x2, y1, outline);
}

void JRENDER::BeginPoints(float size, JTEXTURE* texture, int blendMode) {
  m_texture = texture;
  m_pointSize = size;
  SetBlendMode(blendMode);
}

void JRENDER::DrawPointBatch(const JRENDER_POINT_BATCH::POINT* points, int count) {
  if (!CanDraw() || count <= 0) return;
  GL_ASSERT_RENDER_THREAD();
  // A particle shrinks with its distance from the camera, so sparks that fly toward the back look further
  // away: on screen it is size x H / distance back-buffer pixels, the camera standing (H + 1) / 2 / tan(pi / 8)
  // before the plane: the effects' sizes and depths were tuned to that camera.
  const float H = static_cast<float>(m_backHeight);
  const float distance = (H + 1.0f) * 0.5f / std::tan(kPi / 8.0f);
  static thread_local std::vector<VERTEX_GL> quads;
  quads.resize(static_cast<size_t>(count) * 4);
  for (int i = 0; i < count; ++i) {
    const JRENDER_POINT_BATCH::POINT& p = points[i];
    float d = distance - p.z;
    if (d < 0.1f) d = 0.1f;
    const float screen = m_pointSize * H / d;
    const float hx = screen * 0.5f / m_worldScaleX, hy = screen * 0.5f / m_worldScaleY;
    const uint32_t c = GlVertexColor(p.color);
    VERTEX_GL* q = &quads[size_t(i) * 4];
    q[0] = VERTEX_GL{p.x - hx, p.y - hy, 0.0f, c, 0.0f, 0.0f};
    q[1] = VERTEX_GL{p.x - hx, p.y + hy, 0.0f, c, 0.0f, 1.0f};
    q[2] = VERTEX_GL{p.x + hx, p.y + hy, 0.0f, c, 1.0f, 1.0f};
    q[3] = VERTEX_GL{p.x + hx, p.y - hy, 0.0f, c, 1.0f, 0.0f};
  }
  QueueQuads(quads.data(), count);
}

// ---- textures ----

JTEXTURE* JRENDER::Register(JTEXTURE* texture) {
  std::lock_guard<std::mutex> guard(m_textureMutex);
  m_textures.insert(texture);
  return texture;
}

JTEXTURE* JRENDER::DefaultFallback() {
  // The size said is the size of the texture actually handed out.
  m_currentWidth = 8;
  m_currentHeight = 8;
  return m_default;
}

JTEXTURE* JRENDER::LoadTexture(const char* path) {
  if (!path) return DefaultFallback();
  std::string bytes, why;
  const FILE_READ read = ReadRegularFile(path, kAssetMaxBytes, bytes, &why);
  if (read == FILE_READ::MISSING) {
    LogOnce("image %s is missing; it is drawn blank", path);
    return DefaultFallback();
  }
  if (read != FILE_READ::READ) {
    LogOnce("image %s cannot be read (%s); it is drawn blank", path, why.c_str());
    return DefaultFallback();
  }
  JTEXTURE* texture = LoadTextureFromMemory(bytes.data(), bytes.size());
  if (texture == m_default) LogOnce("image %s is damaged; it is drawn blank", path);
  return texture;
}

JTEXTURE* JRENDER::LoadTextureFromMemory(const void* bytes, size_t size) {
  DECODED_IMAGE image;
  if (!DecodeImage(bytes, size, image)) return DefaultFallback();
  // The decoded pixels become the texture's: a large picture is never held twice.
  JTEXTURE* t = new JTEXTURE(image.width, image.height, std::move(image.pixels));
  m_currentWidth = image.width;
  m_currentHeight = image.height;
  return Register(t);
}

JTEXTURE* JRENDER::LoadTextureFromPack(const char* packPath, const char* entryName, const char* password) {
  if (!packPath || !entryName) return DefaultFallback();
  JTEXTURE* result = nullptr;
  if (g_fileSys.PackOpen(packPath) != 1) {
    LogOnce("pack %s cannot be opened; its images are drawn blank", packPath);
    return DefaultFallback();
  }
  if (g_fileSys.PackLocate(entryName) == 1 && g_fileSys.PackReadCurrent(password ? password : "") == 1)
    result = LoadTextureFromMemory(g_fileSys.g_packBuffer, g_fileSys.g_packEntrySize);
  g_fileSys.PackFreeBuffer();
  g_fileSys.PackClose();
  if (!result || result == m_default)
    LogOnce("pack %s: image \"%s\" is missing or damaged; it is drawn blank", packPath, entryName);
  return result ? result : DefaultFallback();
}

JTEXTURE* JRENDER::CreateTexture(int width, int height) {
  // Larger than any display needs; refusing keeps a damaged size from asking for gigabytes.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  JTEXTURE* t = new JTEXTURE(width, height);
  m_currentWidth = width;
  m_currentHeight = height;
  return Register(t);
}

int JRENDER::ReleaseTexture(JTEXTURE* texture) {
  if (!texture || texture == m_default || texture == &m_target) return -1;
  // A batch waiting with this texture is drawn first: a new texture at the same address must not join it.
  // The batch belongs to the rendering thread: only that thread may look at it.
  if (OnRenderThread() && m_batchOpen && m_batchKey.texture == texture) FlushBatch();
  {
    std::lock_guard<std::mutex> guard(m_textureMutex);
    // A texture released twice is refused here instead of being freed again.
    if (m_textures.erase(texture) == 0) return -1;
    if (unsigned name = texture->ForgetName()) m_deadNames.push_back(name);
  }
  delete texture;
  return 0;
}

int JRENDER::TextureWidth(JTEXTURE* texture) { return texture ? texture->Width() : -1; }
int JRENDER::TextureHeight(JTEXTURE* texture) { return texture ? texture->Height() : -1; }

JST::VEC2I JRENDER::TextureSize(JTEXTURE* texture) {
  return texture ? JST::VEC2I(texture->Width(), texture->Height()) : JST::VEC2I(-1, -1);
}

uint32_t* JRENDER::LockTexture(JTEXTURE* texture) {
  if (!texture) return nullptr;
  m_currentWidth = texture->Width();
  m_currentHeight = texture->Height();
  return texture->Lock();
}

int JRENDER::UnlockTexture(JTEXTURE* texture) { return texture ? texture->Unlock() : -1; }

std::vector<uint32_t> JRENDER::ReadPixels(int x, int y, int width, int height) {
  if (!m_initialised) return {};
  FlushBatch();
  return m_device.ReadPixels(x, y, width, height, m_backHeight);
}

const char* JRENDER::DeviceName() {
  static std::string name;
  if (m_initialised) name = m_device.RendererName();
  return name.c_str();
}
