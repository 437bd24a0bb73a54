#include "shell/profile.h"

#include "shell/finish_record.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "data/game_catalogue.h"
#include "engine/jfont.h"
#include "platform/atomic_file.h"
#include "platform/birth_time.h"
#include "platform/damaged_copy.h"
#include "platform/file_read.h"
#include "platform/log_once.h"
#include "shell/player_name.h"
#include "shell/profile_manager.h"

namespace fs = std::filesystem;

namespace {

const char kSetFile[] = "set.bin";
const char kLastCharacterFile[] = "LC.pzl";
// LC.pzl holds one player name (at most 255 bytes) and perhaps a line end a hand edit left: a longer file names
// no player.
constexpr uint64_t kLastCharacterMaxBytes = 4096;

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// A player folder the game may read and write: absent (it is created when needed) or a real folder. A link
// or a file in its place is no player: nothing is read from or written through it.
bool IsUsablePlayerFolder(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return true;
  if (fs::is_directory(status)) return true;
  LogOnce("profile: the player folder %s is a link or not a folder; it is not used, nothing is written through it",
          path.c_str());
  return false;
}

// LC.pzl as a hand edit may leave it: trailing spaces and line ends are not part of the name.
std::string WithoutTrailingSpace(std::string text) {
  const std::string::size_type end = text.find_last_not_of(" \t\r\n\v\f");
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void MakeFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) std::fprintf(stderr, "profile: cannot create folder %s: %s\n", path.c_str(), ec.message().c_str());
}

}  // namespace

PROFILE::PROFILE(JFONT* font, std::unique_ptr<PROFILE_HOST> host)
    : m_host(host ? std::move(host) : MakeGameProfileHost()), m_font(font) {
  m_name = SafeDefaultName();
  m_record = std::make_unique<PUZZLE_PLAYER_PROFILE>(DefaultRecord());
  GetRootFolder();
  if (m_folder.empty()) return;  // no folder for the game's files: play with the defaults, save nothing
  RemoveStaleTempFiles();
  if (!IsFolder(m_folder)) {
    // First start: the folders, the default player and LC.pzl; the profile screen asks for a player.
    MakeFolders(GetCompanyFolder());
    MakeFolders(GetRootFolder());
    CreateProfileFolder();
    SaveLastCharacter();
    m_isNew = true;
    OpenManager();
  } else if (LoadLastCharacter()) {
    if (!IsFolder(GetProfileFolder())) CreateProfileFolder();  // before set.bin is written into it
    LoadSettings();
  } else {
    // No current player on record yet (an unusable LC.pzl was reported when read). An LC.pzl that exists but
    // cannot be read is the player's and is left as it is.
    if (!m_lastCharacterUnreadable) SaveLastCharacter();
    // A default player who played before keeps their record: the first save would otherwise write the
    // defaults over it.
    if (Exists(GetProfileFolder() + kSetFile)) LoadSettings();
    OpenManager();  // nobody chose a player yet: the profile screen asks
  }
}

PROFILE::~PROFILE() = default;

std::string PROFILE::SafeDefaultName() {
  std::string name = m_host->DefaultName();
  if (IsSafePlayerName(name)) return name;
  std::fprintf(stderr, "profile: the default player name is not usable as a folder name; using \"Player\"\n");
  return "Player";
}

uint32_t PROFILE::GameScreenMode() {
  const long long game = static_cast<long long>(m_host->GameWidth()) * m_host->GameHeight();
  const long long desktop = static_cast<long long>(m_host->DesktopWidth()) * m_host->DesktopHeight();
  return game == desktop ? 0u : static_cast<uint32_t>(game);
}

PUZZLE_PLAYER_PROFILE PROFILE::DefaultRecord() {
  return PUZZLE_PLAYER_PROFILE::Defaults(GameScreenMode(), m_host->ConfigFullScreen() ? 1 : 0);
}

const std::string& PROFILE::GetRootFolder() {
  m_folder = m_host->GameDir();
  return m_folder;
}

const std::string& PROFILE::GetCompanyFolder() {
  m_folder = m_host->CompanyDir();
  return m_folder;
}

std::string PROFILE::GetProfileFolder() const { return GetProfileFolder(m_name); }

std::string PROFILE::GetProfileFolder(const std::string& name) const {
  const std::string root = m_host->GameDir();
  if (root.empty() || !IsSafePlayerName(name)) return std::string();
  const std::string folder = root + name + "/";
  return IsUsablePlayerFolder(root + name) ? folder : std::string();
}

std::string PROFILE::LastCharacterPath() { return m_host->GameDir() + kLastCharacterFile; }

void PROFILE::CreateProfileFolder() {
  const std::string folder = GetProfileFolder();
  if (!folder.empty()) MakeFolders(folder);
}

