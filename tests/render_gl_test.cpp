// The renderer in a real window (run under Xvfb with Mesa's software renderer): what lands in the back
// buffer after the screen copy, read back pixel by pixel.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/jpaint.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "platform/window.h"
#include "tests/gl_test_window.h"

namespace {

using gl_test::WholeTextureBlock;

constexpr int kW = 320, kH = 240;

class RenderGl : public ::testing::Test {
 protected:
  void SetUp() override {
    r = gl_test::OpenWindow(kW, kH, "render test");
    ASSERT_NE(r, nullptr);
    r->SetViewport(kW, kH);
    r->SetClearColor(0xFF000000);
  }

  // One whole frame; returns the back buffer (RGB only) after the screen pass and its post-draw.
  std::vector<uint32_t> Frame(const std::function<void()>& draw, const std::function<void()>& post = nullptr) {
    EXPECT_EQ(r->BeginFrame(), 0);
    if (draw) draw();
    EXPECT_EQ(r->EndFrame(), 0);
    EXPECT_EQ(r->BeginScreenPass(), 0);
    if (post) post();
    std::vector<uint32_t> px = r->ReadPixels(0, 0, r->GetBackBufferWidth(), r->GetBackBufferHeight());
    EXPECT_EQ(r->Present(), 0);
    for (uint32_t& p : px) p &= 0x00FFFFFF;
    return px;
  }

  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * r->GetBackBufferWidth() + x]; }

  JTEXTURE* Solid(uint32_t argb, int w = 8, int h = 8) {
    JTEXTURE* t = r->CreateTexture(w, h);
    JPAINT::Fill(argb, t);
    return t;
  }

  JRENDER* r = nullptr;
};

uint32_t PatternTexel(int x, int y) {
  return 0xFF000000u | uint32_t(x * 7) << 16 | uint32_t(y * 11) << 8 | uint32_t((x + y) * 3);
}

JTEXTURE* Pattern(JRENDER* r, int w, int h) {
  JTEXTURE* t = r->CreateTexture(w, h);
  uint32_t* p = r->LockTexture(t);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * w + x] = PatternTexel(x, y);
  r->UnlockTexture(t);
  return t;
}

TEST_F(RenderGl, TexelsMapOneToOneAndUprightAfterTheScreenCopy) {
  JTEXTURE* t = Pattern(r, 24, 16);
  const auto px = Frame([&] { r->DrawSprite(WholeTextureBlock(t, 1), 10, 20, 1, 1, 0, 0, 0); });
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(At(px, 10 + x, 20 + y), t->Pixels()[y * 24 + x] & 0xFFFFFF) << x << "," << y;
  EXPECT_EQ(At(px, 9, 20), 0u);
  EXPECT_EQ(At(px, 34, 20), 0u);
  EXPECT_EQ(At(px, 10, 36), 0u);
}

TEST_F(RenderGl, FrameTargetDrawnAsASpriteIsUpright) {
  // The magnifier's way: the post-draw pass shows part of the frame target through texture coordinates.
  r->KeepFrameTarget(true);
  JTEXTURE* t = Pattern(r, 24, 16);
  JSPRITE_BLOCK view;
  view.texture = r->GetTargetTexture();
  const float u0 = 10.0f / kW, v0 = 20.0f / kH, u1 = 34.0f / kW, v1 = 36.0f / kH;
  view.corner[0] = {0, 0, u0, v0};
  view.corner[1] = {0, 16, u0, v1};
  view.corner[2] = {24, 16, u1, v1};
  view.corner[3] = {24, 0, u1, v0};
  view.blendMode = 0;
  const auto px = Frame(
      [&] {
        r->DrawSprite(WholeTextureBlock(t, 1), 10, 20, 1, 1, 0, 0, 0);
        r->DrawSprite(view, 100, 150, 1, 1, 0, 0, 0);  // into itself: not drawn
      },
      [&] { r->DrawSprite(view, 200, 100, 1, 1, 0, 0, 0); });
  EXPECT_EQ(At(px, 105, 155), 0u);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      ASSERT_EQ(At(px, 200 + x, 100 + y), t->Pixels()[y * 24 + x] & 0xFFFFFF) << x << "," << y;
  r->KeepFrameTarget(false);
}

