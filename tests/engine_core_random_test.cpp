#include <gtest/gtest.h>

#include "engine/jrandom.h"

TEST(Random, IntDrawsFollowTheGeneratorExactly) {
  JRANDOM r;
  EXPECT_EQ(r.Int(0, 9), 9);  // (1 * 214013 + 2531011) = 2745024; (2745024 ^ 83) % 10
  EXPECT_EQ(r.GetState(), 2745024u);

  // A one-value range still advances the state.
  const uint32_t before = r.GetState();
  EXPECT_EQ(r.Int(5, 5), 5);
  EXPECT_EQ(r.GetState(), (before + 1u) * 214013u + 2531011u);

  // A reseed replaces the state whatever it was.
  r.Int(0, 100);
  r.Int(-5, 5, 7);
  EXPECT_EQ(r.GetState(), 7u * 214013u + 2531011u);

  // Negative ranges: lo + an unsigned remainder.
  JRANDOM n;
  for (int i = 0; i < 200; ++i) {
    const int v = n.Int(-3, 2);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 2);
  }
}

TEST(Random, FloatReachesHiAtTheTopDraw) {
  JRANDOM r;
  // This reseed makes the new state's top 16 bits all ones.
  EXPECT_EQ(r.Float(0.0f, 1.0f, 147224129u), 1.0f);
  EXPECT_EQ(r.Float(-2.0f, 6.0f, 147224129u), 6.0f);
  // From state 0 the first draw has (s >> 16) = 41.
  JRANDOM z;
  EXPECT_FLOAT_EQ(z.Float(10.0f, 20.0f), 10.0f + 41.0f * 1.5259022e-5f * 10.0f);
}

TEST(Random, SeedTruncatesAndWraps) {
  struct Case {
    float seed;
    uint32_t state;
  } cases[] = {{3.9f, 3u}, {-1.0f, 4294967295u}, {5e9f, 705032704u}, {0.0f, 0u}};
  for (const Case& c : cases) {
    JRANDOM r;
    r.Int(0, 1);
    r.Seed(c.seed);
    EXPECT_EQ(r.GetState(), c.state) << c.seed;
  }
}

TEST(Random, HashDividesTowardZero) {
  struct Case {
    int i, hash, bit;
  } cases[] = {
      {0, 0, 0},    {1, 16838, 0}, {2, 909, 1},    {3, 17748, 0},
      {4, 1817, 1}, {5, 18655, 1}, {-1, 15930, 0}, {100000, 14187, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JRANDOM::Hash15(c.i), c.hash) << c.i;
    EXPECT_EQ(JRANDOM::HashBit(c.i), c.bit) << c.i;
  }
}
