#include "tools/sound_bank.h"

#include <chrono>
#include <cstdio>
#include <future>

#include "tools/sound_effects.h"
#include "tools/sound_music.h"
#include "tools/sound_ogg.h"

namespace {

// The shared sounds in the order the game loads them by.
const char* const kSoundNames[27] = {
    "button_disabled", "button_over", "button_play_press", "button_press", "close_pocket", "element_arrive",
    "element_connection_high", "element_connection_med", "element_connection_low", "element_pickup", "element_put",
    "element_rotation", "element_rotation_wrong", "game_01", "game_02", "groups_arrive", "gui_click", "level_win",
    "puzzle_over", "puzzle_selection", "tools_hint", "tools_sort", "use_pocket", "window_close", "window_open",
    "tools_on", "tools_off"};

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
    for (int i = 0; i < 27; ++i) {
        std::string name = kSoundNames[i];
        if (name == "game_01" || name == "game_02") continue;
        snd::Mono s = snd::MakeEffect(name);
        if (s.empty() || !snd::WriteOggVorbis(dir + name + ".ogg", {&s}, 0.5f, i)) {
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
