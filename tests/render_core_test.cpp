// The renderer's parts that need no window: letterbox, blend-state table, sprite corners, point batching,
// memory-first textures and image decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/image_decode.h"
#include "engine/jfilesys.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "files_zip_fixture.h"

namespace {

TEST(RenderLetterbox, TableOfModes) {
  struct CASE {
    int bw, bh, gw, gh;
    float scale;
    int vw, vh, ox, oy;
  };
  const CASE cases[] = {
      {1024, 768, 1024, 768, 1.0f, 1024, 768, 0, 0},  // windowed
      {1920, 1080, 1024, 768, 1.40625f, 1440, 1080, 240, 0},
      {1366, 768, 1024, 768, 1.0f, 1024, 768, 171, 0},  // y scale 1 is the smaller
      {1600, 900, 1024, 768, 1.171875f, 1200, 900, 200, 0},
      {1025, 768, 1024, 768, 1.0f, 1024, 768, 0, 0},      // odd margin of 1: the half is dropped
      {1920, 1200, 1920, 1080, 1.0f, 1920, 1080, 0, 60},  // taller display: bars above and below
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.bw) + "x" + std::to_string(c.bh));
    const JRENDER_LETTERBOX box = JRENDER_LETTERBOX::Compute(c.bw, c.bh, c.gw, c.gh);
    EXPECT_FLOAT_EQ(box.scaleX, c.scale);
    EXPECT_FLOAT_EQ(box.scaleY, c.scale);
    EXPECT_EQ(box.width, c.vw);
    EXPECT_EQ(box.height, c.vh);
    EXPECT_EQ(box.offsetX, c.ox);
    EXPECT_EQ(box.offsetY, c.oy);
  }
}

TEST(RenderLetterbox, ViewportMapsGameSizeBeforeInit) {
  JRENDER r;
  EXPECT_EQ(r.GetWidth(), 0);  // no back buffer yet, no game size
  r.ChangeMode(1920, 1080, 1);
  EXPECT_EQ(r.GetWidth(), 1920);  // the back buffer's width before SetViewport
  r.SetViewport(1024, 768);
  EXPECT_EQ(r.GetWidth(), 1024);
  EXPECT_EQ(r.GetViewportOffsetX(), 240);
  EXPECT_EQ(r.GetViewportWidth(), 1440);
}

TEST(RenderLetterbox, ScalingLetterboxForcesSmoothing) {
  JRENDER r;
  r.ChangeMode(1920, 1080, 1);
  r.SetViewport(1024, 768);
  r.SetSmoothing(0);
  EXPECT_TRUE(r.GetSmoothing());  // both sizes differ: the letterbox scales
  r.ChangeMode(1366, 768, 1);
  r.SetViewport(1024, 768);
  r.SetSmoothing(0);
  EXPECT_FALSE(r.GetSmoothing());  // same height: scale 1
  r.SetSmoothing(1);
  EXPECT_TRUE(r.GetSmoothing());
}

TEST(RenderColor, PackedWordsAndHasColor) {
  const JIN::JCOLOR c(0x80FF4000u);
  EXPECT_FLOAT_EQ(c.a, 128 * 0.003921569f);
  EXPECT_FLOAT_EQ(c.r, 255 * 0.003921569f);
  EXPECT_FLOAT_EQ(c.g, 64 * 0.003921569f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_EQ(c.ToARGB(), 0x80FF4000u);
  EXPECT_FALSE(JIN::JCOLOR(0xFF000000u).HasColor());  // alpha alone is no colour
  EXPECT_TRUE(JIN::JCOLOR(0x00000001u).HasColor());
}

TEST(RenderBlend, ModesSetTheirRowsAndTheCacheSkipsRepeats) {
  JRENDER r;
  EXPECT_EQ(r.GetBlendMode(), 8);
  struct ROW {
    int mode;
    bool blend, destOne, colorAdd;
  };
  const ROW rows[] = {{0, false, false, false},
                      {1, true, false, false},
                      {2, true, true, false},
                      {3, true, true, true},
                      {5, true, true, false}};
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.mode);
    EXPECT_EQ(r.SetBlendMode(row.mode), 0);
    EXPECT_EQ(r.SetBlendMode(row.mode), 1);  // already cached
    const JRENDER_STATES s = r.GetStates();
    EXPECT_EQ(s.blend, row.blend);
    EXPECT_EQ(s.destOne, row.destOne);
    EXPECT_EQ(s.colorAdd, row.colorAdd);
  }
  // Unknown modes change nothing and leave the cache.
  EXPECT_EQ(r.SetBlendMode(6), 0);
  EXPECT_EQ(r.SetBlendMode(-1), 0);
  EXPECT_EQ(r.GetBlendMode(), 5);
}

