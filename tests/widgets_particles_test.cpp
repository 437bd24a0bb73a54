// Particle emitters: the random draws of a new particle, timed emission, ageing, colours, fading out, presets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/jfilesys.h"
#include "engine/jrandom.h"
#include "engine/partic.h"
#include "engine/st_game.h"
#include "tests/widgets_fixtures.h"

namespace {

using widgets_test::ScratchDir;

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(widgets_test::WritePng(dir / "spark.png", 16, 24, 0xFFFFFFFF));
    g_fileSys.SetPack(nullptr);
    g_fileSys.SetDataFolder(dir.path().c_str());
    GetGame()->GetRandom()->Seed(1234);
  }

  static int Count(const JIN::PARTIC& e) {
    int n = 0;
    for (const PARTICLE* p = e.GetHead(); p; p = p->next) ++n;
    return n;
  }

  ScratchDir dir;
};

TEST_F(ParticlesTest, ConstructionTakesTheTextureHeightAndPresetThree) {
  JIN::PARTIC e("spark.png", 0, 10);
  EXPECT_EQ(e.textureHeight, 24);
  EXPECT_FLOAT_EQ(e.sizeFactor, 0.3f);
  EXPECT_EQ(e.startColor, 0xFF003399u);
  EXPECT_FLOAT_EQ(e.rate, 1.0f);
  EXPECT_EQ(e.blendMode, 5);
  EXPECT_EQ(e.timedOn, 0);
  EXPECT_EQ(e.GetHead(), nullptr);
}

TEST_F(ParticlesTest, EmitterWithoutAnImageNameStillWorks) {
  JIN::PARTIC e(nullptr, 0, 10);
  e.EmitAt(2, 0, 0);
  e.Step(0.1f);
  EXPECT_EQ(e.GetCount(), 2);
}

// A new particle draws, from the game's generator and in this order: the turn angle, the four wobble
// amplitudes and the life.
TEST_F(ParticlesTest, NewParticleDrawsInOrder) {
  JIN::PARTIC e("spark.png", 0, 10);
  e.SetPreset(0);
  GetGame()->GetRandom()->Seed(99);
  JRANDOM mirror;
  mirror.Seed(99);

  e.EmitAt(1, 40, 50);
  const PARTICLE* p = e.GetHead();
  ASSERT_NE(p, nullptr);

  const float a = mirror.Float(0.0f, e.spread);
  const float turn = e.spread / 2 - a;
  EXPECT_NEAR(p->vx, 3 * std::cos(turn) - 8 * std::sin(turn), 1e-4);
  EXPECT_NEAR(p->vy, 3 * std::sin(turn) + 8 * std::cos(turn), 1e-4);
  EXPECT_FLOAT_EQ(p->sinX, mirror.Float(0.0f, 1.0f));
  EXPECT_FLOAT_EQ(p->sinY, mirror.Float(0.0f, 1.0f));
  EXPECT_FLOAT_EQ(p->cosX, mirror.Float(0.0f, 1.0f));
  EXPECT_FLOAT_EQ(p->cosY, mirror.Float(0.0f, 1.0f));
  EXPECT_FLOAT_EQ(p->life, mirror.Float(1.75f, 3.5f));
  EXPECT_FLOAT_EQ(p->x, 40);
  EXPECT_FLOAT_EQ(p->y, 50);
  EXPECT_EQ(p->color, 0x00FF2400u);
  EXPECT_EQ(GetGame()->GetRandom()->GetState(), mirror.GetState());
}

TEST_F(ParticlesTest, CircleEmitterDrawsRadiusAndAngleFirst) {
  PARTIC_CIRCLE e("spark.png", 0, 10);
  e.SetPreset(3);
  e.SetCircle(0, 0, 30);
  GetGame()->GetRandom()->Seed(7);
  JRANDOM mirror;
  mirror.Seed(7);

  e.EmitAt(1, 100, 200);
  const int r = mirror.Int(0, 30);
  const float theta = mirror.Float(0.0f, 6.2831855f);
  ASSERT_NE(e.GetHead(), nullptr);
  EXPECT_NEAR(e.GetHead()->x, 100 + std::cos(theta) * r, 1e-3);
  EXPECT_NEAR(e.GetHead()->y, 200 + std::sin(theta) * r, 1e-3);

  e.Emit(5);  // a circle emitter has no point emission
  EXPECT_EQ(e.GetCount(), 1);
}

TEST_F(ParticlesTest, TimedEmissionMakesAtMostOneParticlePerPass) {
  JIN::PARTIC e("spark.png", 0, 1000);
  e.SetPreset(1);  // rate 100
  e.Fill();
  for (int pass = 1; pass <= 30; ++pass) {
    e.Step(0.05f);  // five intervals per pass, well inside the particles' lives
    EXPECT_EQ(e.GetCount(), pass);
  }

  JIN::PARTIC none("spark.png", 0, 0);  // a maximum of 0 never emits by itself
  none.SetPreset(1);
  none.Fill();
  none.Step(1.0f);
  EXPECT_EQ(none.GetCount(), 0);
  none.EmitAt(3, 0, 0);  // but emission at a point is not bounded
  EXPECT_EQ(none.GetCount(), 3);
}