// A frame of many textures (a board of pieces, one texture a piece): every one lands, in order, in the frame
// presented.
TEST_F(RenderGl, AFrameOfManyTexturesShowsEveryOne) {
  std::vector<JTEXTURE*> textures;
  for (int i = 0; i < 150; ++i) textures.push_back(Solid(0xFF000000u | uint32_t(i + 1) << 16 | uint32_t(i * 3)));
  JTEXTURE* cover = Solid(0xFF00FF00);
  const auto px = Frame([&] {
    for (int i = 0; i < 150; ++i)
      r->DrawSprite(WholeTextureBlock(textures[i], 1), (i % 30) * 10, (i / 30) * 10, 1, 1, 0, 0, 0);
    r->DrawSprite(WholeTextureBlock(cover, 1), 0, 0, 1, 1, 0, 0, 0);  // drawn last, so over the first
  });
  EXPECT_EQ(At(px, 2, 2), 0x00FF00u);
  for (int i = 1; i < 150; ++i)
    ASSERT_EQ(At(px, (i % 30) * 10 + 2, (i / 30) * 10 + 2), uint32_t(i + 1) << 16 | uint32_t(i * 3)) << i;
  for (JTEXTURE* t : textures) r->ReleaseTexture(t);
  r->ReleaseTexture(cover);
}

// The full-screen target takes as much memory as the back buffer: it is there only while frames go through it,
// and has the back buffer's size all along (sprites fit their coordinates to it).
TEST_F(RenderGl, TheFrameTargetExistsOnlyWhileFramesAreKeptInIt) {
  JTEXTURE* target = r->GetTargetTexture();
  Frame(nullptr);
  EXPECT_EQ(target->Name(), 0u);
  EXPECT_EQ(r->TextureSize(target), JST::VEC2I(kW, kH));
  r->KeepFrameTarget(true);
  Frame(nullptr);
  EXPECT_NE(target->Name(), 0u);
  r->KeepFrameTarget(false);
  Frame(nullptr);
  EXPECT_EQ(target->Name(), 0u);
  EXPECT_EQ(r->TextureSize(target), JST::VEC2I(kW, kH));
}

// A scene of translucent, scaled and overlapping quads and a line: the pixels must not depend on whether the
// frame went through the offscreen target (someone reads it) or straight into the back buffer. (Turned quads
// are left out: the software renderer snaps vertices of the window's flipped rows and of a framebuffer's
// upright rows apart by a fraction of 1/256 pixel, which may move one pixel of a slanted edge.)
TEST_F(RenderGl, FrameDrawnDirectlyEqualsTheCopiedFrame) {
  JTEXTURE* t = Pattern(r, 24, 16);
  JTEXTURE* glass = Solid(0x80C86428, 40, 30);
  auto scene = [&] {
    r->DrawSprite(WholeTextureBlock(t, 1), 10, 20, 2, 2, 0.0f, 12, 8);
    r->DrawSprite(WholeTextureBlock(glass, 1, 0xC0FFFFFF), 30, 25, 1, 1, 0, 0, 0);
    r->DrawSprite(WholeTextureBlock(glass, 3, 0x40FFFFFF), 50, 35, 1, 1, 0, 0, 0);
    r->DrawLine(5, 100, 200, 120, 0xFF30F080);
  };
  auto post = [&] { r->DrawSprite(WholeTextureBlock(glass, 1), 100, 100, 1, 1, 0, 0, 0); };
  r->KeepFrameTarget(true);
  const auto copied = Frame(scene, post);
  r->KeepFrameTarget(false);
  const auto direct = Frame(scene, post);
  EXPECT_TRUE(copied == direct);
  EXPECT_NE(At(direct, 40, 30), 0u);
}

// Everything is drawn in order without depth or stencil tests: the window has neither buffer, which would
// take four bytes for every pixel of the window and serve nothing.
TEST_F(RenderGl, TheWindowHasNoDepthOrStencilBuffer) {
  GLint depth = -1, stencil = -1;
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(stencil, 0);
}

