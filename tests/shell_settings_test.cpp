// The difficulty panel with the cut preview, the settings window, the in-game options, the screen-mode chooser
// with its countdown and the credits, driven through the controller on the real game data in a window.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "data/puzzle_player_profile.h"
#include "engine/asset_bracket.h"
#include "engine/jbutton.h"
#include "engine/jbuttonchk.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "engine/jslider_e.h"
#include "engine/jsound.h"
#include "engine/jsound_system.h"
#include "engine/st_game.h"
#include "platform/clock.h"
#include "shell/apply_resolution.h"
#include "shell/color_swatches.h"
#include "shell/difficulty_panel.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "shell/puzzle_authors.h"
#include "shell/puzzle_options_game.h"
#include "shell/puzzle_resolution.h"
#include "shell/puzzle_settings.h"
#include "shell/screen_factories.h"
#include "tests/fake_time.h"
#include "tests/loop_deadline.h"
#include "tests/shell_fixture.h"
#include "tests/test_needs.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a missing file gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Settings : public CONTROLLER_TEST {
 protected:
  // With no game running, SetUp returns early and leaves the puzzle unset. record_ points at the
  // profile's live settings, so tests change them in place.
  void SetUp() override {
    if (!GameStarted()) return;
    MakePuzzle([](GAME::PUZZLE& p) { GAME::InstallScreenFactories(p); });
    record_ = puzzle_->GetProfile()->GetSettings();
  }
  // Resets the timer's delta, which some tests set to drive countdowns.
  void TearDown() override {
    DropPuzzle();
    GetGame()->GetTimer()->SetDelta(0.0f);
    Quiet();
  }
  // A press and a release at (x, y), each in its own pass.
  void Click(float x, float y) {
    input_->SetMouse(static_cast<int>(x), static_cast<int>(y));
    input_->SetLeftButton(1);
    Pass();
    input_->SetLeftButton(0);
    Pass();
  }
  void Key(int vk) {
    input_->KeyDown(vk);
    Pass();
    input_->KeyUp(vk);
    Pass();
  }
  std::string SetBin() { return ReadFile(puzzle_->GetProfile()->GetProfileFolder() + "set.bin"); }
  std::string GameXml() { return ReadFile(std::string(GetGame()->GetGameDir()) + "game.xml"); }
  // The cast assumes OpenSettings has put a PUZZLE_SETTINGS into settingsSlot.
  GAME::PUZZLE_SETTINGS& OpenSettings() {
    puzzle_->OpenSettings();
    return *static_cast<GAME::PUZZLE_SETTINGS*>(puzzle_->settingsSlot.get());
  }

  PUZZLE_PLAYER_PROFILE* record_ = nullptr;
};

// ---- the difficulty panel ------------------------------------------------------------------------------

TEST_F(Settings, PanelAnswersByItsInput) {
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  DIFFICULTY_PANEL panel;
  // The panel reads the pass's input before input_->Update ends the pass.
  const auto update = [&] {
    const int r = panel.Update();
    input_->Update();
    return r;
  };
  EXPECT_EQ(update(), 0) << "nothing happened";

  // Enter in the pass a press on Cancel is released: Enter wins.
  input_->SetMouse(static_cast<int>(panel.CancelButton().pos.x), static_cast<int>(panel.CancelButton().pos.y));
  input_->SetLeftButton(1);
  EXPECT_EQ(update(), 0);
  input_->SetLeftButton(0);
  input_->KeyDown(JVK_RETURN);
  EXPECT_EQ(update(), DIFFICULTY_PANEL::kAccepted);
  input_->KeyUp(JVK_RETURN);
  Quiet();

  input_->KeyDown(JVK_ESCAPE);
  EXPECT_EQ(update(), DIFFICULTY_PANEL::kCancelled);
  input_->KeyUp(JVK_ESCAPE);
  Quiet();

  // A drag of the pieces knob to the far right: a change, the other controls untouched even under the mouse.
  JIN::JSLIDER_E& pieces = panel.PiecesSlider();
  input_->SetMouse(static_cast<int>(pieces.GetKnobX()), static_cast<int>(pieces.GetKnobY()));
  input_->SetLeftButton(1);
  update();
  // 200 px past the track's end: the slider must clamp to its maximum.
  input_->SetMouse(static_cast<int>(pieces.GetX() + pieces.GetLength() + 200), static_cast<int>(pieces.GetKnobY()));
  EXPECT_EQ(update(), DIFFICULTY_PANEL::kChanged);
  EXPECT_EQ(panel.Pieces(), DIFFICULTY_PANEL::kMaxPieces);
  EXPECT_EQ(panel.Deformation(), 0);
  EXPECT_FALSE(panel.Rotation());
  input_->SetLeftButton(0);
  // The release pass, then a quiet pass that must report nothing.
  update();
  EXPECT_EQ(update(), 0);
}

