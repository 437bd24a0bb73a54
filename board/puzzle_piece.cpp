/*
 * Holds one jigsaw piece's sprite, outline and motion. Init places the sprite and aims it at its
 * target. PlaceBitmap maps a cropped texture onto the whole-size quad. Update runs each frame to
 * advance lift, the turn animation, fading and flight. A turn is split in two: StartRotate turns
 * the outline at once, and AnimateRotate swings the sprite about the pivot over the next frames,
 * then advances quarterTurns. Every outline change takes a new serial from one shared atomic
 * counter, so comparing serials tells whether an outline changed.
 */
#include "board/puzzle_piece.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace {

// There are two values for a quarter turn: Init and SetQuarterTurns set the angle with kQuarter,
// and the turn animation uses kQuarterAnim.
constexpr float kQuarter = 1.570796325f;
constexpr float kQuarterAnim = 1.5708f;
constexpr int kRestDistance = 6;  // a flying piece closer than this to its target stops

uint32_t White(float alpha) { return JIN::JCOLOR(1.0f, 1.0f, 1.0f, alpha).ToARGB(); }

// This counter is shared by all pieces, so no two outline changes get the same serial.
std::atomic<uint32_t> s_outlineSerials{0};

}  // namespace

PUZZLE_PIECE::~PUZZLE_PIECE() { Release(); }

void PUZZLE_PIECE::SetOutline(JPAINT::POINT_LIST&& points) {
  outline = std::move(points);
  OutlineChanged();
}

void PUZZLE_PIECE::OutlineChanged() { outlineSerial = ++s_outlineSerials; }

void PUZZLE_PIECE::Init(JTEXTURE* texture, int c, int r, int tx, int ty, int cw, int ch, int sx, int sy, int turns,
                        uint8_t isBorder) {
  sprite = new JSPRITE(texture);
  sprite->pos = JST::VEC2(static_cast<float>(sx), static_cast<float>(sy));
  targetX = tx;
  targetY = ty;
  // The starting velocity covers 50–80% of the distance per second. For example, a target 200 px
  // to the right gives velocityX 100 to 160, which is a 1.25 to 2 s flight.
  const float k = GetGame()->GetRandom()->Float(0.5f, 0.8f);
  velocityX = static_cast<int>(static_cast<float>(tx - sprite->pos.x) * k);
  velocityY = static_cast<int>(static_cast<float>(ty - sprite->pos.y) * k);
  row = r;
  col = c;
  cellW = cw;
  cellH = ch;
  quarterTurns = turns;
  border = isBorder;
  group = 0;
  selected = highlighted = hint = placed = 0;
  inPocket = 0;
  lift = 0.0f;
  liftDirection = 0;
  rotationProgress = 0.0f;
  pivotX = pivotY = 0.0f;
  alpha = 1.0f;
  sprite->angle = static_cast<float>(quarterTurns) * kQuarter;
  {
    const float cs = std::cos(sprite->angle);
    const float sn = std::sin(sprite->angle);
    for (JPAINT::POINT_NODE* n = outline.head; n; n = n->next) {
      const float x = n->x, y = n->y;
      n->x = x * cs - y * sn;
      n->y = x * sn + y * cs;
    }
    OutlineChanged();
  }
}

