/*
 * Tests the sound layer on SDL_mixer with the dummy audio driver, using a WAV generated in memory
 * and loaded through JSOUND_SYSTEM. The tests check channel bookkeeping, looping and play-once
 * sounds, volume clamping, decoding on first play, the shared music stream, and loading by name
 * from a password pack or a loose folder. Each fixture test opens a fresh system and hands its
 * sounds to m_sounds. TearDown frees those sounds before the system that loaded them.
 */
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/jfilesys.h"
#include "engine/jsound.h"
#include "engine/jsound_system.h"
#include "files_temp_dir.h"
#include "files_zip_fixture.h"

namespace {

// A WAV file in memory: 16-bit stereo at 22050 Hz, a quiet tone of the given length.
std::string MakeWav(double seconds) {
  // Frames are truncated from seconds times rate: 3.0 s gives 66150 frames, and at 4 bytes a frame
  // (two 16-bit channels) dataSize is 264600.
  const uint32_t rate = 22050, frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataSize = frames * 4;
  std::string w;
  // Both writers emit the low byte first, the little-endian order RIFF uses.
  auto put32 = [&w](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&w](uint32_t v) {
    for (int i = 0; i < 2; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
  };
  w += "RIFF";
  // The RIFF size counts all that follows it: "WAVE" (4), the fmt chunk with its header (24) and
  // the data header (8), which is 36, plus the samples.
  put32(36 + dataSize);
  w += "WAVEfmt ";
  // PCM fmt body: size 16, format 1, 2 channels, the rate, 88200 bytes a second (rate times 4),
  // 4-byte frames, 16 bits a sample.
  put32(16);
  put16(1);
  put16(2);
  put32(rate);
  put32(rate * 4);
  put16(4);
  put16(16);
  w += "data";
  put32(dataSize);
  for (uint32_t i = 0; i < frames; ++i) {
    // An amplitude of 800 against a 16-bit range keeps the tone quiet. The same sample goes to the
    // left and right channels.
    int16_t s = static_cast<int16_t>(800 * std::sin(i * 0.05));
    put16(static_cast<uint16_t>(s));
    put16(static_cast<uint16_t>(s));
  }
  return w;
}

// Channels on which this sound's chunk is currently playing.
int PlayingCopies(const JSOUND& s) {
  int n = 0;
  // Passing -1 to Mix_AllocateChannels only reads the channel count. A channel counts when it is
  // playing and holds this sound's chunk.
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c) n += Mix_Playing(c) && Mix_GetChunk(c) == s.chunk;
  return n;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver lets the mixer open without sound hardware, so it must be set before the
    // system is built.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_system = std::make_unique<JSOUND_SYSTEM>();
    ASSERT_TRUE(m_system->AudioOn()) << SDL_GetError();
    // Three seconds is long enough that a sound started in a test is still playing when it is
    // checked.
    m_wav = MakeWav(3.0);
  }
  void TearDown() override {
    // Sounds go before the system, in this order.
    m_sounds.clear();
    m_system.reset();
  }
  JSOUND* Make() {
    JSOUND* s = m_system->Load(m_wav.data(), m_wav.size());
    // The fixture keeps ownership, so tests work with raw pointers.
    m_sounds.emplace_back(s);
    return s;
  }

  std::unique_ptr<JSOUND_SYSTEM> m_system;
  std::vector<std::unique_ptr<JSOUND>> m_sounds;
  std::string m_wav;
};

TEST_F(SoundTest, LoadsFromMemoryAndOpensTheMixerAsAsked) {
  JSOUND* s = Make();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsLoaded());
  EXPECT_EQ(m_system->lastSound, s);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
  EXPECT_EQ(freq, 22050);
  EXPECT_EQ(format, AUDIO_S16LSB);
  EXPECT_EQ(channels, 2);

  // Five hundred bytes of no audio format.
  std::string junk(500, '\x5a');
  std::unique_ptr<JSOUND> bad(m_system->Load(junk.data(), junk.size()));
  ASSERT_NE(bad, nullptr) << "an undecodable sound still exists";
  EXPECT_FALSE(bad->IsLoaded());
  // Playing or stopping an undecodable sound is not an error: both return 0.
  EXPECT_EQ(bad->Play(), 0);
  EXPECT_EQ(bad->Stop(), 0);
}

