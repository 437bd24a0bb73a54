/*
 * Implements the deterministic synthesis kit shared by the effects and the music. It provides a
 * seeded xorshift generator, envelope functions, and oscillator voices that each return a fresh
 * Mono of Samples(seconds) at kRate. It also provides one-pole and state-variable filters that
 * work in place, a comb-and-allpass reverb, and peak normalization. Voices call Perc or Adsr per
 * sample for their shape, and callers combine buffers with MixInto; only an Rng carries state, so
 * equal arguments and seeds give equal samples.
 */
#include "tools/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {
const double kTau = 6.283185307179586;
}

// Rounds to the nearest sample: 0.035 s at 22050 Hz is 771.75, which gives 772.
int Samples(double seconds) { return int(std::lround(seconds * kRate)); }

float Rng::Unit() {
  m_state ^= m_state << 13;
  m_state ^= m_state >> 17;
  m_state ^= m_state << 5;
  // Keeps the low 24 bits, which a float holds exactly, and divides by their maximum, so the
  // result spans 0 to 1 inclusive.
  return (m_state & 0xFFFFFF) / float(0xFFFFFF);
}

float Rng::Signed() { return Unit() * 2.0f - 1.0f; }

void MixInto(Mono& out, const Mono& voice, long at, float gain, bool wrap) {
  long n = long(out.size());
  if (n == 0) return;
  for (size_t i = 0; i < voice.size(); ++i) {
    long k = at + long(i);
    if (wrap)
      k = ((k % n) + n) % n;
    else if (k < 0 || k >= n)
      continue;
    out[size_t(k)] += voice[i] * gain;
  }
}

// Linear attack to 1, linear decay to sustain, then after dur a linear release over release
// seconds that scales whatever level has been reached. The result never drops below 0.
float Adsr(double t, double dur, double attack, double decay, float sustain, double release) {
  double v;
  if (t < attack)
    v = t / attack;
  else if (t < attack + decay)
    v = 1.0 - (1.0 - sustain) * (t - attack) / decay;
  else
    v = sustain;
  // Example: with attack 0.01, decay 0.2, sustain 0.7, dur 1 and release 0.12, t = 1.06 gives 0.7
  // × 0.5 = 0.35.
  if (t > dur) v *= std::max(0.0, 1.0 - (t - dur) / release);
  return float(std::max(0.0, v));
}

float Perc(double t, double attack, double decay) {
  // Peak 1 is reached at t = attack, falling to about 0.37 one decay time later. With a zero
  // attack the exponential starts at t = 0.
  if (t < attack) return float(t / attack);
  return float(std::exp(-(t - attack) / decay));
}

Mono Sine(double seconds, double f0, double f1, double attack, double decay) {
  Mono s(Samples(seconds));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate, k = t / seconds;
    // Exponential glide: halfway from 190 to 120 Hz the frequency is about 151 Hz, the geometric
    // mean.
    double f = f0 * std::pow(f1 / f0, k);
    phase += kTau * f / kRate;
    s[i] = float(std::sin(phase)) * Perc(t, attack, decay);
  }
  return s;
}

Mono Bell(double freq, double seconds, double decay, float brightness) {
  // Partials of a small struck bar: the upper ones are slightly inharmonic and die sooner.
  const double ratio[] = {1.0, 2.0, 3.01, 4.17, 5.43};
  const double amp[] = {1.0, 0.45, 0.22, 0.12, 0.06};
  Mono s(Samples(seconds));
  for (int p = 0; p < 5; ++p) {
    double f = freq * ratio[p];
    // Partials above 0.45 × kRate (about 9.9 kHz) are skipped, and because the ratios ascend, so
    // are all higher ones.
    if (f > kRate * 0.45) break;
    double a = amp[p] * (p == 0 ? 1.0 : brightness * 2.0);
    // Brightness scales only the upper partials. Partial p decays with time constant decay/(1 +
    // 0.8p), so partial 4 dies 4.2 times faster than the fundamental.
    double d = decay / (1.0 + p * 0.8);
    for (size_t i = 0; i < s.size(); ++i) {
      double t = double(i) / kRate;
      s[i] += float(a * std::sin(kTau * f * t) * Perc(t, 0.002, d));
    }
  }
  return s;
}