TEST(RenderBlend, ModeFourKeepsThePreviousColourOperation) {
  JRENDER_STATES s;
  JRENDER_STATES::ApplyMode(3, s);
  JRENDER_STATES::ApplyMode(4, s);
  EXPECT_TRUE(s.colorAdd);  // mode 4 after mode 3 still adds colours
  EXPECT_FALSE(s.destOne);
  JRENDER_STATES::ApplyMode(1, s);
  JRENDER_STATES::ApplyMode(4, s);
  EXPECT_FALSE(s.colorAdd);
}

TEST(RenderSprite, CornersWithHotSpotTurnAndZeroYScale) {
  JSPRITE_BLOCK b;
  b.corner[0] = {0, 0, 0, 0};
  b.corner[1] = {0, 50, 0, 1};
  b.corner[2] = {100, 50, 1, 1};
  b.corner[3] = {100, 0, 1, 0};
  float c[4][2];
  JRENDER::SpriteCorners(b, 200, 100, 1, 1, 0, 50, 25, c);
  const float plain[4][2] = {{150, 75}, {150, 125}, {250, 125}, {250, 75}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(c[i][0], plain[i][0]);
    EXPECT_FLOAT_EQ(c[i][1], plain[i][1]);
  }
  // A y scale of 0 takes the x scale.
  JRENDER::SpriteCorners(b, 0, 0, 2, 0, 0, 0, 0, c);
  EXPECT_FLOAT_EQ(c[2][0], 200);
  EXPECT_FLOAT_EQ(c[2][1], 100);
  // A quarter turn about the centre is clockwise on screen: the top-left corner goes to the top-right.
  JRENDER::SpriteCorners(b, 200, 100, 1, 1, 1.5707963f, 50, 25, c);
  const float turned[4][2] = {{225, 50}, {175, 50}, {175, 150}, {225, 150}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[i][0], turned[i][0], 1e-3);
    EXPECT_NEAR(c[i][1], turned[i][1], 1e-3);
  }
}

struct TEST_PARTICLE {
  uint8_t alive = 1;
  float x = 0, y = 0, z = 0;
  uint32_t color = 0xFFFFFFFF;
  TEST_PARTICLE* next = nullptr;
};

std::vector<int> Batches(int points) {
  std::vector<int> sizes;
  JRENDER_POINT_BATCH batch([&](const JRENDER_POINT_BATCH::POINT*, int n) { sizes.push_back(n); });
  for (int i = 0; i < points; ++i) batch.Add(float(i), 0, 0, 0);
  batch.Finish();
  return sizes;
}

TEST(RenderPoints, BatchesOfFiveHundred) {
  EXPECT_EQ(Batches(1000), (std::vector<int>{500, 500}));
  EXPECT_EQ(Batches(501), (std::vector<int>{500, 1}));
  EXPECT_EQ(Batches(500), (std::vector<int>{500}));
  EXPECT_TRUE(Batches(0).empty());
}

TEST(RenderPoints, DeadParticlesOutsideAPassDrawNothingButSelectTheMode) {
  JRENDER r;
  std::vector<TEST_PARTICLE> list(3);
  for (size_t i = 0; i + 1 < list.size(); ++i) list[i].next = &list[i + 1];
  for (TEST_PARTICLE& p : list) p.alive = 0;
  r.DrawPoints(0.15f, 64, r.GetDefaultTexture(), list.data(), 5);  // no pass open, no context: no OpenGL
  EXPECT_EQ(r.GetBlendMode(), 5);
}

