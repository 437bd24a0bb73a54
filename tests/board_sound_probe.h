/*
 * Points each shared global sound slot at a generated tone, so board code that plays through those
 * globals can be observed without real assets. The constructor forces the dummy driver, builds the
 * sound system and loads the same WAV once per slot. Played() then names slots by matching chunk
 * pointers on busy channels. Teardown runs in reverse: halt the channels, null the globals, free
 * the sounds, then the system, so no global is left pointing at a freed sound.
 */
#pragma once
// Tells which of the shared sounds the board started: each slot gets a sound of its own on SDL's dummy audio
// driver, and Played() names the ones whose sound is on a channel now. Clear() stops every channel.
#include <SDL/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/shared_assets.h"
#include "engine/jsound.h"
#include "engine/jsound_system.h"

namespace board_test {

class SOUND_PROBE {
 public:
  SOUND_PROBE() {
    // SDL reads SDL_AUDIODRIVER when audio starts, so it has to be set before the sound system is
    // created.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_system = std::make_unique<JSOUND_SYSTEM>();
    // A 2 s tone is still playing when a test asks Played() right after a join.
    const std::string wav = Wav(2.0);
    for (auto& slot : Slots()) {
      // Played() tells slots apart by chunk pointer, so each slot gets its own load.
      m_sounds.emplace_back(m_system->Load(wav.data(), wav.size()));
      *slot.second = m_sounds.back().get();
    }
  }
  ~SOUND_PROBE() {
    Clear();
    // The globals are cleared before `m_sounds` frees what they point at.
    for (auto& slot : Slots()) *slot.second = nullptr;
    m_sounds.clear();
    m_system.reset();
  }
  bool AudioOn() const { return m_system->AudioOn(); }

  std::set<std::string> Played() const {
    std::set<std::string> names;
    // Mix_AllocateChannels(-1) returns the current channel count without changing it.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
      if (!Mix_Playing(c)) continue;
      // Slots that are null are skipped; a busy channel is named by the slot whose chunk it holds.
      for (auto& slot : Slots())
        if (*slot.second && (*slot.second)->chunk == Mix_GetChunk(c)) names.insert(slot.first);
    }
    return names;
  }
  void Clear() const { Mix_HaltChannel(-1); }

 private:
  static std::vector<std::pair<std::string, JSOUND**>> Slots() {
    return {{"element_connection_high", &g_sndConnectionHigh},
            {"element_connection_med", &g_sndConnectionMed},
            {"element_connection_low", &g_sndConnectionLow},
            {"level_win", &g_sndLevelWin},
            {"close_pocket", &g_sndClosePocket},
            {"use_pocket", &g_sndUsePocket},
            {"button_press", &g_sndClick}};
  }
  // A quiet 16-bit stereo tone at 22050 Hz.
  static std::string Wav(double seconds) {
    // At 2 s this gives 44100 frames of 4 bytes each (two 16-bit channels), so 176400 data bytes.
    const uint32_t rate = 22050, frames = static_cast<uint32_t>(seconds * rate), size = frames * 4;
    std::string w;
    auto put = [&w](uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
    };
    w += "RIFF";
    // The RIFF size counts the 36 header bytes after this field plus the data.
    put(36 + size, 4);
    w += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(rate, 4);
    // Byte rate is rate × 4, with block align 4 and 16 bits per sample below.
    put(rate * 4, 4);
    put(4, 2);
    put(16, 2);
    w += "data";
    put(size, 4);
    for (uint32_t i = 0; i < frames; ++i) {
      // An amplitude of 300 keeps the tone quiet. Going through int16_t gives negative samples
      // their two's-complement bytes.
      const auto s = static_cast<uint16_t>(static_cast<int16_t>(300 * std::sin(i * 0.05)));
      put(s, 2);
      put(s, 2);
    }
    return w;
  }

  std::unique_ptr<JSOUND_SYSTEM> m_system;
  std::vector<std::unique_ptr<JSOUND>> m_sounds;
};

}  // namespace board_test
