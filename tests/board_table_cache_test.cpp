// The table drawn from its cache must show exactly what drawing every piece shows: the same scenes are drawn
// with the cache switched off and on (three frames, so that the cache is saved and then put back) and the
// pixels compared. Runs in a real window (Xvfb with Mesa's software renderer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "board/puzzle_pieces_steps.h"
#include "tests/png_write.h"

#include "tests/board_fixture.h"
#include "tests/gl_test_window.h"

using namespace board_test;

namespace {

class TableCache : public ::testing::Test {
 public:  // the scene tables below set up through the fixture
  void SetUp() override {
    ASSERT_NE(gl_test::OpenWindow(kGameWidth, kGameHeight, "table cache test"), nullptr);
    SetUpGame();
    MakeScene();
  }

  void MakeScene() {
    Render()->SetClearColor(0xFF203040);
    field.reset();
    field = MakeCutField({400, 300, 5, 0.75f, 1.0f, 1});
    ASSERT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
    Settle(*field);
    // A heap: every piece overlaps its neighbours in the draw order, some turned.
    int k = 0;
    for (PUZZLE_PIECE* p : field->Pieces().order) {
      p->MoveTo(250 + (k % 7) * 45, 200 + (k / 7) * 40);
      if (k % 5 == 2) p->SetQuarterTurns(1);
      ++k;
    }
  }

  std::vector<uint32_t> Frame() {
    EXPECT_EQ(Render()->BeginFrame(), 0);
    field->Draw(0);
    EXPECT_EQ(Render()->EndFrame(), 0);
    EXPECT_EQ(Render()->BeginScreenPass(), 0);
    field->DrawOverlay();
    std::vector<uint32_t> px = Render()->ReadPixels(0, 0, kGameWidth, kGameHeight);
    EXPECT_EQ(Render()->Present(), 0);
    for (uint32_t& p : px) p &= 0xFFFFFF;
    return px;
  }

  std::vector<uint32_t> Uncached() {
    field->Steps().Parts().tableCache.SetEnabled(false);
    std::vector<uint32_t> px = Frame();
    field->Steps().Parts().tableCache.SetEnabled(true);
    return px;
  }

  // Pieces k and k + 1 of the draw order as one group.
  int Group(int k, int number) {
    field->Pieces().order[static_cast<size_t>(k)]->group = number;
    field->Pieces().order[static_cast<size_t>(k + 1)]->group = number;
    return number;
  }

  PUZZLE_PIECE* At(int k) { return field->Pieces().order[static_cast<size_t>(k)]; }
  int Count() const { return static_cast<int>(field->Pieces().order.size()); }