// In every game size the panel's strip stands on the screen's bottom edge: OK and Cancel stand whole inside
// the strip, above its lower rim (whose inner edge lies 42 px above the strip's bottom), right of the sliders'
// plus buttons, and each slider's label lies inside the strip, below its top rim (36 px), above its own knob
// and below the knob of the slider above it.
TEST_F(Settings, PanelControlsStandWholeInsideTheStrip) {
  // The labels are measured with a font loaded as the loader loads it. It is swapped into g_font
  // and restored after the loop.
  JFONT font;  // the labels' font, as the loader makes it
  {
    ASSET_BRACKET fonts(GAME_CATALOGUE::packs.fonts_pack);
    font.Load(GAME_CATALOGUE::fonts.font, 0);
  }
  ASSERT_GT(font.size, 0);
  JFONT* const shared = g_font;
  g_font = &font;
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  JRENDER* render = GetGame()->GetRender();
  const int oldW = render->GetGameWidth(), oldH = render->GetGameHeight();
  // Each size sets the render viewport, which is restored to the old size afterwards.
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1440, 900}, std::pair{1920, 1080}}) {
    render->SetViewport(w, h);
    DIFFICULTY_PANEL panel;
    // The strip's top as a screen y, counted from the bottom edge.
    const int top = h - panel.GetTop();
    const JIN::JSLIDER_E& pieces = panel.PiecesSlider();
    const JIN::JSLIDER_E& deformation = panel.DeformationSlider();
    // The pieces slider's plus button's right edge, which OK and Cancel must stand right of.
    const float sliderRight = pieces.MoreButton().pos.x + pieces.MoreButton().GetFrameWidth() / 2.0f;
    for (const JBUTTONMAP4* b : {&panel.OkButton(), &panel.CancelButton()}) {
      EXPECT_LE(b->pos.y + b->GetHeight(1) / 2.0f, h - 42) << w << "x" << h;
      EXPECT_GE(b->pos.y - b->GetHeight(1) / 2.0f, top) << w << "x" << h;
      EXPECT_GT(b->pos.x - b->GetFrameWidth() / 2.0f, sliderRight) << w << "x" << h;
      EXPECT_LE(b->pos.x + b->GetFrameWidth() / 2.0f, w) << w << "x" << h;
    }
    EXPECT_GT(DIFFICULTY_PANEL::LabelTop(deformation), top + 36) << w << "x" << h;
    EXPECT_GT(DIFFICULTY_PANEL::LabelTop(pieces), deformation.GetY() + deformation.GetKnobRadius()) << w << "x" << h;
    for (const JIN::JSLIDER_E* slider : {&pieces, &deformation})
      EXPECT_LT(DIFFICULTY_PANEL::LabelTop(*slider) + g_font->size, slider->GetY() - slider->GetKnobRadius());
  }
  render->SetViewport(oldW, oldH);
  g_font = shared;
}

TEST_F(Settings, EveryPointOfCancelCancels) {
  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  DIFFICULTY_PANEL panel;
  JBUTTONMAP4& cancel = panel.CancelButton();
  const int w = cancel.GetFrameWidth(), h = cancel.GetHeight(1);
  const int left = static_cast<int>(cancel.pos.x) - w / 2, top = static_cast<int>(cancel.pos.y) - h / 2;
  int points = 0;
  // Samples Cancel every 4 px, starting 1 px inside its edges. Each press must give 0 and each
  // release kCancelled, and more than 100 points must be tried.
  for (int y = top + 1; y < top + h; y += 4) {
    for (int x = left + 1; x < left + w; x += 4) {
      input_->SetMouse(x, y);
      input_->SetLeftButton(1);
      const int pressed = panel.Update();
      input_->Update();
      input_->SetLeftButton(0);
      const int released = panel.Update();
      input_->Update();
      ASSERT_EQ(pressed, 0) << x << "," << y;
      ASSERT_EQ(released, DIFFICULTY_PANEL::kCancelled) << x << "," << y;
      ++points;
    }
  }
  EXPECT_GT(points, 100);
}

