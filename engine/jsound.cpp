#include "engine/jsound.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/jfilesys.h"

namespace {

// A sound made without SDL's audio would crash inside the mixer; the process ends instead, with the code
// that tells this failure apart.
void RequireAudio() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) std::exit(200);
}

// The streamed sound that last started on the mixer's one music stream.
std::atomic<const JSOUND*> s_currentMusic{nullptr};

// A loose sound file, bounded as any asset; empty (a sound that stays silent) when it cannot be read.
std::vector<unsigned char> ReadWholeFile(const char* file) {
  std::string bytes;
  if (!file || !g_fileSys.ReadWhole(file, bytes, kAssetMaxBytes)) return {};
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace

JSOUND::JSOUND(const char* file, KIND kind) : m_kind(kind) {
  RequireAudio();
  m_encoded = ReadWholeFile(file);
}

JSOUND::JSOUND(const void* data, size_t size, KIND kind) : m_kind(kind) {
  RequireAudio();
  if (data && size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_encoded.assign(bytes, bytes + size);
  }
}

JSOUND::~JSOUND() {
  if (m_music) {
    // The stream reads the bytes this sound holds: it ends before they go.
    const JSOUND* self = this;
    if (s_currentMusic.compare_exchange_strong(self, nullptr)) Mix_HaltMusic();
    Mix_FreeMusic(m_music);
  }
  if (!chunk) return;
  // A chunk must not be freed while a channel still mixes it.
  if (OwnsChannel()) Mix_HaltChannel(channel);
  Mix_FreeChunk(chunk);
}

bool JSOUND::Decode() {
  if (m_decodeTried) return chunk != nullptr || m_music != nullptr;
  m_decodeTried = true;
  if (m_encoded.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(m_encoded.data(), static_cast<int>(m_encoded.size()));
  if (m_kind == STREAMED) {
    m_music = rw ? Mix_LoadMUSType_RW(rw, MUS_NONE, 1) : nullptr;  // the stream frees rw; the bytes stay
    if (!m_music) m_encoded = std::vector<unsigned char>();
    return m_music != nullptr;
  }
  chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  m_encoded = std::vector<unsigned char>();  // the chunk holds the samples now
  if (chunk) Mix_VolumeChunk(chunk, m_volume);
  return chunk != nullptr;
}

bool JSOUND::IsLoaded() { return Decode(); }

bool JSOUND::OwnsChannel() const {
  // SDL_mixer reads channel -1 as "every channel", and a channel this sound finished on may since carry
  // another sound: only a channel that still holds this chunk is ours to touch.
  return chunk && channel >= 0 && Mix_GetChunk(channel) == chunk;
}

bool JSOUND::IsCurrentMusic() const { return m_music && s_currentMusic.load() == this; }

bool JSOUND::IsPlaying() const {
  if (m_kind == STREAMED) return IsCurrentMusic() && Mix_PlayingMusic();
  return OwnsChannel() && Mix_Playing(channel);
}

int JSOUND::PlayStreamed() {
  if (played && !playOnce) return 1;
  if (!Decode()) return 0;
  Mix_VolumeMusic(m_volume);
  if (Mix_PlayMusic(m_music, loops) == 0) s_currentMusic.store(this);
  if (playOnce) played = 1;
  return 0;
}

int JSOUND::Play(int) {
  if (m_kind == STREAMED) return PlayStreamed();
  if (!Decode()) return 0;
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
  if (IsCurrentMusic()) {
    Mix_HaltMusic();
    s_currentMusic.store(nullptr);
  }
  if (OwnsChannel()) Mix_HaltChannel(channel);
  return 0;
}

int JSOUND::Pause() {
  if (IsCurrentMusic()) Mix_PauseMusic();
  if (OwnsChannel()) Mix_Pause(channel);
  return 0;
}

int JSOUND::Resume() {
  if (IsCurrentMusic()) Mix_ResumeMusic();
  if (OwnsChannel()) Mix_Resume(channel);
  return 0;
}

void JSOUND::SetLoop(bool loop) { loops = loop ? -1 : 0; }

void JSOUND::SetFlag(bool once) { playOnce = once ? 1 : 0; }

void JSOUND::SetVolume(float v) {
  // The mixer's 0 .. 128; anything else (NaN included) is no volume a slider can give.
  if (!(v >= 0.0f)) v = 0.0f;
  if (v > 1.0f) v = 1.0f;
  m_volume = static_cast<int>(v * 128.0f);
  if (chunk) Mix_VolumeChunk(chunk, m_volume);
  if (IsCurrentMusic()) Mix_VolumeMusic(m_volume);
}