// The frame copy puts back what was drawn when it was saved, in either kind of frame, and refuses a stamp
// that is no longer the copy's; a released copy frees its texture.
TEST_F(RenderGl, FrameCopyPutsBackWhatWasSaved) {
  JTEXTURE* t = Pattern(r, 24, 16);
  JTEXTURE* red = Solid(0xFFFF0000, 16, 16);
  JTEXTURE* blue = Solid(0xFF0000FF, 16, 16);
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "offscreen" : "direct");
    r->KeepFrameTarget(keep);
    uint32_t stamp = 0;
    const auto saved = Frame([&] {
      r->DrawSprite(WholeTextureBlock(t, 1), 10, 20, 1, 1, 0, 0, 0);
      stamp = r->SaveFrameCopy();
      r->DrawSprite(WholeTextureBlock(red, 1), 12, 22, 1, 1, 0, 0, 0);
    });
    ASSERT_NE(stamp, 0u);
    bool restored = false;
    const auto again = Frame([&] {
      r->DrawSprite(WholeTextureBlock(blue, 1), 0, 0, 4, 4, 0, 0, 0);  // covered by the copy
      restored = r->RestoreFrameCopy(stamp);
      r->DrawSprite(WholeTextureBlock(red, 1), 12, 22, 1, 1, 0, 0, 0);
    });
    EXPECT_TRUE(restored);
    EXPECT_TRUE(saved == again);
    uint32_t newer = 0;
    Frame([&] {
      newer = r->SaveFrameCopy();
      EXPECT_FALSE(r->RestoreFrameCopy(stamp));
    });
    EXPECT_NE(newer, stamp);
    // Released between frames (as the resting game does), the copy's texture is gone and its stamp with it;
    // the next save makes a copy again.
    r->ReleaseFrameCopy();
    EXPECT_FALSE(r->HoldsFrameCopy());
    const auto released = Frame([&] {
      EXPECT_FALSE(r->RestoreFrameCopy(newer));
      newer = r->SaveFrameCopy();
    });
    EXPECT_NE(newer, 0u);
    EXPECT_TRUE(r->HoldsFrameCopy());
    EXPECT_EQ(At(released, 0, 0), 0u);  // the release's own flushes leave nothing in the next frame
    r->ResetDevice();
    Frame([&] { EXPECT_FALSE(r->RestoreFrameCopy(newer)); });
  }
  EXPECT_EQ(r->SaveFrameCopy(), 0u);  // outside a frame
  r->KeepFrameTarget(false);
}

TEST_F(RenderGl, BlendModesAgainstKnownColours) {
  // Destination (64, 128, 192); texel (200, 100, 40) alpha 128; vertex colour (255, 128, 255) alpha 255.
  const double dst[3] = {64, 128, 192}, tex[3] = {200, 100, 40}, col[3] = {255, 128, 255};
  const double a = 128.0 / 255.0;
  JTEXTURE* back = Solid(0xFF4080C0);
  JTEXTURE* t = Solid(0x80C86428);
  struct CASE {
    int before, mode;
    bool add, destOne, blend;
  };
  const CASE cases[] = {
      {8, 0, false, false, false}, {8, 1, false, false, true}, {8, 2, false, true, true}, {8, 3, true, true, true},
      {3, 4, true, false, true},   {1, 4, false, false, true}, {8, 5, false, true, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " after " + std::to_string(c.before));
    const auto px = Frame([&] {
      r->DrawSprite(WholeTextureBlock(back, 0), 0, 0, 1, 1, 0, 0, 0);
      if (c.before != 8) r->SetBlendMode(c.before);
      r->DrawSprite(WholeTextureBlock(t, c.mode, 0xFFFF80FF), 0, 0, 1, 1, 0, 0, 0);
    });
    const uint32_t got = At(px, 4, 4);
    for (int ch = 0; ch < 3; ++ch) {
      const double src = c.add ? std::min(255.0, tex[ch] + col[ch]) : tex[ch] * col[ch] / 255.0;
      double want = !c.blend ? src : src * a + (c.destOne ? dst[ch] : dst[ch] * (1 - a));
      want = std::min(255.0, want);
      const int shift = 16 - 8 * ch;
      EXPECT_NEAR(double((got >> shift) & 0xFF), want, 2.5) << "channel " << ch;
    }
  }
}