TEST_F(Settings, DeformationLabelShowsTheSlidersValue) {
  for (int d = 0; d <= 100; ++d) {
    const float distort = d / 100.0f;  // what the controller hands the play field
    // Every whole percent from 0 to 100 must come back unchanged through d / 100; NaN gives 0.
    ASSERT_EQ(DIFFICULTY_PANEL::DeformationPercent(distort), d);
    EXPECT_NE(DIFFICULTY_PANEL::DeformationText(d).find(std::to_string(d) + "%"), std::string::npos) << d;
  }
  EXPECT_EQ(DIFFICULTY_PANEL::DeformationPercent(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(Settings, CutPreviewRecutsAndStartsTheSameField) {
  // Opens the cut preview, in which the play field's state stays STATE_PREVIEW.
  puzzle_->SetPzlOpt();
  ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PREVIEW);
  GAME::PUZZLE_PIECES_SYSTEM* field = puzzle_->GetPlayField();
  DIFFICULTY_PANEL* panel = puzzle_->GetDifficultyPanel();
  ASSERT_NE(field, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PREVIEW);
  EXPECT_EQ(field->Options().Min, 3);
  const int threeCut = field->Cols() * field->Rows();
  EXPECT_GT(threeCut, 0);
  puzzle_->DrawOverlay();

  // Two steps on the plus button: 5 pieces along the shorter side, cut at once.
  for (int i = 0; i < 2; ++i) Click(panel->PiecesSlider().MoreButton().pos.x, panel->PiecesSlider().MoreButton().pos.y);
  EXPECT_EQ(panel->Pieces(), 5);
  EXPECT_EQ(field->Options().Min, 5);
  EXPECT_GT(field->Cols() * field->Rows(), threeCut);
  Click(panel->RotationBox().pos.x, panel->RotationBox().pos.y);
  EXPECT_EQ(field->Options().rotation, 1);
  EXPECT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PREVIEW);  // not updated while previewed

  // OK turns the same field to play, but its state only changes in the next pass.
  Click(panel->OkButton().pos.x, panel->OkButton().pos.y);
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
  ASSERT_EQ(puzzle_->GetPlayField(), field) << "the preview's own field is played";
  Pass();
  EXPECT_EQ(field->Play().state, GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY);
  EXPECT_EQ(field->Options().Min, 5);
  EXPECT_EQ(field->Options().rotation, 1);

  // Cancel: back to the book.
  puzzle_->GetProfile();
  // A fresh puzzle replaces the old one, and g_puzzle is set to it.
  delete puzzle_;
  puzzle_ = new GAME::PUZZLE();
  g_puzzle.store(puzzle_);
  Pass();
  puzzle_->SetPzlOpt();
  ASSERT_NE(puzzle_->GetDifficultyPanel(), nullptr);
  // Escape in the preview returns to the menu and drops both the field and the panel.
  Key(JVK_ESCAPE);
  EXPECT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_MENU);
  EXPECT_EQ(puzzle_->GetPlayField(), nullptr);
  EXPECT_EQ(puzzle_->GetDifficultyPanel(), nullptr);
}

// ---- the settings window -------------------------------------------------------------------------------

TEST_F(Settings, CancelRestoresWhatWasHeardAndLeavesTheRecord) {
  ASSERT_NE(GetGame()->GetSoundSystem(), nullptr);
  std::unique_ptr<JSOUND> music;
  {
    ASSET_BRACKET pack(GAME_CATALOGUE::packs.music_pack);
    // A sound from the music pack stands in for the game music through g_musicGame1, whose old
    // value is put back at the end.
    music.reset(GetGame()->GetSoundSystem()->LoadAsset(GAME_CATALOGUE::sound.button_press));
  }
  ASSERT_NE(music, nullptr);
  // The mixer's volume is checked only if the sound loaded.
  const bool heard = music->IsLoaded();
  JSOUND* before = g_musicGame1.exchange(music.get());
  record_->musicVolume = 0.5f;
  record_->piecesFix = 0;
  GAME::PUZZLE_SETTINGS& window = OpenSettings();
  Pass();  // nothing
  JIN::JSLIDER_E& slider = window.MusicSlider();
  Click(slider.MoreButton().pos.x, slider.MoreButton().pos.y);
  // One plus step moves the music volume from 0.5 to 0.51.
  EXPECT_NEAR(window.GetMusicVolume(), 0.51f, 1e-4f);
  if (heard) {
    // SDL_mixer volumes run 0 to 128: 0.51 * 128 = 65.28, cut to 65.
    EXPECT_EQ(Mix_VolumeChunk(music->chunk, -1), static_cast<int>(0.51f * 128));
  }
  Click(window.PiecesFixBox().pos.x, window.PiecesFixBox().pos.y);
  Click(window.CancelButton().pos.x, window.CancelButton().pos.y);
  EXPECT_EQ(puzzle_->settingsSlot, nullptr);
  EXPECT_EQ(record_->musicVolume, 0.5f);
  EXPECT_EQ(record_->piecesFix, 0);
  if (heard) {
    // After Cancel the heard volume is back at 0.5 * 128 = 64, and the record holds the old
    // values.
    EXPECT_EQ(Mix_VolumeChunk(music->chunk, -1), 64);
  }
  g_musicGame1.store(before);
}