TEST_F(SoundTest, StoppingANeverPlayedSoundLeavesOthersAlone) {
  JSOUND* music = Make();
  JSOUND* silent = Make();
  music->SetLoop(true);
  ASSERT_EQ(music->Play(), 0);
  ASSERT_GE(music->channel, 0);
  // A channel of -1 means the sound has none recorded.
  EXPECT_EQ(silent->channel, -1);
  silent->Stop();
  silent->Pause();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(Mix_Paused(music->channel), 0);
}

TEST_F(SoundTest, AChannelTakenOverByAnotherSoundIsNotStopped) {
  JSOUND* first = Make();
  JSOUND* second = Make();
  first->Play();
  int channel = first->channel;
  // Halting frees the channel, so the next play takes it. The first sound's Stop and Pause must
  // then leave the new owner playing.
  Mix_HaltChannel(channel);  // as if it had finished
  second->Play();
  ASSERT_EQ(second->channel, channel) << "the first free channel is reused";
  first->Stop();
  first->Pause();
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(Mix_Paused(channel), 0);
}

TEST_F(SoundTest, ALoopingSoundStartedTwiceLeavesNoOrphan) {
  JSOUND* music = Make();
  music->SetLoop(true);
  music->Play();
  // Starting the looping sound again must not leave its first copy playing unreachable.
  music->Play();
  EXPECT_EQ(PlayingCopies(*music), 1);
  music->Stop();
  EXPECT_EQ(PlayingCopies(*music), 0);
}

TEST_F(SoundTest, PlayOnceSoundsStartEveryTimeAndAreNotStopped) {
  JSOUND* s = Make();
  // The flag marks a play-once sound. Its plays get no recorded channel, so Stop cannot reach
  // them.
  s->SetFlag(true);
  EXPECT_EQ(s->Play(), 0);
  EXPECT_EQ(s->Play(), 0);
  EXPECT_EQ(PlayingCopies(*s), 2);
  EXPECT_EQ(s->channel, -1) << "no channel is recorded";
  s->Stop();
  EXPECT_EQ(PlayingCopies(*s), 2);
  s->SetFlag(false);
  EXPECT_EQ(s->Play(), 1) << "once played as play-once, a default play is refused";
}

TEST_F(SoundTest, PauseResumeAndVolume) {
  JSOUND* s = Make();
  s->Play();
  s->Pause();
  EXPECT_EQ(Mix_Paused(s->channel), 1);
  s->Resume();
  EXPECT_EQ(Mix_Paused(s->channel), 0);
  // A volume outside 0 .. 1 (NaN included) never reaches the mixer's integer volume unchecked.
  for (auto [v, expected] : {std::pair{0.3f, 38}, {1.0f, 128}, {0.0f, 0}, {1e30f, 128}, {-5.0f, 0}, {NAN, 0}}) {
    s->SetVolume(v);
    EXPECT_EQ(Mix_VolumeChunk(s->chunk, -1), expected) << v;
  }
}

TEST_F(SoundTest, ASoundIsDecodedOnlyWhenFirstPlayedWithTheVolumeSetBefore) {
  JSOUND* s = Make();
  EXPECT_EQ(s->chunk, nullptr) << "loading only keeps the encoded bytes";
  EXPECT_EQ(s->EncodedSize(), m_wav.size());
  s->SetVolume(0.25f);
  ASSERT_EQ(s->Play(), 0);
  ASSERT_NE(s->chunk, nullptr);
  EXPECT_EQ(s->EncodedSize(), 0u) << "the encoded bytes go once decoded";
  EXPECT_EQ(Mix_VolumeChunk(s->chunk, -1), 32);
  EXPECT_EQ(PlayingCopies(*s), 1);
}

