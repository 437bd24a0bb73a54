#pragma once
// One loaded sound: its encoded bytes (a WAV or OGG file), how it plays (once per Play or refused while
// recorded, looping or not) and the mixer channel it last got. JSOUND_SYSTEM (engine/jsound_system.h) makes
// them.
//
// A sound is decoded into an SDL_mixer chunk when it is first played (or asked IsLoaded), and its encoded
// bytes are let go then: loading costs a file read, and a sound never played is never decoded. A streamed
// sound (the music) is never decoded whole: it plays through SDL_mixer's one music stream straight from its
// encoded bytes, which it keeps; of the streamed sounds only the one played last is heard.
//
// Calling through a null JSOUND* is the caller's to avoid: a sound that failed to load is 0 and every user
// tests the pointer before Play, Stop, Pause, Resume or SetVolume.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

class JSOUND {
 public:
  enum KIND { DECODED, STREAMED };
  // Both end the process with 200 when SDL's audio is not initialised; both keep a copy of the bytes.
  explicit JSOUND(const char* file, KIND kind = DECODED);
  JSOUND(const void* data, size_t size, KIND kind = DECODED);
  ~JSOUND();
  JSOUND(const JSOUND&) = delete;
  JSOUND& operator=(const JSOUND&) = delete;

  // 0 when started (or nothing to play), 1 when refused (not play-once and already played).
  int Play(int unused = 0);
  // These act only on the channel this sound got and still holds (a streamed sound: only while it is the
  // music being played); a sound that never played, or whose channel has moved on to another sound, touches
  // nothing.
  int Stop();
  int Pause();
  int Resume();
  void SetLoop(bool loop);                    // endless (-1) or once (0)
  void SetFlag(bool playOnce);                // play-once: starts on every Play, no channel recorded
  void SetVolume(float v);                    // 0..1, mixer volume v * 128 truncated
  int GetVolume() const { return m_volume; }  // the mixer's 0..128

  // Whether the bytes decode (a streamed sound: open as a stream); decodes them if not done yet.
  bool IsLoaded();
  bool IsPlaying() const;  // true while the recorded channel (or the music stream) still plays this sound
  bool IsStreamed() const { return m_kind == STREAMED; }
  // Encoded bytes still held: not yet decoded, or kept for the stream.
  size_t EncodedSize() const { return m_encoded.size(); }

  Mix_Chunk* chunk = nullptr;  // 0 until decoded, and for a streamed sound
  uint8_t playOnce = 0;
  uint8_t played = 0;
  int loops = 0;
  int channel = -1;

 private:
  bool OwnsChannel() const;
  bool IsCurrentMusic() const;
  bool Decode();  // false when the bytes give nothing to play
  int PlayStreamed();

  KIND m_kind = DECODED;
  std::vector<unsigned char> m_encoded;
  bool m_decodeTried = false;
  _Mix_Music* m_music = nullptr;
  int m_volume = 128;
};

#include "engine/jsound_system.h"