TEST_F(Settings, OkWritesTheFourValues) {
  record_->musicVolume = 0.3f;
  record_->soundVolume = 0.3f;
  record_->gameCursor = 1;
  record_->piecesFix = 0;
  GAME::PUZZLE_SETTINGS& window = OpenSettings();
  // One step up on music (0.3 → 0.31) and one down on sound (0.3 → 0.29), with both boxes toggled:
  // cursor 1 → 0, PiecesFix 0 → 1.
  Click(window.MusicSlider().MoreButton().pos.x, window.MusicSlider().MoreButton().pos.y);
  Click(window.SoundSlider().LessButton().pos.x, window.SoundSlider().LessButton().pos.y);
  Click(window.CursorBox().pos.x, window.CursorBox().pos.y);
  Click(window.PiecesFixBox().pos.x, window.PiecesFixBox().pos.y);
  Click(window.OkButton().pos.x, window.OkButton().pos.y);
  EXPECT_EQ(puzzle_->settingsSlot, nullptr);
  PUZZLE_PLAYER_PROFILE disk;
  // The values are checked as decoded from set.bin, so OK must have written the file.
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(SetBin(), disk));
  EXPECT_NEAR(disk.musicVolume, 0.31f, 1e-4f);
  EXPECT_NEAR(disk.soundVolume, 0.29f, 1e-4f);
  EXPECT_EQ(disk.gameCursor, 0);
  EXPECT_EQ(disk.piecesFix, 1);
}

TEST_F(Settings, DamagedVolumesGiveKnobsOnTheTrack) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    // Each stored volume and the percent its slider must show: NaN and below 0 give 0, infinity
    // and above 1 give 100, and 0.42 gives 42.
    float volume, percent;
  } rows[] = {{std::numeric_limits<float>::quiet_NaN(), 0.0f},
              {inf, 100.0f},
              {-inf, 0.0f},
              {5.0f, 100.0f},
              {-1.0f, 0.0f},
              {0.42f, 42.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.volume);
    record_->musicVolume = r.volume;
    record_->soundVolume = r.volume;
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    // Built with no font, so only the sliders are checked.
    GAME::PUZZLE_SETTINGS window(GAME_CATALOGUE::gui.check_box, nullptr, record_);
    EXPECT_EQ(window.MusicSlider().GetPercent(), r.percent);
    EXPECT_EQ(window.SoundSlider().GetPercent(), r.percent);
    const float knob = window.MusicSlider().GetKnobX();
    EXPECT_GE(knob, window.MusicSlider().GetX());
    EXPECT_LE(knob, window.MusicSlider().GetX() + window.MusicSlider().GetLength());
  }
  // Puts back ordinary volumes for the later tests.
  record_->musicVolume = record_->soundVolume = 0.3f;
}

TEST_F(Settings, EnterGoesToTheOpenChooser) {
  GAME::PUZZLE_SETTINGS& window = OpenSettings();
  Click(window.ResolutionButton().pos.x, window.ResolutionButton().pos.y);
  ASSERT_NE(window.Resolution(), nullptr);
  // Enter reaches the chooser, not the settings window behind it.
  Key(JVK_RETURN);  // the chooser's OK without a change closes the chooser only
  ASSERT_NE(puzzle_->settingsSlot, nullptr);
  EXPECT_EQ(window.Resolution(), nullptr);
  Click(window.CreditsButton().pos.x, window.CreditsButton().pos.y);
  ASSERT_NE(window.Authors(), nullptr);
  Key(JVK_ESCAPE);  // the credits ignore Escape, and nothing below them sees it
  EXPECT_NE(window.Authors(), nullptr);
  ASSERT_NE(puzzle_->settingsSlot, nullptr);
  // In the credits, Enter first turns to the photographs page, and a second Enter closes them.
  Key(JVK_RETURN);  // to the photographs page
  ASSERT_NE(window.Authors(), nullptr);
  EXPECT_TRUE(window.Authors()->OnPhotographsPage());
  Key(JVK_RETURN);
  EXPECT_EQ(window.Authors(), nullptr);
  ASSERT_NE(puzzle_->settingsSlot, nullptr);
  Click(window.OkButton().pos.x, window.OkButton().pos.y);
  EXPECT_EQ(puzzle_->settingsSlot, nullptr);
}

// ---- the screen-mode chooser ---------------------------------------------------------------------------

