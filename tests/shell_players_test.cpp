// The profile screen with the profile store on a temporary root, and the saved-puzzle list on .pzl fixtures,
// in a 1024 x 768 window on the generated data.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "board/pzl_document.h"
#include "engine/buttonact.h"
#include "engine/jbuttonmap4.h"
#include "engine/jdialogedit.h"
#include "engine/jlistbox.h"
#include "platform/birth_time.h"
#include "shell/frame.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/profile_manager.h"
#include "shell/puzzle.h"
#include "shell/saved_puzzle_list.h"
#include "tests/files_temp_dir.h"
#include "tests/ordinary_user.h"
#include "tests/shell_screens_fixture.h"
#include "tests/test_needs.h"

namespace fs = std::filesystem;
using GAME::PAZZLE_PROFILE_MANAGER;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The game's folders under a scratch folder, and the real profile screen.
class SCRATCH_HOST : public PROFILE_HOST {
 public:
  explicit SCRATCH_HOST(fs::path documents) : m_documents(std::move(documents)) {}
  std::string GameDir() override { return (m_documents / "Company" / "Product").string() + "/"; }
  std::string CompanyDir() override { return (m_documents / "Company").string() + "/"; }
  int GameWidth() override { return 1024; }
  int GameHeight() override { return 768; }
  int DesktopWidth() override { return 1920; }
  int DesktopHeight() override { return 1080; }
  bool ConfigFullScreen() override { return false; }
  void SaveConfig(int, int, bool) override {}
  std::string DefaultName() override { return "Player"; }
  std::unique_ptr<PAZZLE_PROFILE_MANAGER> MakeManager(JFONT* font) override {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    return std::make_unique<PAZZLE_PROFILE_MANAGER>(GAME_CATALOGUE::gui.window_mini,
                                                    GAME_CATALOGUE::window_change_player.edit_box, font);
  }

 private:
  fs::path m_documents;
};

class Players : public screens_test::ScreensTest {
 protected:
  // Its permissions back, for the folder's removal by a user other than root.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(Root(), fs::perms::owner_all, ec);
  }
  fs::path Root() const { return dir / "Company" / "Product"; }
  std::unique_ptr<PROFILE> MakeStore() {
    return std::make_unique<PROFILE>(g_bigFont, std::make_unique<SCRATCH_HOST>(dir));
  }
  // A click on a button of the open screen, one store update per pass; the store's last answer.
  int ClickOn(PROFILE& store, const JST::VEC2& at) {
    const std::vector<int> results =
        Click(static_cast<int>(at.x), static_cast<int>(at.y), [&] { return store.Update(); });
    for (int r : results)
      if (r != PROFILE::kScreenOpen) return r;
    return PROFILE::kScreenOpen;
  }
  int Press(PROFILE& store, int which) {
    PAZZLE_PROFILE_MANAGER* m = store.GetManager();
    const JBUTTONMAP4* buttons[] = {&m->SelectButton(), &m->BackButton(), &m->AddButton(), &m->DeleteButton()};
    return ClickOn(store, buttons[which]->pos);
  }
  enum { SELECT, BACK, ADD, DELETE };
  // Opens the dialog, types the name and confirms it with Enter.
  // One key typed into the open name box, pressed and let go over one pass.
  void Type(PROFILE& store, wchar_t c) {
    input->KeyDown(0xBF, c);
    store.Update();
    input->KeyUp(0xBF);
    Age();
  }
  int AddByTyping(PROFILE& store, const std::wstring& name) {
    Press(store, ADD);
    EXPECT_TRUE(store.GetManager()->IsDialogOpen());
    for (wchar_t c : name) Type(store, c);
    PressKey(JVK_RETURN);
    const int result = store.Update();
    input->KeyUp(JVK_RETURN);
    Age();
    return result;
  }
  // Returns once a folder made now is dated after every player folder: the file system's clock moves in steps
  // of a few milliseconds, and the list orders players by when their folders were made.
  void AfterTheLastFolder() {
    int64_t last = 0;
    for (const auto& entry : fs::directory_iterator(Root())) {
      const int64_t made = platform::BirthTimeNs(entry.path().string());
      ASSERT_GE(made, 0) << "the file system keeps no time of making for " << entry.path();
      last = std::max(last, made);
    }
    const fs::path probe = dir / "probe";
    for (int64_t now = last; now <= last;) {
      fs::create_directory(probe);
      now = platform::BirthTimeNs(probe.string());
      fs::remove(probe);
      if (now < 0) FAIL() << "the file system keeps no time of making";
    }
  }
  void DrawTwoFrames(PROFILE& store, const char* shot = nullptr) {
    for (int i = 0; i < 2; ++i) {
      auto pixels = Frame([&] { store.Draw(); });
      if (shot && i == 1) SaveShot(pixels, shot);
    }
  }

  TEMP_DIR tmp_{"players"};
  fs::path dir = tmp_.path();
};

}  // namespace