TEST_F(RenderGl, TranslucentPixelsAreNotDarkenedByTheCopy) {
  r->KeepFrameTarget(true);  // the frame goes through the target, whose alpha is looked at
  JTEXTURE* white = Solid(0xFFFFFFFF);
  JTEXTURE* red = Solid(0x80FF0000);
  std::vector<uint32_t> target;
  const auto px = Frame([&] {
    r->DrawSprite(WholeTextureBlock(white, 1), 0, 0, 1, 1, 0, 0, 0);
    r->DrawSprite(WholeTextureBlock(red, 1), 0, 0, 1, 1, 0, 0, 0);
    target = r->ReadPixels(0, 0, 8, 8);  // the frame target itself, alpha below 1 there
  });
  ASSERT_FALSE(target.empty());
  EXPECT_LT(target[0] >> 24, 0xF0u);
  EXPECT_EQ(At(px, 3, 3), target[3 * 8 + 3] & 0xFFFFFF);
  EXPECT_NEAR(double((At(px, 3, 3) >> 8) & 0xFF), 127.0, 1.5);  // (255, 127, 127), not darkened
  r->KeepFrameTarget(false);
}

TEST_F(RenderGl, LinesAndRectanglesHitThePixelsMeant) {
  const auto px = Frame([&] {
    r->DrawLine(10, 20, 30, 20, 0xFFFFFFFF);
    r->DrawLine(50, 10, 50, 40, 0xFF00FF00);
    r->DrawRect(100, 100, 110, 105, 0xFFFF0000, 0xFF0000FF);
  });
  for (int x = 10; x < 30; ++x) EXPECT_EQ(At(px, x, 20), 0xFFFFFFu) << x;
  EXPECT_EQ(At(px, 9, 20), 0u);
  EXPECT_EQ(At(px, 30, 20), 0u);
  EXPECT_EQ(At(px, 20, 19), 0u);
  EXPECT_EQ(At(px, 20, 21), 0u);
  for (int y = 10; y < 40; ++y) EXPECT_EQ(At(px, 50, y), 0x00FF00u) << y;
  EXPECT_EQ(At(px, 49, 25), 0u);
  EXPECT_EQ(At(px, 51, 25), 0u);
  // The rectangle: filled inside, outlined on its left and top edges and its far edges.
  EXPECT_EQ(At(px, 105, 102), 0x0000FFu);
  EXPECT_EQ(At(px, 100, 102), 0xFF0000u);
  EXPECT_EQ(At(px, 105, 100), 0xFF0000u);
  EXPECT_EQ(At(px, 111, 102), 0u);
}

TEST_F(RenderGl, QuadsOfOneTextureKeepTheirOrderAndRepaints) {
  // Quads of one texture are drawn together; what happens between them must still land in order.
  JTEXTURE* t = Solid(0xFFFF0000);
  JTEXTURE* green = Solid(0xFF00FF00, 4, 4);
  const auto px = Frame([&] {
    r->DrawSprite(WholeTextureBlock(t, 1), 0, 0, 1, 1, 0, 0, 0);
    JPAINT::Fill(0xFF0000FF, t);  // repainted between two draws of the same texture
    r->DrawSprite(WholeTextureBlock(t, 1), 20, 0, 1, 1, 0, 0, 0);
    r->DrawLine(0, 4, 40, 4, 0xFFFFFFFF);                          // over both quads
    r->DrawSprite(WholeTextureBlock(t, 1), 30, 0, 1, 1, 0, 0, 0);  // over the line
    r->DrawSprite(WholeTextureBlock(green, 1), 2, 2, 1, 1, 0, 0, 0);
    r->DrawSprite(WholeTextureBlock(t, 1), 4, 2, 1, 1, 0, 0, 0);  // over the green one
    EXPECT_EQ(r->ReleaseTexture(green), 0);
  });
  EXPECT_EQ(At(px, 1, 1), 0xFF0000u);   // drawn before the repaint
  EXPECT_EQ(At(px, 21, 1), 0x0000FFu);  // after it
  EXPECT_EQ(At(px, 25, 4), 0xFFFFFFu);  // the line over the second quad
  EXPECT_EQ(At(px, 33, 4), 0x0000FFu);  // the third quad over the line
  EXPECT_EQ(At(px, 3, 3), 0x00FF00u);
  EXPECT_EQ(At(px, 5, 5), 0x0000FFu);
}

