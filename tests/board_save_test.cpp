// Saving a puzzle in progress and resuming it: the round trip, the file names, and hostile files (each one
// mutation of a real save) that are refused with the file untouched or loaded with the value bounded.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "board/puzzle_pieces_steps.h"
#include "tests/png_write.h"

#include "board/cut_grid.h"
#include "board/cut_layout.h"
#include "board/piece_count_range.h"
#include "board/pzl_document.h"
#include "board/pzl_file.h"
#include "engine/asset_bracket.h"
#include "tests/board_fixture.h"
#include "tests/files_temp_dir.h"
#include "tests/ordinary_user.h"
#include "tests/peak_memory.h"
#include "tests/test_needs.h"

using namespace board_test;
using GAME::PUZZLE_PIECES_SYSTEM;
namespace fs = std::filesystem;

namespace {

constexpr int kKey = 786432;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Replaces the value of attribute name in the first element that starts with element ("<Save", "<Piece").
std::string WithAttribute(std::string text, const std::string& element, const std::string& name,
                          const std::string& value) {
  const size_t at = text.find(element);
  const size_t attr = text.find(" " + name + "=\"", at);
  EXPECT_NE(attr, std::string::npos) << name;
  const size_t from = attr + name.size() + 3;
  const size_t to = text.find('"', from);
  return text.replace(from, to - from, value);
}

std::string WithRoot(std::string text, const std::string& name) {
  text.replace(text.find("<Save"), 5, "<" + name);
  text.replace(text.find("</Save>"), 7, "</" + name + ">");
  return text;
}

uint32_t Checksum(JTEXTURE* texture) {
  const JST::VEC2I size = Render()->TextureSize(texture);
  const uint32_t* p = Render()->LockTexture(texture);
  uint32_t sum = 0;
  for (int i = 0; i < size.x * size.y; ++i) sum = sum * 31u + p[i];
  Render()->UnlockTexture(texture);
  return sum;
}

class BoardSave : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpGame();
    GetGame()->GetInput()->ResetButtons();
    fs::create_directories(dir_ / "pictures");
    fs::create_directories(dir_ / "player");
    pack_ = (dir_ / "pictures").string();
    GAME_CATALOGUE::packs.low_pack = pack_.c_str();
    GAME_CATALOGUE::settings.max_save = 150;
    std::vector<uint8_t> rgba(240 * 180 * 4);
    for (int i = 0; i < 240 * 180; ++i) {
      const uint32_t c = UniqueColour(i % 240, i / 240, 240);
      rgba[static_cast<size_t>(i) * 4] = (c >> 16) & 0xff;
      rgba[static_cast<size_t>(i) * 4 + 1] = (c >> 8) & 0xff;
      rgba[static_cast<size_t>(i) * 4 + 2] = c & 0xff;
      rgba[static_cast<size_t>(i) * 4 + 3] = 0xff;
    }
    ASSERT_NE(stbi_write_png((dir_ / "pictures" / "pic.png").c_str(), 240, 180, 4, rgba.data(), 240 * 4), 0);
  }
  void TearDown() override {
    GAME_CATALOGUE::packs.low_pack = nullptr;
    fs::permissions(dir_ / "player", fs::perms::owner_all);
  }

  // A 4 × 3 rotating puzzle at 29 % deformation, cut as a new puzzle is.
  std::unique_ptr<PUZZLE_PIECES_SYSTEM> NewPuzzle() {
    auto field = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    {
      ASSET_BRACKET pictures(pack_.c_str());
      field->SetAspect(0.75f);
      field->SetPuzzle("pic.png", 3, 0, nullptr, 1, 29 / 100.0f, 0);
    }
    field->SetSmallImage("pic_small.png");
    field->RequestCut();
    field->Update(0, 0.0f);
    EXPECT_EQ(field->Pieces().grid.size(), 12u);
    Settle(*field);
    return field;
  }

  // Two joins (one group of three turned twice), a loose piece turned once, a piece in the pocket.
  void Play(PUZZLE_PIECES_SYSTEM& f) {
    PUZZLE_PIECE* const* g = f.Pieces().grid.data();
    for (int i : {0, 1, 5}) g[i]->SetQuarterTurns(2);
    f.Steps().GluePieces(f.Steps().IndexOf(g[0]), f.Steps().IndexOf(g[1]));
    f.Steps().GluePieces(f.Steps().IndexOf(g[5]), f.Steps().IndexOf(g[1]));
    g[7]->SetQuarterTurns(1);
    g[7]->sprite->pos = JST::VEC2(300.25f, 410.5f);
    g[10]->inPocket = 1;
    f.Steps().Counters().regT = 1.5f;
    f.Steps().Counters().regTa = 123.25;
    f.Steps().Counters().regSc = 345;
    f.Steps().Counters().regH = 2;
    f.Steps().Counters().regGVN = 1;
  }

  // A plain white picture of w x h pixels cut at the most pieces along its short side, at the grid aspect given.
  std::unique_ptr<PUZZLE_PIECES_SYSTEM> CutAtTheMost(const char* name, int w, int h, float aspect, int rotation) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0xff);
    EXPECT_NE(stbi_write_png((dir_ / "pictures" / name).c_str(), w, h, 4, rgba.data(), w * 4), 0);
    auto field = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    {
      ASSET_BRACKET pictures(pack_.c_str());
      field->SetAspect(aspect);
      field->SetPuzzle(name, GAME::PIECE_COUNT_RANGE::kMost, 0, nullptr, rotation, rotation ? 1.0f : 0.0f, 0);
    }
    field->RequestCut();
    field->Update(0, 0.0f);
    return field;
  }

  std::string SaveOf(PUZZLE_PIECES_SYSTEM& f) {
    EXPECT_EQ(f.SavePuzzle((dir_ / "player/").c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_STORED);
    return (dir_ / "player" / "1.pzl").string();
  }

  TEMP_DIR tmp_{"board_save"};
  fs::path dir_ = tmp_.path();
  std::string pack_;
};

}  // namespace