// Add, select and delete through the screen, each checked on disk.
TEST_F(Players, ManagerActsOnTheChosenPlayerOnly) {
  auto store = MakeStore();
  ASSERT_NE(store->GetManager(), nullptr) << "a first start opens the profile screen";
  EXPECT_EQ(store->GetManager()->GetSelectedName(), "Player");

  EXPECT_EQ(AddByTyping(*store, L"Bob"), PROFILE::kScreenOpen);
  EXPECT_TRUE(fs::is_directory(Root() / "Bob"));
  EXPECT_EQ(store->GetName(), "Player");  // added, not yet current
  EXPECT_EQ(store->GetManager()->GetSelectedName(), "Bob");
  EXPECT_EQ(store->GetManager()->AddName("Bob"), 0);
  EXPECT_EQ(AddByTyping(*store, L"Bob"), PROFILE::kScreenOpen);  // already listed: the dialog stays open
  EXPECT_TRUE(store->GetManager()->IsDialogOpen());
  PressKey(JVK_ESCAPE);
  store->Update();
  input->KeyUp(JVK_ESCAPE);
  Age();
  EXPECT_FALSE(store->GetManager()->IsDialogOpen());
  DrawTwoFrames(*store, "shell_players_manager.png");

  store->GetSettings()->totalScore = 5;
  store->SaveSettings();
  EXPECT_EQ(Press(*store, SELECT), PROFILE::kPlayerChanged);
  EXPECT_EQ(store->GetManager(), nullptr);
  EXPECT_EQ(store->GetName(), "Bob");
  EXPECT_EQ(ReadFile(Root() / "LC.pzl"), "Bob");
  EXPECT_EQ(store->GetSettings()->totalScore, 0);  // Bob's own record

  // Deleting another player keeps the current one, and the current row stays selected.
  store->OpenManager();
  EXPECT_EQ(store->GetManager()->GetSelectedName(), "Bob");
  ASSERT_TRUE(store->GetManager()->SelectName("Player"));
  EXPECT_EQ(Press(*store, DELETE), PROFILE::kScreenOpen);
  EXPECT_FALSE(fs::exists(Root() / "Player"));
  EXPECT_EQ(store->GetName(), "Bob");
  EXPECT_EQ(store->GetManager()->GetSelectedName(), "Bob");

  // Deleting the current player makes another current; deleting the last brings back the default player.
  EXPECT_EQ(AddByTyping(*store, L"Cid"), PROFILE::kScreenOpen);
  ASSERT_TRUE(store->GetManager()->SelectName("Bob"));
  EXPECT_EQ(Press(*store, DELETE), PROFILE::kPlayerChanged);
  EXPECT_FALSE(fs::exists(Root() / "Bob"));
  EXPECT_EQ(store->GetName(), "Cid");
  EXPECT_EQ(ReadFile(Root() / "LC.pzl"), "Cid");
  EXPECT_EQ(Press(*store, DELETE), PROFILE::kPlayerChanged);
  EXPECT_EQ(store->GetName(), "Player");
  EXPECT_TRUE(fs::is_directory(Root() / "Player"));
  EXPECT_EQ(store->GetManager()->GetSelectedName(), "Player");
  EXPECT_EQ(Press(*store, BACK), 0);
  EXPECT_EQ(store->GetManager(), nullptr);

  // Without a player on record the screen asks again; with one it stays closed.
  EXPECT_EQ(MakeStore()->GetManager(), nullptr);
  fs::remove(Root() / "LC.pzl");
  EXPECT_NE(MakeStore()->GetManager(), nullptr);
}