TEST_F(Settings, ModesOfferedByDesktopSize) {
  // The desktop sizes and which of the three fixed modes each offers. A 1024x768 desktop offers
  // none of them, only the desktop item.
  const struct {
    int w, h;
    bool xga, wxga, fullHd;
  } rows[] = {{1024, 768, false, false, false},
              {1280, 1024, true, false, false},
              {1920, 1080, true, true, false},
              {2560, 1440, true, true, true}};
  PUZZLE_PLAYER_PROFILE record;
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    record.screenMode = GAME::PUZZLE_RESOLUTION::kKeyXga;
    GAME::PUZZLE_RESOLUTION chooser(nullptr, &record, r.w, r.h, false);
    EXPECT_EQ(chooser.Item(GAME::PUZZLE_RESOLUTION::ITEM_XGA) != nullptr, r.xga);
    EXPECT_EQ(chooser.Item(GAME::PUZZLE_RESOLUTION::ITEM_WXGA) != nullptr, r.wxga);
    EXPECT_EQ(chooser.Item(GAME::PUZZLE_RESOLUTION::ITEM_FULLHD) != nullptr, r.fullHd);
    ASSERT_NE(chooser.Item(GAME::PUZZLE_RESOLUTION::ITEM_DESKTOP), nullptr);
    // A key this desktop does not offer checks nothing, the desktop item neither.
    EXPECT_EQ(chooser.Item(GAME::PUZZLE_RESOLUTION::ITEM_DESKTOP)->IsChecked(), false);
  }
}

// The chooser inside the settings window, as a player reaches it.
class Resolution : public Settings {
 protected:
  // Opens the chooser as a player would, then keeps the disk files, the mode key and the
  // full-screen flag for later comparison.
  void SetUp() override {
    Settings::SetUp();
    // SetUp of the base class left no puzzle because no game runs.
    if (!puzzle_) return;
    window_ = &OpenSettings();
    Click(window_->ResolutionButton().pos.x, window_->ResolutionButton().pos.y);
    chooser_ = window_->Resolution();
    ASSERT_NE(chooser_, nullptr);
    setBin_ = SetBin();
    gameXml_ = GameXml();
    key_ = record_->screenMode;
    fullScreen_ = record_->fullScreen;
  }
  // Checks the first offered mode item that is not the current one; false when there is none.
  bool PickOtherMode() {
    // Walks item indices from ITEM_XGA to ITEM_FULLHD, skipping items not offered and the one
    // already checked.
    for (int i = GAME::PUZZLE_RESOLUTION::ITEM_XGA; i <= GAME::PUZZLE_RESOLUTION::ITEM_FULLHD; ++i) {
      RESOLUTION_ITEM* item = chooser_->Item(i);
      if (!item || item->IsChecked()) continue;
      Click(item->Box().pos.x, item->Box().pos.y);
      return true;
    }
    return false;
  }
  void ExpectDiskUnchanged() {
    EXPECT_EQ(SetBin(), setBin_);
    EXPECT_EQ(GameXml(), gameXml_);
  }

  GAME::PUZZLE_SETTINGS* window_ = nullptr;
  GAME::PUZZLE_RESOLUTION* chooser_ = nullptr;
  std::string setBin_, gameXml_;
  uint32_t key_ = 0;
  uint8_t fullScreen_ = 0;
};

TEST_F(Resolution, UnansweredChangeGoesBackAndNothingIsWritten) {
  NEED_OR_SKIP(PickOtherMode(), "the test display offers one mode only");
  // Picking a mode already writes its key to the record before OK.
  const uint32_t newKey = record_->screenMode;
  Click(chooser_->OkButton().pos.x, chooser_->OkButton().pos.y);
  ASSERT_NE(chooser_->Confirmation(), nullptr);
  EXPECT_EQ(chooser_->Confirmation()->SecondsShown(), 15);
  EXPECT_EQ(record_->screenMode, newKey);
  ExpectDiskUnchanged();
  // At 0.1 s a pass, at most 160 passes give 16 s, more than the 15 s the countdown shows.
  GetGame()->GetTimer()->SetDelta(0.1f);
  for (int i = 0; i < 160 && chooser_->Confirmation(); ++i) Pass();
  GetGame()->GetTimer()->SetDelta(0.0f);
  EXPECT_EQ(chooser_->Confirmation(), nullptr);
  // With the countdown unanswered, the record, the puzzle's mode key and both files go back to
  // their state before the change.
  EXPECT_EQ(record_->screenMode, key_);
  EXPECT_EQ(record_->fullScreen, fullScreen_);
  EXPECT_EQ(puzzle_->GetScreenModeKey(), static_cast<int>(key_));
  ExpectDiskUnchanged();
  EXPECT_EQ(window_->Resolution(), chooser_) << "the chooser stays open with the old choice";
}