void PUZZLE_PIECE::PlaceBitmap(int fullWidth, int fullHeight, int left, int top) {
  bitmapLeft = left;
  bitmapTop = top;
  bitmapWidth = fullWidth;
  bitmapHeight = fullHeight;
  JTEXTURE* t = sprite->GetTexture();
  // A sprite on a whole bitmap is a quad of its size showing 0.99 of it (texel = 0.99 × quad position),
  // centred on its hot spot. The cropped quad keeps that map: it covers the crop's texels and no more, and
  // never reaches past the whole quad. A crop that spans an axis keeps the whole bitmap's own numbers there.
  constexpr float kFar = 0.99f;
  struct AXIS {
    float from, to, far;
  };
  // Worked example with full 100, at 60, size 40: to = 100/0.99 ≈ 101 would pass the whole quad,
  // so it is clamped to 100 and far = (99 − 60)/40 = 0.975. That is the crop's texel under the
  // quad's edge.
  auto axis = [](int full, int at, int size) {
    // In this case far works out to 0.99, the whole bitmap's own value.
    if (at <= 0 && size >= full)
      return AXIS{0.0f, static_cast<float>(full), kFar * static_cast<float>(full) / static_cast<float>(full)};
    AXIS a{static_cast<float>(at) / kFar, static_cast<float>(at + size) / kFar, 1.0f};
    if (a.to > static_cast<float>(full)) {
      a.to = static_cast<float>(full);
      a.far = (kFar * static_cast<float>(full) - static_cast<float>(at)) / static_cast<float>(size);
    }
    return a;
  };
  const AXIS x = axis(fullWidth, left, t ? t->Width() : fullWidth);
  const AXIS y = axis(fullHeight, top, t ? t->Height() : fullHeight);
  // The hot spot stays at the whole bitmap's centre, so a crop draws exactly where the uncropped
  // bitmap would.
  sprite->SetHotSpotXY(fullWidth / 2, fullHeight / 2);
  sprite->SetQuadArea(x.from, y.from, x.to, y.to);
  sprite->SetRect(0.0f, 0.0f, x.far, y.far);
}

void PUZZLE_PIECE::Release() {
  delete sprite;  // releases the piece's texture
  sprite = nullptr;
  outline.Clear();
  OutlineChanged();
}

void PUZZLE_PIECE::Update(uint8_t fade) {
  const float dt = GetGame()->GetDeltaTime();
  // Lift eases between 0 and 1 at 2 per second, so a full raise or drop takes half a second, and
  // it stops at either end.
  if (liftDirection > 0) {
    lift += 2.0f * dt;
    if (lift > 1.0f) {
      lift = 1.0f;
      liftDirection = 0;
    }
  } else if (liftDirection < 0) {
    lift -= 2.0f * dt;
    if (lift < 0.0f) {
      lift = 0.0f;
      liftDirection = 0;
    }
  }
  // A progress above 0 marks a running turn. At 9 per second it reaches 1, the full quarter, after
  // about a ninth of a second.
  if (rotationProgress > 0.0f) {
    rotationProgress += 9.0f * dt;
    AnimateRotate();
  }
  // Only pieces with group 0 that are not on the border fade. A nonzero fade dims them at 1 per
  // second, and 0 brings them back.
  if (!border && group == 0) alpha += fade ? -dt : dt;
  if (alpha < 0.0f) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;

  // Flight, each axis on its own: a step that passes the target lands on it.
  auto fly = [dt](float& pos, int target, int& velocity) {
    // Inside kRestDistance the axis just stops where it is, so a piece can rest up to 5 px off its
    // target. Otherwise, with before = 30 and a step of 40, after = −10, the sign flips and the
    // piece lands on the target.
    if (std::abs(target - static_cast<int>(pos)) >= kRestDistance) {
      const float before = static_cast<float>(target) - pos;
      pos += static_cast<float>(velocity) * dt;
      const float after = static_cast<float>(target) - pos;
      if ((before > 0.0f) != (after > 0.0f)) {
        pos = static_cast<float>(target);
        velocity = 0;
      }
    } else {
      velocity = 0;
    }
  };
  fly(sprite->pos.x, targetX, velocityX);
  fly(sprite->pos.y, targetY, velocityY);
}

void PUZZLE_PIECE::DrawTinted(float x, float y) {
  uint32_t colour = White(alpha);
  if (selected) colour = JIN::JCOLOR(0.55f, 0.55f, 1.0f, alpha).ToARGB();  // a blue tint
  sprite->SetBlendMode(1);
  sprite->SetColor(colour);
  sprite->DrawAt(x, y);
  sprite->SetColor(0xFFFFFFFF);
  // Glows are drawn only on fully opaque pieces.
  if (alpha < 1.0f) return;
  if (hint) {
    const float t = static_cast<float>(GetGame()->GetTimer()->GetTime());
    // The hint glow's strength swings between 0 and 2 with the timer, which is an alpha of up to
    // 0.8.
    DrawGlowAt(x, y, 1.0f - std::sin(t * 0.005f));
  } else if (highlighted && !placed) {
    DrawGlowAt(x, y, 0.2f);
  }
}

