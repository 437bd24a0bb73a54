// The whole game on its generated data, ended four times by the player's system rather than by the game:
// a puzzle from the book with moved pieces, then the window closed by the window manager (its close message,
// which SDL hands on as a quit event); started again, the puzzle resumes with every piece in place, another
// piece moves and SIGTERM comes, as at a shutdown; the same again with SIGHUP, as at a log-out; started a
// last time, it resumes with every piece in place. Each start is its own process on one home folder, as a
// player would start the game again.
// With every place for a save taken, the window's close is the player's own act and is told as Ctrl+Q is: the
// first close (a double click's two) says so once in a message box (a fake box program records it) and the game
// goes on, a later close quits without writing over an old save; SIGTERM in the same state quits at once, with
// no box.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/checked_format.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/puzzle.h"
#include "tests/game_in_child.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;
using namespace game_driver::in_game;

namespace {

STEP_PLAYER s_player;
std::string s_home;
int s_readyFd = -1;  // a signalled start tells the test through it that its puzzle is ready for the signal

struct PIECE_STATE {
  float x = 0, y = 0;
  int turns = 0, group = 0, pocket = 0;
};

std::vector<PIECE_STATE> Snapshot() {
  std::vector<PIECE_STATE> out;
  for (const PUZZLE_PIECE* p : Field()->Pieces().grid)
    out.push_back({p->GetPos().x, p->GetPos().y, p->quarterTurns, p->group, p->inPocket});
  return out;
}

std::string SnapshotPath(int start) { return s_home + "/pieces_" + std::to_string(start) + ".txt"; }

void WriteSnapshot(int start) {
  std::ofstream out(SnapshotPath(start));
  char line[128];
  for (const PIECE_STATE& s : Snapshot()) {
    std::snprintf(line, sizeof(line), "%.9g %.9g %d %d %d\n", s.x, s.y, s.turns, s.group, s.pocket);
    out << line;
  }
}

// What differs between the pieces now and those the given start left; empty when nothing does.
std::string DifferenceFrom(int start) {
  std::ifstream in(SnapshotPath(start));
  std::vector<PIECE_STATE> left;
  for (PIECE_STATE s; in >> s.x >> s.y >> s.turns >> s.group >> s.pocket;) left.push_back(s);
  const std::vector<PIECE_STATE> now = Snapshot();
  if (left.empty() || left.size() != now.size())
    return std::to_string(now.size()) + " pieces, " + std::to_string(left.size()) + " left";
  for (size_t k = 0; k < now.size(); ++k) {
    const PIECE_STATE &a = left[k], &b = now[k];
    if (a.x != b.x || a.y != b.y || a.turns != b.turns || a.group != b.group || a.pocket != b.pocket)
      return "piece " + std::to_string(k) + " left at " + std::to_string(a.x) + "," + std::to_string(a.y) + " is at " +
             std::to_string(b.x) + "," + std::to_string(b.y);
  }
  return "";
}

// One loose piece dragged 60 px right and 40 px down.
struct MOVE {
  PUZZLE_PIECE* piece = nullptr;
  int fromX = 0, fromY = 0, toX = 0, toY = 0, n = 0;
  JST::VEC2 start;
};
MOVE s_move;

void AddMove() {
  s_player.Add("find a loose piece", [] {
    if (!PiecesAtRest()) return false;
    GAME::PUZZLE_PIECES_SYSTEM* f = Field();
    for (PUZZLE_PIECE* p : f->Pieces().grid) {
      int x = 0, y = 0;
      if (p->group || p->inPocket || !GrabPoint(*f, p, x, y)) continue;
      if (x < 150 || y < 150 || x + 60 > GetGame()->GetWidth() - 150 || y + 40 > GetGame()->GetHeight() - 200) continue;
      s_move = {p, x, y, x + 60, y + 40, 0, p->GetPos()};
      MouseTo(static_cast<float>(x), static_cast<float>(y));
      return true;
    }
    return s_player.Fail("no loose piece to move");
  });
  s_player.Add("pick it up", [] {
    Button(true, static_cast<float>(s_move.fromX), static_cast<float>(s_move.fromY));
    return true;
  });
  s_player.Add("drag it", [] {
    const float t = static_cast<float>(++s_move.n) / 10.0f;
    MouseTo(s_move.fromX + (s_move.toX - s_move.fromX) * t, s_move.fromY + (s_move.toY - s_move.fromY) * t);
    s_player.wait = 1;
    return s_move.n >= 10;
  });
  s_player.Add("put it down", [] {
    Button(false, static_cast<float>(s_move.toX), static_cast<float>(s_move.toY));
    s_player.wait = 30;
    return true;
  });
  s_player.Add("it moved", [] {
    if (!PiecesAtRest()) return false;
    const JST::VEC2 at = s_move.piece->GetPos();
    if (at.x == s_move.start.x && at.y == s_move.start.y) return s_player.Fail("the piece did not move");
    return true;
  });
}

// A later start: the menu, then the save that the previous start left, resumed with every piece in place.
void AddResume(int previousStart) {
  s_player.Add("the menu", [] {
    GAME::PUZZLE* p = Puzzle();
    if (!p || p->GetState() != GAME::PUZZLE::STATE_MENU || p->settingsSlot) return false;
    p->GetProfile()->GetSettings()->tutorial = 0;
    return true;
  });
  s_player.Add("resume the save", [] {
    const std::string path = Puzzle()->GetProfile()->GetProfileFolder() + "1.pzl";
    if (!std::filesystem::exists(path)) return s_player.Fail("the game ended without a save");
    if (!Puzzle()->StartSavedPuzzle(path)) return s_player.Fail("the save does not resume");
    return true;
  });
  s_player.Add("every piece in place", [previousStart] {
    if (!PiecesAtRest()) return false;
    const std::string difference = DifferenceFrom(previousStart);
    if (!difference.empty()) return s_player.Fail(difference);
    return true;
  });
}

void FirstStart() {
  AddStartFromBook(s_player, [](GAME::PUZZLE& p) {
    for (const auto& e : std::filesystem::directory_iterator(p.GetProfile()->GetProfileFolder()))
      if (e.path().extension() == ".pzl") std::filesystem::remove(e.path());
  });
  AddMove();
  AddMove();
  s_player.Add("the window manager closes the window", [] {
    WriteSnapshot(1);
    SDL_Event close{};
    close.type = SDL_QUIT;  // what SDL makes of the window manager's close message
    SDL_PushEvent(&close);
    return true;
  });
}

// A start ended by a signal from the test, once the resumed puzzle has one more piece moved.
void SignalledStart(int start) {
  AddResume(start - 1);
  AddMove();
  s_player.Add("ready for the signal", [start] {
    WriteSnapshot(start);
    const char ready = 1;
    if (::write(s_readyFd, &ready, 1) != 1) return s_player.Fail("cannot tell the test");
    return true;
  });
  s_player.Add("the signal ends the game", [] { return false; });
}

void LastStart(int start) {
  AddResume(start - 1);
  s_player.Add("Ctrl+Q", [] {
    PushCtrlQ();
    return true;
  });
}

// Runs one start of the game in a child process on the shared home; a start given a signal is sent it from
// here once it says it is ready. The child's exit code says whether its script ran as it should.
int StartInChild(int start, int quitSignal = 0) {
  return game_child::RunInChild(s_home, s_readyFd, quitSignal, [start, quitSignal] {
    if (start == 1)
      FirstStart();
    else if (quitSignal)
      SignalledStart(start);
    else
      LastStart(start);
    // A signalled start's last step waits for the signal: it is never done.
    return game_child::PlayScript<s_player>(start, quitSignal ? s_player.steps.size() - 1 : s_player.steps.size());
  });
}

// ---- every place for a save taken ----

constexpr int kMaxSave = 3;  // saves 1.pzl and 2.pzl, both taken
const char* const kTakenSaves[] = {"1.pzl", "2.pzl"};

std::string BoxesPath(int start) { return s_home + "/boxes_" + std::to_string(start) + ".txt"; }

// The message boxes the game opened during this start, through a box program found first on the path that
// writes its arguments (each followed by \x1e) to BoxesPath and closes at once.
void RecordBoxes(int start) {
  const std::string bin = s_home + "/bin";
  std::filesystem::create_directories(bin);
  for (const char* name : {"zenity", "xmessage"}) {
    std::ofstream(bin + "/" + name) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\036' \"$a\"; done >> '"
                                    << BoxesPath(start) << "'\n";
    std::filesystem::permissions(bin + "/" + name, std::filesystem::perms::owner_all);
  }
  const char* path = std::getenv("PATH");
  ::setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  ::unsetenv("JIGSAW_NO_DIALOGS");
}

std::string BoxesOf(int start) {
  std::ifstream in(BoxesPath(start));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the fake box program wrote for the box saying that this puzzle has no place to be saved.
std::string NoRoomBox() {
  return "--title=" + LiteralText(GAME_CATALOGUE::texts.system_cap_saved_puzzle) +
         "\x1e--text=" + CheckedFormat(GAME_CATALOGUE::texts.system_txt_no_room_quit, "%i", kMaxSave - 1) + "\x1e";
}

// The boxes of a start: how many, and whether one of them said that the puzzle has no place to be saved.
struct BOXES {
  int count = 0;
  bool toldNoRoom = false;
};
// A box's lines are broken to its width: the words are compared, not where the lines end.
std::string Flat(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}
BOXES BoxesShown(int start) {
  const std::string said = BoxesOf(start);
  BOXES boxes;
  for (size_t at = 0; (at = said.find("--title=", at)) != std::string::npos; ++at) ++boxes.count;
  boxes.toldNoRoom = Flat(said).find(Flat(NoRoomBox())) != std::string::npos;
  return boxes;
}

// Where the child notes the player's folder for the test.
std::string FolderNotePath() { return s_home + "/folder.txt"; }

void PushWindowClose() {
  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
}

// A puzzle from the book on the table, with every place for its save taken by an old save.
void AddPuzzleWithoutRoom(int start) {
  RecordBoxes(start);
  AddStartFromBook(s_player, [](GAME::PUZZLE& p) {
    GAME_CATALOGUE::settings.max_save = kMaxSave;
    const std::string folder = p.GetProfile()->GetProfileFolder();
    for (const char* name : kTakenSaves) std::ofstream(folder + name) << name;
    std::ofstream(FolderNotePath()) << folder;
  });
}

GAME::PUZZLE_PIECES_SYSTEM* s_field = nullptr;

void ClosedTwiceWithoutRoom() {
  AddPuzzleWithoutRoom(1);
  s_player.Add("a double click on the window's close button", [] {
    if (BoxesShown(1).count != 0) return s_player.Fail("a box before the close: " + BoxesOf(1));
    s_field = Field();
    PushWindowClose();
    PushWindowClose();  // queued before the player could read the box: it asks nothing new
    return true;
  });
  s_player.Add("told once, and the game goes on with the puzzle", [] {
    if (!BoxesShown(1).toldNoRoom) return s_player.Fail("not told; the boxes said: " + BoxesOf(1));
    if (BoxesShown(1).count != 1) return s_player.Fail("told more than once: " + BoxesOf(1));
    if (!GetGame()->IsRunning() || Puzzle()->GetState() != GAME::PUZZLE::STATE_PLAY || Field() != s_field)
      return s_player.Fail("the puzzle is gone");
    return true;
  });
  s_player.Add("closed again", [] {
    PushWindowClose();
    return true;
  });
  s_player.Add("the second close ends the game", [] { return false; });
}

void SignalledWithoutRoom() {
  AddPuzzleWithoutRoom(2);
  s_player.Add("ready for the signal", [] {
    const char ready = 1;
    if (::write(s_readyFd, &ready, 1) != 1) return s_player.Fail("cannot tell the test");
    return true;
  });
  s_player.Add("the signal ends the game", [] { return false; });
}

// The old saves as they were, and nothing saved beside them.
void ExpectOldSavesKept(const std::string& folder) {
  for (const char* name : kTakenSaves) {
    std::ifstream in(folder + name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), name);
  }
  EXPECT_FALSE(std::filesystem::exists(folder + std::to_string(kMaxSave) + ".pzl"));
}

}  // namespace

