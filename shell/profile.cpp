#include "shell/profile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "data/game_catalogue.h"
#include "engine/jfont.h"
#include "platform/atomic_file.h"
#include "shell/player_name.h"

namespace fs = std::filesystem;

namespace {

const char kSetFile[] = "set.bin";
const char kLastCharacterFile[] = "LC.pzl";

bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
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
    : host_(host ? std::move(host) : MakeGameProfileHost()), font_(font) {
  name_ = SafeDefaultName();
  record_ = std::make_unique<PUZZLE_PLAYER_PROFILE>(DefaultRecord());
  GetRootFolder();
  if (!IsFolder(folder_)) {
    // First start: the folders, the default player and LC.pzl; the profile screen asks for a player.
    MakeFolders(GetCompanyFolder());
    MakeFolders(GetRootFolder());
    CreateProfileFolder();
    SaveLastCharacter();
    isNew_ = true;
    OpenManager();
  } else if (LoadLastCharacter()) {
    LoadSettings();
    if (!IsFolder(GetProfileFolder())) CreateProfileFolder();
  } else {
    SaveLastCharacter();  // no current player on record yet (an unusable LC.pzl was reported when read)
    // A default player who played before keeps their record: the first save would otherwise write the
    // defaults over it.
    if (Exists(GetProfileFolder() + kSetFile)) LoadSettings();
  }
}

PROFILE::~PROFILE() = default;

std::string PROFILE::SafeDefaultName() {
  std::string name = host_->DefaultName();
  if (IsSafePlayerName(name)) return name;
  std::fprintf(stderr, "profile: the default player name is not usable as a folder name; using \"Player\"\n");
  return "Player";
}

uint32_t PROFILE::GameScreenMode() {
  const long long game = static_cast<long long>(host_->GameWidth()) * host_->GameHeight();
  const long long desktop = static_cast<long long>(host_->DesktopWidth()) * host_->DesktopHeight();
  return game == desktop ? 0u : static_cast<uint32_t>(game);
}

PUZZLE_PLAYER_PROFILE PROFILE::DefaultRecord() {
  return PUZZLE_PLAYER_PROFILE::Defaults(GameScreenMode(), host_->ConfigFullScreen() ? 1 : 0);
}

const std::string& PROFILE::GetRootFolder() {
  folder_ = host_->GameDir();
  return folder_;
}

const std::string& PROFILE::GetCompanyFolder() {
  folder_ = host_->CompanyDir();
  return folder_;
}

std::string PROFILE::GetProfileFolder() const { return GetProfileFolder(name_); }

std::string PROFILE::GetProfileFolder(const std::string& name) const {
  if (!IsSafePlayerName(name)) return std::string();
  return host_->GameDir() + name + "/";
}

std::string PROFILE::LastCharacterPath() { return host_->GameDir() + kLastCharacterFile; }

void PROFILE::CreateProfileFolder() {
  const std::string folder = GetProfileFolder();
  if (!folder.empty()) MakeFolders(folder);
}

void PROFILE::SaveLastCharacter() {
  if (!WriteFileAtomic(LastCharacterPath(), name_))
    std::fprintf(stderr, "profile: cannot write %s\n", LastCharacterPath().c_str());
  if (!IsFolder(GetProfileFolder())) CreateProfileFolder();
}

int PROFILE::LoadLastCharacter() {
  std::string name;
  if (!ReadWholeFile(LastCharacterPath(), name)) return 0;
  if (!IsSafePlayerName(name)) {
    std::fprintf(stderr, "profile: %s does not hold a usable player name\n", LastCharacterPath().c_str());
    return 0;
  }
  name_ = name;
  return 1;
}

bool PROFILE::WriteRecord(const std::string& folder) {
  if (folder.empty()) return false;
  const std::string path = folder + kSetFile;
  if (WriteFileAtomic(path, record_->Encode())) return true;
  std::fprintf(stderr, "profile: cannot write %s\n", path.c_str());
  return false;
}

void PROFILE::CreateDefaultSettings() {
  *record_ = DefaultRecord();
  WriteRecord(GetProfileFolder());
  host_->SaveConfig(host_->GameWidth(), host_->GameHeight(), record_->fullScreen != 0);
}

void PROFILE::LoadSettings() {
  const std::string folder = GetProfileFolder();
  const std::string path = folder + kSetFile;
  std::string file;
  if (!folder.empty() && ReadWholeFile(path, file)) {
    PUZZLE_PLAYER_PROFILE read;
    if (PUZZLE_PLAYER_PROFILE::Decode(file, read)) {
      *record_ = read;
    } else {
      // Keep the damaged file for the player to look at, and go on with the defaults.
      const std::string aside = path + ".damaged";
      std::error_code ec;
      fs::rename(path, aside, ec);
      std::fprintf(stderr, "profile: %s is damaged (%zu bytes); kept as %s, using the defaults\n", path.c_str(),
                   file.size(), aside.c_str());
      CreateDefaultSettings();
    }
  } else {
    CreateDefaultSettings();
  }
  record_->screenMode = GameScreenMode();
  record_->fullScreen = host_->ConfigFullScreen() ? 1 : 0;
}

void PROFILE::SaveSettings() {
  WriteRecord(GetProfileFolder());
  int width = host_->GameWidth();
  int height = host_->GameHeight();
  switch (record_->screenMode) {
    case 0:
      width = host_->DesktopWidth();
      height = host_->DesktopHeight();
      record_->fullScreen = 1;  // after writing: the file keeps the player's own byte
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
      record_->fullScreen = host_->ConfigFullScreen() ? 1 : 0;
      break;
  }
  host_->SaveConfig(width, height, record_->fullScreen != 0);
}

const std::vector<std::string>& PROFILE::GetProfileNames() {
  names_.clear();
  std::error_code ec;
  for (fs::directory_iterator it(host_->GameDir(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
    std::string name = it->path().filename().string();
    if (IsSafePlayerName(name)) names_.push_back(std::move(name));
  }
  std::sort(names_.begin(), names_.end());
  return names_;
}

long long PROFILE::GetProfileScore(const std::string& name) {
  if (name == name_) return record_->totalScore;
  const std::string folder = GetProfileFolder(name);
  std::string file;
  PUZZLE_PLAYER_PROFILE read;
  if (folder.empty() || !ReadWholeFile(folder + kSetFile, file) || !PUZZLE_PLAYER_PROFILE::Decode(file, read))
    return -1;
  return read.totalScore;
}

bool PROFILE::SelectPlayer(const std::string& name) {
  if (!IsSafePlayerName(name)) return false;
  name_ = name;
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
  if (!IsSafePlayerName(name)) return false;
  const fs::path path = fs::path(host_->GameDir()) / name;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!ec && fs::exists(status)) {
    // The aside name holds a backslash, which no player name may, so it is never listed as a player.
    const fs::path aside = fs::path(host_->GameDir()) / (name + "\\deleted");
    fs::remove_all(aside, ec);
    fs::rename(path, aside, ec);
    if (ec) {
      std::fprintf(stderr, "profile: cannot remove player folder %s: %s\n", path.c_str(), ec.message().c_str());
    } else {
      fs::remove_all(aside, ec);  // removes links themselves, never what they point to
      if (ec) std::fprintf(stderr, "profile: %s left partly deleted: %s\n", aside.c_str(), ec.message().c_str());
    }
  }
  if (name == name_) {
    const std::vector<std::string>& left = GetProfileNames();
    SelectPlayer(left.empty() ? SafeDefaultName() : left.front());
  }
  return true;
}

void PROFILE::OpenManager() { GetProfileNames(); }

int PROFILE::Update() { return 0; }

void PROFILE::Draw() {}

void PROFILE::LayoutManager(int, int) {}

void PROFILE::DrawName(int x, int y) {
  if (!font_) return;
  const char* hello = GAME_CATALOGUE::texts.menu_btn_hello;
  font_->align = 0;
  font_->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
  font_->Print(x, static_cast<int>(y * 0.6f), hello ? hello : "%s", "%s", name_.c_str());
}