TEST(RenderTexture, MemoryFirstWithoutAnyContext) {
  JRENDER r;
  JTEXTURE* t = r.CreateTexture(3, 2);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(r.GetCurrentTextureWidth(), 3);
  EXPECT_EQ(r.GetCurrentTextureHeight(), 2);
  EXPECT_EQ(r.TextureSize(t), JST::VEC2I(3, 2));
  uint32_t* p = r.LockTexture(t);
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], 0u) << i;  // created zero-filled
  EXPECT_EQ(r.LockTexture(t), nullptr);                  // already locked
  p[5] = 0x80112233;
  EXPECT_EQ(r.UnlockTexture(t), 0);
  EXPECT_EQ(r.UnlockTexture(t), -1);
  EXPECT_EQ(t->Pixels()[5], 0x80112233u);

  EXPECT_EQ(r.CreateTexture(0, 5), nullptr);
  EXPECT_EQ(r.GetCurrentTextureWidth(), 3);  // a failed creation leaves the size

  EXPECT_EQ(r.ReleaseTexture(t), 0);
  EXPECT_EQ(r.ReleaseTexture(t), -1);  // a second release is refused, not a double free
  EXPECT_EQ(r.ReleaseTexture(r.GetDefaultTexture()), -1);
  EXPECT_EQ(r.ReleaseTexture(r.GetTargetTexture()), -1);
  EXPECT_EQ(r.GetDefaultTexture()->Pixels()[63], 0xFFFFFFFFu);  // still usable
}

std::string Png(int w, int h, int comp, const std::vector<uint8_t>& pixels) {
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data,
                            int size) { static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size); },
                         &out, w, h, comp, pixels.data(), w * comp);
  return out;
}

// A 4 x 4 JPEG of the colour (200, 120, 40).
const unsigned char kJpeg4x4[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01,
    0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03, 0x03, 0x04,
    0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07, 0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c,
    0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10,
    0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18, 0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0xff,
    0xdb, 0x00, 0x43, 0x01, 0x03, 0x04, 0x04, 0x05, 0x04, 0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0xff, 0xc0, 0x00, 0x11,
    0x08, 0x00, 0x04, 0x00, 0x04, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
    0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x05, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x15, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x08, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c,
    0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x4d, 0x39, 0x1f, 0x5f, 0xff, 0xd9};

TEST(RenderDecode, PngComesOutAsBlueGreenRedAlphaBytes) {
  // Pixel 0 red, half transparent; pixel 1 green-blue, opaque.
  const std::string png = Png(2, 1, 4, {255, 0, 0, 128, 0, 200, 100, 255});
  DECODED_IMAGE img;
  ASSERT_TRUE(DecodeImage(png.data(), png.size(), img));
  ASSERT_EQ(img.width, 2);
  ASSERT_EQ(img.height, 1);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(img.pixels.data());
  const uint8_t want[8] = {0, 0, 255, 128, 100, 200, 0, 255};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[i], want[i]) << i;

  // A JPEG, told apart by its content alone, comes out opaque.
  ASSERT_TRUE(DecodeImage(kJpeg4x4, sizeof kJpeg4x4, img));
  EXPECT_EQ(img.width, 4);
  EXPECT_EQ(img.pixels[5] >> 24, 0xFFu);
  EXPECT_NEAR(double((img.pixels[5] >> 16) & 0xFF), 200.0, 4.0);
  EXPECT_NEAR(double((img.pixels[5] >> 8) & 0xFF), 120.0, 4.0);
  EXPECT_NEAR(double(img.pixels[5] & 0xFF), 40.0, 4.0);

  // Grey without alpha is expanded and opaque.
  const std::string grey = Png(1, 1, 1, {77});
  ASSERT_TRUE(DecodeImage(grey.data(), grey.size(), img));
  EXPECT_EQ(img.pixels[0], 0xFF4D4D4Du);
}

