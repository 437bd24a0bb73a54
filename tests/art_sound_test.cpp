// The generated sounds, made once into a folder of their own and decoded the way the game decodes them:
// whole, by the mixer, at the game's output format (22050 Hz, 16-bit, stereo).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "files_temp_dir.h"
#include "tools/sound_bank.h"
#include "tools/sound_music.h"

namespace {

// Every shared sound, under the file name the game's default resource.xml gives it.
#define JIGSAW_SOUND_FILE(key, file) file,
const char* const kFiles[] = {JIGSAW_RES_SOUND(JIGSAW_SOUND_FILE)};
#undef JIGSAW_SOUND_FILE

class ArtSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new TEMP_DIR();
    s_result = MakeSounds(s_dir->path());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    s_audio = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 2048) == 0;
  }
  static void TearDownTestSuite() {
    if (s_audio) Mix_CloseAudio();
    SDL_Quit();
    delete s_dir;
    s_dir = nullptr;
  }

  // The decoded samples, interleaved left and right.
  static std::vector<int16_t> Decode(const std::string& name) {
    Mix_Chunk* chunk = Mix_LoadWAV((*s_dir / ("DATA/music/" + name)).c_str());
    if (!chunk) return {};
    const int16_t* p = reinterpret_cast<const int16_t*>(chunk->abuf);
    std::vector<int16_t> out(p, p + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return out;
  }

  static TEMP_DIR* s_dir;
  static int s_result;
  static bool s_audio;
};

TEMP_DIR* ArtSound::s_dir = nullptr;
int ArtSound::s_result = -1;
bool ArtSound::s_audio = false;

int Peak(const std::vector<int16_t>& s) {
  int m = 0;
  for (int16_t v : s) m = std::max(m, std::abs(int(v)));
  return m;
}

TEST_F(ArtSound, EverySoundDecodesAudiblyWithoutClipping) {
  ASSERT_EQ(0, s_result);
  ASSERT_TRUE(s_audio) << SDL_GetError();
  for (const char* name : kFiles) {
    std::vector<int16_t> s = Decode(name);
    ASSERT_FALSE(s.empty()) << name << ": " << Mix_GetError();
    int peak = Peak(s);
    EXPECT_GT(peak, 32768 / 4) << name << " is too quiet for the default volumes";  // above -12 dBFS
    EXPECT_LT(peak, 32700) << name << " clips";
    if (std::string(name) != "game_01.ogg" && std::string(name) != "game_02.ogg") {
      EXPECT_LT(s.size() / 2, size_t(22050 * 4)) << name << " is long for an effect";
    }
  }
}

TEST_F(ArtSound, MusicLoopsLastTheirWholeBarsAndRunSmoothlyIntoTheirStart) {
  ASSERT_TRUE(s_audio);
  const struct {
    const char* name;
    long samples;
  } loops[] = {{"game_01.ogg", snd::kMenuLoopSamples}, {"game_02.ogg", snd::kPlayLoopSamples}};
  for (const auto& loop : loops) {
    std::vector<int16_t> s = Decode(loop.name);
    ASSERT_EQ(size_t(loop.samples) * 2, s.size()) << loop.name;
    EXPECT_GE(loop.samples, 60L * 22050) << loop.name << " is shorter than a minute";
    // The step from the last frame to the first is no bigger than the music's ordinary steps.
    size_t frames = s.size() / 2;
    int typical = 0;
    for (size_t i = 1; i < frames; ++i) typical = std::max(typical, std::abs(s[2 * i] - s[2 * i - 2]));
    for (int c = 0; c < 2; ++c)
      EXPECT_LE(std::abs(s[size_t(c)] - s[2 * (frames - 1) + size_t(c)]), typical / 2) << loop.name;
  }
}

}  // namespace
