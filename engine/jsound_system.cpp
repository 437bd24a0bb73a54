/*
 * Opens SDL's audio subsystem, then the mixer with the frequency, format, channel and buffer
 * fields, and makes JSOUND objects only while both are open. audioOn is the one switch: the
 * loaders return null when it is 0, and the destructor closes the mixer only when it is 1.
 */
#include "engine/jsound_system.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <string>

#include "engine/jfilesys.h"
#include "engine/jsound.h"

JSOUND_SYSTEM::JSOUND_SYSTEM() {
  // Without audio the game runs silently; this one line says so, in place of one for every sound left out.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    std::fprintf(stderr, "No sound: audio cannot be started (%s); the game runs silently\n", SDL_GetError());
    return;
  }
  audioOn = 1;
  if (Mix_OpenAudio(frequency, format, channels, chunkSize) < 0) {
    audioOn = 0;
    std::fprintf(stderr, "No sound: the mixer cannot be opened (%s); the game runs silently\n", Mix_GetError());
  }
}

JSOUND_SYSTEM::~JSOUND_SYSTEM() {
  if (audioOn) Mix_CloseAudio();
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

JSOUND* JSOUND_SYSTEM::LoadFile(const char* file, bool streamed) {
  // JSOUND's constructors end the process when SDL's audio is not initialised; this test keeps a
  // failed start from reaching them.
  if (!audioOn) return nullptr;
  lastSound = new JSOUND(file, streamed ? JSOUND::STREAMED : JSOUND::DECODED);
  return lastSound;
}

JSOUND* JSOUND_SYSTEM::Load(const void* data, size_t size, bool streamed) {
  if (!audioOn) return nullptr;
  lastSound = new JSOUND(data, size, streamed ? JSOUND::STREAMED : JSOUND::DECODED);
  return lastSound;
}

JSOUND* JSOUND_SYSTEM::LoadAsset(const char* name, bool streamed) {
  if (!audioOn || !name) return nullptr;
  if (!g_fileSys.HasPack()) {
    return LoadFile(g_fileSys.LoosePath(name).c_str(), streamed);
  }
  if (g_fileSys.PackOpen(g_fileSys.CurrentPack()) != 1) return nullptr;
  JSOUND* sound = nullptr;
  if (g_fileSys.PackLocate(name) == 1 && g_fileSys.PackReadCurrent(g_fileSys.g_packPassword.c_str()) == 1)
    sound = Load(g_fileSys.g_packBuffer, g_fileSys.g_packEntrySize, streamed);  // the sound keeps a copy
  // Runs after any open that succeeded, found or not, so the buffer and pack never stay open; the
  // sound holds its own copy.
  g_fileSys.PackFreeBuffer();
  g_fileSys.PackClose();
  return sound;
}