void PROFILE::SaveLastCharacter() {
  if (m_host->GameDir().empty()) return;
  if (!WriteFileAtomic(LastCharacterPath(), m_name))
    std::fprintf(stderr, "profile: cannot write %s\n", LastCharacterPath().c_str());
  if (!IsFolder(GetProfileFolder())) CreateProfileFolder();
}

int PROFILE::LoadLastCharacter() {
  m_lastCharacterUnreadable = false;
  if (m_host->GameDir().empty()) return 0;
  std::string name, why;
  const FILE_READ read = ReadRegularFile(LastCharacterPath(), kLastCharacterMaxBytes, name, &why);
  if (read == FILE_READ::MISSING) return 0;
  if (read == FILE_READ::TOO_LARGE) {
    std::fprintf(stderr, "profile: %s does not hold a usable player name (%s); refused unread\n",
                 LastCharacterPath().c_str(), why.c_str());
    return 0;
  }
  if (read != FILE_READ::READ) {
    m_lastCharacterUnreadable = true;
    LogOnce("profile: %s cannot be read (%s); it is kept as it is, the default player plays",
            LastCharacterPath().c_str(), why.c_str());
    return 0;
  }
  name = WithoutTrailingSpace(std::move(name));
  if (!IsSafePlayerName(name)) {
    std::fprintf(stderr, "profile: %s does not hold a usable player name\n", LastCharacterPath().c_str());
    return 0;
  }
  if (GetProfileFolder(name).empty()) return 0;  // a linked player folder, reported by the check
  m_name = name;
  return 1;
}

bool PROFILE::WriteRecord(const std::string& folder) {
  if (folder.empty() || m_keepRecordFile) return false;
  const std::string path = folder + kSetFile;
  if (WriteFileAtomic(path, m_record->Encode())) return true;
  std::fprintf(stderr, "profile: cannot write %s\n", path.c_str());
  return false;
}

void PROFILE::CreateDefaultSettings() {
  *m_record = DefaultRecord();
  WriteRecord(GetProfileFolder());
  m_host->SaveConfig(m_host->GameWidth(), m_host->GameHeight(), m_record->fullScreen != 0);
}

void PROFILE::LoadSettings() {
  m_keepRecordFile = false;
  const std::string folder = GetProfileFolder();
  const std::string path = folder + kSetFile;
  std::string file, why;
  const FILE_READ result =
      folder.empty() ? FILE_READ::MISSING : ReadRegularFile(path, PUZZLE_PLAYER_PROFILE::kFileMaxBytes, file, &why);
  if (IsKeptAsItIs(result)) {
    // Only a missing set.bin is a new player's: any other failure keeps the file as it is, and the game plays
    // with the defaults in memory without ever writing them over it.
    LogOnce("profile: %s cannot be read (%s); it is kept as it is, playing with the default settings unsaved",
            path.c_str(), why.c_str());
    *m_record = DefaultRecord();
    m_keepRecordFile = true;
  } else if (result == FILE_READ::READ || result == FILE_READ::TOO_LARGE) {
    PUZZLE_PLAYER_PROFILE read;
    if (result == FILE_READ::READ && PUZZLE_PLAYER_PROFILE::Decode(file, read)) {
      *m_record = read;
    } else {
      // Keep the damaged file for the player to look at, and go on with the defaults. A file longer than any
      // record is damaged too, and is never read.
      if (result == FILE_READ::READ) why = std::to_string(file.size()) + " bytes";
      std::string cannot;
      const std::string aside = SetAsideDamaged(path, &cannot);
      if (aside.empty())
        std::fprintf(stderr, "profile: %s is damaged (%s) and cannot be set aside (%s); using the defaults\n",
                     path.c_str(), why.c_str(), cannot.c_str());
      else
        std::fprintf(stderr, "profile: %s is damaged (%s); kept as %s, using the defaults\n", path.c_str(), why.c_str(),
                     aside.c_str());
      m_keepRecordFile = aside.empty();  // never written over while it could not be set aside
      CreateDefaultSettings();
    }
  } else {
    CreateDefaultSettings();
  }
  // A finished puzzle whose record a kill cut short is completed before anything lists its save, from the
  // record as set.bin holds it.
  CompleteCutFinish(folder, *m_record, [this, &folder] { return WriteRecord(folder); });
  m_record->screenMode = GameScreenMode();
  m_record->fullScreen = m_host->ConfigFullScreen() ? 1 : 0;
}