TEST_F(RenderGl, FrameStatesAndDrawingOutsideAPass) {
  EXPECT_EQ(r->EndFrame(), -1);
  EXPECT_EQ(r->BeginScreenPass(), -1);
  EXPECT_EQ(r->Present(), -1);
  JTEXTURE* white = Solid(0xFFFFFFFF);
  r->DrawSprite(WholeTextureBlock(white, 1), 0, 0, 1, 1, 0, 0, 0);  // no pass: nothing happens
  r->DrawLine(0, 0, 50, 50, 0xFFFFFFFF);
  ASSERT_EQ(r->BeginFrame(), 0);
  EXPECT_EQ(r->BeginFrame(), -1);
  EXPECT_EQ(r->BeginScreenPass(), -1);
  EXPECT_EQ(r->EndFrame(), 0);
  EXPECT_EQ(r->EndFrame(), -1);
  EXPECT_EQ(r->BeginScreenPass(), 0);
  const auto px = r->ReadPixels(0, 0, 8, 8);
  EXPECT_EQ(px[0] & 0xFFFFFF, 0u);
  EXPECT_EQ(r->Present(), 0);
  EXPECT_EQ(r->Present(), -1);

  JRENDER fresh;
  EXPECT_EQ(fresh.BeginFrame(), -1);  // before Init
}

TEST_F(RenderGl, TexturesSurviveAModeChange) {
  JTEXTURE* t = Pattern(r, 24, 16);
  Frame([&] { r->DrawSprite(WholeTextureBlock(t, 1), 0, 0, 1, 1, 0, 0, 0); });
  const uint32_t before = r->GetRebuildCount();
  r->ChangeMode(kW, kH, 0);  // the current mode: nothing at all
  EXPECT_EQ(r->GetRebuildCount(), before);

  r->ChangeMode(400, 300, 0);
  ASSERT_TRUE(platform::SetWindowMode(400, 300, false, "render test"));
  r->SetViewport(400, 300);
  r->SetBlendMode(1);
  EXPECT_EQ(r->BeginFrame(), 0);  // an expected rebuild: the frame goes on
  EXPECT_EQ(r->GetRebuildCount(), before + 1);
  EXPECT_EQ(r->GetBlendMode(), 8);  // the cache starts over with the new context
  EXPECT_EQ(r->EndFrame(), 0);
  EXPECT_EQ(r->BeginScreenPass(), 0);
  EXPECT_EQ(r->Present(), 0);

  JTEXTURE* half = Solid(0x80FF0000);
  const auto px = Frame([&] {
    r->DrawSprite(WholeTextureBlock(t, 1), 300, 200, 1, 1, 0, 0, 0);
    r->DrawSprite(WholeTextureBlock(half, 1), 100, 100, 1, 1, 0, 0, 0);  // must still blend after the rebuild
  });
  ASSERT_EQ(r->GetBackBufferWidth(), 400);
  // The texture's pixels were in the driver alone when the context went: they were kept through it.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(At(px, 300 + x, 200 + y), PatternTexel(x, y) & 0xFFFFFF);
  EXPECT_NEAR(double(At(px, 102, 102) >> 16), 128.0, 2.0);

  // A context replaced without a mode change (same size set again) is reported as a reset.
  ASSERT_TRUE(platform::SetWindowMode(400, 300, false, "render test"));
  EXPECT_EQ(r->BeginFrame(), 2);
  EXPECT_EQ(r->GetFrameState(), 0);
  const auto again = Frame([&] { r->DrawSprite(WholeTextureBlock(t, 1), 0, 0, 1, 1, 0, 0, 0); });
  EXPECT_EQ(At(again, 5, 5), PatternTexel(5, 5) & 0xFFFFFF);
  // A reset of the device on the same context keeps them too.
  r->ResetDevice();
  const auto reset = Frame([&] { r->DrawSprite(WholeTextureBlock(t, 1), 0, 0, 1, 1, 0, 0, 0); });
  EXPECT_EQ(At(reset, 7, 3), PatternTexel(7, 3) & 0xFFFFFF);
}