Mono Pluck(double freq, double seconds, float damping, uint32_t seed) {
  // Karplus-Strong: a noise burst circulating in a damped delay line.
  Mono s(Samples(seconds));
  double period = kRate / freq;
  int len = std::max(2, int(period));
  // len is the whole-sample period and frac the remainder, used to blend each output sample with
  // its neighbour. For example, 440 Hz gives period 50.11, len 50 and frac 0.11.
  float frac = float(period - len);
  std::vector<float> line(len);
  Rng rng(seed);
  for (float& v : line) v = rng.Signed();
  // Soften the burst so the pluck is warm rather than bright.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 1; i < len; ++i) line[i] = 0.5f * (line[i] + line[i - 1]);
  int pos = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float cur = line[pos];
    int next = (pos + 1) % len;
    float out = cur * (1 - frac) + line[next] * frac;
    s[i] = out;
    // Averaging neighbours times damping smooths and shrinks the circulating burst on each pass,
    // so the tone decays; damping nearer 1 rings longer.
    line[pos] = damping * 0.5f * (cur + line[next]);
    pos = next;
  }
  Envelope(s, 0.002, seconds);
  return s;
}

Mono Pad(const std::vector<double>& freqs, double seconds, double attack, double release, float brightness,
         uint32_t seed) {
  // Three slightly detuned voices per note, each a soft sum of harmonics.
  Mono s(Samples(seconds + release));
  Rng rng(seed);
  for (double f : freqs) {
    for (int v = 0; v < 3; ++v) {
      // Voices sit at 0.9965, 1 and 1.0035 of the note, and each gets a random start phase from
      // the seeded Rng.
      double detune = 1.0 + (v - 1) * 0.0035;
      double ph0 = rng.Unit() * kTau;
      for (int h = 1; h <= 6; ++h) {
        double fh = f * detune * h;
        if (fh > kRate * 0.4) break;
        double a = std::pow(brightness, h - 1) / h;
        // The sine by its two-term recurrence: s[n+1] = 2 cos(w) s[n] - s[n-1].
        double w = kTau * fh / kRate, k2 = 2 * std::cos(w);
        // Seeding prev one step behind cur lets the recurrence continue that sine exactly,
        // avoiding a sin call per sample.
        double prev = std::sin(ph0 * h - w), cur = std::sin(ph0 * h);
        for (size_t i = 0; i < s.size(); ++i) {
          s[i] += float(a * cur);
          double next = k2 * cur - prev;
          prev = cur;
          cur = next;
        }
      }
    }
  }
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    // Dividing by three voices per note keeps a chord's level from growing with its size. The
    // decay time is set equal to the attack.
    s[i] *= Adsr(t, seconds, attack, attack, 0.85f, release) / float(freqs.size() * 3);
  }
  return s;
}

Mono Bass(double freq, double seconds) {
  Mono s(Samples(seconds + 0.15));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double v = std::sin(kTau * freq * t) + 0.25 * std::sin(kTau * 2 * freq * t) + 0.08 * std::sin(kTau * 3 * freq * t);
    s[i] = float(v) * Adsr(t, seconds, 0.01, 0.2, 0.7f, 0.12);
  }
  return s;
}

Mono Brass(double freq, double seconds, float brightness) {
  Mono s(Samples(seconds + 0.3));
  for (int h = 1; h <= 10; ++h) {
    double fh = freq * h;
    if (fh > kRate * 0.42) break;
    double a = std::pow(brightness, h - 1) / h;
    for (size_t i = 0; i < s.size(); ++i) {
      double t = double(i) / kRate;
      double vib = 1.0 + 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t * 3);
      s[i] += float(a * std::sin(kTau * fh * t * vib));
    }
  }
  for (size_t i = 0; i < s.size(); ++i) s[i] *= Adsr(double(i) / kRate, seconds, 0.03, 0.15, 0.75f, 0.25) * 0.5f;
  return s;
}