TEST_F(BoardSave, AResumedPuzzleIsThePuzzleThatWasSaved) {
  auto a = NewPuzzle();
  Play(*a);
  const std::string path = SaveOf(*a);
  auto b = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  ASSERT_TRUE(b->LoadPuzzle(path.c_str(), nullptr, kKey));
  EXPECT_EQ(b->Play().state, PUZZLE_PIECES_SYSTEM::STATE_PLAY);
  ASSERT_EQ(b->Pieces().grid.size(), a->Pieces().grid.size());
  for (size_t k = 0; k < a->Pieces().grid.size(); ++k) {
    SCOPED_TRACE(k);
    const PUZZLE_PIECE& p = *a->Pieces().grid[k];
    const PUZZLE_PIECE& q = *b->Pieces().grid[k];
    EXPECT_FLOAT_EQ(q.GetPos().x, p.GetPos().x);
    EXPECT_FLOAT_EQ(q.GetPos().y, p.GetPos().y);
    EXPECT_EQ(q.quarterTurns, p.quarterTurns);
    EXPECT_FLOAT_EQ(q.sprite->angle, p.sprite->angle);
    EXPECT_EQ(q.group, p.group);
    EXPECT_EQ(q.inPocket, p.inPocket);
    EXPECT_EQ(q.velocityX, 0);
    EXPECT_EQ(Checksum(q.sprite->GetTexture()), Checksum(p.sprite->GetTexture()));
    // The outline lies turned as the sprite: the hit test finds the piece where it is drawn.
    JPAINT::POINT_NODE* n = p.outline.head;
    for (JPAINT::POINT_NODE* m = q.outline.head; m && n; m = m->next, n = n->next) {
      EXPECT_NEAR(m->x, n->x, 0.01f);
      EXPECT_NEAR(m->y, n->y, 0.01f);
    }
  }
  EXPECT_EQ(b->Options().rotation, 1);
  EXPECT_FLOAT_EQ(b->Options().distort, a->Options().distort);
  EXPECT_EQ(b->Parts().pictureName, a->Parts().pictureName);
  EXPECT_EQ(b->Parts().smallPictureName, a->Parts().smallPictureName);
  EXPECT_FLOAT_EQ(b->Counters().regT, a->Counters().regT);
  EXPECT_DOUBLE_EQ(b->Counters().regTa, a->Counters().regTa);
  const int GAME::FIELD_COUNTERS::*counters[] = {
      &GAME::FIELD_COUNTERS::regH,  &GAME::FIELD_COUNTERS::regCg,       &GAME::FIELD_COUNTERS::regSc,
      &GAME::FIELD_COUNTERS::regPf, &GAME::FIELD_COUNTERS::regBr,       &GAME::FIELD_COUNTERS::regF,
      &GAME::FIELD_COUNTERS::cstr,  &GAME::FIELD_COUNTERS::regFastGlue, &GAME::FIELD_COUNTERS::regFinishP};
  for (auto c : counters) EXPECT_EQ(b->Counters().*c, a->Counters().*c);
  EXPECT_EQ(b->Counters().regGVN, a->Counters().regGVN);
  EXPECT_EQ(b->Counters().regGVN2, a->Counters().regGVN2);
  // Resumed, it saves back into its own file.
  EXPECT_EQ(b->SaveFileName((dir_ / "player/").c_str()), path);
}