void PUZZLE_PIECE::Draw() { DrawTinted(sprite->pos.x, sprite->pos.y); }

void PUZZLE_PIECE::DrawAt(float x, float y) { DrawTinted(x, y); }

void PUZZLE_PIECE::DrawGlow(float strength) { DrawGlowAt(sprite->pos.x, sprite->pos.y, strength); }

void PUZZLE_PIECE::DrawGlowAt(float x, float y, float strength) {
  sprite->SetBlendMode(3);
  sprite->SetColor(White(strength * 0.4f));
  sprite->DrawAt(x, y);
  sprite->SetColor(0xFFFFFFFF);
  sprite->SetBlendMode(1);
}

void PUZZLE_PIECE::DrawShadow() { DrawShadowAt(sprite->pos.x, sprite->pos.y); }

void PUZZLE_PIECE::DrawShadowAt(float x, float y) {
  if (alpha != 1.0f) return;
  // The shadow drops further and lightens as the piece lifts: at rest it is 2 px off with alpha
  // 0.8, and fully lifted it is 12 px off with alpha 0.4. Its position is truncated to whole
  // pixels.
  const float offset = lift * 10.0f + 2.0f;
  sprite->SetBlendMode(1);
  sprite->SetColor(JIN::JCOLOR(0.0f, 0.0f, 0.0f, (1.0f - lift) * 0.4f + 0.4f).ToARGB());
  sprite->DrawAt(static_cast<float>(static_cast<int>(x + offset)), static_cast<float>(static_cast<int>(y + offset)));
  sprite->SetColor(0xFFFFFFFF);
}

// The target, pivot and turn start all move with the sprite, so a running flight or turn carries
// on relative to the piece.
void PUZZLE_PIECE::MoveBy(float dx, float dy) {
  sprite->pos.x += dx;
  sprite->pos.y += dy;
  targetX = static_cast<int>(static_cast<float>(targetX) + dx);
  targetY = static_cast<int>(static_cast<float>(targetY) + dy);
  pivotX += dx;
  pivotY += dy;
  startX += dx;
  startY += dy;
}

void PUZZLE_PIECE::TurnOutlineQuarter() {
  for (JPAINT::POINT_NODE* n = outline.head; n; n = n->next) {
    const float x = n->x;
    n->x = -n->y;
    n->y = x;
  }
  OutlineChanged();
}

void PUZZLE_PIECE::StartRotate(float px, float py) {
  if (placed) return;
  pivotX = px;
  pivotY = py;
  // A tiny positive progress makes Update start the animation without a visible jump.
  rotationProgress = 0.001f;
  startX = sprite->pos.x;
  startY = sprite->pos.y;
  TurnOutlineQuarter();  // hit tests see the piece turned from the first frame
}

void PUZZLE_PIECE::AnimateRotate() {
  if (rotationProgress <= 0.0f) return;
  // The sprite's angle and position are rotated about the pivot by a. The target follows the
  // sprite so the flight in Update does not pull it back.
  const float a = rotationProgress * 1.5708f;
  if (a < 1.570796f) {
    sprite->angle = static_cast<float>(quarterTurns) * kQuarterAnim + a;
    const float ca = std::cos(a), sa = std::sin(a);
    const float x = pivotX + (startX - pivotX) * ca - (startY - pivotY) * sa;
    const float y = pivotY + (startX - pivotX) * sa + (startY - pivotY) * ca;
    sprite->pos = JST::VEC2(x, y);
    targetX = static_cast<int>(x);
    targetY = static_cast<int>(y);
    return;
  }
  // This commits the turn. The final position is the start turned exactly 90° about the pivot; for
  // example, a start 10 px right of the pivot ends 10 px below it.
  quarterTurns = (quarterTurns + 1) % 4;
  sprite->angle = static_cast<float>(quarterTurns) * kQuarterAnim;
  if (sprite->angle >= 6.28319f) sprite->angle = 0.0f;
  sprite->pos = JST::VEC2(pivotX - (startY - pivotY), pivotY + (startX - pivotX));
  targetX = static_cast<int>(sprite->pos.x);
  targetY = static_cast<int>(sprite->pos.y);
  rotationProgress = 0.0f;
}