  std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> field;
};

void SavePng(const std::vector<uint32_t>& px, int w, int h, const std::string& name) {
  std::vector<unsigned char> rgb(px.size() * 3);
  for (size_t i = 0; i < px.size(); ++i) {
    rgb[i * 3 + 0] = static_cast<unsigned char>(px[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(px[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(px[i]);
  }
  stbi_write_png(name.c_str(), w, h, 3, rgb.data(), w * 3);
}

size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return a.size() + b.size();
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

struct SCENE {
  const char* name;
  std::function<void(TableCache&)> set;
  std::function<void(TableCache&)> step = nullptr;  // the animation's next frame
};

}  // namespace

// Scenes of every kind of piece the table shows: each drawn three times from the cache equals the live drawing.
TEST_F(TableCache, EveryKindOfSceneLooksTheSameFromTheCache) {
  const SCENE scenes[] = {
      {"at rest", [](TableCache&) {}},
      {"selected and highlighted",
       [](TableCache& t) {
         t.At(3)->selected = 1;
         t.At(5)->highlighted = 1;
       }},
      {"ghost picture", [](TableCache& t) { t.field->Steps().Play().ghostOn = 1; }},
      {"a flying piece at the bottom", [](TableCache& t) { t.At(t.Count() - 1)->velocityX = 40; },
       [](TableCache& t) { t.At(t.Count() - 1)->MoveBy(6, 1); }},
      {"a flying piece under others", [](TableCache& t) { t.At(t.Count() / 2)->velocityY = -40; },
       [](TableCache& t) { t.At(t.Count() / 2)->MoveBy(0, -7); }},
      {"a piece turning",
       [](TableCache& t) {
         PUZZLE_PIECE* p = t.At(t.Count() / 3);
         p->StartRotate(p->GetPos().x + 10, p->GetPos().y);
         p->rotationProgress = 0.3f;
         p->AnimateRotate();
       },
       [](TableCache& t) {
         t.At(t.Count() / 3)->rotationProgress += 0.2f;
         t.At(t.Count() / 3)->AnimateRotate();
       }},
      {"border only, fading",
       [](TableCache& t) {
         t.field->Steps().Play().borderOnly = 1;
         int k = 0;
         for (PUZZLE_PIECE* p : t.field->Pieces().order)
           if (!p->border) p->alpha = (k++ % 2) ? 0.0f : 0.5f;
       },
       [](TableCache& t) {
         for (PUZZLE_PIECE* p : t.field->Pieces().order)
           if (p->alpha > 0.0f && p->alpha < 1.0f) p->alpha -= 0.15f;
       }},
      {"a group pulsing under others",
       [](TableCache& t) {
         t.field->Steps().Play().pulseGroup = t.Group(t.Count() / 2, 77);
         t.field->Steps().Play().pulsePhase = 1.2f;
       },
       [](TableCache& t) { t.field->Steps().Play().pulsePhase += 0.5f; }},
      {"the border ring's glow",
       [](TableCache& t) {
         PUZZLE_PIECE* ring = t.field->Pieces().grid[static_cast<size_t>(t.field->Pieces().borderRing[2])];
         const int k = t.field->Steps().IndexOf(ring);
         t.Group(k > 0 ? k - 1 : k, 78);
         t.field->Steps().Play().ringIndex = 2;
         t.field->Steps().Play().ringTimer = 0.2f;
       },
       [](TableCache& t) { t.field->Steps().Play().ringTimer += 0.1f; }},
      {"the finishing sparkle's glow",
       [](TableCache& t) {
         t.Group(0, 81);
         t.Group(2, 81);
         t.field->Steps().Play().finishIndex =
             static_cast<int>(std::find(t.field->Pieces().grid.begin(), t.field->Pieces().grid.end(), t.At(2)) -
                              t.field->Pieces().grid.begin());
         t.field->Steps().Play().finishTimer = 0.1f;
       },
       [](TableCache& t) { t.field->Steps().Play().finishTimer += 0.1f; }},
      {"a lifted group on top",
       [](TableCache& t) {
         t.field->Steps().BringGroupToFront(t.Group(t.Count() / 2, 79), t.Count() / 2, true);
         t.At(0)->lift = t.At(1)->lift = 0.6f;
       },
       [](TableCache& t) { t.field->Steps().MoveGroupBy(79, 9, -4); }},
      {"a piece sinking after a drop",
       [](TableCache& t) {
         t.At(4)->liftDirection = -1;
         t.At(4)->lift = 0.0f;
       }},
  };
  // Straight into the back buffer, and through the frame target with the magnifier on.
  for (bool target : {false, true})
    for (const SCENE& scene : scenes) {
      SCOPED_TRACE(std::string(scene.name) + (target ? ", through the frame target" : ""));
      MakeScene();
      Render()->KeepFrameTarget(target);
      field->Steps().Play().magnifierOn = target;
      scene.set(*this);
      for (int frame = 0; frame < 4; ++frame) {
        const std::vector<uint32_t> live = Uncached();
        const size_t differences = Differences(Frame(), live);
        EXPECT_EQ(differences, 0u) << "frame " << frame;
        if (differences != 0) break;
        if (scene.step) scene.step(*this);
      }
      EXPECT_EQ(field->Parts().tableCache.Rebuilds(), 1);  // saved once, then put back
    }
  Render()->KeepFrameTarget(false);
}

// Once the table is cached, a change to a piece at rest or to the cloth shows at once.
TEST_F(TableCache, ChangesUnderTheCacheShowAtOnce) {
  const SCENE changes[] = {
      {"a piece moved", [](TableCache& t) { t.At(t.Count() / 2)->MoveTo(400, 420); }},
      {"a piece sent to the back", [](TableCache& t) { t.field->Steps().SendPieceToBack(2); }},
      {"a piece selected", [](TableCache& t) { t.At(6)->selected = 1; }},
      {"a piece highlighted", [](TableCache& t) { t.At(6)->highlighted = 1; }},
      {"a piece turned", [](TableCache& t) { t.At(7)->SetQuarterTurns(2); }},
      {"a piece faded out", [](TableCache& t) { t.At(8)->alpha = 0.0f; }},
      {"a piece put in the pocket", [](TableCache& t) { t.At(9)->inPocket = 1; }},
      {"a group lifted", [](TableCache& t) { t.At(10)->lift = 0.3f; }},
      {"the cloth's colour", [](TableCache& t) { t.field->SetBackgroundColor(0xff308050); }},
      {"the ghost picture", [](TableCache& t) { t.field->Steps().Play().ghostOn = 1; }},
      {"the clear colour", [](TableCache&) { Render()->SetClearColor(0xFF102010); }},
      {"a pulse ending",
       [](TableCache& t) {
         t.field->Steps().Play().pulseGroup = -1;  // the group pulsed while the cache was made
       }},
  };
  for (const SCENE& change : changes) {
    SCOPED_TRACE(change.name);
    MakeScene();
    field->Steps().Play().pulseGroup = Group(Count() / 2, 80);
    field->Steps().Play().pulsePhase = 1.0f;
    for (int frame = 0; frame < 3; ++frame) Frame();
    ASSERT_EQ(field->Parts().tableCache.Rebuilds(), 1);
    change.set(*this);
    const std::vector<uint32_t> cached = Frame();
    EXPECT_EQ(Differences(cached, Uncached()), 0u);
  }
}

// A 300-piece table at both of the game's usual sizes, drawn the old way (every piece, through the offscreen
// copy) and the new (from the cache, straight into the back buffer): the same picture. Both are saved as PNG
// files for a person to look at.
TEST_F(TableCache, ThreeHundredPiecesAtBothSizesLookAsBefore) {
  for (const auto& size : {std::pair<int, int>{1024, 768}, std::pair<int, int>{1920, 1080}}) {
    const int w = size.first, h = size.second;
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ASSERT_NE(gl_test::OpenWindow(w, h, "table cache test"), nullptr);
    GetGame()->SetResolution(w, h, 0);
    Render()->SetViewport(w, h);
    field.reset();
    field = MakeCutField({800, 600, 15, 0.75f, 1.0f, 1});
    ASSERT_EQ(field->Pieces().order.size(), 300u);
    Settle(*field);
    auto shoot = [&] {
      EXPECT_EQ(Render()->BeginFrame(), 0);
      field->Draw(0);
      EXPECT_EQ(Render()->EndFrame(), 0);
      EXPECT_EQ(Render()->BeginScreenPass(), 0);
      std::vector<uint32_t> px = Render()->ReadPixels(0, 0, w, h);
      EXPECT_EQ(Render()->Present(), 0);
      return px;
    };
    field->Steps().Parts().tableCache.SetEnabled(false);
    Render()->KeepFrameTarget(true);
    const std::vector<uint32_t> before = shoot();
    field->Steps().Parts().tableCache.SetEnabled(true);
    std::vector<uint32_t> cached, direct;
    for (int frame = 0; frame < 3; ++frame) cached = shoot();  // still through the frame target
    EXPECT_EQ(field->Parts().tableCache.Rebuilds(), 1);
    EXPECT_EQ(Differences(before, cached), 0u);
    // Straight into the back buffer the software renderer may round a filtered edge's texel one or two
    // levels apart (it draws the window's rows flipped): a few hundred pixels, never more than that.
    Render()->KeepFrameTarget(false);
    for (int frame = 0; frame < 3; ++frame) direct = shoot();
    size_t apart = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      if (before[i] == direct[i]) continue;
      ++apart;
      for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>(before[i] >> shift & 0xFF), b = static_cast<int>(direct[i] >> shift & 0xFF);
        ASSERT_LE(std::abs(a - b), 2) << "pixel " << i % w << "," << i / w;
      }
    }
    EXPECT_LT(apart, before.size() / 1000);
    const std::string name = "board_table_300_" + std::to_string(w) + "x" + std::to_string(h);
    SavePng(before, w, h, name + "_before.png");
    SavePng(direct, w, h, name + "_after.png");
  }
  field.reset();
  ASSERT_NE(gl_test::OpenWindow(kGameWidth, kGameHeight, "table cache test"), nullptr);
  SetUpGame();
}