TEST_F(Resolution, KeptChangeIsWritten) {
  NEED_OR_SKIP(PickOtherMode(), "the test display offers one mode only");
  const uint32_t newKey = record_->screenMode;
  Click(chooser_->OkButton().pos.x, chooser_->OkButton().pos.y);
  ASSERT_NE(chooser_->Confirmation(), nullptr);
  ExpectDiskUnchanged();
  // OK on the confirmation writes set.bin and game.xml and closes the chooser.
  Click(chooser_->Confirmation()->OkButton().pos.x, chooser_->Confirmation()->OkButton().pos.y);
  EXPECT_EQ(window_->Resolution(), nullptr);
  PUZZLE_PLAYER_PROFILE disk;
  ASSERT_TRUE(PUZZLE_PLAYER_PROFILE::Decode(SetBin(), disk));
  EXPECT_EQ(disk.screenMode, newKey);
  EXPECT_NE(GameXml(), gameXml_);
  // Back to the old mode for the other tests.
  record_->screenMode = key_;
  record_->fullScreen = fullScreen_;
  puzzle_->settingsSlot.reset();
  puzzle_->ApplyProfileSettings();
}

TEST_F(Resolution, DeactivationRevertsAtOnce) {
  NEED_OR_SKIP(PickOtherMode(), "the test display offers one mode only");
  Click(chooser_->OkButton().pos.x, chooser_->OkButton().pos.y);
  ASSERT_NE(chooser_->Confirmation(), nullptr);
  // Losing focus during the countdown ends the question at once and restores the old mode without
  // writing anything.
  puzzle_->OnDeactivate();
  EXPECT_EQ(chooser_->Confirmation(), nullptr);
  EXPECT_EQ(record_->screenMode, key_);
  EXPECT_EQ(puzzle_->GetScreenModeKey(), static_cast<int>(key_));
  ExpectDiskUnchanged();
}

// The main loop over an unanswered countdown, on the test's own clock: it rests between the numbers, waking
// for each, and the question still goes back when its time is up.
constexpr float kCountdownSeconds = 5.0f;
// No input for 2 s: the loop rests by then, or a little later when the window's own events after the mode
// change come late.
constexpr uint32_t kRestsByMs = 3500;

// One loop pass seen while the question stands: its time from the start, the number shown and
// whether the loop was resting.
struct COUNTDOWN_PASS {
  uint32_t at;  // the time into the watch
  int shown;    // the number shown
  bool resting;
};
struct COUNTDOWN_WATCH {
  GAME::PUZZLE* puzzle = nullptr;
  GAME::PUZZLE_RESOLUTION* chooser = nullptr;
  uint32_t start = 0;
  std::vector<COUNTDOWN_PASS> passes;
  uint32_t endedAt = 0;  // when the question went
};
// Kept at file scope so the plain callback functions below can reach it.
COUNTDOWN_WATCH s_countdown;

// Runs one puzzle pass each loop turn and records it. When the question is gone it records the end
// time and quits the loop.
void UpdateAndWatchTheCountdown() {
  s_countdown.puzzle->Update(0, 0.0f);
  const uint32_t at = platform::Milliseconds() - s_countdown.start;
  if (const APPLY_RESOLUTION* c = s_countdown.chooser->Confirmation()) {
    s_countdown.passes.push_back({at, c->SecondsShown(), GetGame()->IsResting()});
    return;
  }
  s_countdown.endedAt = at;
  GetGame()->Quit();
}
bool ThePuzzleAnimates() { return s_countdown.puzzle->IsAnimating(); }

TEST_F(Resolution, TheLoopRestsBetweenTheSecondsOfTheCountdown) {
  NEED_OR_SKIP(PickOtherMode(), "the test display offers one mode only");
  const float configured = GAME_CATALOGUE::settings.time_for_reset_video_mode;
  // The countdown's length is set to 5 s only around the OK click that starts it, then the
  // configured length is put back.
  GAME_CATALOGUE::settings.time_for_reset_video_mode = kCountdownSeconds;
  Click(chooser_->OkButton().pos.x, chooser_->OkButton().pos.y);
  GAME_CATALOGUE::settings.time_for_reset_video_mode = configured;
  ASSERT_NE(chooser_->Confirmation(), nullptr);
  JIN::ST_GAME* game = GetGame();
  game->SetUpdateCallback(UpdateAndWatchTheCountdown);
  game->SetAnimatingQuery(ThePuzzleAnimates);
  {
    // The loop runs on FAKE_TIME while it is alive. The 60 s limit holds only if the loop hangs.
    FAKE_TIME time;
    s_countdown = {puzzle_, chooser_, platform::Milliseconds(), {}, 0};
    RunLoopAtMost(game, std::chrono::seconds(60));  // in real time: only if the loop hung
  }
  game->SetUpdateCallback(nullptr);
  game->SetAnimatingQuery(nullptr);

  ASSERT_NE(s_countdown.endedAt, 0u) << "the countdown stopped";
  EXPECT_EQ(chooser_->Confirmation(), nullptr);
  EXPECT_EQ(record_->screenMode, key_);
  // On time: the first pass may count less than its step (the frame time is capped), no pass counts more.
  EXPECT_GE(s_countdown.endedAt, 4800u);
  EXPECT_LE(s_countdown.endedAt, 5500u);
  std::vector<int> shown;
  uint32_t restedAt = 0;
  int passesAtRest = 0;  // from the first pass that found the loop resting
  for (const COUNTDOWN_PASS& pass : s_countdown.passes) {
    if (pass.resting && restedAt == 0) restedAt = pass.at;
    passesAtRest += restedAt != 0;
    // Runs of passes with the same number collapse into one entry, so the sequence must be 5 down
    // to 0.
    if (shown.empty() || shown.back() != pass.shown) shown.push_back(pass.shown);
  }
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  ASSERT_NE(restedAt, 0u) << "the loop never rested";
  EXPECT_LE(restedAt, kRestsByMs);
  // From the first resting pass on, at most 8 passes, about one for each number.
  EXPECT_LE(passesAtRest, 8) << "a pass for each number, not the frame rate";
  ExpectDiskUnchanged();
}