// The rows as the screen shows them, top first.
std::vector<std::string> ShownRows(PAZZLE_PROFILE_MANAGER& m) {
  std::vector<std::string> rows;
  for (int i = 0; m.List().ScreenItem(i); ++i) rows.push_back(m.List().ScreenItem(i)->text);
  return rows;
}

// The screen shows the newest player first: right after adding, and in the same order whenever it is opened
// again, whatever the names' alphabetical order.
TEST_F(Players, TheListKeepsItsOrderWhenOpenedAgain) {
  auto store = MakeStore();
  ASSERT_NE(store->GetManager(), nullptr);
  for (const wchar_t* name : {L"Zed", L"Anna", L"Mo"}) {
    AfterTheLastFolder();
    ASSERT_EQ(AddByTyping(*store, name), PROFILE::kScreenOpen);
  }
  const std::vector<std::string> added = ShownRows(*store->GetManager());
  EXPECT_EQ(added, (std::vector<std::string>{"Mo", "Anna", "Zed", "Player"}));
  DrawTwoFrames(*store, "shell_players_added.png");
  EXPECT_EQ(Press(*store, BACK), 0);
  for (const char* chosen : {"Anna", "Player"}) {
    store->OpenManager();
    EXPECT_EQ(ShownRows(*store->GetManager()), added) << "opened again";
    EXPECT_EQ(store->GetManager()->GetSelectedName(), store->GetName()) << "the current player is selected";
    store->GetManager()->SelectName(chosen);
    EXPECT_EQ(Press(*store, SELECT), PROFILE::kPlayerChanged);
  }
  EXPECT_EQ(MakeStore()->GetProfileNames(), (std::vector<std::string>{"Player", "Zed", "Anna", "Mo"}));
}

// A name already on the list, confirmed with the OK button: the dialog stays open, says why, keeps the name in the
// box and the focus on it, so the player can type on at once; changing the name takes the notice away.
TEST_F(Players, ATakenNameIsRefusedWithAReasonAndTheBoxKeepsTheFocus) {
  auto store = MakeStore();
  ASSERT_NE(store->GetManager(), nullptr);
  PAZZLE_PROFILE_MANAGER& m = *store->GetManager();
  Press(*store, ADD);
  ASSERT_TRUE(m.IsDialogOpen());
  for (wchar_t c : std::wstring(L"Player")) Type(*store, c);
  EXPECT_EQ(ClickOn(*store, m.Dialog().OkButton().pos), PROFILE::kScreenOpen);
  ASSERT_TRUE(m.IsDialogOpen());
  EXPECT_EQ(m.Dialog().Notice(), GAME_CATALOGUE::texts.profiles_dlg_name_taken);
  EXPECT_EQ(m.Dialog().TextBox().GetText(), L"Player");
  EXPECT_TRUE(m.Dialog().TextBox().HasFocus());
  DrawTwoFrames(*store, "shell_players_name_taken.png");
  Type(*store, L'2');
  EXPECT_EQ(m.Dialog().TextBox().GetText(), L"Player2");
  EXPECT_EQ(m.Dialog().Notice(), "");
  EXPECT_EQ(ClickOn(*store, m.Dialog().OkButton().pos), PROFILE::kScreenOpen);
  EXPECT_FALSE(m.IsDialogOpen());
  EXPECT_TRUE(fs::is_directory(Root() / "Player2"));
}