// A damaged JPEG whose Huffman table claims more codes than a table holds is refused before the decoder
// builds it (the decoder itself would write past the table), in the first segment or after a scan.
TEST(RenderDecode, RefusesAJpegWithAnOversizedHuffmanTable) {
  const std::vector<uint8_t> good(kJpeg4x4, kJpeg4x4 + sizeof kJpeg4x4);
  std::vector<size_t> tables;
  for (size_t i = 0; i + 1 < good.size(); ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xC4) tables.push_back(i);
  ASSERT_FALSE(tables.empty());
  DECODED_IMAGE img;
  for (size_t at : tables) {
    std::vector<uint8_t> bad = good;
    bad[at + 5] = bad[at + 6] = 0xFF;  // 16 counts follow the length and the class byte: 510 codes
    EXPECT_FALSE(DecodeImage(bad.data(), bad.size(), img)) << at;
    EXPECT_TRUE(img.pixels.empty());
  }
  // The same table after a scan's data, as a progressive file has it.
  std::vector<uint8_t> late(good.begin(), good.end() - 2);
  const uint8_t table[] = {0xFF, 0xC4, 0x00, 0x13, 0x10, 0xFF, 0xFF};
  late.insert(late.end(), table, table + sizeof table);
  late.resize(late.size() + 14, 0);
  late.push_back(0xFF);
  late.push_back(0xD9);
  EXPECT_FALSE(DecodeImage(late.data(), late.size(), img));
  // And with fill bytes before the start of the image.
  late.insert(late.begin(), 0xFF);
  EXPECT_FALSE(DecodeImage(late.data(), late.size(), img));
  EXPECT_TRUE(DecodeImage(good.data(), good.size(), img));
}

// An 8 x 8 grey progressive JPEG: a DC scan, then the AC table, defined only after it, and an AC scan.
std::vector<uint8_t> ProgressiveJpeg(uint8_t dcScanTables, uint8_t acScanTables) {
  std::vector<uint8_t> f = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  f.insert(f.end(), 64, 1);
  const std::vector<uint8_t> rest = {0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00, 0x08,
                                     0x00, 0x08, 0x01, 0x01, 0x11, 0x00,  // frame: one component
                                     0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01, 0,
                                     0,    0,    0,    0,    0,    0,    0,
                                     0,    0,    0,    0,    0,    0,    0,
                                     0x00,  // DC table 0
                                     0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, dcScanTables,
                                     0x00, 0x00, 0x00, 0x7F,  // DC scan
                                     0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0,
                                     0,    0,    0,    0,    0,    0,    0,
                                     0,    0,    0,    0,    0,    0,    0,
                                     0x00,  // AC table 0
                                     0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, acScanTables,
                                     0x01, 0x3F, 0x00, 0x7F,  // AC scan
                                     0xFF, 0xD9};
  f.insert(f.end(), rest.begin(), rest.end());
  return f;
}