TEST_F(ParticlesTest, ParticlePastItsLifeIsDrawnOnceMoreThenRemoved) {
  JIN::PARTIC e("spark.png", 0, 10);
  e.SetPreset(1);
  e.EmitAt(1, 0, 0);
  const float life = e.GetHead()->life;
  const float dt = life * 0.6f;

  e.Step(dt);  // age 0.6 life
  EXPECT_TRUE(e.GetHead()->alive);
  e.Step(dt);  // age 1.2 life: past its life, still alive, so drawn once more
  EXPECT_TRUE(e.GetHead()->alive);
  e.Step(dt);  // marked dead: no longer drawn, still in the list
  ASSERT_NE(e.GetHead(), nullptr);
  EXPECT_FALSE(e.GetHead()->alive);
  EXPECT_EQ(e.GetCount(), 1);
  e.Step(dt);  // removed
  EXPECT_EQ(e.GetHead(), nullptr);
  EXPECT_EQ(e.GetCount(), 0);
}

TEST(ParticleColors, RampFromStartThroughMiddleToEnd) {
  const uint32_t s = 0x00FF2400, m = 0xFFFF2400, e = 0x0003C03C;  // preset 0: fade in, then out
  struct Case {
    float age, life;
    uint32_t expected;
  } cases[] = {
      {0.0f, 2.0f, s},          {0.5f, 2.0f, 0x80FF2400},  // halfway to the middle: alpha 0.5
      {1.0f, 2.0f, m},          {2.0f, 2.0f, e},
      {3.0f, 2.0f, 0x0000FF78},  // past the end the ramp runs on, clamped per channel
      {0.0f, 0.0f, e},           // a life of 0 has ended at once; no division
      {5.0f, 0.0f, e},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JIN::PARTIC::ColorAt(c.age, c.life, s, m, e), c.expected) << c.age << " of " << c.life;
}

TEST_F(ParticlesTest, UpdateColoursAndMovesEachParticle) {
  JIN::PARTIC e("spark.png", 0, 10);
  e.SetPreset(3);  // no wobble, no spread: straight down with acceleration 15
  e.tmpl.maxSpeed = 6;
  e.EmitAt(1, 10, 10);
  PARTICLE* p = const_cast<PARTICLE*>(e.GetHead());
  p->life = 4.0f;
  e.Step(0.1f);
  EXPECT_EQ(p->color, JIN::PARTIC::ColorAt(0.1f, 4.0f, e.startColor, e.middleColor, e.endColor));
  EXPECT_FLOAT_EQ(p->vy, 6.0f);  // 5 + 1.5, capped at the maximum speed
  EXPECT_FLOAT_EQ(p->y, 10.6f);

  p->vy = -50;  // there is no lower bound
  e.Step(0.1f);
  EXPECT_FLOAT_EQ(p->vy, -48.5f);
}

// The cursor trail's settling: told to fade out on every pass, a spark with a long life left dims and is gone
// within the fade time, one that would end sooner ends as it would, and a spark emitted afterwards is untouched.
TEST_F(ParticlesTest, FadeOutEndsLongLivedParticlesWithinTheFadeTime) {
  JIN::PARTIC e("spark.png", 0, 10);
  e.SetPreset(0);  // fades in, then out
  e.EmitAt(2, 0, 0);
  PARTICLE* longLived = const_cast<PARTICLE*>(e.GetHead());
  PARTICLE* shortLived = longLived->next;
  longLived->life = 3.0f;
  longLived->age = 1.0f;
  shortLived->life = 1.0f;
  shortLived->age = 0.7f;  // 0.3 s left

  const float dt = 0.05f;
  int passes = 0;
  for (; passes < 100 && e.GetCount() > 0; ++passes) {
    e.FadeOut(0.5f);
    e.Step(dt);
    for (const PARTICLE* p = e.GetHead(); p; p = p->next) {
      const uint32_t ramp = JIN::PARTIC::ColorAt(p->age, p->life, e.startColor, e.middleColor, e.endColor);
      if (p == shortLived) {
        EXPECT_EQ(p->color, ramp) << "pass " << passes;
      } else if (p->alive) {
        EXPECT_LE(p->color >> 24, ramp >> 24) << "pass " << passes;  // dimmed, never brighter than its ramp
        EXPECT_EQ(p->color & 0xFFFFFFu, ramp & 0xFFFFFFu);           // the same hue as it would have had
      }
    }
  }
  EXPECT_EQ(e.GetCount(), 0);
  EXPECT_LE(passes * dt, 0.5f + 2 * dt + 1e-4f);  // marked dead at its end, removed on the pass after

  e.EmitAt(1, 0, 0);  // after the fade: its whole life, undimmed
  PARTICLE* later = const_cast<PARTICLE*>(e.GetHead());
  later->life = 2.0f;
  e.Step(1.0f);
  EXPECT_TRUE(later->alive);
  EXPECT_EQ(later->color, e.middleColor);

  e.FadeOut(0.0f);  // no time to fade: dropped at once
  EXPECT_FALSE(later->alive);
  e.Step(dt);
  EXPECT_EQ(e.GetCount(), 0);
}

TEST_F(ParticlesTest, PresetOnALiveEmitterFreesItsParticles) {
  JIN::PARTIC e("spark.png", 0, 100);
  e.EmitAt(50, 5, 5);
  e.Fill();
  e.Step(0.1f);
  ASSERT_GT(e.GetCount(), 0);
  e.SetPreset(2);  // the leak check of the sanitizer build sees any particle left behind
  EXPECT_EQ(e.GetHead(), nullptr);
  EXPECT_EQ(e.GetCount(), 0);
  EXPECT_EQ(e.timedOn, 0);
  EXPECT_EQ(e.burstCount, 0);
  EXPECT_FLOAT_EQ(e.rate, 1.0f);  // preset 2 keeps the rate it found
  e.EmitAt(5, 0, 0);
  EXPECT_EQ(Count(e), 5);
}

}  // namespace