TEST(GameClose, WithEveryPlaceTakenTheFirstCloseIsToldAndTheSecondQuitsWhileSIGTERMQuitsAtOnce) {
  s_home = (std::filesystem::temp_directory_path() / "shell_close_full_XXXXXX").string();
  ASSERT_NE(::mkdtemp(s_home.data()), nullptr);
  const auto run = [](int start, int quitSignal) {
    return game_child::RunInChild(s_home, s_readyFd, quitSignal, [start, quitSignal] {
      if (quitSignal)
        SignalledWithoutRoom();
      else
        ClosedTwiceWithoutRoom();
      // The last step waits for the game's end: it is never done.
      return game_child::PlayScript<s_player>(start, s_player.steps.size() - 1);
    });
  };
  ASSERT_EQ(run(1, 0), 0) << "closed twice with every place taken";
  std::string folder;
  std::getline(std::ifstream(FolderNotePath()), folder);
  ASSERT_FALSE(folder.empty());
  ExpectOldSavesKept(folder);
  EXPECT_EQ(BoxesShown(1).count, 1) << "told once, on the first close (the child saw what): " << BoxesOf(1);

  ASSERT_EQ(run(2, SIGTERM), 0) << "SIGTERM with every place taken";
  ExpectOldSavesKept(folder);
  EXPECT_EQ(BoxesShown(2).count, 0) << "SIGTERM waits for nobody: " << BoxesOf(2);
  std::filesystem::remove_all(s_home);
}

TEST(GameClose, APuzzleEndedByTheWindowOrByTheSystemResumesWithEveryPieceInPlace) {
  s_home = (std::filesystem::temp_directory_path() / "shell_close_XXXXXX").string();
  ASSERT_NE(::mkdtemp(s_home.data()), nullptr);
  ASSERT_EQ(StartInChild(1), 0) << "the window closed during a puzzle";
  ASSERT_EQ(StartInChild(2, SIGTERM), 0) << "resumed, then SIGTERM";
  ASSERT_EQ(StartInChild(3, SIGHUP), 0) << "resumed, then SIGHUP";
  ASSERT_EQ(StartInChild(4), 0) << "resumed after SIGHUP";
  std::filesystem::remove_all(s_home);
}
