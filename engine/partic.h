#pragma once
// Particle emitters: a singly linked list of particles made from a template particle (timed, in bursts or
// at a point), moved, faded and aged every update pass and drawn by the renderer as point sprites of the
// emitter's texture. PARTIC_CIRCLE emits on a circle instead of at a point.
//
// Owners pick a preset and then adjust the public fields directly (colours, life, size factor, rate).

#include <cstdint>

#include "engine/jrender.h"
#include "engine/st.h"

struct PARTICLE {
  uint8_t alive = 0;
  float x = 0, y = 0, z = 0;
  uint32_t color = 0;       // packed ARGB
  float age = 0, life = 0;  // seconds
  float vx = 0, vy = 0, vz = 0;
  float drag = 0;      // subtracted from each velocity component, per second
  float maxSpeed = 0;  // upper bound of each velocity component (no lower bound)
  float ax = 0, ay = 0, az = 0;
  float sinX = 0, sinY = 0, cosX = 0, cosY = 0;  // wobble amplitudes
  float frequency = 0;                           // of the wobble, radians per second of age
  float fadeEnd = 0;  // the age at which a particle told to fade out is gone; 0 while it lives its whole life
  PARTICLE* next = nullptr;
};

namespace JIN {

class PARTIC : public JST::ST {
 public:
  // The texture comes from the current pack, else from the data folder. The second argument is unused;
  // maxCount bounds timed emission only.
  PARTIC(const char* image, int unused, int maxCount);
  ~PARTIC() override;
  PARTIC(const PARTIC&) = delete;
  PARTIC& operator=(const PARTIC&) = delete;

  int Update(int code, float step) override;
  int Draw(int code) override;
  virtual void Emit(int n);                  // at the template's position
  virtual void EmitAt(int n, int x, int y);  // not limited by maxCount
  virtual void EmitTimed();                  // at most one particle per call

  void SetPreset(int preset);  // 0 to 3; frees every particle it drops
  void SetRate(float rate);
  void SetTarget(float x, float y);  // the point of timed emission
  void Fill();                       // burstCount particles at the template, then timed emission on
  // Every particle alive now that has more than `seconds` left dims to nothing over the next `seconds`
  // (along its own colour ramp, its brightness scaled down) and is then dropped; the others end as they
  // would; no time at all drops them at once. Particles emitted later live their whole life. Calling it
  // again with the same time changes nothing already fading.
  void FadeOut(float seconds);

  // One update step of dt seconds (Update takes dt from the application's frame timer).
  void Step(float dt);
  // A particle's colour at an age: start to middle over the first half of its life, middle to end over
  // the second; a life of 0 gives the end colour at once.
  static uint32_t ColorAt(float age, float life, uint32_t start, uint32_t middle, uint32_t end);

  int GetCount() const { return count; }
  // Particles alive, or timed emission running.
  bool IsAnimating() const override { return count > 0 || (timedOn && rate > 0 && maxCount > 0); }
  const PARTICLE* GetHead() const { return m_head; }

  // Public fields, adjusted by owners after a preset.
  PARTICLE tmpl;  // copied into every new particle
  int burstCount = 0;
  uint8_t timedOn = 0;
  float sizeFactor = 0.15f;  // point size = texture height × size factor
  int textureHeight = 0;
  float rate = 0;
  int count = 0;
  int maxCount = 0;
  float interval = 0;
  float spread = 0;  // radians
  int blendMode = 5;
  uint32_t startColor = 0, middleColor = 0, endColor = 0;  // packed ARGB
  float pointX = 0, pointY = 0;
  float emissionTimer = 0;

 protected:
  PARTICLE* NewParticle(float x, float y);  // the random draws of one particle, pushed at the head
  bool TimedDue() const;                    // timed emission on, interval reached, room below maxCount
  void FreeAll();

  PARTICLE* m_head = nullptr;
  float m_fadeSeconds = 0;        // of the last FadeOut
  JTEXTURE* m_texture = nullptr;  // owned, released through the renderer
};

}  // namespace JIN

class PARTIC_CIRCLE : public JIN::PARTIC {
 public:
  PARTIC_CIRCLE(const char* image, int unused, int maxCount);

  void Emit(int n) override;                  // does nothing
  void EmitAt(int n, int x, int y) override;  // on a circle of the radius around (x, y)
  void EmitTimed() override;                  // on the circle

  void SetCircle(int cx, int cy, int radius);

  int centerX = 0, centerY = 0, radius = 0;

 private:
  void EmitOnCircle(int cx, int cy);
};