bool PROFILE::SaveSettings() {
  const bool written = WriteRecord(GetProfileFolder());
  int width = m_host->GameWidth();
  int height = m_host->GameHeight();
  switch (m_record->screenMode) {
    case 0:
      width = m_host->DesktopWidth();
      height = m_host->DesktopHeight();
      m_record->fullScreen = 1;  // after writing: the file keeps the player's own byte
      break;
    case 786432:
      width = 1024;
      height = 768;
      break;
    case 1296000:
      width = 1440;
      height = 900;
      break;
    case 2073600:
      width = 1920;
      height = 1080;
      break;
    default:
      m_record->fullScreen = m_host->ConfigFullScreen() ? 1 : 0;
      break;
  }
  m_host->SaveConfig(width, height, m_record->fullScreen != 0);
  return written;
}

const std::vector<std::string>& PROFILE::GetProfileNames() {
  std::vector<std::pair<int64_t, std::string>> made;  // when each folder was made, and its name
  std::error_code ec;
  for (fs::directory_iterator it(m_host->GameDir(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
    std::string name = it->path().filename().string();
    if (IsSafePlayerName(name)) made.emplace_back(platform::BirthTimeNs(it->path().string()), std::move(name));
  }
  std::sort(made.begin(), made.end());
  m_names.clear();
  for (auto& entry : made) m_names.push_back(std::move(entry.second));
  return m_names;
}

long long PROFILE::GetProfileScore(const std::string& name) {
  if (name == m_name) return m_record->totalScore;
  const std::string folder = GetProfileFolder(name);
  std::string file;
  PUZZLE_PLAYER_PROFILE read;
  if (folder.empty() ||
      ReadRegularFile(folder + kSetFile, PUZZLE_PLAYER_PROFILE::kFileMaxBytes, file) != FILE_READ::READ ||
      !PUZZLE_PLAYER_PROFILE::Decode(file, read))
    return -1;
  return read.totalScore;
}

bool PROFILE::SelectPlayer(const std::string& name) {
  if (GetProfileFolder(name).empty()) return false;  // a refused name, a linked folder, or nowhere to save
  m_name = name;
  SaveLastCharacter();
  LoadSettings();
  return true;
}

bool PROFILE::AddPlayer(const std::string& name) {
  const std::string folder = GetProfileFolder(name);
  if (folder.empty()) return false;
  if (!IsFolder(folder)) MakeFolders(folder);
  return true;
}

bool PROFILE::DeletePlayer(const std::string& name) {
  if (m_host->GameDir().empty() || !IsSafePlayerName(name)) return false;
  const fs::path path = fs::path(m_host->GameDir()) / name;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec && status.type() != fs::file_type::not_found) {
    std::fprintf(stderr, "profile: cannot look at player folder %s: %s\n", path.c_str(), ec.message().c_str());
    return false;
  }
  if (fs::exists(status)) {
    // The aside name holds a backslash, which no player name may, so it is never listed as a player.
    const fs::path aside = fs::path(m_host->GameDir()) / (name + "\\deleted");
    fs::remove_all(aside, ec);
    fs::rename(path, aside, ec);
    if (ec) {
      // The player is still there: neither the list nor the current player may change.
      std::fprintf(stderr, "profile: cannot remove player folder %s: %s\n", path.c_str(), ec.message().c_str());
      return false;
    }
    fs::remove_all(aside, ec);  // removes links themselves, never what they point to
    if (ec) std::fprintf(stderr, "profile: %s left partly deleted: %s\n", aside.c_str(), ec.message().c_str());
  }
  if (name == m_name) {
    const std::vector<std::string>& left = GetProfileNames();
    SelectPlayer(left.empty() ? SafeDefaultName() : left.front());
  }
  return true;
}

void PROFILE::RemoveStaleTempFiles() {
  RemoveStaleTempFilesIn(m_host->GameDir());
  for (const std::string& name : GetProfileNames()) RemoveStaleTempFilesIn(GetProfileFolder(name));
}

std::string PROFILE::Greeting(int maxWidth) const {
  const char* hello = GAME_CATALOGUE::texts.menu_btn_hello ? GAME_CATALOGUE::texts.menu_btn_hello : "%s";
  if (!m_font) return JFONT::Format(hello, "%s", m_name.c_str());
  // The room the greeting leaves for the name: a name read from a file may be far wider than a typed one.
  const float around = static_cast<float>(m_font->GetTextWidth(JFONT::Format(hello, "%s", "").c_str()));
  const int room = maxWidth - static_cast<int>(around * m_font->GetScale());
  return JFONT::Format(hello, "%s", m_font->FitToWidth(m_name, room).c_str());
}

void PROFILE::DrawName(int x, int y, int maxWidth) {
  if (!m_font) return;
  m_font->align = 0;
  m_font->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
  m_font->DrawText(x, static_cast<int>(y * 0.6f), Greeting(maxWidth).c_str());  // the name as it stands
}
