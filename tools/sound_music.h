#pragma once
// The two music loops: the menu's (brighter, with a light beat) and the play field's (softer, slower).
// Each is a whole number of bars whose note tails and reverb wrap round, so the end runs into the start.
#include "tools/sound_synth.h"

namespace snd {

struct StereoLoop {
  Mono left, right;
};

// Lengths in samples at kRate: 24 bars at 90 beats a minute, and 20 bars at 72.
const long kMenuLoopSamples = 24L * 4 * (kRate * 60 / 90);
const long kPlayLoopSamples = 20L * 4 * (kRate * 60 / 72);

StereoLoop MakeMenuMusic();
StereoLoop MakePlayMusic();

}  // namespace snd