TEST_F(Resolution, DesktopItemHidesTheFullScreenBox) {
  RESOLUTION_ITEM* desktop = chooser_->Item(GAME::PUZZLE_RESOLUTION::ITEM_DESKTOP);
  RESOLUTION_ITEM& full = chooser_->FullScreenItem();
  // When the desktop item is not checked, the full-screen box is first toggled and its
  // confirmation cancelled, which must restore the flag. Then the desktop item is checked.
  if (!desktop->IsChecked()) {
    Click(full.Box().pos.x, full.Box().pos.y);
    EXPECT_NE(record_->fullScreen, fullScreen_);
    Click(chooser_->OkButton().pos.x, chooser_->OkButton().pos.y);
    ASSERT_NE(chooser_->Confirmation(), nullptr);
    ExpectDiskUnchanged();
    Click(chooser_->Confirmation()->CancelButton().pos.x, chooser_->Confirmation()->CancelButton().pos.y);
    EXPECT_EQ(chooser_->Confirmation(), nullptr);
    EXPECT_EQ(record_->fullScreen, fullScreen_);
    Click(desktop->Box().pos.x, desktop->Box().pos.y);
  }
  ASSERT_TRUE(desktop->IsChecked());
  // Checking the desktop item leaves the full-screen box checked and the record's flag at 1.
  EXPECT_TRUE(full.IsChecked());
  Click(full.Box().pos.x, full.Box().pos.y);  // hidden: a press where it was changes nothing
  EXPECT_TRUE(full.IsChecked());
  EXPECT_EQ(record_->fullScreen, 1);
  // Cancelling the chooser brings back the key and the flag from before it opened.
  Click(chooser_->CancelButton().pos.x, chooser_->CancelButton().pos.y);
  EXPECT_EQ(window_->Resolution(), nullptr);
  EXPECT_EQ(record_->screenMode, key_);
  EXPECT_EQ(record_->fullScreen, fullScreen_);
}

TEST_F(Settings, FullScreenAloneAsks) {
  // The whole record is saved and put back at the end, with its settings reapplied.
  const PUZZLE_PLAYER_PROFILE saved = *record_;
  record_->screenMode = GAME::PUZZLE_RESOLUTION::kKeyXga;
  record_->fullScreen = 0;
  GAME::PUZZLE_SETTINGS& window = OpenSettings();
  Click(window.ResolutionButton().pos.x, window.ResolutionButton().pos.y);
  GAME::PUZZLE_RESOLUTION* chooser = window.Resolution();
  ASSERT_NE(chooser, nullptr);
  NEED_OR_SKIP(chooser->Item(GAME::PUZZLE_RESOLUTION::ITEM_XGA), "the test display offers no 1024x768");
  const std::string setBin = SetBin();
  RESOLUTION_ITEM& full = chooser->FullScreenItem();
  // Toggling full screen alone, without a new mode, must still ask. Cancel must uncheck the box
  // and leave the flag at 0.
  Click(full.Box().pos.x, full.Box().pos.y);
  EXPECT_EQ(record_->fullScreen, 1);
  Click(chooser->OkButton().pos.x, chooser->OkButton().pos.y);
  ASSERT_NE(chooser->Confirmation(), nullptr);
  EXPECT_EQ(SetBin(), setBin);
  Click(chooser->Confirmation()->CancelButton().pos.x, chooser->Confirmation()->CancelButton().pos.y);
  EXPECT_EQ(chooser->Confirmation(), nullptr);
  EXPECT_EQ(record_->fullScreen, 0);
  EXPECT_FALSE(full.IsChecked());
  puzzle_->settingsSlot.reset();
  *record_ = saved;
  puzzle_->ApplyProfileSettings();
}

// ---- the in-game options -------------------------------------------------------------------------------