// The two music tracks share the mixer's one music stream: the one started last is heard, and the other one's
// stop, pause or volume leaves it alone.
TEST_F(SoundTest, StreamedSoundsTakeTurnsOnTheMusicStream) {
  // The third argument loads the sound as streamed music.
  std::unique_ptr<JSOUND> menu(m_system->Load(m_wav.data(), m_wav.size(), true));
  std::unique_ptr<JSOUND> board(m_system->Load(m_wav.data(), m_wav.size(), true));
  for (JSOUND* music : {menu.get(), board.get()}) {
    ASSERT_TRUE(music->IsStreamed());
    music->SetLoop(true);
  }
  menu->SetVolume(0.5f);
  ASSERT_EQ(menu->Play(), 0);
  EXPECT_EQ(menu->chunk, nullptr) << "a streamed sound is never decoded whole";
  EXPECT_EQ(menu->EncodedSize(), m_wav.size()) << "the stream reads the kept bytes";
  EXPECT_TRUE(menu->IsPlaying());
  // A factor of 0.5 gives music volume 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);

  menu->Stop();
  board->SetVolume(1.0f);
  board->Play();
  EXPECT_FALSE(menu->IsPlaying());
  EXPECT_TRUE(board->IsPlaying());
  menu->Stop();
  menu->Pause();
  menu->SetVolume(0.0f);
  EXPECT_TRUE(board->IsPlaying());
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 128);
  board->Pause();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  board->Resume();
  EXPECT_EQ(Mix_PausedMusic(), 0);
  board.reset();  // a sound that goes while it streams ends the stream first
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  std::string junk(500, '\x5a');
  std::unique_ptr<JSOUND> bad(m_system->Load(junk.data(), junk.size(), true));
  EXPECT_FALSE(bad->IsLoaded());
  EXPECT_EQ(bad->Play(), 0);
  EXPECT_FALSE(bad->IsPlaying());
}

TEST_F(SoundTest, LoadsByNameFromThePackOrTheDataFolder) {
  TEMP_DIR dir;
  WriteFixtureFile(dir / "music", BuildZip({{"game_01.ogg", m_wav, true, "sound-pw"}}));
  WriteFixtureFile(dir / "loose.wav", m_wav);
  // The password is set before the pack opens, so the protected entry can be read.
  g_fileSys.g_packPassword = "sound-pw";
  g_fileSys.SetPack((dir / "music").c_str());
  std::unique_ptr<JSOUND> packed(m_system->LoadAsset("game_01.ogg"));
  EXPECT_TRUE(packed && packed->IsLoaded());
  // A name in neither source gives no sound.
  EXPECT_EQ(m_system->LoadAsset("missing.ogg"), nullptr);
  g_fileSys.SetPack(nullptr);
  g_fileSys.SetDataFolder(dir.path().c_str());
  std::unique_ptr<JSOUND> loose(m_system->LoadAsset("loose.wav"));
  EXPECT_TRUE(loose && loose->IsLoaded());
  // Clears the global file-system state so later tests start without this pack or folder.
  g_fileSys.SetDataFolder("");
  g_fileSys.g_packPassword.clear();
}

TEST(SoundOff, WithoutAMixerNothingLoads) {
  // An unknown driver keeps the mixer from opening. Dummy is restored afterwards, because the
  // environment is shared with later tests.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  JSOUND_SYSTEM system;
  EXPECT_FALSE(system.AudioOn());
  std::string wav = MakeWav(0.1);
  EXPECT_EQ(system.Load(wav.data(), wav.size()), nullptr);
  EXPECT_EQ(system.Load("anything.ogg"), nullptr);
  EXPECT_EQ(system.LoadAsset("anything.ogg"), nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SoundOff, ASoundWithoutAudioEndsTheProcess) {
  // EXPECT_EXIT builds the sound in a child process. A sound built by name with no audio ends it
  // with exit code 200.
  EXPECT_EXIT({ JSOUND s("x.ogg"); }, ::testing::ExitedWithCode(200), "");
}

}  // namespace