Mono Kick(float weight) {
  // Pitch drops from 110 × weight + 40 Hz to 42 Hz; for example, weight 0.7 starts at 117 Hz.
  Mono s = Sine(0.35, 110 * weight + 40, 42, 0.002, 0.09);
  return s;
}

Mono Noise(double seconds, uint32_t seed) {
  Mono s(Samples(seconds));
  Rng rng(seed);
  for (float& v : s) v = rng.Signed();
  return s;
}

void LowPass(Mono& s, double cutoff) {
  // One-pole smoother with coefficient 1 − e^(−2π·cutoff/kRate). The state starts at zero, so the
  // first samples ramp in.
  float a = float(1.0 - std::exp(-kTau * cutoff / kRate)), y = 0;
  for (float& v : s) v = y += a * (v - y);
}

void HighPass(Mono& s, double cutoff) {
  float a = float(1.0 - std::exp(-kTau * cutoff / kRate)), y = 0;
  for (float& v : s) {
    y += a * (v - y);
    // Subtracting the same one-pole low-passed signal from the input leaves what lies above the
    // cutoff.
    v -= y;
  }
}

void SweepBand(Mono& s, double f0, double f1, float q) {
  float low = 0, band = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // k runs from 0 to 1 across the buffer; a one-sample buffer stays at f0.
    double k = s.size() > 1 ? double(i) / (s.size() - 1) : 0.0;
    double fc = f0 * std::pow(f1 / f0, k);
    // The centre frequency is capped at 0.2 × kRate (4410 Hz) before it becomes the state-variable
    // filter coefficient.
    float f = float(2.0 * std::sin(3.14159265 * std::min(fc, kRate * 0.2) / kRate));
    low += f * band;
    float high = s[i] - low - band / q;
    band += f * high;
    s[i] = band;
  }
}

void Envelope(Mono& s, double attack, double decay) {
  for (size_t i = 0; i < s.size(); ++i) s[i] *= Perc(double(i) / kRate, attack, decay);
}

Mono Reverb(const Mono& in, float room, float damp, int spread, double tailSeconds) {
  const int combLen[] = {1116, 1188, 1277, 1356, 1422, 1491};
  const int allLen[] = {556, 441};
  // The output covers the input plus tailSeconds of ringing after it; the input reads as zero past
  // its end.
  size_t n = in.size() + size_t(Samples(tailSeconds));
  Mono out(n, 0.0f);
  for (int c = 0; c < 6; ++c) {
    // Six feedback combs with halved lengths plus spread. Each comb's stored value is low-passed
    // by damp, then fed back scaled by room.
    std::vector<float> buf(size_t(combLen[c] / 2 + spread), 0.0f);
    float store = 0;
    size_t p = 0;
    for (size_t i = 0; i < n; ++i) {
      float x = i < in.size() ? in[i] : 0.0f;
      float y = buf[p];
      store = y * (1 - damp) + store * damp;
      buf[p] = x + store * room;
      // Dividing by six keeps the summed combs near the input's scale.
      out[i] += y / 6.0f;
      p = (p + 1) % buf.size();
    }
  }
  for (int a = 0; a < 2; ++a) {
    // Two allpass stages then diffuse the summed comb output in place.
    std::vector<float> buf(size_t(allLen[a] / 2 + spread / 2), 0.0f);
    size_t p = 0;
    for (size_t i = 0; i < n; ++i) {
      float b = buf[p];
      float x = out[i];
      buf[p] = x + b * 0.5f;
      out[i] = b - x;
      p = (p + 1) % buf.size();
    }
  }
  return out;
}

void Normalize(Mono& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // An all-zero buffer is left unchanged rather than dividing by zero.
  if (m <= 0) return;
  float k = peak / m;
  for (float& v : s) v *= k;
}

// Equal temperament from 69 = 440 Hz, each step a factor of 2^(1/12), so 81 gives 880 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace snd