TEST_F(Settings, OptionsColourCancelAndOk) {
  const uint32_t odd = 0xFF123456;  // none of the swatches
  // A colour that matches no swatch: the options show the first swatch selected but keep this
  // colour until a swatch is pressed.
  record_->backgroundColor = odd;
  puzzle_->StartPuzzle();
  ASSERT_EQ(puzzle_->GetState(), GAME::PUZZLE::STATE_PLAY);
  const auto before = record_->ToBytes();
  puzzle_->ToggleOptions();
  auto* options = static_cast<GAME::PUZZLE_OPTIONS_GAME*>(puzzle_->optionsWindow.get());
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Swatches().Selected(), 0);
  EXPECT_EQ(options->GetBackgroundColor(), odd);
  Pass();
  EXPECT_EQ(options->GetBackgroundColor(), odd) << "kept until a swatch is pressed";
  JBUTTON& third = options->Swatches().Swatch(2);
  Click(third.pos.x, third.pos.y);
  EXPECT_EQ(options->GetBackgroundColor(), options->Swatches().Colour(2));
  // Escape discards the swatch: the record's bytes are unchanged.
  Key(JVK_ESCAPE);
  EXPECT_EQ(puzzle_->optionsWindow, nullptr);
  EXPECT_EQ(record_->ToBytes(), before);

  puzzle_->ToggleOptions();
  options = static_cast<GAME::PUZZLE_OPTIONS_GAME*>(puzzle_->optionsWindow.get());
  Click(options->Swatches().Swatch(1).pos.x, options->Swatches().Swatch(1).pos.y);
  Click(options->CursorBox().pos.x, options->CursorBox().pos.y);
  Click(options->MusicSlider().MoreButton().pos.x, options->MusicSlider().MoreButton().pos.y);
  const uint32_t chosen = options->GetBackgroundColor();
  const float music = options->GetMusicVolume();
  Click(options->OkButton().pos.x, options->OkButton().pos.y);
  EXPECT_EQ(puzzle_->optionsWindow, nullptr);
  EXPECT_EQ(record_->backgroundColor, chosen);
  EXPECT_EQ(record_->musicVolume, music);
  EXPECT_EQ(record_->gameCursor, before[48] ? 0 : 1);
  // Resets the background colour for later tests.
  record_->backgroundColor = 0xFFFFFFFF;
}

// ---- the credits ---------------------------------------------------------------------------------------

TEST_F(Settings, CreditColumnsAndClosing) {
  using LINES = std::vector<int>;
  // Lines fall 25 px apart from 25 px, and their count is the sum of the groups: 2 + 0 + 3 = 5.
  // The third case shows an offset of 10 moving every line by 10.
  EXPECT_EQ(GAME::PUZZLE_AUTHORS::ColumnLines({2, 0, 3}, 0), (LINES{25, 50, 100, 125, 150}));
  EXPECT_EQ(GAME::PUZZLE_AUTHORS::ColumnLines({0, 1, 1}, 0), (LINES{25, 50}));
  EXPECT_EQ(GAME::PUZZLE_AUTHORS::ColumnLines({2, 1, 2}, 10), (LINES{35, 60, 85, 135, 160}));

  ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
  GAME::PUZZLE_AUTHORS authors;
  const auto update = [&] {
    const int r = authors.Update(0, 0.0f);
    input_->Update();
    return r;
  };
  // The credits ignore Escape: 0.
  input_->KeyDown(JVK_ESCAPE);
  EXPECT_EQ(update(), 0);
  input_->KeyUp(JVK_ESCAPE);
  update();
  // The first OK or Enter turns to the photographs page; the next closes.
  input_->KeyDown(JVK_RETURN);
  EXPECT_EQ(update(), 0);
  EXPECT_TRUE(authors.OnPhotographsPage());
  input_->KeyUp(JVK_RETURN);
  update();
  input_->KeyDown(JVK_RETURN);
  EXPECT_EQ(update(), 1);
  input_->KeyUp(JVK_RETURN);
  update();
  GAME::PUZZLE_AUTHORS clicked;
  // The press pass must give 0, and the release pass's result is returned. The first click turns
  // to the photographs page, and the second closes with 1.
  const auto click = [&] {
    input_->SetMouse(static_cast<int>(clicked.OkButton().pos.x), static_cast<int>(clicked.OkButton().pos.y));
    input_->SetLeftButton(1);
    EXPECT_EQ(clicked.Update(0, 0.0f), 0);
    input_->Update();
    input_->SetLeftButton(0);
    const int r = clicked.Update(0, 0.0f);
    input_->Update();
    return r;
  };
  EXPECT_EQ(click(), 0);
  EXPECT_TRUE(clicked.OnPhotographsPage());
  EXPECT_EQ(click(), 1);
}

}  // namespace