TEST_F(RenderGl, ADrawnTextureKeepsItsPixelsInTheDriverAloneAndGivesThemBackWhenLocked) {
  JTEXTURE* t = Pattern(r, 24, 16);
  JTEXTURE* other = Solid(0xFF3060C0);
  EXPECT_TRUE(t->HasPixelCopy());  // not drawn yet
  Frame([&] { r->DrawSprite(WholeTextureBlock(t, 1), 0, 0, 1, 1, 0, 0, 0); });
  EXPECT_FALSE(t->HasPixelCopy());

  // Only the rendering thread can read the driver: elsewhere the lock is refused, never handed out blank.
  std::thread painter([&] { EXPECT_EQ(r->LockTexture(t), nullptr); });
  painter.join();

  // Locked in the middle of a frame: the lock sees what was uploaded, and what it paints shows next time.
  // The read-back binds the texture; the sprites queued before and after it still show their own texture.
  const auto px = Frame([&] {
    r->DrawSprite(WholeTextureBlock(other, 1), 100, 100, 1, 1, 0, 0, 0);
    uint32_t* p = r->LockTexture(t);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 24 * 16; ++i) ASSERT_EQ(p[i], PatternTexel(i % 24, i / 24)) << i;
    p[0] = 0xFF00FF00;
    r->UnlockTexture(t);
    r->DrawSprite(WholeTextureBlock(other, 1), 120, 100, 1, 1, 0, 0, 0);
    r->DrawSprite(WholeTextureBlock(t, 1), 10, 20, 1, 1, 0, 0, 0);
  });
  EXPECT_EQ(At(px, 104, 104), 0x3060C0u);
  EXPECT_EQ(At(px, 124, 104), 0x3060C0u);
  EXPECT_EQ(At(px, 10, 20), 0x00FF00u);
  EXPECT_EQ(At(px, 11, 20), PatternTexel(1, 0) & 0xFFFFFF);
  EXPECT_FALSE(t->HasPixelCopy());  // uploaded again: the copy went with it
}

TEST_F(RenderGl, TextureMadeOnAnotherThreadDrawsOnTheMainThread) {
  JTEXTURE* t = nullptr;
  std::thread loader([&] {
    // The loader's part: create, lock, paint, unlock and select a mode; no OpenGL.
    t = r->CreateTexture(16, 16);
    JPAINT::Fill(0xFF20A040, t);
    uint32_t* p = r->LockTexture(t);
    JPAINT::Line(0, 8, 16, 8, 16, 16, p, 0xFFFFFF00);
    r->UnlockTexture(t);
    r->SetBlendMode(1);
  });
  loader.join();
  const auto px = Frame([&] { r->DrawSprite(WholeTextureBlock(t, 1), 40, 40, 1, 1, 0, 0, 0); });
  EXPECT_EQ(At(px, 45, 45), 0x20A040u);
  EXPECT_EQ(At(px, 45, 48), 0xFFFF00u);

  // Repainted later: the next bind uploads the change.
  JPAINT::Fill(0xFF0000FF, t);
  const auto px2 = Frame([&] { r->DrawSprite(WholeTextureBlock(t, 1), 40, 40, 1, 1, 0, 0, 0); });
  EXPECT_EQ(At(px2, 45, 48), 0x0000FFu);

  // Released on another thread: the OpenGL name is deleted by the main thread at the next frame.
  std::thread releaser([&] { EXPECT_EQ(r->ReleaseTexture(t), 0); });
  releaser.join();
  Frame(nullptr);
}

#ifndef NDEBUG
TEST_F(RenderGl, OpenGlOffTheMainThreadIsCaught) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_DEATH(
      {
        std::thread t([&] { static_cast<void>(r->BeginFrame()); });
        t.join();
      },
      "off the rendering thread");
}
#endif

struct TEST_PARTICLE {
  uint8_t alive = 1;
  float x = 0, y = 0, z = 0;
  uint32_t color = 0xFFFFFFFF;
  TEST_PARTICLE* next = nullptr;
};

