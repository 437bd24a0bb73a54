#pragma once
// One loaded sound: an SDL_mixer chunk, how it plays (once per Play or refused while recorded, looping or
// not) and the mixer channel it last got. JSOUND_SYSTEM (engine/jsound_system.h) makes them.
//
// Calling through a null JSOUND* is the caller's to avoid: a sound that failed to load is 0 and every user
// tests the pointer before Play, Stop, Pause, Resume or SetVolume.
#include <cstddef>
#include <cstdint>

struct Mix_Chunk;

class JSOUND {
 public:
  explicit JSOUND(const char* file);      // loads the file (ends the process with 200 when SDL's
  JSOUND(const void* data, size_t size);  //  audio is not initialised); copies nothing it keeps
  ~JSOUND();
  JSOUND(const JSOUND&) = delete;
  JSOUND& operator=(const JSOUND&) = delete;

  // 0 when started (or nothing to play), 1 when refused (not play-once and already played).
  int Play(int unused = 0);
  // These act only on the channel this sound got and still holds; a sound that never played, or whose
  // channel has moved on to another sound, touches nothing.
  int Stop();
  int Pause();
  int Resume();
  void SetLoop(bool loop);      // endless (-1) or once (0)
  void SetFlag(bool playOnce);  // play-once: starts on every Play, no channel recorded
  void SetVolume(float v);      // 0..1, chunk volume v * 128 truncated

  bool IsLoaded() const { return chunk != nullptr; }
  bool IsPlaying() const;  // true while the recorded channel still plays this sound

  Mix_Chunk* chunk = nullptr;
  uint8_t playOnce = 0;
  uint8_t played = 0;
  int loops = 0;
  int channel = -1;

 private:
  bool OwnsChannel() const;
};

#include "engine/jsound_system.h"