TEST_F(BoardSave, FileNames) {
  const std::string base = (dir_ / "player/").string();
  auto field = NewPuzzle();
  auto name = [&](int maxSave) {
    GAME_CATALOGUE::settings.max_save = maxSave;
    return fs::path(field->SaveFileName(base.c_str())).filename().string();
  };
  EXPECT_EQ(name(150), "1.pzl");
  WriteFile(dir_ / "player" / "1.pzl", "x");
  WriteFile(dir_ / "player" / "2.pzl", "x");
  EXPECT_EQ(name(150), "3.pzl");
  // max_save at or below 1 would name the folder itself: it counts as 2, one place, and 1.pzl is taken.
  for (int maxSave : {0, 1, -5}) EXPECT_EQ(name(maxSave), "") << maxSave;
  EXPECT_EQ(name(3), "");  // every place below 3 taken: no name, so nothing is written over
  EXPECT_EQ(name(4), "3.pzl");
  GAME_CATALOGUE::settings.max_save = 150;
  EXPECT_EQ(field->SaveFileName((dir_ / "player").c_str()), base + "3.pzl");  // the separator is added
  EXPECT_EQ(field->SaveFileName(""), "");
  EXPECT_EQ(field->SavePuzzle("", kKey), PUZZLE_PIECES_SYSTEM::SAVE_FAILED);
  field->Steps().Parts().savePath = base + "1.pzl";
  EXPECT_EQ(name(150), "1.pzl");
}

