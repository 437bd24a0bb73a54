#pragma once
// Ogg Vorbis encoding of synthesized sounds, written whole or not at all.
#include <string>
#include <vector>

#include "tools/sound_synth.h"

namespace snd {

// One channel (mono) or two (left, right), equally long, at kRate. The stream serial is fixed, so the
// same samples give the same file. Returns false when encoding or writing fails.
bool WriteOggVorbis(const std::string& path, const std::vector<const Mono*>& channels, float quality, int serial);

}  // namespace snd