// The name box takes only letters the game's fonts draw: a Cyrillic, Greek or CJK letter is refused (it would
// show as a blank in the list and the greeting) and the box says so until the name changes.
TEST_F(Players, ALetterTheFontsCannotDrawIsRefusedAndTheBoxSaysSo) {
  auto store = MakeStore();
  ASSERT_NE(store->GetManager(), nullptr);
  PAZZLE_PROFILE_MANAGER& m = *store->GetManager();
  Press(*store, ADD);
  ASSERT_TRUE(m.IsDialogOpen());
  for (wchar_t c : std::wstring(L"Ann")) Type(*store, c);
  bool shot = false;
  for (const wchar_t letter : {L'\u0416', L'\u03bb', L'\u6f22'}) {  // Zhe, lambda, a CJK letter
    Type(*store, letter);
    EXPECT_EQ(m.Dialog().TextBox().GetText(), L"Ann") << static_cast<int>(letter);
    EXPECT_EQ(m.Dialog().Notice(), GAME_CATALOGUE::texts.profiles_dlg_name_letters) << static_cast<int>(letter);
    if (!shot) DrawTwoFrames(*store, "shell_players_name_letters.png");
    shot = true;
  }
  Type(*store, L'\u00e9');  // a letter the fonts draw
  EXPECT_EQ(m.Dialog().TextBox().GetText(), L"Ann\u00e9");
  EXPECT_EQ(m.Dialog().Notice(), "");
}

// A name read from a file may be far wider than one the box takes: the greeting and the players list cut it
// short inside their places.
TEST_F(Players, ANameWiderThanItsPlaceIsCutShortInside) {
  const std::string wide(255, 'W');
  MakeStore();
  fs::create_directories(Root() / wide);
  std::ofstream(Root() / "LC.pzl") << wide;
  auto store = MakeStore();
  ASSERT_EQ(store->GetName(), wide);
  ASSERT_NE(g_bigFont, nullptr);
  for (const int room : {300, 700}) {
    const std::string greeting = store->Greeting(room);
    EXPECT_LE(g_bigFont->GetTextWidth(greeting.c_str()) * g_bigFont->GetScale(), room) << greeting;
    EXPECT_NE(greeting.find("WWW...!"), std::string::npos) << greeting;
  }
  EXPECT_EQ(store->Greeting(100000).find("..."), std::string::npos) << "a name that fits is not cut";
  store->OpenManager();
  DrawTwoFrames(*store, "shell_players_wide_name.png");
}

// With no row, select and delete report nothing: "" would name the root itself.
TEST_F(Players, AnEmptyListActsOnNothing) {
  MakeStore();
  WriteFile(Root() / "game.xml", "<config/>");
  ASSERT_TRUE(fs::exists(Root() / "LC.pzl"));
  std::unique_ptr<PAZZLE_PROFILE_MANAGER> manager;
  {
    ASSET_BRACKET gui(GAME_CATALOGUE::packs.gui_pack);
    manager = std::make_unique<PAZZLE_PROFILE_MANAGER>(GAME_CATALOGUE::gui.window_mini,
                                                       GAME_CATALOGUE::window_change_player.edit_box, g_bigFont);
  }
  ASSERT_EQ(manager->GetSelectedName(), "");
  for (const JBUTTONMAP4* b : {&manager->SelectButton(), &manager->DeleteButton()}) {
    const auto results =
        Click(static_cast<int>(b->pos.x), static_cast<int>(b->pos.y), [&] { return manager->Update(0, 0.0f); });
    for (int r : results) EXPECT_EQ(r, PAZZLE_PROFILE_MANAGER::kNothing);
  }
  EXPECT_TRUE(manager->IsShown());
  for (int i = 0; i < 2; ++i) Frame([&] { manager->Draw(0); });

  // Every player folder removed: the store still lists the current player, and acting leaves the root whole.
  for (const auto& entry : fs::directory_iterator(Root()))
    if (entry.is_directory()) fs::remove_all(entry.path());
  auto store = MakeStore();
  store->OpenManager();
  EXPECT_EQ(store->GetManager()->GetSelectedName(), "Player");
  Press(*store, DELETE);
  DrawTwoFrames(*store);
  Press(*store, SELECT);
  EXPECT_TRUE(fs::is_directory(Root()));
  EXPECT_EQ(ReadFile(Root() / "game.xml"), "<config/>");
  EXPECT_EQ(ReadFile(Root() / "LC.pzl"), "Player");
}

