/*
 * Implements the file-system object on POSIX calls: stat-based tests, capped whole-file reads
 * through ReadRegularFile, writes through WriteFileAtomic, folder listing with fnmatch, and a tree
 * delete that never follows links. Text-mode files are converted by ToTextMode on write and by
 * ReadBinary's CR-LF collapse on read. ReadAsset chooses per call between the loose data folder
 * and the current pack, and for a pack runs the whole open-locate-read-free-close sequence, so no
 * pack stays open between calls.
 */
#include "engine/jfilesys.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/desktop.h"
#include "platform/file_read.h"
#include "platform/log_once.h"

#ifndef JIGSAW_PACK_PASSWORD
#error "JIGSAW_PACK_PASSWORD must come from the build configuration"
#endif

uint8_t g_packMode = 0;
JFILESYS g_fileSys;

const char* BuiltInPackPassword() { return JIGSAW_PACK_PASSWORD; }

namespace {

// An empty folder yields the bare name, relative to the current folder; ("data", "a.png") and
// ("data/", "a.png") both give "data/a.png".
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The last component of a path, ignoring trailing slashes.
std::string LastComponent(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Examples: "a/b//" gives "b"; "/" and "///" give "", which DeleteDir refuses.
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDotOrDotDot(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// Deletes the folder `name` inside the open folder parentFd with everything in it. Opening with O_NOFOLLOW and
// inspecting entries with AT_SYMLINK_NOFOLLOW means a symbolic link is removed as a link and its target is
// never entered.
bool DeleteTreeAt(int parentFd, const char* name) {
  // Fails, returning false, when name is a link or no folder, so the tree is never entered through
  // a link.
  int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return false;
  }
  // Collect first: removing entries while reading the folder may make readdir skip some.
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    if (!IsDotOrDotDot(e->d_name)) names.emplace_back(e->d_name);
  }
  bool ok = true;
  for (const std::string& entry : names) {
    struct stat st;
    if (fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      break;
    }
    // Sub-folders recurse with this folder's fd as their parent; everything else, links included,
    // is unlinked. The first failure stops the walk and leaves the remaining entries in place.
    bool removed = S_ISDIR(st.st_mode) ? DeleteTreeAt(fd, entry.c_str()) : unlinkat(fd, entry.c_str(), 0) == 0;
    if (!removed) {
      ok = false;
      break;
    }
  }
  closedir(dir);  // closes fd
  // The folder itself goes last, once emptied; AT_REMOVEDIR fails if anything remained in it.
  return ok && unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

std::string ToTextMode(const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  std::string out;
  // Room for one inserted CR per 16 bytes; more line feeds just make the string grow.
  out.reserve(size + size / 16);
  for (size_t i = 0; i < size; ++i) {
    if (p[i] == '\n') out.push_back('\r');
    out.push_back(p[i]);
  }
  return out;
}

}  // namespace

JFILESYS::JFILESYS() = default;

JFILESYS::~JFILESYS() {
  PackFreeBuffer();
  PackClose();
}

int JFILESYS::Exists(const char* path) {
  struct stat st;
  // stat follows links, so a link to a folder counts as 2 and a dangling link as 0.
  if (!path || stat(path, &st) != 0) return 0;
  return S_ISDIR(st.st_mode) ? 2 : 1;
}

int JFILESYS::CanOpen(const char* path) {
  if (!path) return 1;
  // Opening for writing is the test; the file's content is left as it is.
  int fd = open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return 1;
  close(fd);
  return 0;
}

bool JFILESYS::ReadWhole(const char* path, std::string& out, uint64_t maxBytes) {
  if (!path) return false;
  std::string why;
  const FILE_READ read = ReadRegularFile(path, maxBytes, out, &why);
  // Only an over-size file is logged; a missing or unreadable one fails quietly.
  if (read == FILE_READ::TOO_LARGE) LogOnce("%s is refused unread: %s", path, why.c_str());
  return read == FILE_READ::READ;
}

std::unique_ptr<char[]> JFILESYS::ReadText(const char* path, uint64_t maxBytes) {
  std::string data;
  if (!ReadWhole(path, data, maxBytes)) return nullptr;
  std::unique_ptr<char[]> buffer(new char[data.size() + 1]);
  std::memcpy(buffer.get(), data.data(), data.size());
  buffer[data.size()] = '\0';
  return buffer;
}

int JFILESYS::Delete(const char* path) {
  if (!path || Exists(path) == 0) return 1;
  // unlink removes no folder, so an existing folder gives 2.
  return unlink(path) == 0 ? 0 : 2;
}

int JFILESYS::DeleteDir(const char* path) {
  if (!path || !*path) return 0;
  // Only a real folder named by its own last component: never "." or "..", whose deletion would empty the
  // folder around the one meant, and never a link to a folder.
  std::string last = LastComponent(path);
  if (last.empty() || last == "." || last == ".." || last == "/") return 0;
  struct stat st;
  if (lstat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  return DeleteTreeAt(AT_FDCWD, path) ? 1 : 0;
}

int JFILESYS::MakeDir(const char* path) {
  if (!path) return 2;
  if (Exists(path) != 0) return 1;
  return mkdir(path, 0755) == 0 ? 0 : 2;
}

const char* JFILESYS::GetDocumentsDir() {
  m_documents = platform::UserFilesDir();
  // The pointer is into m_documents, whose text the next call replaces.
  return m_documents.empty() ? nullptr : m_documents.c_str();
}

std::vector<std::string> JFILESYS::ListFiles(const char* folder, const char* pattern, int mode) {
  std::vector<std::string> names;
  if (!folder) return names;
  const std::string dirPath = *folder ? folder : ".";
  DIR* dir = opendir(dirPath.c_str());
  if (!dir) return names;
  // "*.*" is the old spelling of "everything"; player folders have no full stop and must be listed.
  const bool everything = !pattern || std::strcmp(pattern, "*.*") == 0 || std::strcmp(pattern, "*") == 0;
  while (dirent* e = readdir(dir)) {
    if (IsDotOrDotDot(e->d_name)) continue;
    if (!everything && fnmatch(pattern, e->d_name, 0) != 0) continue;
    if (mode == 1) {
      struct stat st;
      // fstatat on the listing's own fd without following links, so a link to a folder is skipped
      // in mode 1.
      if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
    }
    names.emplace_back(e->d_name);
  }
  closedir(dir);
  return names;
}

const char* JFILESYS::GetCurrentDir() {
  // On failure, such as a path longer than the 4096-byte buffer, the buffer becomes empty rather
  // than stale.
  if (!getcwd(m_currentDir, sizeof m_currentDir)) m_currentDir[0] = '\0';
  return m_currentDir;
}

int JFILESYS::SetCurrentDir(const char* path) {
  if (path && chdir(path) != 0) std::fprintf(stderr, "Cannot change to folder %s\n", path);
  return 0;
}

bool JFILESYS::WriteWhole(const char* path, const void* data, size_t size) {
  return path && WriteFileAtomic(path, data, size);
}

int JFILESYS::WriteBinary(const char* path, const void* data, size_t size) {
  if (!path || (!data && size)) return 1;
  // Example: "a\nb" (3 bytes) is written as "a\r\nb" (4 bytes).
  std::string text = ToTextMode(data, size);
  return WriteFileAtomic(path, text.data(), text.size()) ? 0 : 1;
}

int JFILESYS::ReadBinary(const char* path, void* data, size_t size) {
  std::string raw;
  // Stored in text mode, `size` bytes take at most twice as many.
  if (!data || !ReadWhole(path, raw, 2 * static_cast<uint64_t>(size))) return 1;
  unsigned char* out = static_cast<unsigned char*>(data);
  size_t n = 0;
  // Stops after size bytes, and a shorter file leaves the rest of data as it was; a lone CR is
  // kept. Example: "a\r\nb" reads back as "a\nb".
  for (size_t i = 0; i < raw.size() && n < size; ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out[n++] = static_cast<unsigned char>(raw[i]);
  }
  return 0;
}

int JFILESYS::Message(const char* text, const char* caption) {
  return platform::ShowMessageBox(text ? text : "", caption ? caption : "");
}

bool JFILESYS::OpenUrl(const char* folder, const char* name) {
  if (!folder || !name) return false;
  return platform::OpenInFolder(folder, name);
}

void JFILESYS::SetDataFolder(const char* path) { g_dataFolder = path ? path : ""; }

std::string JFILESYS::LoosePath(const char* name) const { return JoinPath(g_dataFolder, name ? name : ""); }

void JFILESYS::SetPack(const char* path) { g_currentPack = path ? path : ""; }

bool JFILESYS::ReadAsset(const char* name, std::string& out) {
  if (!name) return false;
  // Without a pack the loose file is capped at kAssetMaxBytes.
  if (!HasPack()) return ReadWhole(LoosePath(name).c_str(), out, kAssetMaxBytes);
  if (PackOpen(g_currentPack.c_str()) != 1) return false;
  bool ok = PackLocate(name) == 1 && PackReadCurrent(g_packPassword.c_str()) == 1;
  if (ok) out.assign(reinterpret_cast<const char*>(g_packBuffer), g_packEntrySize);
  // out already holds the copy; the pack buffer is freed and the pack closed whether or not the
  // entry was found and read.
  PackFreeBuffer();
  PackClose();
  return ok;
}
