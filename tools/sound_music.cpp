#include "tools/sound_music.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// A chord: bass root (MIDI) and the pad's voicing around middle C.
struct Chord {
  int root;
  std::vector<int> voicing;
};

struct Song {
  long beat;                // samples per beat
  std::vector<Chord> bars;  // one chord a bar
  long Length() const { return beat * 4 * long(bars.size()); }
};

// Both channels of a loop under construction; every note wraps at the loop's end.
struct Loop {
  Mono l, r;
  explicit Loop(long n) : l(size_t(n), 0.0f), r(size_t(n), 0.0f) {}
  void Add(const Mono& v, long at, float gain, float pan) {  // pan -1 left .. +1 right
    MixInto(l, v, at, gain * (1 - std::max(0.0f, pan)), true);
    MixInto(r, v, at, gain * (1 + std::min(0.0f, pan)), true);
  }
};

// The chord's tones as an arpeggio ladder from `base` upward.
std::vector<int> Ladder(const Chord& c, int base) {
  std::vector<int> pcs;
  for (int v : c.voicing) pcs.push_back(v % 12);
  std::vector<int> out;
  for (int n = base; n < base + 26; ++n)
    if (std::find(pcs.begin(), pcs.end(), n % 12) != pcs.end()) out.push_back(n);
  return out;
}

// A tune over the chords: chord tones on the strong beats, steps of the scale between them.
void Melody(Loop& loop, const Song& song, int firstBar, int lastBar, const std::vector<int>& scale, int lo, int hi,
            uint32_t seed, bool bells) {
  Rng rng(seed);
  static const std::vector<std::vector<int>> rhythms = {{2, 1, 1}, {1, 1, 2}, {1, 1, 1, 1}, {3, 1}, {2, 2}, {4}};
  int note = (lo + hi) / 2;
  for (int bar = firstBar; bar < lastBar; ++bar) {
    const Chord& ch = song.bars[size_t(bar)];
    const auto& rhythm = rhythms[size_t(rng.Unit() * 5.99f)];
    int beat = 0;
    for (size_t k = 0; k < rhythm.size(); ++k) {
      if (k == 0 || rhythm[k - 1] >= 2) {
        // A chord tone near the last note.
        std::vector<int> tones = Ladder(ch, lo);
        int best = tones[0];
        for (int t : tones)
          if (t <= hi && std::abs(t - note) < std::abs(best - note)) best = t;
        note = best;
      } else {
        int step = rng.Unit() < 0.5f ? -1 : 1;
        if (note <= lo + 2) step = 1;
        if (note >= hi - 2) step = -1;
        auto it = std::lower_bound(scale.begin(), scale.end(), note);
        int idx = int(it - scale.begin()) + step;
        note = scale[size_t(std::clamp(idx, 0, int(scale.size()) - 1))];
      }
      double secs = double(song.beat * rhythm[k]) / kRate;
      long at = song.beat * (4L * bar + beat);
      if (bells)
        loop.Add(Bell(NoteHz(note), secs + 1.2, 0.5 + secs * 0.3, 0.35f), at, 0.22f, 0.1f);
      else
        loop.Add(Pluck(NoteHz(note), secs + 0.6, 0.996f, seed + uint32_t(bar * 8 + k)), at, 0.3f, -0.1f);
      beat += rhythm[k];
    }
  }
}

// The reverb runs over the loop twice and keeps the second pass, so its tail from the end is heard at the start.
void AddRoom(Loop& loop, float amount, float room) {
  auto wet = [&](const Mono& dry, int spread) {
    Mono twice(dry);
    twice.insert(twice.end(), dry.begin(), dry.end());
    Mono w = Reverb(twice, room, 0.4f, spread, 0.0);
    return Mono(w.begin() + long(dry.size()), w.begin() + long(2 * dry.size()));
  };
  Mono wl = wet(loop.l, 0), wr = wet(loop.r, 23);
  for (size_t i = 0; i < loop.l.size(); ++i) {
    loop.l[i] += wl[i] * amount;
    loop.r[i] += wr[i] * amount;
  }
}

StereoLoop Finish(Loop& loop, float peak) {
  float m = 0;
  for (size_t i = 0; i < loop.l.size(); ++i) m = std::max({m, std::fabs(loop.l[i]), std::fabs(loop.r[i])});
  float k = m > 0 ? peak / m : 1.0f;
  for (size_t i = 0; i < loop.l.size(); ++i) {
    loop.l[i] *= k;
    loop.r[i] *= k;
  }
  return StereoLoop{std::move(loop.l), std::move(loop.r)};
}

