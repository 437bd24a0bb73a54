/*
 * Builds each named game sound effect as a mono buffer from the synthesis kit. Small private
 * recipes layer Sine glides, filtered noise Bursts, Bells, Plucks and Brass onto a Silence canvas
 * with MixInto, and some add room reverb through WithRoom. MakeEffect looks a name up in a static
 * table of recipes and passes the result through Done, which normalizes it to kPeak, trims the
 * quiet tail and fades the last samples. Every noise seed is fixed per recipe, so each name gives
 * the same samples on every call.
 */
#include "tools/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace snd {

namespace {

// The level Done scales every effect to, and the reference for its tail-trim threshold.
const float kPeak = 0.7f;  // about -3 dBFS

// Zero-filled canvas. MixInto drops anything placed past its end, so the Silence length caps how
// long each recipe can sound.
Mono Silence(double seconds) { return Mono(Samples(seconds), 0.0f); }

// A short filtered noise burst: the body of clicks, snaps and taps.
Mono Burst(double seconds, double lo, double hi, double decay, uint32_t seed) {
  // White noise is high-passed at lo and then low-passed at hi, leaving roughly the band between
  // them. It then gets a 0.5 ms attack and an exponential decay with time constant decay.
  Mono n = Noise(seconds, seed);
  HighPass(n, lo);
  LowPass(n, hi);
  Envelope(n, 0.0005, decay);
  return n;
}

// Noise is swept through a resonant band from f0 to f1, then shaped by a sin² window that rises
// from zero and returns to zero, so the whoosh has no hard edge at either end.
Mono Whoosh(double seconds, double f0, double f1, uint32_t seed) {
  Mono n = Noise(seconds, seed);
  SweepBand(n, f0, f1, 1.6f);
  LowPass(n, std::min(6000.0, std::max(f0, f1) * 1.5));  // air, not hiss
  for (size_t i = 0; i < n.size(); ++i) {
    double k = double(i) / n.size();
    n[i] *= float(std::sin(3.14159265 * k) * std::sin(3.14159265 * k));
  }
  return n;
}

// Returns dry plus amount times the reverb, with the dry buffer lengthened with zeros to the
// reverb's size so the tail is kept. For example, a 0.1 s sound with tail 0.3 becomes Samples(0.4)
// = 8820 samples.
Mono WithRoom(Mono dry, float amount, double tail) {
  Mono wet = Reverb(dry, 0.78f, 0.35f, 0, tail);
  dry.resize(wet.size(), 0.0f);
  for (size_t i = 0; i < dry.size(); ++i) dry[i] += wet[i] * amount;
  return dry;
}

Mono Done(Mono s) {
  Normalize(s, kPeak);
  // Drop the inaudible end of reverb and decay tails (below -60 dB).
  size_t end = s.size();
  while (end > 0 && std::fabs(s[end - 1]) < kPeak * 0.001f) --end;
  // At least one sample is kept, so even an all-silent recipe is never returned empty, which
  // MakeSounds would count as a failure.
  s.resize(std::max<size_t>(end, 1));
  // A few samples of fade at the end, so no effect stops with a click.
  size_t fade = std::min<size_t>(s.size(), 64);
  // Gain runs from 0 on the last sample up to 63/64 on the 64th sample from the end. A sound
  // shorter than 64 samples is faded over its whole length.
  for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / fade;
  return s;
}

Mono Thock() {  // a soft, low, dull knock
  Mono s = Silence(0.09);
  MixInto(s, Sine(0.09, 190, 120, 0.001, 0.022), 0, 1.0f);
  MixInto(s, Burst(0.03, 200, 1200, 0.006, 11), 0, 0.35f);
  return s;
}

Mono Tick() {
  Mono s = Silence(0.035);
  MixInto(s, Sine(0.035, 2600, 2300, 0.0005, 0.006), 0, 0.6f);
  MixInto(s, Burst(0.02, 3000, 9000, 0.003, 12), 0, 0.5f);
  return s;
}

Mono Click() {
  Mono s = Silence(0.055);
  MixInto(s, Burst(0.05, 1500, 7000, 0.006, 13), 0, 1.0f);
  MixInto(s, Sine(0.05, 1700, 1400, 0.0005, 0.01), 0, 0.5f);
  return s;
}

Mono Chime(std::vector<int> notes, double step, double decay, float bright) {
  // The canvas, step × count + 4 × decay, holds the last bell whole. With two notes, step 0.08 and
  // decay 0.12, that gives 0.64 s, and the second bell ends at 0.56 s.
  Mono s = Silence(step * notes.size() + decay * 4);
  for (size_t i = 0; i < notes.size(); ++i)
    MixInto(s, Bell(NoteHz(notes[i]), decay * 4, decay, bright), Samples(step * i), 1.0f);
  return WithRoom(s, 0.25f, 0.3);
}

Mono Snap(uint32_t seed) {  // wood meeting wood
  Mono s = Silence(0.12);
  MixInto(s, Burst(0.04, 800, 6000, 0.005, seed), 0, 0.8f);
  MixInto(s, Sine(0.1, 950, 880, 0.0005, 0.018), 0, 0.6f);
  MixInto(s, Sine(0.1, 1480, 1400, 0.0005, 0.012), 0, 0.3f);
  return s;
}

Mono Join(int strength) {
  Mono s = Snap(20 + strength);
  // Strength 0 is the bare Snap. Strength 1 adds a two-note dyad over 0.25 s, and any other value
  // adds the four-note chord over 0.45 s, its notes started 12 ms apart.
  if (strength == 0) return s;
  std::vector<int> chord = strength == 1 ? std::vector<int>{76, 83} : std::vector<int>{72, 76, 79, 84};
  double len = strength == 1 ? 0.25 : 0.45;
  Mono tone = Silence(len + 0.1);
  for (size_t i = 0; i < chord.size(); ++i)
    MixInto(tone, Bell(NoteHz(chord[i]), len, len * 0.35, 0.4f), Samples(0.012 * i), 0.5f);
  // The snap buffer is only 0.12 s long, so it is grown to hold the tone from its 10 ms offset;
  // otherwise MixInto would cut the chord off at the snap's end.
  s.resize(std::max(s.size(), tone.size() + Samples(0.01)), 0.0f);
  MixInto(s, tone, Samples(0.01), 1.0f);
  return WithRoom(s, 0.3f, 0.25);
}

Mono Pickup() {
  Mono s = Silence(0.065);
  MixInto(s, Sine(0.06, 520, 900, 0.001, 0.014), 0, 0.8f);
  MixInto(s, Burst(0.02, 1200, 5000, 0.003, 31), 0, 0.35f);
  return s;
}

Mono Put() {
  Mono s = Silence(0.09);
  MixInto(s, Sine(0.09, 150, 85, 0.001, 0.03), 0, 1.0f);
  MixInto(s, Burst(0.05, 100, 900, 0.012, 32), 0, 0.5f);
  return s;
}

Mono Buzz() {  // two short low pulses: "no"
  Mono s = Silence(0.17);
  for (int k = 0; k < 2; ++k) {
    Mono p(Samples(0.065));
    for (size_t i = 0; i < p.size(); ++i) {
      double t = double(i) / kRate;
      double ph = std::fmod(t * 116.0, 1.0);
      // This is a 116 Hz square wave taken from the phase's fractional part. Adsr holds it for
      // 0.05 s and then releases over 12 ms, so each pulse ends at 0.062 s, inside its 0.065 s
      // buffer.
      p[i] = float((ph < 0.5 ? 1.0 : -1.0) * Adsr(t, 0.05, 0.004, 0.02, 0.7f, 0.012));
    }
    LowPass(p, 800);
    LowPass(p, 800);  // two poles: a hum rather than a rasp
    // The pulses start at 0 and 0.085 s, so the second ends at 0.15 s, inside the 0.17 s canvas.
    MixInto(s, p, Samples(0.085 * k), 1.0f);
  }
  return s;
}

Mono Pluck1() {
  Mono s = Pluck(NoteHz(69), 0.2, 0.995f, 41);
  Mono o = Pluck(NoteHz(81), 0.2, 0.99f, 42);
  MixInto(s, o, 0, 0.3f);
  return WithRoom(s, 0.2f, 0.1);
}

Mono Sparkle() {
  const int pent[] = {84, 86, 88, 91, 93, 96, 98, 100};
  Mono s = Silence(0.75);
  for (int i = 0; i < 8; ++i) MixInto(s, Bell(NoteHz(pent[i]), 0.3, 0.07, 0.3f), Samples(0.042 * i), 0.6f);
  return WithRoom(s, 0.45f, 0.3);
}

Mono Shuffle() {  // a riffle of card-like flicks
  Mono s = Silence(0.52);
  Rng rng(51);
  double t = 0;
  // Flicks are placed at random gaps of 18 to 38 ms until a start time reaches 0.45 s. Each 0.03 s
  // burst therefore still ends inside the 0.52 s canvas.
  for (int i = 0; t < 0.45; ++i) {
    Mono f = Burst(0.03, 1200 + 1200 * rng.Unit(), 5000, 0.004 + 0.004 * rng.Unit(), 60 + i);
    MixInto(s, f, Samples(t), 0.5f + 0.5f * rng.Unit());
    t += 0.018 + 0.02 * rng.Unit();
  }
  return s;
}

Mono Blip(double f0, double f1) {
  Mono s(Samples(0.12));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate, k = t / 0.12;
    // Phase advances by the instantaneous frequency, which glides exponentially from f0 to f1 over
    // the 0.12 s. Accumulating the phase keeps the waveform continuous while the pitch moves.
    phase += 6.283185307 * f0 * std::pow(f1 / f0, k) / kRate;
    s[i] = float((std::sin(phase) + 0.2 * std::sin(2 * phase)) * Adsr(t, 0.09, 0.005, 0.03, 0.7f, 0.03));
  }
  return WithRoom(s, 0.15f, 0.08);
}

