#include "shell/results_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "platform/damaged_copy.h"
#include "platform/file_read.h"
#include "platform/log_once.h"

namespace {

constexpr const char* kDefaultName = "Progress.xml";
// More seconds than anyone plays: a larger "time" is damage, read as 0 like a negative one.
constexpr double kMaxSeconds = 1e9;

// A name that stays inside its folder: no separators, not "." or "..", nothing empty.
bool IsPlainName(const char* name) {
  if (!name || !*name) return false;
  if (std::strchr(name, '/') || std::strchr(name, '\\')) return false;
  return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// A thumbnail name from the file: relative and without a way up, else none.
std::string SafeFace(const char* face) {
  if (!face || face[0] == '/' || std::strchr(face, '\\')) return "";
  const std::string text = face;
  std::stringstream parts(text);
  for (std::string part; std::getline(parts, part, '/');)
    if (part == "..") return "";
  return text;
}

int WholeSeconds(double t) {
  if (!std::isfinite(t) || t < 0.0 || t > kMaxSeconds) return 0;
  return static_cast<int>(t);
}

// The most '<' a results file holds: its declaration, root and comments, and each result's element with, if
// written by hand, a closing tag. Each tag is a node of the parsed document, larger than its text: a made-up
// file of nothing but empty elements would take gigabytes within the file's bound.
constexpr size_t kMaxTags = 2 * static_cast<size_t>(kResultsMaxFinishes) + 64;

// Parses the file's bytes where they lie (the document's text stays in `bytes`: a file near its bound is not
// held twice). False, with why, for a file no results file could be.
bool Parse(pugi::xml_document& doc, std::string& bytes, std::string& why) {
  const size_t tags = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '<'));
  if (tags > kMaxTags) {
    why = std::to_string(tags) + " tags, more than " + std::to_string(kResultsMaxFinishes) + " results hold";
    return false;
  }
  const pugi::xml_parse_result parsed = doc.load_buffer_inplace(bytes.data(), bytes.size());
  if (!parsed) why = parsed.description();
  return static_cast<bool>(parsed);
}

// The results in the document: every element under "root".
int CountResults(const pugi::xml_node& root) {
  int n = 0;
  for (pugi::xml_node node : root.children()) n += node.type() == pugi::node_element;
  return n;
}

// Loads the document, or sets a damaged file aside. False, with the file kept as it is, when it is there but
// cannot be read (its permissions, a folder in its place: no damage, and the score board's history stays
// where the player left it) or could not be moved aside. The document lives in `bytes`.
bool LoadOrSetAside(const std::string& path, std::string& bytes, pugi::xml_document& doc, pugi::xml_node& root) {
  std::string why;
  const FILE_READ read = ReadRegularFile(path, kResultsMaxBytes, bytes, &why);
  if (read == FILE_READ::MISSING) {
    root = doc.append_child("root");
    return true;
  }
  if (IsKeptAsItIs(read)) {  // too large is damage: set aside below
    LogOnce("results: %s cannot be read (%s); it is kept as it is and no result is stored", path.c_str(), why.c_str());
    return false;
  }
  std::string damage = why;
  const bool parsed = read == FILE_READ::READ && Parse(doc, bytes, damage);
  if (parsed && doc.child("root")) {
    root = doc.child("root");
    return true;
  }
  std::string cannot;
  const std::string aside = SetAsideDamaged(path, &cannot);
  if (aside.empty()) {
    std::fprintf(stderr, "results: %s is damaged and cannot be set aside (%s); the result is not stored\n",
                 path.c_str(), cannot.c_str());
    return false;
  }
  std::fprintf(stderr, "results: %s is damaged (%s); kept as %s, a new file is started\n", path.c_str(),
               parsed ? "no root element" : damage.c_str(), aside.c_str());
  doc.reset();
  root = doc.append_child("root");
  return true;
}

// The document's text, written no further than the reader's bound: a longer text is never written, since the
// next start would refuse the whole file unread.
class BOUNDED_TEXT : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    if (m_over || m_text.size() + size > kResultsMaxBytes) {
      m_over = true;
      return;
    }
    m_text.append(static_cast<const char*>(data), size);
  }
  bool Over() const { return m_over; }
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
  bool m_over = false;
};

}  // namespace

std::string ResultsFileName() {
  const char* name = GAME_CATALOGUE::progress_file;
  return IsPlainName(name) ? name : kDefaultName;
}

bool AppendResult(const std::string& path, const RESULT_ENTRY& entry) {
  std::string bytes;
  pugi::xml_document doc;
  pugi::xml_node root;
  if (!LoadOrSetAside(path, bytes, doc, root)) return false;
  if (CountResults(root) >= kResultsMaxFinishes) {
    std::fprintf(stderr,
                 "results: %s holds %d results, the most the game keeps; it is kept as it is and the result "
                 "is not stored\n",
                 path.c_str(), kResultsMaxFinishes);
    return false;
  }
  pugi::xml_node element = root.append_child("element");
  element.append_attribute("face") = entry.face.c_str();
  element.append_attribute("score") = entry.score;
  element.append_attribute("count") = entry.count;
  element.append_attribute("rotata") = entry.rotata;
  element.append_attribute("time") = entry.time;
  BOUNDED_TEXT text;
  doc.save(text, "\t");
  if (text.Over()) {
    std::fprintf(stderr,
                 "results: %s would grow past the %llu bytes the game reads back; it is kept as it is and the "
                 "result is not stored\n",
                 path.c_str(), static_cast<unsigned long long>(kResultsMaxBytes));
    return false;
  }
  if (!g_fileSys.WriteWhole(path.c_str(), text.Text().data(), text.Text().size())) {
    std::fprintf(stderr, "results: cannot write %s; the result is not stored\n", path.c_str());
    return false;
  }
  return true;
}

std::vector<RESULT_ROW> ReadResults(const std::string& path) {
  std::vector<RESULT_ROW> rows;
  if (g_fileSys.Exists(path.c_str()) != 1) return rows;
  std::string bytes, why;
  const FILE_READ read = ReadRegularFile(path, kResultsMaxBytes, bytes, &why);
  if (read != FILE_READ::READ) {
    LogOnce("results: %s cannot be read (%s); no rows", path.c_str(), why.c_str());
    return rows;
  }
  pugi::xml_document doc;
  if (!Parse(doc, bytes, why)) {
    LogOnce("results: %s cannot be read (%s); no rows", path.c_str(), why.c_str());
    return rows;
  }
  for (pugi::xml_node node : doc.child("root").children()) {
    if (node.type() != pugi::node_element) continue;
    RESULT_ROW row;
    row.face = SafeFace(node.attribute("face").as_string());
    row.score = node.attribute("score").as_int();
    row.count = node.attribute("count").as_int();
    const int t = WholeSeconds(node.attribute("time").as_double());
    row.minutes = t / 60;
    row.seconds = t % 60;
    rows.push_back(std::move(row));
  }
  return rows;
}