Song MenuSong() {
  const Chord C{48, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, Em{40, {55, 59, 64}},
      Dm{38, {57, 62, 65}};
  Song s{kRate * 60 / 90, {C,  G, Am, F,  C,  G,  F, G,  //
                           Am, F, C,  G,  Am, Dm, G, G,  //
                           F,  G, Em, Am, F,  G,  C, C}};
  return s;
}

Song PlaySong() {
  const Chord F{41, {57, 60, 64, 65}}, Dm{38, {57, 60, 62, 65}}, Bb{46, {57, 58, 62, 65}}, C{36, {55, 60, 64, 67}},
      Am{45, {55, 57, 60, 64}}, Gm{43, {58, 62, 65, 67}};
  Song s{kRate * 60 / 72, {F,  Dm, Bb, C, F,  Dm, Bb, C,   //
                           Dm, Bb, F,  C, Bb, C,  Am, Dm,  //
                           Gm, Bb, C,  C}};
  return s;
}

}  // namespace

StereoLoop MakeMenuMusic() {
  Song song = MenuSong();
  Loop loop(song.Length());
  const double beatSec = double(song.beat) / kRate;
  const std::vector<int> scale = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83, 84, 86, 88};
  for (size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord& ch = song.bars[bar];
    long at = song.beat * 4 * long(bar);
    loop.Add(Pad(std::vector<double>{NoteHz(ch.voicing[0]), NoteHz(ch.voicing[1]), NoteHz(ch.voicing[2])}, beatSec * 4,
                 0.35, 0.8, 0.4f, uint32_t(bar)),
             at, 0.5f, 0.0f);
    loop.Add(Bass(NoteHz(ch.root), beatSec * 1.6), at, 0.34f, 0.0f);
    loop.Add(Bass(NoteHz(ch.root + (bar % 2 ? 7 : 12)), beatSec * 0.9), at + 2 * song.beat, 0.26f, 0.0f);
    // The arpeggio: up and down the chord in eighths, sparser in the first phrase.
    std::vector<int> ladder = Ladder(ch, 67);
    static const int shape[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int e = 0; e < 8; ++e) {
      if (bar < 8 && e % 2 == 1) continue;
      int n = ladder[size_t(std::min<int>(shape[e], int(ladder.size()) - 1))];
      loop.Add(Bell(NoteHz(n), 0.7, 0.2, 0.25f), at + e * song.beat / 2, 0.13f, e % 2 ? 0.35f : -0.35f);
    }
    // Light percussion: a soft kick on one and three, a tick on two and four, shakers on the off-beats.
    for (int b = 0; b < 4; ++b) {
      long t = at + b * song.beat;
      if (bar >= 8 && b % 2 == 0) loop.Add(Kick(0.7f), t, 0.32f, 0.0f);
      if (b % 2 == 1) {
        Mono tick = Noise(0.05, 900 + uint32_t(bar * 4 + b));
        HighPass(tick, 2500);
        Envelope(tick, 0.001, 0.012);
        loop.Add(tick, t, 0.1f, 0.15f);
      }
      Mono shaker = Noise(0.06, 700 + uint32_t(bar * 4 + b));
      HighPass(shaker, 5000);
      Envelope(shaker, 0.008, 0.018);
      loop.Add(shaker, t + song.beat / 2, bar >= 8 ? 0.07f : 0.04f, -0.3f);
    }
  }
  Melody(loop, song, 4, 8, scale, 67, 84, 1234, false);
  Melody(loop, song, 8, 24, scale, 67, 86, 4321, false);
  AddRoom(loop, 0.35f, 0.8f);
  return Finish(loop, 0.7f);
}

StereoLoop MakePlayMusic() {
  Song song = PlaySong();
  Loop loop(song.Length());
  const double beatSec = double(song.beat) / kRate;
  const std::vector<int> scale = {60, 62, 64, 65, 67, 69, 70, 72, 74, 76, 77, 79, 81, 82, 84};
  for (size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord& ch = song.bars[bar];
    long at = song.beat * 4 * long(bar);
    std::vector<double> pad;
    for (int v : ch.voicing) pad.push_back(NoteHz(v));
    loop.Add(Pad(pad, beatSec * 4, 0.9, 1.4, 0.28f, uint32_t(100 + bar)), at, 0.55f, 0.0f);
    loop.Add(Bass(NoteHz(ch.root), beatSec * 3.5), at, 0.3f, 0.0f);
    // A slow broken chord on soft bells, one note a beat, turning round every other bar.
    std::vector<int> ladder = Ladder(ch, 64);
    for (int b = 0; b < 4; ++b) {
      int idx = bar % 2 ? 4 - b : b + 1;
      int n = ladder[size_t(std::min<int>(idx, int(ladder.size()) - 1))];
      loop.Add(Bell(NoteHz(n), 1.6, 0.45, 0.15f), at + b * song.beat, 0.12f, b % 2 ? 0.3f : -0.3f);
    }
  }
  Melody(loop, song, 4, 8, scale, 65, 81, 777, true);
  Melody(loop, song, 12, 20, scale, 65, 81, 778, true);
  AddRoom(loop, 0.5f, 0.84f);
  return Finish(loop, 0.68f);
}

}  // namespace snd