// Only the centre counts, and it must lie strictly inside the rectangle, whose corners may come in
// any order. Faded pieces never count.
int PUZZLE_PIECE::InRect(int x0, int y0, int x1, int y1) const {
  if (alpha != 1.0f) return 0;
  const float x = sprite->pos.x, y = sprite->pos.y;
  const int left = x0 < x1 ? x0 : x1, right = x0 < x1 ? x1 : x0;
  const int top = y0 < y1 ? y0 : y1, bottom = y0 < y1 ? y1 : y0;
  return (x > left && x < right && y > top && y < bottom) ? 1 : 0;
}

// Turns the outline once per quarter turn already recorded, so calling it twice turns the outline
// twice.
void PUZZLE_PIECE::ApplyRotation() {
  for (int i = 0; i < quarterTurns; ++i) TurnOutlineQuarter();
}

void PUZZLE_PIECE::SetQuarterTurns(int t) {
  t &= 3;
  // Only the difference is turned; for example, 3 to 1 gives (1 − 3 + 4) & 3 = 2 quarters. Any
  // running turn animation is dropped.
  for (int k = (t - quarterTurns + 4) & 3; k > 0; --k) TurnOutlineQuarter();
  quarterTurns = t;
  rotationProgress = 0.0f;
  if (sprite) sprite->angle = static_cast<float>(t) * kQuarter;
}

void PUZZLE_PIECE::SetTarget(int x, int y) {
  targetX = x;
  targetY = y;
  // The velocity is the whole distance, so the flight takes about one second.
  velocityX = static_cast<int>(static_cast<float>(x) - sprite->pos.x);
  velocityY = static_cast<int>(static_cast<float>(y) - sprite->pos.y);
}

void PUZZLE_PIECE::MoveTo(int x, int y) {
  sprite->pos = JST::VEC2(static_cast<float>(x), static_cast<float>(y));
  targetX = x;
  targetY = y;
}

JST::VEC2 PUZZLE_PIECE::GetPos() const { return sprite->pos; }
PIECE_REACH PUZZLE_PIECE::Reach() const {
  JTEXTURE* t = sprite ? sprite->GetTexture() : nullptr;
  // Without a texture, the reach is half a cell each way, with the odd pixel going right and down.
  // With a texture, it is measured from the whole bitmap's centre to the crop's edges.
  PIECE_REACH r{cellW / 2, cellW - cellW / 2, cellH / 2, cellH - cellH / 2};
  if (t && bitmapWidth > 0) {
    const JST::VEC2I size = GetGame()->GetRender()->TextureSize(t);
    const int left = bitmapLeft - bitmapWidth / 2, top = bitmapTop - bitmapHeight / 2;
    r = {-left, left + size.x, -top, top + size.y};
  }
  // An odd turn swaps the axes, so every side takes the largest reach. A half turn swaps opposite
  // sides.
  if (quarterTurns & 1) {
    const int any = std::max({r.left, r.right, r.up, r.down});
    return {any, any, any, any};
  }
  if (quarterTurns == 2) return {r.right, r.left, r.down, r.up};
  return r;
}

int PUZZLE_PIECE::GetX() const { return static_cast<int>(sprite->pos.x); }
int PUZZLE_PIECE::GetY() const { return static_cast<int>(sprite->pos.y); }