TEST_F(RenderGl, PointsAreDrawnInBatchesAtTheirScreenSize) {
  // 1000 particles on a grid, every other one dead: two batches' worth of live points must all show.
  std::vector<TEST_PARTICLE> list(2000);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].x = 8.0f + float(i % 50) * 6.0f;
    list[i].y = 8.0f + float(i / 50) * 5.5f;
    list[i].alive = i % 2 == 0;
    list[i].next = i + 1 < list.size() ? &list[i + 1] : nullptr;
  }
  const auto px = Frame([&] { r->DrawPoints(1.0f, 4, r->GetDefaultTexture(), list.data(), 5); });
  for (size_t i = 0; i < list.size(); i += 2) ASSERT_NE(At(px, int(list[i].x), int(list[i].y)), 0u) << i;
  // A point of size 4 shows about 4 x 240 / 291 = 3.3 pixels wide: 6 pixels off stays dark.
  EXPECT_EQ(At(px, 8 + 3, 4), 0u);
}

TEST_F(RenderGl, LetterboxScalesAndCentresTheGame) {
  // Game 160 x 120 in a 320 x 240 back buffer: scale 2, no margins; game 200 x 120: scale 1.6, top margin.
  r->SetViewport(160, 120);
  JTEXTURE* white = Solid(0xFFFFFFFF, 10, 10);
  const auto px = Frame([&] { r->DrawSprite(WholeTextureBlock(white, 0), 10, 10, 1, 1, 0, 0, 0); });
  EXPECT_EQ(At(px, 20, 20), 0xFFFFFFu);
  EXPECT_EQ(At(px, 39, 39), 0xFFFFFFu);
  EXPECT_EQ(At(px, 40, 40), 0u);
  EXPECT_EQ(At(px, 19, 19), 0u);
  r->SetViewport(200, 120);
  EXPECT_EQ(r->GetViewportOffsetY(), 24);
  const auto px2 = Frame([&] { r->DrawSprite(WholeTextureBlock(white, 0), 0, 0, 1, 1, 0, 0, 0); });
  EXPECT_EQ(At(px2, 1, 25), 0xFFFFFFu);
  EXPECT_EQ(At(px2, 1, 23), 0u);
}

TEST_F(RenderGl, ScaledTexturesKeepToTheirEdgesUnlessTiled) {
  // A letterbox that scales (game 200 x 150 in 320 x 240, factor 1.6) filters every texture. A white texture
  // with a red last column and last row, drawn once: its first column and row stay pure white, as nothing
  // past an edge may be sampled (no wrap-around seam). Drawn tiled (coordinates 0..2), it still repeats.
  r->SetViewport(200, 150);
  r->SetSmoothing(0);
  ASSERT_TRUE(r->GetSmoothing()) << "a scaling letterbox filters";
  constexpr int n = 8;
  JTEXTURE* t = r->CreateTexture(n, n);
  uint32_t* p = r->LockTexture(t);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) p[y * n + x] = (x == n - 1 || y == n - 1) ? 0xFFFF0000u : 0xFFFFFFFFu;
  r->UnlockTexture(t);
  JSPRITE_BLOCK tiled = WholeTextureBlock(t, 1);
  for (JSPRITE_CORNER& c : tiled.corner) {
    c.x *= 2;
    c.y *= 2;
    c.u *= 2;
    c.v *= 2;
  }
  const auto px = Frame([&] {
    r->DrawSprite(WholeTextureBlock(t, 1), 50, 50, 1, 1, 0, 0, 0);
    r->DrawSprite(tiled, 100, 50, 1, 1, 0, 0, 0);
  });
  // The single copy covers back-buffer pixels 80..92 both ways: its top row and left column are white as far
  // as the filter stays clear of the red ones.
  for (int i = 80; i < 90; ++i) {
    EXPECT_EQ(At(px, i, 80), 0xFFFFFFu) << "top row at x " << i;
    EXPECT_EQ(At(px, 80, i), 0xFFFFFFu) << "left column at y " << i;
  }
  // The tiled quad (160..185.6) shows the red column of its first copy in the middle, then white again.
  const int mid = 160 + static_cast<int>((n - 0.5f) * 1.6f);
  EXPECT_GT((At(px, mid, 84) >> 16) & 0xFF, 200u);
  EXPECT_LT((At(px, mid, 84) >> 8) & 0xFF, 128u) << "the tiled copy's red column";
  EXPECT_EQ(At(px, 160 + 14, 84), 0xFFFFFFu) << "the second copy begins white";
}