Mono Fanfare() {
  // A rising call on soft brass, then the full chord with a shimmer of bells, in C major.
  Mono s = Silence(2.9);
  const int call[] = {60, 64, 67};
  for (int i = 0; i < 3; ++i) MixInto(s, Brass(NoteHz(call[i]), 0.16, 0.55f), Samples(0.15 * i), 0.8f);
  for (int n : {60, 64, 67, 72}) MixInto(s, Brass(NoteHz(n), 1.3, 0.6f), Samples(0.48), 0.55f);
  MixInto(s, Bass(NoteHz(48), 1.4), Samples(0.48), 0.6f);
  for (int i = 0; i < 6; ++i)
    MixInto(s, Bell(NoteHz(84 + (i % 3) * 4 + (i / 3) * 12), 0.8, 0.25, 0.3f), Samples(0.5 + 0.09 * i), 0.25f);
  MixInto(s, Kick(0.6f), Samples(0.48), 0.4f);
  return WithRoom(s, 0.35f, 0.6);
}

}  // namespace

Mono MakeEffect(const std::string& name) {
  // The table is built once, on the first call. Recipes that take arguments are wrapped in
  // lambdas, so every entry has the same no-argument signature.
  static const std::map<std::string, std::function<Mono()>> effects = {
      {"button_disabled", Thock},
      {"button_over", Tick},
      {"button_play_press",
       [] {
         return Chime({72, 79}, 0.08, 0.12, 0.5f);
       }},
      {"button_press", Click},
      {"close_pocket", [] { return Whoosh(0.25, 400, 3000, 71); }},  // played as the pocket opens
      {"element_arrive", Put},
      {"element_connection_high", [] { return Join(2); }},
      {"element_connection_med", [] { return Join(1); }},
      {"element_connection_low", [] { return Join(0); }},
      {"element_pickup", Pickup},
      {"element_put", Put},
      {"element_rotation", [] { return Whoosh(0.12, 1200, 4000, 72); }},
      {"element_rotation_wrong", Buzz},
      {"groups_arrive", [] { return Snap(73); }},
      {"gui_click", Click},
      {"level_win", Fanfare},
      {"puzzle_over",
       [] {
         return Chime({79, 76, 72}, 0.1, 0.15, 0.4f);
       }},
      {"puzzle_selection", Pluck1},
      {"tools_hint", Sparkle},
      {"tools_sort", Shuffle},
      {"use_pocket", [] { return Whoosh(0.25, 3000, 400, 74); }},  // played as the pocket closes
      {"window_close",
       [] {
         return Chime({76, 69}, 0.07, 0.08, 0.3f);
       }},
      {"window_open",
       [] {
         return Chime({69, 76}, 0.07, 0.08, 0.3f);
       }},
      {"tools_on", [] { return Blip(520, 960); }},
      {"tools_off", [] { return Blip(960, 520); }},
  };
  auto it = effects.find(name);
  // An unknown name gives an empty buffer, which is never passed through Done.
  if (it == effects.end()) return Mono();
  return Done(it->second());
}

}  // namespace snd