// A folder that cannot be removed stays a player: the row and the current player stay.
TEST_F(Players, AFailedDeleteChangesNothing) {
  auto store = MakeStore();
  ASSERT_EQ(AddByTyping(*store, L"Bob"), PROFILE::kScreenOpen);
  ASSERT_EQ(Press(*store, SELECT), PROFILE::kPlayerChanged);
  store->OpenManager();
  const AS_ORDINARY_USER user(dir);  // root may remove anything
  NEED_OR_SKIP(user.Ok(), user.Why());
  fs::permissions(Root(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Press(*store, DELETE), PROFILE::kScreenOpen);
  EXPECT_TRUE(fs::is_directory(Root() / "Bob"));
  EXPECT_EQ(store->GetName(), "Bob");
  EXPECT_EQ(store->GetManager()->GetSelectedName(), "Bob");
}

// Folder names come from disk and are printed as they stand.
TEST_F(Players, AFolderNameWithFormatSignsIsJustAName) {
  const std::string odd = "%s%n%99999d";
  MakeStore();
  fs::create_directories(Root() / odd);
  auto store = MakeStore();
  store->OpenManager();
  ASSERT_TRUE(store->GetManager()->SelectName(odd));
  DrawTwoFrames(*store);
  EXPECT_EQ(store->GetManager()->GetSelectedName(), odd);
  EXPECT_EQ(Press(*store, SELECT), PROFILE::kPlayerChanged);
  EXPECT_EQ(store->GetName(), odd);
  EXPECT_EQ(ReadFile(Root() / "LC.pzl"), odd);
}

namespace {

// A save of the book's first picture (800 x 600) before its cut, or of another picture.
std::string Save(int pieces, int min, int joins, const std::string& picture = "p1_01.jpg") {
  return "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"" + picture + "\" ImgSmAdr=\"p1_01.jpg\" piece_amount=\"" +
         std::to_string(pieces) + "\" Min=\"" + std::to_string(min) + "\" rt=\"false\" regCg=\"" +
         std::to_string(joins) + "\"/>\n";
}

// A 2 x 2 save with rotation whose pieces are given as (posx, trt, nstr).
std::string SaveWithPieces(const std::vector<std::tuple<const char*, int, int>>& pieces) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"p1_01.jpg\" ImgSmAdr=\"p1_01.jpg\" piece_amount=\"4\" Min=\"2\" "
      "rt=\"true\" regCg=\"1\">\n";
  for (const auto& [posx, trt, nstr] : pieces)
    text += std::string("<Piece posx=\"") + posx + "\" posy=\"10\" trt=\"" + std::to_string(trt) + "\" nstr=\"" +
            std::to_string(nstr) + "\" BK=\"0\"/>\n";
  return text + "</Save>\n";
}

}  // namespace

// Every save has its frame: one the game resumes shows its progress; one it cannot resume says so and why
// (the play field's reader decides), so that the player sees it and may delete it.
TEST_F(Players, SavedListReadsProgressAndMarksWhatItCannotResume) {
  using R = GAME::PZL_REFUSAL;
  const struct {
    std::string file;
    int percent;  // for a save the game resumes
    R refused;
  } cases[] = {
      {Save(48, 6, 12), 26, R::NONE},
      {Save(48, 6, 0), 0, R::NONE},
      {"not xml at all", -1, R::DAMAGED},
      {Save(48, 6, 1000), 100, R::NONE},
      {Save(48, -1, 3), -1, R::DAMAGED},
      {Save(0, 6, 3), -1, R::DAMAGED},
      {Save(12, 13, 3), -1, R::DAMAGED},
      {Save(48, 6, -5), 0, R::NONE},
      // Never resumable: more pieces than the game cuts an 800 x 600 picture into (at most 15 x 20), a
      // picture that is not there, a piece off every table, a group turned two ways.
      {Save(300, 15, 3), 1, R::NONE},
      {Save(2010, 15, 3), -1, R::TOO_MANY_PIECES},
      {Save(100000, 10, 3), -1, R::TOO_MANY_PIECES},
      {Save(48, 6, 3, "gone.jpg"), -1, R::PICTURE},
      {SaveWithPieces({{"10", 0, 1}, {"20", 0, 1}, {"30", 0, 0}, {"40", 0, 0}}), 33, R::NONE},
      {SaveWithPieces({{"nan", 0, 1}, {"20", 0, 1}, {"30", 0, 0}, {"40", 0, 0}}), -1, R::DAMAGED},
      {SaveWithPieces({{"10", 0, 1}, {"inf", 0, 1}, {"30", 0, 0}, {"40", 0, 0}}), -1, R::DAMAGED},
      {SaveWithPieces({{"10", 0, 1}, {"20", 1, 1}, {"30", 0, 0}, {"40", 0, 0}}), -1, R::DAMAGED},
      // Larger than any save the game writes, told by its size alone (a sparse file: nothing to read).
      {"", -1, R::TOO_LARGE},
  };
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    fs::remove_all(dir / "p");
    fs::create_directories(dir / "p");
    WriteFile(dir / "p" / "1.pzl", c.file);
    if (c.refused == R::TOO_LARGE) fs::resize_file(dir / "p" / "1.pzl", GAME::kPzlMaxFileBytes + 1);
    SAVED_PUZZLE_LIST list;
    EXPECT_EQ(list.LoadSavedList((dir / "p").string() + "/"), 1) << c.file;
    ASSERT_EQ(list.ReadableCount(), 1) << c.file;
    const FRAME* frame = list.GetSelectedFrame();
    EXPECT_EQ(frame->refused, c.refused) << c.file;
    EXPECT_EQ(frame->badge->percent, c.percent) << c.file;
    EXPECT_EQ(frame->badge->refusal, c.refused == R::NONE ? "" : GAME::PzlRefusalText(c.refused)) << c.file;
  }
  // A save whose photo is not known is no missing image of the game's data.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("image \"\""), std::string::npos) << said;
  SAVED_PUZZLE_LIST list;
  EXPECT_EQ(list.LoadSavedList(""), 0);  // a refused player has no folder: never the current folder
  EXPECT_EQ(list.ReadableCount(), 0);
}

