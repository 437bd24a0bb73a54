/*
 * Implements the particle emitters. The constructor loads the texture from the current pack or
 * from a loose file, then applies preset 3. NewParticle builds each particle on the heap as a copy
 * of tmpl, draws its random turn, wobble amplitudes and life, and pushes it at the head of the
 * singly linked list at m_head. Step runs one update: it emits at most one timed particle, unlinks
 * the particles marked dead, and then ages, colours, fades and moves the rest. PARTIC_CIRCLE
 * reroutes EmitAt and timed emission to random points around a centre.
 */
#include "engine/partic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/jfilesys.h"
#include "engine/jrandom.h"
#include "engine/jrender.h"
#include "engine/st_game.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// Clamps the channel to [0, 1] and rounds to the nearest step: 0.5 gives 127.5 + 0.5, which is
// 128.
uint32_t PackChannel(float v) {
  if (!(v > 0.0f)) return 0;  // negative or NaN
  if (v > 1.0f) v = 1.0f;
  return static_cast<uint32_t>(v * 255.0f + 0.5f);
}

uint32_t Pack(float a, float r, float g, float b) {
  return (PackChannel(a) << 24) | (PackChannel(r) << 16) | (PackChannel(g) << 8) | PackChannel(b);
}

// The colour with its alpha scaled by a factor clamped to [0, 1].
uint32_t Dimmed(uint32_t color, float factor) {
  // A factor of 1 or more, or NaN, keeps the colour as it is. A factor of 0 or less zeroes the
  // alpha. For example, alpha 255 with factor 0.5 gives 128.
  if (!(factor < 1.0f)) return color;
  const float alpha = static_cast<float>(color >> 24) / 255.0f;
  return (PackChannel(alpha * factor) << 24) | (color & 0x00FFFFFFu);
}

JRANDOM& Random() { return *GetGame()->GetRandom(); }

}  // namespace