// A JPEG whose scan names a Huffman table, or reads a quantization table, that no segment defined before it,
// or that ends with a component no scan set, is refused with one line: the decoder would decode it from
// memory it never set (a blank or random picture, and arithmetic on whatever that memory held). A progressive
// file may define its AC tables after its DC scans, and that one decodes.
TEST(RenderDecode, RefusesAJpegThatWouldDecodeFromMemoryNeverSet) {
  std::vector<uint8_t> good(kJpeg4x4, kJpeg4x4 + sizeof kJpeg4x4);
  size_t scan = 0, frame = 0;
  for (size_t i = 0; i + 1 < good.size(); ++i) {
    if (good[i] == 0xFF && good[i + 1] == 0xDA) scan = i;
    if (good[i] == 0xFF && good[i + 1] == 0xC0) frame = i;
  }
  ASSERT_NE(scan, 0u);
  ASSERT_NE(frame, 0u);
  const size_t firstTables = scan + 6;  // marker, length, count, then the first component's id and tables
  ASSERT_EQ(good[firstTables], 0x00);
  auto baseline = [&](uint8_t tables) {
    std::vector<uint8_t> f = good;
    f[firstTables] = tables;
    return f;
  };
  // The same scan after a table it reads moved behind it: `length` bytes from the first `marker` segment.
  auto moveBehindTheScan = [](std::vector<uint8_t> f, uint8_t marker, size_t length) {
    size_t at = 0;
    while (!(f[at] == 0xFF && f[at + 1] == marker)) ++at;
    std::vector<uint8_t> segment(f.begin() + at, f.begin() + at + length);
    f.erase(f.begin() + at, f.begin() + at + length);
    f.insert(f.end() - 2, segment.begin(), segment.end());
    return f;
  };
  std::vector<uint8_t> quantTwo = good;  // the frame's first component takes its quantizers from table 2
  ASSERT_EQ(quantTwo[frame + 12], 0x00);
  quantTwo[frame + 12] = 2;
  std::vector<uint8_t> progressiveWithoutQuant = ProgressiveJpeg(0x00, 0x00);
  ASSERT_EQ(progressiveWithoutQuant[3], 0xDB);
  progressiveWithoutQuant.erase(progressiveWithoutQuant.begin() + 2, progressiveWithoutQuant.begin() + 2 + 69);
  std::vector<uint8_t> oneOfThree(good.begin(), good.begin() + scan);  // a scan of the first component only
  oneOfThree.insert(oneOfThree.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
  ASSERT_EQ(good[scan + 3], 0x0C);
  oneOfThree.insert(oneOfThree.end(), good.begin() + scan + 14, good.end());
  std::vector<uint8_t> refinedOnly = ProgressiveJpeg(0x00, 0x00);  // its DC scan a refinement, with no first pass
  const size_t dcScan = 2 + 69 + 13 + 22;
  ASSERT_EQ(refinedOnly[dcScan + 1], 0xDA);
  refinedOnly[dcScan + 9] = 0x10;
  struct CASE {
    const char* what;
    std::vector<uint8_t> file;
    const char* said;
  };
  const char* uncoded = "ends with a component no scan coded";
  const char* huffman = "names a Huffman table that was never defined";
  const char* quant = "reads a quantization table that was never defined";
  const CASE cases[] = {
      {"DC table 2 of a baseline scan", baseline(0x20), huffman},
      {"AC table 3 of a baseline scan", baseline(0x03), huffman},
      {"both of a baseline scan", baseline(0x22), huffman},
      {"DC table 0 defined after the scan", moveBehindTheScan(good, 0xC4, 22), huffman},
      {"DC table 1 of a progressive DC scan", ProgressiveJpeg(0x10, 0x00), huffman},
      {"AC table 1 of a progressive AC scan", ProgressiveJpeg(0x00, 0x01), huffman},
      {"quantization table 2 of a baseline component", quantTwo, quant},
      {"quantization table 0 defined after the scan", moveBehindTheScan(good, 0xDB, 69), quant},
      {"no quantization table in a progressive file", progressiveWithoutQuant, quant},
      {"two of three components in no scan", oneOfThree, uncoded},
      {"a progressive component without its first DC pass", refinedOnly, uncoded},
  };
  DECODED_IMAGE img;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DecodeImage(c.file.data(), c.file.size(), img));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(img.pixels.empty());
  }
  // A progressive DC scan reads no AC table, and an AC scan no DC table.
  const std::vector<uint8_t> progressive = ProgressiveJpeg(0x03, 0x30);
  ASSERT_TRUE(DecodeImage(progressive.data(), progressive.size(), img));
  EXPECT_EQ(img.width, 8);
  EXPECT_TRUE(DecodeImage(good.data(), good.size(), img));
}

// A PNG whose chunk claims more bytes than the file holds is refused before the decoder reserves room for them
// (a 73-byte file claiming a 1.5 GB data chunk had it reserve 1.5 GB); bytes after the end marker are no chunk.
TEST(RenderDecode, RefusesAPngWithAChunkLongerThanTheFile) {
  const std::string good = Png(2, 2, 3, std::vector<uint8_t>(12, 90));
  const size_t data = good.find("IDAT") - 4;  // the data chunk's length field
  const size_t ihdr = 8;
  struct CASE {
    const char* what;
    size_t at;
    uint32_t length;
  };
  const CASE cases[] = {
      {"data chunk of 1.5 GB", data, 0x5D000028u},
      {"data chunk of 2 GB", data, 0x7FFFFFFFu},
      {"data chunk one byte too long", data, 0},  // set below from the file
      {"header chunk of 4 GB", ihdr, 0xFFFFFFFFu},
  };
  DECODED_IMAGE img;
  for (CASE c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    if (c.length == 0) c.length = static_cast<uint32_t>(good.size() - data - 8 + 1);
    for (int i = 0; i < 4; ++i) bad[c.at + i] = static_cast<char>(c.length >> (24 - 8 * i));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DecodeImage(bad.data(), bad.size(), img));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("PNG chunk is longer than the file"), std::string::npos);
    EXPECT_TRUE(img.pixels.empty());
  }
  EXPECT_TRUE(DecodeImage(good.data(), good.size(), img));
  EXPECT_TRUE(DecodeImage((good + "\xff\xff\xff\xff trailing").data(), good.size() + 13, img));
  EXPECT_EQ(img.pixels[3], 0xFF5A5A5Au);
}

