#pragma once
// Small sound synthesis kit for the game's effects and music, at the game's mixing rate: oscillators,
// envelopes, noise, filters, a room reverb and the voices the sounds are made of. All deterministic.
#include <cstdint>
#include <vector>

namespace snd {

const int kRate = 22050;

using Mono = std::vector<float>;

int Samples(double seconds);

// A small fixed-seed generator, so every run makes the same noise.
class Rng {
 public:
  explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
  float Unit();    // 0..1
  float Signed();  // -1..1
 private:
  uint32_t m_state;
};

// Adds `voice` times gain into out from sample `at`; with wrap, what runs past the end comes round to the start.
void MixInto(Mono& out, const Mono& voice, long at, float gain, bool wrap = false);

// Envelopes, evaluated at time t (seconds) of a note lasting dur.
float Adsr(double t, double dur, double attack, double decay, float sustain, double release);
float Perc(double t, double attack, double decay);  // fast attack, exponential decay (time constant)

// Voices. Frequencies in Hz.
Mono Sine(double seconds, double f0, double f1, double attack, double decay);  // glide f0 -> f1, percussive
Mono Bell(double freq, double seconds, double decay, float brightness = 0.5f);
Mono Pluck(double freq, double seconds, float damping, uint32_t seed);
Mono Pad(const std::vector<double>& freqs, double seconds, double attack, double release, float brightness,
         uint32_t seed);
Mono Bass(double freq, double seconds);
Mono Brass(double freq, double seconds, float brightness);
Mono Kick(float weight);
Mono Noise(double seconds, uint32_t seed);

// Filters, in place.
void LowPass(Mono& s, double cutoff);
void HighPass(Mono& s, double cutoff);
// A resonant band pass whose centre moves from f0 to f1 (exponentially) over the buffer.
void SweepBand(Mono& s, double f0, double f1, float q);
void Envelope(Mono& s, double attack, double decay);  // percussive shape over the whole buffer

// A Schroeder room: returns wet signal only, len = in.size() (+ tail when tail > 0). spread varies the
// comb lengths (for a second, decorrelated channel).
Mono Reverb(const Mono& in, float room, float damp, int spread, double tailSeconds);

// Scales the peak to `peak` (linear) and softly limits.
void Normalize(Mono& s, float peak);

double NoteHz(int midi);

}  // namespace snd