// With every place taken a new puzzle is not saved and no old save is written over; a resumed puzzle still
// saves into its own file, and a freed place is taken again.
TEST_F(BoardSave, WithEveryPlaceTakenNoOldSaveIsWrittenOver) {
  GAME_CATALOGUE::settings.max_save = 4;
  ASSERT_EQ(PUZZLE_PIECES_SYSTEM::SavePlaces(), 3);
  const std::string base = (dir_ / "player/").string();
  auto resumed = NewPuzzle();
  const std::string own = SaveOf(*resumed);
  for (const char* name : {"2.pzl", "3.pzl"}) WriteFile(dir_ / "player" / name, name);
  const std::string first = ReadFile(own);
  auto fresh = NewPuzzle();
  Play(*fresh);
  EXPECT_TRUE(fresh->HasNoRoomToSave(base.c_str()));
  EXPECT_EQ(fresh->SavePuzzle(base.c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_NO_ROOM);
  EXPECT_EQ(ReadFile(own), first);
  for (const char* name : {"2.pzl", "3.pzl"}) EXPECT_EQ(ReadFile(dir_ / "player" / name), name);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "player"), fs::directory_iterator()), 3);

  auto b = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  ASSERT_TRUE(b->LoadPuzzle(own.c_str(), nullptr, kKey));
  EXPECT_FALSE(b->HasNoRoomToSave(base.c_str()));
  EXPECT_EQ(b->SavePuzzle(base.c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_STORED);
  fs::remove(dir_ / "player" / "2.pzl");
  EXPECT_FALSE(fresh->HasNoRoomToSave(base.c_str()));
  EXPECT_EQ(fresh->SavePuzzle(base.c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_STORED);
  EXPECT_NE(ReadFile(dir_ / "player" / "2.pzl").find("<Save"), std::string::npos);
}

TEST_F(BoardSave, ASaveWithNowhereToGoFails) {
  auto a = NewPuzzle();
  EXPECT_EQ(a->SavePuzzle((dir_ / "gone/").c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_FAILED);
  a->Steps().Parts().savePath = (dir_ / "player" / "sub.pzl").string();  // a folder stands where the file would go
  fs::create_directories(a->Parts().savePath);
  WriteFile(fs::path(a->Parts().savePath) / "kept", "kept");
  EXPECT_EQ(a->SavePuzzle("", kKey), PUZZLE_PIECES_SYSTEM::SAVE_FAILED);
  EXPECT_EQ(ReadFile(fs::path(a->Parts().savePath) / "kept"), "kept");
}

TEST_F(BoardSave, AFailedWriteKeepsTheOldFile) {
  auto a = NewPuzzle();
  Play(*a);
  const std::string path = SaveOf(*a);
  const std::string before = ReadFile(path);
  auto b = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  ASSERT_TRUE(b->LoadPuzzle(path.c_str(), nullptr, kKey));
  b->Steps().Counters().regSc = 999;
  const AS_ORDINARY_USER user(dir_);  // a read-only folder does not stop root
  NEED_OR_SKIP(user.Ok(), user.Why());
  fs::permissions(dir_ / "player", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(b->SavePuzzle((dir_ / "player/").c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_FAILED);
  EXPECT_EQ(ReadFile(path), before);
}

// A save from a 1920 x 1080 screen resumed at 1024 x 768: a row of three joined pieces beyond the smaller
// screen comes in as one, its pieces at the same places relative to each other. While the screen-mode question
// is open nothing has been played, so no save rewrites the file; played anyway, the table's push brings the
// group whole onto the table, still as one.
TEST_F(BoardSave, AGroupFromALargerScreenComesOntoTheTableAsOne) {
  constexpr int kLargeKey = 1920 * 1080;
  auto a = NewPuzzle();
  PUZZLE_PIECE* const* g = a->Pieces().grid.data();
  for (int k = 0; k < 3; ++k) {
    g[k]->SetQuarterTurns(0);
    g[k]->sprite->pos = JST::VEC2(1300.0f + static_cast<float>(k * g[0]->cellW), 800.0f);
  }
  a->Steps().GluePieces(a->Steps().IndexOf(g[0]), a->Steps().IndexOf(g[1]));
  a->Steps().GluePieces(a->Steps().IndexOf(g[1]), a->Steps().IndexOf(g[2]));
  g[7]->sprite->pos = JST::VEC2(1900.0f, -40.0f);  // a loose piece off two edges
  ASSERT_EQ(a->SavePuzzle((dir_ / "player/").c_str(), kLargeKey), PUZZLE_PIECES_SYSTEM::SAVE_STORED);
  const std::string path = (dir_ / "player" / "1.pzl").string();
  const std::string saved = ReadFile(path);

  const auto keepsItsShape = [&](const PUZZLE_PIECES_SYSTEM& f) {
    const auto& q = f.Pieces().grid;
    ASSERT_NE(q[0]->group, 0);
    for (int k = 1; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(q[static_cast<size_t>(k)]->group, q[0]->group);
      EXPECT_FLOAT_EQ(q[static_cast<size_t>(k)]->GetPos().x - q[0]->GetPos().x, static_cast<float>(k * g[0]->cellW));
      EXPECT_FLOAT_EQ(q[static_cast<size_t>(k)]->GetPos().y, q[0]->GetPos().y);
    }
  };
  auto asked = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  ASSERT_TRUE(asked->LoadPuzzle(path.c_str(), nullptr, kKey));
  ASSERT_NE(asked->Parts().resolutionMessage, nullptr);
  keepsItsShape(*asked);
  for (const PUZZLE_PIECE* p : asked->Pieces().grid) {
    EXPECT_TRUE(p->GetPos().x >= 0.0f && p->GetPos().x <= kGameWidth) << p->GetPos().x;
    EXPECT_TRUE(p->GetPos().y >= 0.0f && p->GetPos().y <= kGameHeight) << p->GetPos().y;
  }
  EXPECT_EQ(asked->SavePuzzle((dir_ / "player/").c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_NOT_NEEDED);
  EXPECT_EQ(ReadFile(path), saved);

  auto played = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  ASSERT_TRUE(played->LoadPuzzle(path.c_str(), nullptr, kLargeKey));  // as after "go on"
  played->ResumePlay();
  for (int pass = 0; pass < 600 && (pass < 2 || played->IsPushingBack()); ++pass) played->Update(0, 0.0f);
  EXPECT_FALSE(played->IsPushingBack());
  keepsItsShape(*played);
  const auto& fp = played->Pieces();
  for (const PUZZLE_PIECE* p : fp.grid) {
    const PIECE_REACH r = p->Reach();
    EXPECT_GE(p->GetX() - r.left, fp.fieldLeft);
    EXPECT_LE(p->GetX() + r.right, fp.fieldRight);
    EXPECT_GE(p->GetY() - r.up, fp.fieldTop);
    EXPECT_LE(p->GetY() + r.down, fp.fieldBottom);
  }
}

TEST_F(BoardSave, NothingIsWrittenForAFinishedPuzzle) {
  auto a = NewPuzzle();
  a->Steps().Play().finishIndex = 3;  // the finishing sparkles run
  EXPECT_EQ(a->SavePuzzle((dir_ / "player/").c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_NOT_NEEDED);
  a->Steps().Play().finishIndex = -1;
  a->Steps().Counters().regF = 1;
  EXPECT_EQ(a->SavePuzzle((dir_ / "player/").c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_NOT_NEEDED);
  EXPECT_TRUE(fs::is_empty(dir_ / "player"));
}

// The cut preview is saved with the counters of a fresh cut and resumes as a new deal of the same cut.
TEST_F(BoardSave, APreviewSavedBeforeTheCutResumesAsAFreshPuzzle) {
  auto preview = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  {
    ASSET_BRACKET pictures(pack_.c_str());
    preview->SetAspect(0.75f);
    preview->SetPuzzle("pic.png", 3, 0, nullptr, 0, 0.29f, 0);
  }
  preview->Steps().Play().state = PUZZLE_PIECES_SYSTEM::STATE_PREVIEW;
  preview->BuildCutGrid(0xffffffff, 1);
  const std::string path = SaveOf(*preview);
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("regF=\"12\""), std::string::npos);
  EXPECT_NE(text.find("regBr=\"10\""), std::string::npos);
  EXPECT_NE(text.find("distort=\"29\""), std::string::npos);
  auto b = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  ASSERT_TRUE(b->LoadPuzzle(path.c_str(), nullptr, kKey));
  EXPECT_EQ(b->Pieces().grid.size(), 12u);
  EXPECT_EQ(b->Counters().regF, 12);
  EXPECT_EQ(b->Counters().regBr, 10);
  EXPECT_EQ(b->Play().finishIndex, -1);
}

TEST_F(BoardSave, HostileFilesAreRefusedUntouchedOrBounded) {
  auto a = NewPuzzle();
  Play(*a);
  const std::string path = SaveOf(*a);
  const std::string valid = ReadFile(path);
  const int groupOf0 = a->Pieces().grid[0]->group;
  struct ROW {
    const char* element;  // "<Save" or "<Piece" (the first piece), "" for the whole text
    const char* name;
    const char* value;
    bool loads;
    std::function<void(const PUZZLE_PIECES_SYSTEM&)> check;
  };
  using F = const PUZZLE_PIECES_SYSTEM&;
  const ROW rows[] = {
      {"<Save", "ImgAdr", "../../x", false, nullptr},
      {"<Save", "ImgAdr", "/etc/passwd", false, nullptr},
      {"<Save", "ImgAdr", "missing.png", false, nullptr},
      {"<Save", "ImgPkAdr", "/tmp/a.zip", false, nullptr},
      {"<Save", "Min", "1", false, nullptr},
      {"<Save", "Min", "99", false, nullptr},
      {"<Save", "distort", "-5", false, nullptr},
      {"<Save", "distort", "1e9", false, nullptr},
      {"<Save", "piece_amount", "15", false, nullptr},
      {"<Save", "piece_amount", "16", false, nullptr},
      {"<Piece", "trt", "7", false, nullptr},
      {"<Piece", "trt", "-1", false, nullptr},
      {"<Piece", "trt", "2147483647", false, nullptr},
      {"<Piece", "nstr", "-1", false, nullptr},
      {"<Piece", "posx", "nan", false, nullptr},
      {"<Piece", "posx", "12abc", false, nullptr},
      {"<Piece", "BK", "5", true, [](F f) { EXPECT_EQ(f.Pieces().grid[0]->inPocket, 1); }},
      {"<Piece", "posx", "1e30", true,
       [](F f) { EXPECT_FLOAT_EQ(f.Pieces().grid[0]->GetPos().x, static_cast<float>(kGameWidth)); }},
      {"<Save", "regT", "-1", true, [](F f) { EXPECT_EQ(f.Counters().regT, 0.0f); }},
      {"<Save", "regT", "nan", true, [](F f) { EXPECT_EQ(f.Counters().regT, 0.0f); }},
      {"<Save", "regTa", "inf", true, [](F f) { EXPECT_EQ(f.Counters().regTa, 0.0); }},
      {"<Save", "regSc", "-100", true, [](F f) { EXPECT_EQ(f.Counters().regSc, 0); }},
      {"<Save", "regF", "0", true, [](F f) { EXPECT_EQ(f.Counters().regF, 10); }},
      {"<Save", "regF", "99999", true, [](F f) { EXPECT_EQ(f.Counters().regF, 10); }},
      {"<Save", "regBr", "-4", true, [](F f) { EXPECT_EQ(f.Counters().regBr, 9); }},
      {"<Save", "regFastGlue", "99", true, [](F f) { EXPECT_EQ(f.Counters().regFastGlue, 2); }},
      {"<Save", "cstr", "2147483647", true, [groupOf0](F f) { EXPECT_EQ(f.Counters().cstr, groupOf0); }},
      {"", "", "", false, nullptr},       // an empty file
      {"<Save", "", "", false, nullptr},  // root "Foo"
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(std::string(r.element) + " " + r.name + "=" + r.value);
    std::string text;
    if (*r.name)
      text = WithAttribute(valid, r.element, r.name, r.value);
    else if (*r.element)
      text = WithRoot(valid, "Foo");
    WriteFile(path, text);
    auto field = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    EXPECT_EQ(field->LoadPuzzle(path.c_str(), nullptr, kKey), r.loads);
    if (r.loads && r.check) r.check(*field);
    EXPECT_EQ(ReadFile(path), text) << "the reader must never write";
  }
  // Rotation off: every piece lies upright, whatever the file says.
  WriteFile(path, WithAttribute(WithAttribute(valid, "<Save", "rt", "false"), "<Piece", "trt", "1"));
  auto upright = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  ASSERT_TRUE(upright->LoadPuzzle(path.c_str(), nullptr, kKey));
  for (const PUZZLE_PIECE* p : upright->Pieces().grid) EXPECT_EQ(p->quarterTurns, 0);
  EXPECT_FALSE(GAME::IsPlainAssetName(std::string("a\\b.png")));
  EXPECT_FALSE(GAME::IsPlainAssetName(std::string("a\0b.png", 7)));
  EXPECT_FALSE(GAME::IsPlainAssetName(std::string(260, 'a')));
  EXPECT_TRUE(GAME::IsPlainAssetName("book/p1_01.jpg"));
}

// "typeborder" is a yes/no flag in either spelling, and the re-cut deals with rotation off: the generator
// stands after a resume where it stands after resuming the same save without rotation.
TEST_F(BoardSave, TypeborderIsAFlagAndTheReCutDealsWithoutRotation) {
  auto a = NewPuzzle();
  Play(*a);
  const std::string path = SaveOf(*a);
  const std::string valid = ReadFile(path);
  ASSERT_NE(valid.find("typeborder=\"0\""), std::string::npos);  // what the game itself writes
  const struct {
    const char* typeborder;
    int read;
  } forms[] = {{"0", 0}, {"1", 1}, {"true", 1}, {"false", 0}, {"", 0}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.typeborder);
    WriteFile(path, WithAttribute(valid, "<Save", "typeborder", f.typeborder));
    GAME::PZL_FILE file;
    std::string why;
    const std::string text = ReadFile(path);
    ASSERT_TRUE(GAME::ParsePzl(text.data(), text.size(), {pack_}, true, file, why)) << why;
    EXPECT_EQ(file.header.typeborder, f.read);
    auto field = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    EXPECT_TRUE(field->LoadPuzzle(path.c_str(), nullptr, kKey));
  }
  uint32_t after[2] = {0, 0};
  for (int rt = 0; rt < 2; ++rt) {
    WriteFile(path, WithAttribute(valid, "<Save", "rt", rt ? "true" : "false"));
    auto field = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    ASSERT_TRUE(field->LoadPuzzle(path.c_str(), nullptr, kKey));
    EXPECT_EQ(field->Options().rotation, rt);
    after[rt] = GetGame()->GetRandom()->GetState();
  }
  EXPECT_EQ(after[1], after[0]);
}

// A real save of the largest grid the game cuts a book picture into (25 x 15 on a 4:3 picture), every piece
// moved, turned and joined, is a small part of what a save may hold.
TEST_F(BoardSave, TheLargestCutOfABookPictureSavesWellWithinTheBound) {
  const GAME::CUT_GRID most = GAME::CUT_GRID::Largest(400, 300);
  auto field = CutAtTheMost("wide.png", 400, 300, GAME::CUT_GRID::AspectOf(most.ShortSide(), most.cols), 1);
  ASSERT_EQ(static_cast<int>(field->Pieces().grid.size()), most.Count());
  field->SetSmallImage("p5_12.jpg");
  int k = 0;
  for (PUZZLE_PIECE* p : field->Pieces().grid) {
    p->SetQuarterTurns(3);
    p->sprite->pos = JST::VEC2(-1234.567f - static_cast<float>(k), -987.6543f - static_cast<float>(k));
    p->velocityX = p->velocityY = 0;  // at rest where it lies
    ++k;
  }
  for (size_t i = 1; i < field->Pieces().grid.size(); i += 2)
    field->Steps().GluePieces(field->Steps().IndexOf(field->Pieces().grid[i - 1]),
                              field->Steps().IndexOf(field->Pieces().grid[i]));
  const uint64_t size = fs::file_size(SaveOf(*field));
  std::printf("a save of the largest cut of a book picture: %llu bytes\n", static_cast<unsigned long long>(size));
  EXPECT_LT(size * 16, GAME::kPzlMaxFileBytes);
}

// A cut whose save would be longer than the game reads back (a strip of 4000 x 60 pixels, wider than any table,
// cut into 15,000 pieces lying where their positions take many digits) is not written: the puzzle stays on the
// table and no file is left.
TEST_F(BoardSave, ASaveLongerThanTheGameReadsIsNotWritten) {
  auto field = CutAtTheMost("strip.png", 4000, 60, 60.0f / 4000.0f, 0);
  ASSERT_EQ(static_cast<int>(field->Pieces().grid.size()), 15 * 1000);
  int k = 0;
  for (PUZZLE_PIECE* p : field->Pieces().grid) {  // positions of many digits, as after a long game
    p->sprite->pos = JST::VEC2(-1234.567f - static_cast<float>(k), -987.6543f);
    p->velocityX = p->velocityY = 0;
    p->group = ++k;
  }
  ASSERT_GT(GAME::PzlToText(field->MakeSaveFile(kKey)).size(), GAME::kPzlMaxFileBytes);
  testing::internal::CaptureStderr();
  EXPECT_EQ(field->SavePuzzle((dir_ / "player/").c_str(), kKey), PUZZLE_PIECES_SYSTEM::SAVE_FAILED);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("more than the 1048576 a save may hold"), std::string::npos) << said;
  EXPECT_TRUE(fs::is_empty(dir_ / "player"));
}

TEST_F(BoardSave, AWholePictureInTheFileFinishesOnce) {
  auto a = NewPuzzle();
  for (PUZZLE_PIECE* p : a->Pieces().grid) p->SetQuarterTurns(0);
  for (size_t k = 1; k < a->Pieces().grid.size(); ++k)
    a->Steps().GluePieces(a->Steps().IndexOf(a->Pieces().grid[0]), a->Steps().IndexOf(a->Pieces().grid[k]));
  ASSERT_EQ(a->Counters().regF, 1);
  a->Steps().Play().finishIndex = -1;
  const std::string text = GAME::PzlToText(a->MakeSaveFile(kKey));
  WriteFile(dir_ / "player" / "whole.pzl", text);
  auto b = std::make_unique<PUZZLE_PIECES_SYSTEM>();
  ASSERT_TRUE(b->LoadPuzzle((dir_ / "player" / "whole.pzl").c_str(), nullptr, kKey));
  EXPECT_EQ(b->Counters().regF, 1);
  EXPECT_EQ(b->Play().finishIndex, 0);
  EXPECT_EQ(b->Play().ringIndex, -2);
}

// The largest cut of the table's largest picture (a strip of 1900 x 60 pixels at the largest grid the game cuts it
// into), every number at its longest, stays under the size above which a file is refused unread; a sparse file of that
// size plus a byte is refused without its bytes ever coming into memory (in a child, so that its peak memory is its
// own).
TEST(BoardSaveSize, AFileLargerThanAnySaveIsRefusedByItsSizeBeforeReading) {
  GAME::PZL_FILE largest;
  const std::string name(GAME::kPzlMaxNameBytes, '"');  // each written as &quot;
  largest.header.imgAdr = largest.header.imgSmAdr = largest.header.imgPkAdr = name;
  largest.header.regT = largest.header.regTa = -1.2345678901234567e+300;
  largest.header.regH = largest.header.regCg = largest.header.regSc = largest.header.pieceAmount = -2000000000;
  largest.pieces.assign(GAME::CUT_GRID::Largest(1900, 60).Count(),
                        GAME::PZL_PIECE{-1.2345678e+300, -1.2345678e+300, 3, GAME::kPzlMaxGroup, 1});
  EXPECT_LT(GAME::PzlToText(largest).size(), GAME::kPzlMaxFileBytes);

  const fs::path dir = fs::temp_directory_path() / ("board_save_size_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "1.pzl";
  std::ofstream(path) << "<Save/>";
  constexpr unsigned long long kSparse = 256ull << 20;  // well above the limit, and above any peak of the test
  fs::resize_file(path, kSparse);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    GAME::PZL_FILE file;
    std::string why;
    GAME::PZL_REFUSAL refused = GAME::PZL_REFUSAL::NONE;
    const bool read = GAME::ReadPzlFile(path.c_str(), true, file, &why, &refused);
    ::getrusage(RUSAGE_SELF, &after);
    const long grewKb = after.ru_maxrss - before.ru_maxrss;
    ::_exit(!read && refused == GAME::PZL_REFUSAL::TOO_LARGE && grewKb < 64 * 1024 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a " << kSparse << "-byte file was read or not refused";
  fs::remove_all(dir);
}

namespace {}  // namespace

// Forty saves made to cost the most memory a save within the bound can (nothing but empty elements, each a node
// of the parsed document), read one after the other as the saved page reads them, stay within tens of megabytes.
TEST(BoardSaveSize, FortySavesOfEmptyElementsAtTheBoundCostLittleMemory) {
  TEMP_DIR dir("board_save_memory");
  std::string text = "<Save ImgAdr=\"p1_01.jpg\" piece_amount=\"4\" Min=\"2\">";
  while (text.size() + 4 + 7 <= GAME::kPzlMaxFileBytes) text += "<a/>";
  text += "</Save>";
  for (int i = 1; i <= 40; ++i) std::ofstream(dir / (std::to_string(i) + ".pzl"), std::ios::binary) << text;
  text = std::string();
  std::fflush(nullptr);
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The peak starts over from the memory in use now, the free memory the parent left given back first: the
    // child would otherwise reuse it unseen.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = peak_memory::PeakKb();
    for (int i = 1; i <= 40; ++i) {
      GAME::PZL_FILE file;
      static_cast<void>(GAME::ReadPzlFile((dir / (std::to_string(i) + ".pzl")).c_str(), false, file));
    }
    const long grewKb = peak_memory::PeakKb() - before;
    static_cast<void>(::write(out[1], &grewKb, sizeof grewKb));
    ::_exit(0);
  }
  ::close(out[1]);
  long grewKb = -1;
  const bool told = ::read(out[0], &grewKb, sizeof grewKb) == static_cast<ssize_t>(sizeof grewKb);
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(told) << "status " << status;
  std::printf("40 saves of %llu bytes of empty elements: %ld kB more at peak\n", GAME::kPzlMaxFileBytes, grewKb);
  EXPECT_LT(grewKb, peak_memory::AllowedKb(64 * 1024));
}
