// The sprite's quad, texture coordinates, hot spots and texture ownership, and the push button's hit box.
#include <gtest/gtest.h>

#include "engine/jbutton.h"
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace {

JRENDER* Render() { return GetGame()->GetRender(); }

// A sprite on a fresh texture of w x h, as loaders make them (texture first, then the sprite).
JSPRITE* SpriteOf(int w, int h, bool owns = true) { return new JSPRITE(Render()->CreateTexture(w, h), owns); }

TEST(SpriteQuad, TextureSpriteStopsShortOfTheFarEdges) {
  std::unique_ptr<JSPRITE> s(SpriteOf(256, 128));
  EXPECT_EQ(s->GetWidth(1), 256);
  EXPECT_EQ(s->GetHeight(2), 128);
  EXPECT_FLOAT_EQ(s->Corner(2).x, 256);
  EXPECT_FLOAT_EQ(s->Corner(2).y, 128);
  EXPECT_FLOAT_EQ(s->Corner(2).u, 0.99f);
  EXPECT_FLOAT_EQ(s->Corner(2).v, 0.99f);
  EXPECT_EQ(s->GetHotSpot(), JST::VEC2I(128, 64));
  EXPECT_EQ(s->GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(s->GetBlendMode(), 1);
  EXPECT_EQ(s->GetDepth(), 50);
}

TEST(SpriteQuad, FileSpriteOfAMissingImageTakesTheDefaultsSize) {
  std::unique_ptr<JSPRITE> s(new JSPRITE("/nonexistent/none.png", 1));
  EXPECT_EQ(s->GetTexture(), Render()->GetDefaultTexture());
  EXPECT_EQ(s->GetWidth(), 8);
  EXPECT_FLOAT_EQ(s->Corner(2).u, 1.0f);
}

TEST(SpriteQuad, StretchFitAndClamp) {
  std::unique_ptr<JSPRITE> s(SpriteOf(256, 128));
  s->SetRect(0, 0, 1, 1);
  s->SetQuadSize(512, 128);
  s->FitUV();
  EXPECT_FLOAT_EQ(s->Corner(3).u, 2.0f);  // the quad repeats the image
  EXPECT_FLOAT_EQ(s->Corner(1).v, 1.0f);
  EXPECT_EQ(s->GetWidth(), 256);  // the size pairs do not change

  std::unique_ptr<JSPRITE> c(SpriteOf(10, 10));
  c->SetRect(0, 0.5f, 1, 1);
  c->ClampUV();
  EXPECT_FLOAT_EQ(c->Corner(0).u, 0.005f);
  EXPECT_FLOAT_EQ(c->Corner(0).v, 0.5f);
  EXPECT_FLOAT_EQ(c->Corner(2).u, 0.995f);
  EXPECT_FLOAT_EQ(c->Corner(2).v, 0.995f);
}

TEST(SpriteQuad, HotSpotModes) {
  std::unique_ptr<JSPRITE> s(SpriteOf(101, 51));
  const JST::VEC2I want[9] = {{50, 25}, {0, 0}, {101, 0}, {0, 51}, {101, 51}, {50, 0}, {50, 0}, {0, 25}, {101, 25}};
  for (int mode = 0; mode < 9; ++mode) {
    s->SetHotSpot(mode);
    EXPECT_EQ(s->GetHotSpot(), want[mode]) << mode;  // 6 leaves the previous one
  }
}

TEST(SpriteTexture, BorrowedTexturesAreNeverReleasedTwice) {
  JRENDER* r = Render();
  JTEXTURE* shared = r->CreateTexture(8, 8);
  auto* owner = new JSPRITE(shared);
  auto* borrower = new JSPRITE(shared, false);
  delete borrower;  // leaves the texture alone
  EXPECT_EQ(r->TextureWidth(shared), 8);
  delete owner;  // releases it
  // SetTexture hands ownership over without releasing the old texture.
  JTEXTURE* a = r->CreateTexture(4, 4);
  JTEXTURE* b = r->CreateTexture(4, 4);
  auto* s = new JSPRITE(a);
  s->SetTexture(b);
  delete s;                             // releases b
  EXPECT_EQ(r->ReleaseTexture(a), 0);   // a was still alive
  EXPECT_EQ(r->ReleaseTexture(b), -1);  // b already went
  // A sprite on the frame target never releases it.
  auto* magnifier = new JSPRITE(r->GetTargetTexture(), false);
  delete magnifier;
  EXPECT_EQ(r->ReleaseTexture(r->GetTargetTexture()), -1);
}

TEST(Button, HitBoxTruncatesTheHalfBeforeScaling) {
  int box[4];
  JBUTTON::HitBox(200, 100, 101, 51, 1, 1, box);
  EXPECT_EQ(box[0], 150);
  EXPECT_EQ(box[1], 75);
  EXPECT_EQ(box[2], 101);
  EXPECT_EQ(box[3], 51);
  JBUTTON::HitBox(200, 100, 101, 51, 2, 2, box);
  EXPECT_EQ(box[0], 100);  // x - 50 x 2
}

TEST(Button, PressesOverTheFrame) {
  JINPUT* in = GetGame()->GetInput();
  JBUTTON b(Render()->CreateTexture(101, 51));
  b.pos = JST::VEC2(200, 100);
  in->SetMouse(150, 100);
  in->SetLeftButton(1);
  EXPECT_FALSE(b.IsOver());  // strict on the edge
  EXPECT_EQ(b.Update(0, 0), 0);
  in->SetMouse(151, 100);
  EXPECT_EQ(b.Update(0, 0), 1);
  in->SetRightButton(1);  // left and right in the same frame: left wins
  EXPECT_EQ(b.Update(0, 0), 1);
  in->Update();  // both held now: no press this frame
  EXPECT_EQ(b.Update(0, 0), 0);
  in->SetLeftButton(0);
  in->SetRightButton(0);
  in->Update();
  in->Update();
  in->SetRightButton(1);
  EXPECT_EQ(b.Update(0, 0), 2);
  in->SetRightButton(0);
  in->Update();
  in->Update();
}

}  // namespace
