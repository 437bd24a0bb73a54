#pragma once
// The program's one file-system object: existence tests, folders, listing, whole-file reads and writes,
// the message box, the desktop opener, a (silent) log, and the reader of the game's zip packs.
//
// Paths are narrow UTF-8 strings joined with "/". Every write goes through the platform's atomic writer, so a
// file is replaced whole or not at all.
//
// Pack protocol shared by every asset reader (texture, sound, XML document):
//     if (g_fileSys.PackOpen(g_fileSys.CurrentPack()) == 1) {
//         if (g_fileSys.PackLocate(name) == 1 && g_fileSys.PackReadCurrent(g_fileSys.g_packPassword.c_str()) == 1)
//             use(g_fileSys.g_packBuffer, g_fileSys.g_packEntrySize);   // not zero-terminated
//         g_fileSys.PackFreeBuffer();
//         g_fileSys.PackClose();
//     }
// or, for a whole-entry copy in one call, ReadAsset (below). Without a current pack (HasPack() false) an asset is
// the loose file g_dataFolder + "/" + name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Where assets come from: 1 = from the zip packs (set by the program entry before any asset is loaded).
extern uint8_t g_packMode;

// The most bytes one asset may hold, as an entry of a pack or as a loose file of the data folder (a picture, a
// sound, the window's icon): the largest the generator makes is a few megabytes.
constexpr uint64_t kAssetMaxBytes = 256u << 20;
// The most bytes a pack of the data folder may hold: the generator's largest is a few megabytes. A pack is
// read entry by entry, never whole; a larger file, or one that is no regular file, is never opened as a pack.
constexpr uint64_t kPackMaxBytes = 1024u << 20;

class JFILESYS {
 public:
  JFILESYS();
  ~JFILESYS();
  JFILESYS(const JFILESYS&) = delete;
  JFILESYS& operator=(const JFILESYS&) = delete;

  // ---- files and folders ----
  int Exists(const char* path);   // 0 missing, 1 file, 2 folder
  int CanOpen(const char* path);  // 0 when an existing file opens for reading and writing, else 1
                                  // (the file is left untouched)
  // Whole regular files of at most maxBytes (see platform/file_read.h). ReadText: zero-terminated, null when it
  // cannot be read; ReadWhole: the bytes, false when it cannot be read (out untouched).
  std::unique_ptr<char[]> ReadText(const char* path, uint64_t maxBytes);
  bool ReadWhole(const char* path, std::string& out, uint64_t maxBytes);
  int Delete(const char* path);     // 0 deleted, 1 missing, 2 failed
  int DeleteDir(const char* path);  // 1 when the whole tree went, 0 on any failure or a null path;
                                    // symbolic links inside are removed, never followed, and a
                                    // path that is itself a link is refused
  int MakeDir(const char* path);    // 1 existed, 0 created, 2 failed
  const char* GetDocumentsDir();    // the folder the game's files go under: the user's
                                    // Documents, else the XDG data folder; 0 when there is
                                    // none (then nothing is saved)
  // Names (no path) in folder matching pattern, in the order the system lists them, "." and ".." never.
  // "*.*" means every entry, dotted or not; other patterns are shell globs ("*.pzl").
  // mode 0: every entry; mode 1: folders only (symbolic links are not followed).
  std::vector<std::string> ListFiles(const char* folder, const char* pattern, int mode);
  const char* GetCurrentDir();          // fills and returns the current-folder buffer
  int SetCurrentDir(const char* path);  // 0

  // Text-mode byte files (the player's settings file relies on it): every 0x0A is stored as 0x0D 0x0A, and
  // each 0x0D 0x0A read back becomes 0x0A. WriteBinary replaces the file whole or not at all.
  // 0, or 1 on failure.
  [[nodiscard]] int WriteBinary(const char* path, const void* data, size_t size);
  // 0, or 1 when it cannot be read or holds more than `size` bytes could be stored as (data left untouched).
  int ReadBinary(const char* path, void* data, size_t size);
  // Replaces the file whole or not at all with exactly these bytes; false on failure (old file intact).
  [[nodiscard]] bool WriteWhole(const char* path, const void* data, size_t size);

  int Message(const char* text, const char* caption);  // message box, OK button; the box's result
  // Opens folder/name with the desktop's opener (never a shell, never executed by the game). Only a plain
  // name inside the folder is accepted.
  bool OpenUrl(const char* folder, const char* name);
  void SetDataFolder(const char* path);
  // The path of the loose asset file `name`: inside the data folder, or, when none is set, relative to the
  // current folder (the data folder the game was started in), never the root folder.
  std::string LoosePath(const char* name) const;
  void SetPack(const char* path);  // null or "" clears the current pack
  bool HasPack() const { return !g_currentPack.empty(); }
  const char* CurrentPack() const { return g_currentPack.c_str(); }

  // ---- log: logging is never switched on, so these cost a test and return 1 ----
  int LogText(const char*, int = 1) { return 1; }
  int LogString(const std::string&) { return 1; }
  int LogInt(int) { return 1; }
  int LogFloat(float) { return 1; }
  int LogPair(const char*, const char*) { return 1; }
  int LogTextInt(const char*, int) { return 1; }
  int LogTextFloat(const char*, float) { return 1; }

  // ---- pack reader (1 success, anything else failure) ----
  [[nodiscard]] int PackOpen(const char* path);      // 1, or -1 when the archive cannot be opened
  int PackLocate(const char* name);                  // 1 when an entry of exactly this name exists
  int PackReadCurrent(const char* password);         // 1 when the located entry was read whole and checked
  int PackFreeBuffer();                              // 1
  int PackClose();                                   // 1
  [[nodiscard]] int PackLoadFile(const char* name);  // open, locate, read, free, close on the current pack

  // The asset "name" of the current pack (or the loose file g_dataFolder + "/" + name without one), copied
  // into out. Runs the whole protocol above; false when any step failed.
  bool ReadAsset(const char* name, std::string& out);

  // ---- state (read by the asset loaders) ----
  std::string g_currentPack;              // path of the current zip archive; empty = no current pack
  std::string g_packPassword;             // set once at start-up from the build setting; never logged
  unsigned char* g_packBuffer = nullptr;  // the last entry read (g_packEntrySize bytes; one spare byte)
  size_t g_packEntrySize = 0;             // uncompressed size of the located entry
  std::string g_dataFolder;               // folder of loose asset files

 private:
  char m_currentDir[4096] = {};
  char m_entryName[260] = {};
  void* m_archive = nullptr;  // minizip handle of the open pack
  std::string m_archivePath;  // its file, from which the entries' stored bytes are read
  // The located entry, as its central directory record describes it.
  bool m_entryLocated = false;
  uint32_t m_entryFlags = 0;
  uint32_t m_entryMethod = 0;
  uint32_t m_entryCrc = 0;
  uint32_t m_entryDosDate = 0;
  uint64_t m_entryCompressedSize = 0;
  std::string m_documents;
};

extern JFILESYS g_fileSys;

// The pack password the build was configured with (the same setting the data generator uses).
const char* BuiltInPackPassword();
