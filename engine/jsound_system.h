#pragma once
// The audio owner: opens SDL's audio and the mixer once (22050 Hz, signed 16-bit, stereo, 2048-sample
// buffers) and makes JSOUND objects. When the mixer cannot be opened, audio is off, every load gives 0 and
// the game runs silently.
#include <cstddef>
#include <cstdint>

class JSOUND;

class JSOUND_SYSTEM {
 public:
  JSOUND_SYSTEM();
  ~JSOUND_SYSTEM();  // closes the mixer and SDL's audio (never runs in the game: the owner lives on)
  JSOUND_SYSTEM(const JSOUND_SYSTEM&) = delete;
  JSOUND_SYSTEM& operator=(const JSOUND_SYSTEM&) = delete;

  // A new sound (the caller owns it) or 0 when audio is off. Bytes that cannot be decoded still give a
  // sound, one that never plays. streamed: played from its encoded bytes as the music stream (JSOUND).
  JSOUND* Load(const char* file) { return LoadFile(file, false); }
  JSOUND* Load(const void* data, size_t size, bool streamed = false);
  // A sound by asset name: from the current pack when one is set, else the loose file
  // data folder + "/" + name. 0 when audio is off or the entry cannot be read.
  JSOUND* LoadAsset(const char* name, bool streamed = false);

  bool AudioOn() const { return audioOn != 0; }

  int frequency = 22050;
  uint16_t format = 0x8010;  // signed 16-bit little-endian
  int channels = 2;
  int chunkSize = 2048;
  uint8_t audioOn = 0;
  JSOUND* lastSound = nullptr;

 private:
  JSOUND* LoadFile(const char* file, bool streamed);
};