namespace JIN {

PARTIC::PARTIC(const char* image, int /*unused*/, int capacity) : maxCount(capacity) {
  JRENDER* render = GetGame()->GetRender();
  if (!image || !*image) {  // no name: the default texture, as for any image that cannot be read
    m_texture = render->GetDefaultTexture();
    textureHeight = m_texture ? render->TextureHeight(m_texture) : 0;
  } else {
    if (g_fileSys.HasPack()) {
      m_texture = render->LoadTextureFromPack(g_fileSys.CurrentPack(), image, g_fileSys.g_packPassword.c_str());
    } else {
      m_texture = render->LoadTexture(g_fileSys.LoosePath(image).c_str());
    }
    // Taken from the renderer's current texture, not from m_texture as in the default branch.
    textureHeight = render->GetCurrentTextureHeight();
  }
  sizeFactor = 0.15f;
  // Preset 3 sets a rate of 1, so timed emission is due every second once timedOn is set.
  SetPreset(3);
}

PARTIC::~PARTIC() {
  FreeAll();
  if (m_texture) GetGame()->GetRender()->ReleaseTexture(m_texture);
}

void PARTIC::FreeAll() {
  while (m_head) {
    PARTICLE* next = m_head->next;
    delete m_head;
    m_head = next;
  }
  count = 0;
}

uint32_t PARTIC::ColorAt(float age, float life, uint32_t start, uint32_t middle, uint32_t end) {
  const JCOLOR s(start), m(middle), e(end);  // the three working colours
  if (!(life > 0.0f)) return end;            // a particle without a life has reached its end at once
  const float h = life / 2;
  // With life 4, h is 2. At age 1, r is 0.5: halfway from S to M. At age 3, r is 1.5 and k is
  // -0.5: halfway from M to E. Past the life, the ramp extrapolates and PackChannel clamps the
  // result.
  const float r = age / h;
  if (age < h) return Pack(s.a + (m.a - s.a) * r, s.r + (m.r - s.r) * r, s.g + (m.g - s.g) * r, s.b + (m.b - s.b) * r);
  // From the half-life on: M at r = 1 to E at r = 2.
  const float k = 1.0f - r;
  return Pack(m.a + (m.a - e.a) * k, m.r + (m.r - e.r) * k, m.g + (m.g - e.g) * k, m.b + (m.b - e.b) * k);
}

PARTICLE* PARTIC::NewParticle(float x, float y) {
  PARTICLE* p = new PARTICLE(tmpl);
  p->x = x;
  p->y = y;

  // Turn the template velocity by half the spread, then back by a random angle in [0, spread].
  const float turn = spread / 2 - Random().Float(0.0f, spread);
  const float c = std::cos(turn), s = std::sin(turn);
  p->vx = tmpl.vx * c - tmpl.vy * s;
  p->vy = tmpl.vx * s + tmpl.vy * c;

  p->sinX = Random().Float(0.0f, tmpl.sinX);
  p->sinY = Random().Float(0.0f, tmpl.sinY);
  p->cosX = Random().Float(0.0f, tmpl.cosX);
  p->cosY = Random().Float(0.0f, tmpl.cosY);
  // A template life of 3.5 gives each particle between 1.75 and 3.5 seconds.
  p->life = Random().Float(tmpl.life / 2, tmpl.life);

  // The particle is pushed at the head, so the list runs from newest to oldest.
  p->next = m_head;
  m_head = p;
  ++count;
  return p;
}

void PARTIC::EmitAt(int n, int x, int y) {
  for (int i = 0; i < n; ++i) NewParticle(static_cast<float>(x), static_cast<float>(y));
}

void PARTIC::Emit(int n) { EmitAt(n, static_cast<int>(tmpl.x), static_cast<int>(tmpl.y)); }

bool PARTIC::TimedDue() const { return timedOn && emissionTimer >= interval && count < maxCount; }

void PARTIC::EmitTimed() {
  if (!TimedDue()) return;
  NewParticle(pointX, pointY);
  // The timer is reset rather than reduced by the interval, so leftover time is dropped and at
  // most one particle comes out per call.
  emissionTimer = 0;
}

void PARTIC::Fill() {
  for (int i = 0; i < burstCount; ++i) NewParticle(tmpl.x, tmpl.y);
  timedOn = 1;
}

void PARTIC::FadeOut(float seconds) {
  const bool atOnce = !(seconds > 0.0f);  // zero, negative or NaN: no time to fade
  for (PARTICLE* p = m_head; p; p = p->next) {
    // A particle already fading is skipped, so a repeated call does not restart its fade.
    if (!p->alive || p->fadeEnd > 0.0f) continue;
    if (atOnce) {
      p->alive = 0;
    } else if (p->life - p->age > seconds) {
      p->fadeEnd = p->age + seconds;
    }
  }
  // Step divides every fade by this one value, so a later call with another time rescales the
  // particles already fading.
  if (!atOnce) m_fadeSeconds = seconds;
}

void PARTIC::SetRate(float r) {
  rate = r;
  // A rate of zero or below gives an infinite interval, so TimedDue never holds.
  interval = r > 0 ? 1.0f / r : std::numeric_limits<float>::infinity();
  emissionTimer = 0;
}

void PARTIC::SetTarget(float x, float y) {
  pointX = x;
  pointY = y;
}

int PARTIC::Update(int, float) {
  Step(GetGame()->GetDeltaTime());
  return 0;
}

// Emission comes first, so a new particle is aged and moved by dt in the same step.
void PARTIC::Step(float dt) {
  emissionTimer += dt;
  EmitTimed();

  // Walking through the link pointers lets a removal at the head and one further down share one
  // path.
  for (PARTICLE** link = &m_head; *link;) {
    PARTICLE* p = *link;
    if (p->alive) {
      link = &p->next;
      continue;
    }
    *link = p->next;
    delete p;
    --count;
  }

  for (PARTICLE* p = m_head; p; p = p->next) {
    if (p->age > p->life) p->alive = 0;  // moved once more, removed next pass
    p->age += dt;
    p->color = ColorAt(p->age, p->life, startColor, middleColor, endColor);
    if (p->fadeEnd > 0.0f) {
      // With seconds 2, fadeEnd 5 and age 4, the factor is 0.5 and the alpha is halved.
      p->color = Dimmed(p->color, (p->fadeEnd - p->age) / m_fadeSeconds);
      if (p->age >= p->fadeEnd) p->alive = 0;  // faded to nothing: not drawn again
    }

    const float phase = p->frequency * p->age;
    const float sn = std::sin(phase), cs = std::cos(phase);
    p->vx += p->sinX * sn * dt;
    p->vy += p->sinY * sn * dt;
    p->vx += p->cosX * cs * dt;
    p->vy += p->cosY * cs * dt;

    p->vx += p->ax * dt;
    p->vy += p->ay * dt;
    p->vz += p->az * dt;

    p->vx -= p->drag * dt;
    p->vy -= p->drag * dt;
    p->vz -= p->drag * dt;

    p->vx = std::min(p->vx, p->maxSpeed);
    p->vy = std::min(p->vy, p->maxSpeed);
    p->vz = std::min(p->vz, p->maxSpeed);

    p->x += p->vx * dt;
    p->y += p->vy * dt;
    p->z += p->vz * dt;
  }
}

int PARTIC::Draw(int) {
  GetGame()->GetRender()->DrawPoints(sizeFactor, textureHeight, m_texture, m_head, blendMode);
  return 0;
}

void PARTIC::SetPreset(int preset) {
  FreeAll();  // a preset on a live emitter must not leak what it drops
  // The timed target and the template position both go back to the screen centre.
  pointX = static_cast<float>(GetGame()->GetCenterX());
  pointY = static_cast<float>(GetGame()->GetCenterY());
  tmpl.alive = 1;
  burstCount = 0;
  blendMode = 5;
  tmpl.x = pointX;
  tmpl.y = pointY;
  timedOn = 0;

  struct LOOK {
    float sizeFactor, spread, life, vx, vy, ax, ay, wobble, frequency;
    uint32_t start, middle, end;
    float rate;  // 0: left as it was
  };
  static const LOOK kLooks[4] = {
      {0.15f, 2.5132742f, 3.5f, 3, 8, 6, 10, 1.0f, 10, 0x00FF2400, 0xFFFF2400, 0x0003C03C, 15},
      {0.5f, 1.5707964f, 4.0f, 0, 5, 0, -8, 1.0f, 10, 0xFFFF2400, 0xFFFF2400, 0xFFFF2400, 100},
      {0.12f, 6.2831855f, 1.8f, 15, 0, 0, 0, 2.0f, 20, 0x00FF2400, 0xFFCFB53B, 0x00CCFF00, 0},
      {0.3f, 0.0f, 5.0f, 0, 5, 0, 15, 0.0f, 10, 0xFF003399, 0x006077A6, 0xFFFFFFFF, 1},
  };
  // An unknown preset still frees the particles and resets the position and timing, but keeps the
  // previous look.
  if (preset < 0 || preset > 3) return;
  const LOOK& l = kLooks[preset];
  sizeFactor = l.sizeFactor;
  spread = l.spread;
  tmpl.life = l.life;
  tmpl.vx = l.vx;
  tmpl.vy = l.vy;
  tmpl.vz = 0;
  tmpl.z = 0;
  tmpl.ax = l.ax;
  tmpl.ay = l.ay;
  tmpl.az = 0;
  tmpl.drag = 0;
  tmpl.maxSpeed = 100;
  tmpl.sinX = tmpl.sinY = tmpl.cosX = tmpl.cosY = l.wobble;
  tmpl.frequency = l.frequency;
  startColor = l.start;
  middleColor = l.middle;
  endColor = l.end;
  tmpl.color = startColor;
  // A rate of 0 leaves rate, interval and timer as they were.
  if (l.rate > 0) SetRate(l.rate);
}

}  // namespace JIN

PARTIC_CIRCLE::PARTIC_CIRCLE(const char* image, int unused, int capacity) : JIN::PARTIC(image, unused, capacity) {}

void PARTIC_CIRCLE::SetCircle(int cx, int cy, int r) {
  centerX = cx;
  centerY = cy;
  radius = r;
}

// Fill is not overridden and calls NewParticle at the template position, so its burst is not
// placed on the circle.
void PARTIC_CIRCLE::Emit(int) {}

void PARTIC_CIRCLE::EmitOnCircle(int cx, int cy) {
  JRANDOM& random = *GetGame()->GetRandom();
  // A negative radius is drawn as 0.
  const int r = random.Int(0, std::max(radius, 0));
  const float theta = random.Float(0.0f, kTwoPi);
  NewParticle(cx + std::cos(theta) * r, cy + std::sin(theta) * r);
}

void PARTIC_CIRCLE::EmitAt(int n, int x, int y) {
  for (int i = 0; i < n; ++i) EmitOnCircle(x, y);
}

void PARTIC_CIRCLE::EmitTimed() {
  if (!TimedDue()) return;
  // The circle's centre comes from SetCircle, not from SetTarget's point.
  EmitOnCircle(centerX, centerY);
  emissionTimer = 0;
}
