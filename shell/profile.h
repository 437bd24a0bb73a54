#pragma once
// The store of players: the current player's name and record, one folder per player under the game's root,
// and LC.pzl, which remembers the current player between runs.
//
// Player folders: root + name + '/', holding set.bin, the results file and the saved puzzles. A name reaches
// the file system only after IsSafePlayerName accepted it; a refused name is never turned into a path. A player
// folder that is a link (or a file) is no player either: nothing is read from or written through it.
//
// Only a missing set.bin or LC.pzl counts as missing: one that exists but cannot be read is reported, kept as
// it is and never written over (the game plays with the defaults in memory). A set.bin that was read but is
// damaged is kept beside it as set.bin.damaged (numbered on when taken: platform/damaged_copy.h). Without a folder for
// the game's files (GameDir empty) the store plays with the defaults and writes nothing.

#include <memory>
#include <string>
#include <vector>

#include "data/puzzle_player_profile.h"
#include "shell/profile_host.h"

class JFONT;
namespace GAME {
class PAZZLE_PROFILE_MANAGER;
}

class PROFILE {
 public:
  // Results of Update (the profile screen's hand-off to the controller).
  static constexpr int kScreenOpen = -6;     // the profile screen is open and takes the pass
  static constexpr int kPlayerChanged = -5;  // the current player changed

  // `host` 0 uses the application object. The font prints the player's name.
  explicit PROFILE(JFONT* font, std::unique_ptr<PROFILE_HOST> host = nullptr);
  ~PROFILE();
  PROFILE(const PROFILE&) = delete;
  PROFILE& operator=(const PROFILE&) = delete;

  // The current record. It stays at the same address for the store's whole life.
  PUZZLE_PLAYER_PROFILE* GetSettings() { return m_record.get(); }
  const std::string& GetName() const { return m_name; }
  bool IsNew() const { return m_isNew; }

  // Writes set.bin and game.xml (the screen mode chosen from the record); whether set.bin was written.
  bool SaveSettings();
  // Reads set.bin of the current player (defaults when missing or damaged); the screen mode and the
  // full-screen byte then come from game.xml.
  void LoadSettings();

  // The player's folder for `name` (ending in '/'), or for the current player; "" for a refused name, a folder
  // that is a link or a file, or when there is no folder for the game's files.
  std::string GetProfileFolder() const;
  std::string GetProfileFolder(const std::string& name) const;
  const std::string& GetRootFolder();
  const std::string& GetCompanyFolder();

  void CreateProfileFolder();
  // Writes LC.pzl with the current name (whole or not at all), then creates the player's folder.
  void SaveLastCharacter();
  // 1 when LC.pzl holds an acceptable name (it becomes the current name), else 0. Trailing spaces and line
  // ends are not part of the name.
  int LoadLastCharacter();

  // Names of every player folder under the root, oldest first (by name where the file system keeps no time of
  // making, and between folders made at the same time): the profile screen shows the newest row first, so an
  // added player heads the list at once and again whenever it is opened. Refused names are left out.
  const std::vector<std::string>& GetProfileNames();
  // Total score of a player: the in-memory record for the current player, set.bin for another, -1 for a
  // player without a readable set.bin or a refused name.
  long long GetProfileScore(const std::string& name);

  // The profile screen's requests.
  // Makes `name` the current player (LC.pzl, its settings). False for a refused name.
  bool SelectPlayer(const std::string& name);
  // Creates the folder of a new player; the current player does not change. False for a refused name.
  bool AddPlayer(const std::string& name);
  // Removes a player's folder with everything in it: only a direct child of the root, renamed aside first so
  // that a half-done delete never shows as a player, links are removed and never followed. When the current
  // player was deleted, the first remaining player (or the default name) becomes current. False when refused
  // or when the folder is still there (nothing else changes then).
  bool DeletePlayer(const std::string& name);

  // Opens the profile screen listing every player, the current one selected (shell/profile_screen.cpp).
  void OpenManager();
  // kScreenOpen, kPlayerChanged, or 0 (no screen, or it was closed).
  int Update();
  GAME::PAZZLE_PROFILE_MANAGER* GetManager() const { return m_manager.get(); }
  void Draw();
  void LayoutManager(int x, int y);
  // "Hello, name" centred at (x, y * 0.6).
  // The greeting centred at x, at most maxWidth wide: a longer name is cut short.
  void DrawName(int x, int y, int maxWidth);
  std::string Greeting(int maxWidth) const;  // the greeting as drawn, its name cut short to fit maxWidth

 private:
  uint32_t GameScreenMode();
  PUZZLE_PLAYER_PROFILE DefaultRecord();
  void CreateDefaultSettings();
  bool WriteRecord(const std::string& folder);
  std::string SafeDefaultName();
  std::string LastCharacterPath();
  int DeleteSelectedPlayer();
  // Temporary files a killed write left in the root and the player folders.
  void RemoveStaleTempFiles();

  std::unique_ptr<PROFILE_HOST> m_host;
  std::string m_folder;
  std::string m_name;
  std::unique_ptr<PUZZLE_PLAYER_PROFILE> m_record;
  JFONT* m_font;
  bool m_isNew = false;
  bool m_keepRecordFile = false;           // set.bin exists but cannot be read (or set aside): never written
  bool m_lastCharacterUnreadable = false;  // LC.pzl exists but cannot be read: never written over at start
  std::vector<std::string> m_names;
  std::unique_ptr<GAME::PAZZLE_PROFILE_MANAGER> m_manager;  // the open profile screen
};