TEST(RenderDecode, LoadsAndFallsBackToTheDefaultTexture) {
  JRENDER r;
  const std::string png = Png(2, 1, 4, {1, 2, 3, 4, 5, 6, 7, 8});
  JTEXTURE* t = r.LoadTextureFromMemory(png.data(), png.size());
  ASSERT_NE(t, r.GetDefaultTexture());
  EXPECT_EQ(r.GetCurrentTextureWidth(), 2);
  EXPECT_EQ(t->Pixels()[0], 0x04010203u);

  // A missing file and bytes that are no image both give the default texture, and the size then says 8 x 8.
  EXPECT_EQ(r.LoadTexture("/nonexistent/folder/none.png"), r.GetDefaultTexture());
  EXPECT_EQ(r.LoadTexture(::testing::TempDir().c_str()), r.GetDefaultTexture());  // a folder, not a file
  EXPECT_EQ(r.GetCurrentTextureWidth(), 8);
  EXPECT_EQ(r.GetCurrentTextureHeight(), 8);
  r.CreateTexture(5, 5);
  const char junk[] = "not an image at all";
  EXPECT_EQ(r.LoadTextureFromMemory(junk, sizeof junk), r.GetDefaultTexture());
  EXPECT_EQ(r.GetCurrentTextureWidth(), 8);
  EXPECT_EQ(r.LoadTextureFromMemory(png.data(), png.size() / 2), r.GetDefaultTexture());  // truncated
}

TEST(RenderDecode, TexturesFromAPackEntry) {
  JRENDER r;
  const char* password = "render-Pw-7";
  const std::string png = Png(2, 1, 4, {10, 20, 30, 255, 40, 50, 60, 128});
  const std::string pack = ::testing::TempDir() + "render_pack.zip";
  WriteFixtureFile(pack, BuildZip({{"pics/two.png", png, true, password}, {"junk.png", "no image", false, password}}));

  JTEXTURE* t = r.LoadTextureFromPack(pack.c_str(), "pics/two.png", password);
  ASSERT_NE(t, r.GetDefaultTexture());
  EXPECT_EQ(r.GetCurrentTextureWidth(), 2);
  EXPECT_EQ(t->Pixels()[0], 0xFF0A141Eu);
  EXPECT_EQ(t->Pixels()[1], 0x8028323Cu);

  struct CASE {
    const char* what;
    std::string pack, entry, password;
  };
  const CASE failures[] = {
      {"wrong password", pack, "pics/two.png", "nope"},
      {"missing entry", pack, "pics/none.png", password},
      {"entry that is no image", pack, "junk.png", password},
      {"missing pack", pack + ".none", "pics/two.png", password},
  };
  for (const CASE& c : failures) {
    r.CreateTexture(5, 7);
    EXPECT_EQ(r.LoadTextureFromPack(c.pack.c_str(), c.entry.c_str(), c.password.c_str()), r.GetDefaultTexture())
        << c.what;
    EXPECT_EQ(r.GetCurrentTextureWidth(), 8) << c.what;
  }

  // A sprite made while a pack is current reads its image from the pack.
  g_fileSys.SetPack(pack.c_str());
  g_fileSys.g_packPassword = password;
  {
    JSPRITE sprite("pics/two.png");
    EXPECT_EQ(sprite.GetWidth(), 2);
    EXPECT_NE(sprite.GetTexture(), GetGame()->GetRender()->GetDefaultTexture());
  }
  g_fileSys.SetPack(nullptr);
  g_fileSys.g_packPassword.clear();
}

}  // namespace