// Ten saves over two sheets (the last one damaged, listed as one that cannot be resumed): the delete button
// takes the selected one, and a reload keeps the selection in the list.
TEST_F(Players, SavedListDeletesAndKeepsItsSelectionInside) {
  const std::string folder = dir.string() + "/";
  for (int i = 1; i <= 9; ++i) WriteFile(dir / (std::to_string(i) + ".pzl"), Save(48, 6, i));
  WriteFile(dir / "10.pzl", "damaged");
  SAVED_PUZZLE_LIST list;
  EXPECT_EQ(list.LoadSavedList(folder), 10);
  ASSERT_EQ(list.ReadableCount(), 10);
  EXPECT_EQ(list.Frames().At(8)->savedPath, folder + "9.pzl");  // by number, not "10" < "2"
  EXPECT_EQ(list.Frames().At(9)->refused, GAME::PZL_REFUSAL::DAMAGED);
  list.Relayout(1024, 768);
  list.Select(8);
  EXPECT_EQ(list.GetSheet(), 1);
  const JST::VEC2 at = list.DeleteButton().pos;
  Click(static_cast<int>(at.x), static_cast<int>(at.y), [&] { return list.Update(); });
  EXPECT_FALSE(fs::exists(dir / "9.pzl"));
  EXPECT_EQ(list.ReadableCount(), 9);
  EXPECT_EQ(list.GetSheet(), 0);
  EXPECT_EQ(list.GetSelected(), 7);
  for (int i = 0; i < 2; ++i) Frame([&] { list.Draw(); });

  // Files removed by another program: after the reload the selection names a save that exists.
  for (const char* gone : {"6.pzl", "7.pzl", "8.pzl"}) fs::remove(dir / gone);
  list.DeleteAll();
  list.LoadSavedList(folder);
  ASSERT_EQ(list.ReadableCount(), 6);
  ASSERT_NE(list.GetSelectedFrame(), nullptr);
  EXPECT_TRUE(fs::exists(list.GetSelectedFrame()->savedPath));
  EXPECT_EQ(list.DeleteEntry(7), 0);  // outside the list: ignored
  EXPECT_EQ(list.ReadableCount(), 6);

  // A save whose file cannot be removed keeps its frame.
  {
    const AS_ORDINARY_USER user(dir);  // root may remove anything
    NEED_OR_SKIP(user.Ok(), user.Why());
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(list.DeleteEntry(0), 0);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(list.ReadableCount(), 6);
    EXPECT_TRUE(fs::exists(dir / "1.pzl"));
  }
  while (list.ReadableCount() > 1) EXPECT_EQ(list.DeleteEntry(-1), 0);
  EXPECT_EQ(list.DeleteEntry(-1), -1);
  EXPECT_EQ(list.Update(), -1);
}