TEST_F(RenderGl, AStripTiledAlongOneAxisKeepsToItsEdgesAcrossIt) {
  // A frame's edge strip (a book page's rim) repeats its image along its length only. Scaled and filtered, its
  // rows across must not take in the opposite edge: a white image with a red first row, drawn repeating along
  // x (u 0..3) and once down y (v from just inside 0 to just inside 1, as a frame's pieces are drawn), shows
  // no red in its last rows; and the same along y for a red first column.
  r->SetViewport(200, 150);
  r->SetSmoothing(0);
  ASSERT_TRUE(r->GetSmoothing()) << "a scaling letterbox filters";
  constexpr int n = 8;
  JTEXTURE* row = r->CreateTexture(n, n);
  JTEXTURE* column = r->CreateTexture(n, n);
  uint32_t* p = r->LockTexture(row);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) p[y * n + x] = y == 0 ? 0xFFFF0000u : 0xFFFFFFFFu;
  r->UnlockTexture(row);
  p = r->LockTexture(column);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) p[y * n + x] = x == 0 ? 0xFFFF0000u : 0xFFFFFFFFu;
  r->UnlockTexture(column);
  // 24 x 8 game pixels along x, 8 x 24 along y; the far edge's coordinate just inside 1 as the frame sets it.
  auto strip = [](JTEXTURE* t, bool alongX) {
    JSPRITE_BLOCK b = WholeTextureBlock(t, 1);
    for (JSPRITE_CORNER& c : b.corner) {
      (alongX ? c.x : c.y) *= 3;
      (alongX ? c.u : c.v) *= 3;
      if ((alongX ? c.v : c.u) == 1.0f) (alongX ? c.v : c.u) = 0.995f;
    }
    return b;
  };
  const auto px = Frame([&] {
    r->DrawSprite(strip(row, true), 50, 50, 1, 1, 0, 0, 0);
    r->DrawSprite(strip(column, false), 120, 50, 1, 1, 0, 0, 0);
  });
  // The strips cover back-buffer pixels 80..118 x 80..92 and 192..204 x 80..118: their last row and column
  // are as white as the middle.
  for (int i = 82; i < 116; ++i) {
    EXPECT_EQ(At(px, i, 92), 0xFFFFFFu) << "the row strip's last row at x " << i;
    EXPECT_EQ(At(px, 204, i), 0xFFFFFFu) << "the column strip's last column at y " << i;
  }
  EXPECT_GT((At(px, 100, 80) >> 16) & 0xFF, 200u);
  EXPECT_LT((At(px, 100, 80) >> 8) & 0xFF, 128u) << "the row strip's red first row";
}

TEST_F(RenderGl, SpriteFromAnImageInARealWindow) {
  // The picture a player sees: a sprite drawn from an image file, upright and unblurred. Saved for a look.
  const int w = 64, h = 48;
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* q = &rgba[(size_t(y) * w + x) * 4];
      const bool letterF = (x >= 20 && x < 26 && y >= 8 && y < 40) || (y >= 8 && y < 14 && x >= 20 && x < 44) ||
                           (y >= 21 && y < 26 && x >= 20 && x < 38);
      q[0] = letterF ? 255 : uint8_t(x * 3);
      q[1] = letterF ? 255 : uint8_t(y * 4);
      q[2] = letterF ? 255 : 90;
      q[3] = 255;
    }
  const std::string file = ::testing::TempDir() + "render_sprite_f.png";
  ASSERT_NE(stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4), 0);
  JSPRITE sprite(file.c_str(), 1);
  ASSERT_EQ(sprite.GetWidth(), w);
  sprite.pos = JST::VEC2(160, 120);
  const auto px = Frame([&] { sprite.Draw(0); });
  // Hot spot at the centre: the image's top-left lands on (128, 96); rows stay in order, texels exact.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* q = &rgba[(size_t(y) * w + x) * 4];
      ASSERT_EQ(At(px, 128 + x, 96 + y), uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2]) << x << "," << y;
    }
  if (const char* out = std::getenv("RENDER_SHOT_DIR")) {
    std::vector<uint8_t> rgb;
    for (uint32_t c : px) rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    const std::string path = std::string(out) + "/sprite_window.png";
    EXPECT_NE(stbi_write_png(path.c_str(), kW, kH, 3, rgb.data(), kW * 3), 0);
  }
}

}  // namespace
