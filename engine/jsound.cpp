#include "engine/jsound.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdlib>

namespace {

// A sound made without SDL's audio would crash inside the mixer; the process ends instead, with the code
// that tells this failure apart.
void RequireAudio() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) std::exit(200);
}

}  // namespace

JSOUND::JSOUND(const char* file) {
  RequireAudio();
  if (file) chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file, "rb"), 1);
}

JSOUND::JSOUND(const void* data, size_t size) {
  RequireAudio();
  if (data && size) chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
}

JSOUND::~JSOUND() {
  if (!chunk) return;
  // A chunk must not be freed while a channel still mixes it.
  if (OwnsChannel()) Mix_HaltChannel(channel);
  Mix_FreeChunk(chunk);
}

bool JSOUND::OwnsChannel() const {
  // SDL_mixer reads channel -1 as "every channel", and a channel this sound finished on may since carry
  // another sound: only a channel that still holds this chunk is ours to touch.
  return chunk && channel >= 0 && Mix_GetChunk(channel) == chunk;
}

bool JSOUND::IsPlaying() const { return OwnsChannel() && Mix_Playing(channel); }

int JSOUND::Play(int) {
  if (!chunk) return 0;
  if (playOnce) {
    Mix_PlayChannelTimed(-1, chunk, loops, -1);
    played = 1;
    return 0;
  }
  if (played) return 1;
  // A looping sound started again would otherwise leave its first copy looping on a channel nobody
  // records, which no Stop could ever reach.
  if (loops != 0 && IsPlaying()) Mix_HaltChannel(channel);
  int got = Mix_PlayChannelTimed(-1, chunk, loops, -1);
  channel = got >= 0 ? got : -1;
  return 0;
}

int JSOUND::Stop() {
  if (OwnsChannel()) Mix_HaltChannel(channel);
  return 0;
}

int JSOUND::Pause() {
  if (OwnsChannel()) Mix_Pause(channel);
  return 0;
}

int JSOUND::Resume() {
  if (OwnsChannel()) Mix_Resume(channel);
  return 0;
}

void JSOUND::SetLoop(bool loop) { loops = loop ? -1 : 0; }

void JSOUND::SetFlag(bool once) { playOnce = once ? 1 : 0; }

void JSOUND::SetVolume(float v) {
  // The mixer's 0 .. 128; anything else (NaN included) is no volume a slider can give.
  if (!(v >= 0.0f)) v = 0.0f;
  if (v > 1.0f) v = 1.0f;
  if (chunk) Mix_VolumeChunk(chunk, static_cast<int>(v * 128.0f));
}
