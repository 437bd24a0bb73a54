#include "tools/sound_bank.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <iterator>

#include "data/game_catalogue.h"
#include "tools/sound_effects.h"
#include "tools/sound_music.h"
#include "tools/sound_ogg.h"

namespace {

// The shared sounds under the names the game's default resource.xml gives them, in its loading order.
#define JIGSAW_SOUND_FILE(key, file) file,
const char* const kSoundFiles[] = {JIGSAW_RES_SOUND(JIGSAW_SOUND_FILE)};
#undef JIGSAW_SOUND_FILE

bool WriteMusic(const std::string& path, const snd::StereoLoop& loop, int serial) {
  return snd::WriteOggVorbis(path, {&loop.left, &loop.right}, 0.4f, serial);
}

}  // namespace

int MakeSounds(const std::string& stageDir) {
  auto start = std::chrono::steady_clock::now();
  const std::string dir = stageDir + "/DATA/music/";
  // The two loops are the long part: each is made and encoded on its own thread.
  auto menu = std::async(std::launch::async, [&] { return WriteMusic(dir + "game_01.ogg", snd::MakeMenuMusic(), 13); });
  auto play = std::async(std::launch::async, [&] { return WriteMusic(dir + "game_02.ogg", snd::MakePlayMusic(), 14); });
  int failed = 0;
  for (int i = 0; i < static_cast<int>(std::size(kSoundFiles)); ++i) {
    const std::string file = kSoundFiles[i];
    const std::string name = file.substr(0, file.rfind('.'));
    if (name == "game_01" || name == "game_02") continue;
    snd::Mono s = snd::MakeEffect(name);
    if (s.empty() || !snd::WriteOggVorbis(dir + file, {&s}, 0.5f, i)) {
      std::fprintf(stderr, "sound: cannot make %s\n", name.c_str());
      ++failed;
    }
  }
  if (!menu.get()) ++failed;
  if (!play.get()) ++failed;
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sounds and music: %.2f s%s\n", secs, failed ? ", with failures" : "");
  return failed ? 1 : 0;
}
