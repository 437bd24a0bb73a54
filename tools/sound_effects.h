#pragma once
// The game's short sound effects, synthesized by name (the names of the shared sounds without ".ogg").
#include <string>

#include "tools/sound_synth.h"

namespace snd {

// The effect's mono samples at kRate, peaking near -3 dBFS; empty for a name it does not know.
Mono MakeEffect(const std::string& name);

}  // namespace snd