// A press on a saved frame selects it without a sound, and where two frames' click boxes overlap the last one
// takes it; the list has no "n/m" sheet counter (the book's pages do).
TEST_F(Players, SavedListSelectsSilentlyAndCountsNoSheets) {
  for (int i = 1; i <= 9; ++i) WriteFile(dir / (std::to_string(i) + ".pzl"), Save(48, 6, i));
  SAVED_PUZZLE_LIST list;
  ASSERT_EQ(list.LoadSavedList(dir.string() + "/"), 9);
  list.Relayout(1024, 768);
  FRAMES_LIST& frames = list.Frames();
  const JST::VEC2 at = frames.At(3)->pos;
  frames.At(2)->pos = at;
  g_sndPuzzleSelection = g_sndClick;  // the book's selection sound, audible here
  SilenceClicks();
  Click(static_cast<int>(at.x), static_cast<int>(at.y), [&] { return list.Update(); });
  g_sndPuzzleSelection = nullptr;
  EXPECT_EQ(list.GetSelected(), 3);
  EXPECT_EQ(ClicksPlaying(), 0);

  ASSERT_EQ(frames.sheetCount, 2);
  const std::vector<uint32_t> saved = Frame([&] { list.Draw(); });
  const std::vector<uint32_t> counted = Frame([&] {
    frames.Draw(true);
    list.DeleteButton().Draw(0);
  });
  EXPECT_TRUE(saved != counted) << "the saved list draws the sheet counter";
}

// The controller shows the saved page while the player has saves: one the game cannot resume keeps it too (its
// frame says so, and the player may delete it there); with no save left the page goes and the first opens, and
// the passes after that leave the list alone.
TEST_F(Players, MenuShowsTheSavedPageWhileThereAreSaves) {
  HavePlayerOnRecord();
  auto puzzle = std::make_unique<GAME::PUZZLE>();
  g_puzzle.store(puzzle.get());
  puzzle->Update(0, 0.0f);
  const fs::path folder = puzzle->GetProfile()->GetProfileFolder();
  ASSERT_FALSE(folder.empty());
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".pzl") fs::remove(e.path());
  const int savedPage = static_cast<int>(puzzle->GetBook().size()) + 1;

  WriteFile(folder / "1.pzl", Save(48, 6, 12));
  puzzle->RefreshSavedList();
  EXPECT_TRUE(puzzle->GetFramesPanel()->SavedPageShown());
  puzzle->SelectPage(savedPage);
  EXPECT_EQ(puzzle->GetCurrentPage(), savedPage);
  Frame([&] { puzzle->DrawOverlay(); });

  WriteFile(folder / "1.pzl", "damaged");
  puzzle->RefreshSavedList();
  EXPECT_TRUE(puzzle->GetFramesPanel()->SavedPageShown()) << "the only save, damaged, hid the page";
  ASSERT_EQ(puzzle->GetSavedList()->ReadableCount(), 1);
  EXPECT_EQ(puzzle->GetSavedList()->GetSelectedFrame()->refused, GAME::PZL_REFUSAL::DAMAGED);
  EXPECT_EQ(puzzle->GetCurrentPage(), savedPage);
  Frame([&] { puzzle->DrawOverlay(); });
  SaveShot(Frame([&] { puzzle->DrawOverlay(); }), "shell_players_saved_refused.png");

  fs::remove(folder / "1.pzl");
  puzzle->RefreshSavedList();
  EXPECT_FALSE(puzzle->GetFramesPanel()->SavedPageShown());
  EXPECT_EQ(puzzle->GetCurrentPage(), 1);
  for (int i = 0; i < 10; ++i) {
    puzzle->Update(0, 0.0f);
    Age();
  }
  EXPECT_EQ(puzzle->GetCurrentPage(), 1);
  EXPECT_FALSE(puzzle->GetFramesPanel()->SavedPageShown());
  fs::remove(folder / "1.pzl");
  g_puzzle.store(nullptr);
}
