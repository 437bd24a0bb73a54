#pragma once
// The cut of one piece bitmap in its plainest form: a pixel-by-pixel flood fill, the bevel walked column by
// column over the whole bitmap, the bleed over the whole bitmap. Slow, and written to be obviously the
// cut's definition: the game's cut must give the same bits (within the cropped box, and 0 around it).
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace cut_reference {

using PIXELS = std::vector<uint32_t>;

inline uint8_t Alpha(uint32_t px) { return static_cast<uint8_t>(px >> 24); }

// An outline pixel: its colour at alpha 0, black as 1 (a 0 would be outside).
inline uint32_t Outline(uint32_t px) { return (px & 0x00FFFFFFu) != 0 ? px & 0x00FFFFFFu : 1u; }

// The flood fill from the seed over picture (W × H, consumed) bounded by mask (alpha 0 closed), into a
// pw × ph bitmap centred on (cx, cy). Closed pixels beside or diagonal to the region are its outline.
inline PIXELS Fill(int seedX, int seedY, uint32_t* picture, uint32_t* mask, int W, int H, int pw, int ph, int cx,
                   int cy) {
  PIXELS out(static_cast<size_t>(pw * ph), 0);
  const int right = cx + pw / 2, bottom = cy + ph / 2, left = right - pw, top = bottom - ph;
  for (int x = 0; x < W; ++x) mask[x] &= 0x00FFFFFFu, mask[(H - 1) * W + x] &= 0x00FFFFFFu;
  for (int y = 0; y < H; ++y) mask[y * W] &= 0x00FFFFFFu, mask[y * W + W - 1] &= 0x00FFFFFFu;
  std::vector<std::pair<int, int>> front{{seedX, seedY}}, next;
  auto visit = [&](int x, int y) {
    if (x < 0 || x >= W || y < 0 || y >= H) return;
    const int px = x - left, py = y - top;
    const bool in = px >= 0 && px < pw && py >= 0 && py < ph;
    uint32_t& src = picture[y * W + x];
    if (Alpha(mask[y * W + x]) == 0) {
      if (in) out[py * pw + px] = Outline(src);
    } else if (in && Alpha(src) != 0) {
      out[py * pw + px] = src | 0xFF000000u;
      src &= 0x00FFFFFFu;
      next.emplace_back(x, y);
    }
  };
  // Closed pixels diagonal to the region are outline too (where cut lines cross, no other pixel reaches).
  auto corner = [&](int x, int y) {
    const int px = x - left, py = y - top;
    if (x >= 0 && x < W && y >= 0 && y < H && px >= 0 && px < pw && py >= 0 && py < ph && Alpha(mask[y * W + x]) == 0)
      out[py * pw + px] = Outline(picture[y * W + x]);
  };
  while (!front.empty()) {
    next.clear();
    for (auto [x, y] : front) {
      visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
      corner(x + 1, y + 1), corner(x - 1, y + 1), corner(x + 1, y - 1), corner(x - 1, y - 1);
    }
    front.swap(next);
  }
  return out;
}

inline void Brighten(PIXELS& p, int w, int h, int x, int y, int amount) {
  if (x < 0 || x >= w || y < 0 || y >= h || Alpha(p[y * w + x]) == 0) return;
  uint32_t& px = p[y * w + x];
  uint32_t result = px & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int c = static_cast<int>((px >> shift) & 0xFF) + amount;
    result |= static_cast<uint32_t>(c < 0 ? 0 : (c > 255 ? 255 : c)) << shift;
  }
  px = result;
}

inline void Bevel(PIXELS& p, int w, int h) {
  int d = static_cast<int>(static_cast<float>(w) * 0.02f), base = 6 * d;
  if (d < 2) d = 2, base = 20;
  if (d > 5) d = 5, base = 30;
  for (int x = 0; x <= w - 2; ++x) {
    bool in = false;
    for (int y = 0; y <= h - 2; ++y) {
      uint32_t& px = p[y * w + x];
      if (px != 0) {
        if (Alpha(px) == 0) px |= 0xff000000u;
        if (!in)
          for (int i = 0; i < d; ++i) Brighten(p, w, h, x, y + i, std::abs(base - i * d));
        in = true;
      } else {
        if (in)
          for (int i = 1; i <= d; ++i) Brighten(p, w, h, x, y - i, -std::abs(base + (1 - d) * i));
        in = false;
      }
    }
  }
  for (int y = 0; y <= h - 1; ++y) {
    bool in = false;
    for (int x = 0; x <= w - 2; ++x) {
      uint32_t& px = p[y * w + x];
      if (px != 0) {
        if (!in)
          for (int i = 0; i < d; ++i) Brighten(p, w, h, x + i, y, std::abs(base - i * d));
        if (Alpha(px) == 0) px = (px & 0x00ffffff) | 0xfe000000u;
        in = true;
      } else {
        if (in)
          for (int i = 1; i <= d; ++i) Brighten(p, w, h, x - i, y, -std::abs(base + (1 - d) * i));
        in = false;
      }
    }
  }
}

inline void Bleed(PIXELS& p, int w, int h) {
  auto near = [w, h](int x, int y) {
    std::vector<int> n;
    if (x > 0) n.push_back(y * w + x - 1);
    if (x < w - 1) n.push_back(y * w + x + 1);
    if (y > 0) n.push_back((y - 1) * w + x);
    if (y < h - 1) n.push_back((y + 1) * w + x);
    return n;
  };
  std::vector<int> fringe;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& px = p[y * w + x];
      if (Alpha(px) != 0) continue;
      int opaque = 0, last = -1;
      for (int k : near(x, y))
        if (Alpha(p[k]) == 255) ++opaque, last = k;
      if (opaque == 1) fringe.push_back(y * w + x);
      if (opaque == 2) px = (p[last] & 0x00ffffff) | (230u << 24);
      if (opaque >= 3) px = p[last];
    }
  for (int a = 210; a >= 30; a -= 20)
    for (int i : fringe) {
      if (Alpha(p[i]) != 0) continue;
      int source = -1, opaque = -1;
      for (int k : near(i % w, i / w)) {
        if (Alpha(p[k]) == a + 20) source = k;
        if (Alpha(p[k]) == 255) opaque = k;
      }
      if (source >= 0) p[i] = (p[opaque >= 0 ? opaque : source] & 0x00ffffff) | (static_cast<uint32_t>(a) << 24);
    }
}

}  // namespace cut_reference
