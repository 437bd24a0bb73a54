#include "shell/results_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "data/game_catalogue.h"
#include "engine/jfilesys.h"
#include "engine/xml_file.h"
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

// Loads the document, or sets a damaged file aside. False, with the file kept as it is, when it is there but
// cannot be read (its permissions, a folder in its place: no damage, and the score board's history stays
// where the player left it) or could not be moved aside.
bool LoadOrSetAside(const std::string& path, pugi::xml_document& doc, pugi::xml_node& root) {
  std::string bytes, why;
  const FILE_READ read = ReadRegularFile(path, kResultsMaxBytes, bytes, &why);
  if (read == FILE_READ::MISSING) {
    root = doc.append_child("root");
    return true;
  }
  if (read != FILE_READ::READ && read != FILE_READ::TOO_LARGE) {  // too large is damage: set aside below
    LogOnce("results: %s cannot be read (%s); it is kept as it is and no result is stored", path.c_str(), why.c_str());
    return false;
  }
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  if (read == FILE_READ::READ && parsed && doc.child("root")) {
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
               read == FILE_READ::TOO_LARGE ? why.c_str()
               : parsed                     ? "no root element"
                                            : parsed.description(),
               aside.c_str());
  doc.reset();
  root = doc.append_child("root");
  return true;
}

}  // namespace

std::string ResultsFileName() {
  const char* name = GAME_CATALOGUE::progress_file;
  return IsPlainName(name) ? name : kDefaultName;
}

bool AppendResult(const std::string& path, const RESULT_ENTRY& entry) {
  pugi::xml_document doc;
  pugi::xml_node root;
  if (!LoadOrSetAside(path, doc, root)) return false;
  pugi::xml_node element = root.append_child("element");
  element.append_attribute("face") = entry.face.c_str();
  element.append_attribute("score") = entry.score;
  element.append_attribute("count") = entry.count;
  element.append_attribute("rotata") = entry.rotata;
  element.append_attribute("time") = entry.time;
  std::ostringstream out;
  doc.save(out, "\t");
  const std::string text = out.str();
  if (!g_fileSys.WriteWhole(path.c_str(), text.data(), text.size())) {
    std::fprintf(stderr, "results: cannot write %s; the result is not stored\n", path.c_str());
    return false;
  }
  return true;
}

std::vector<RESULT_ROW> ReadResults(const std::string& path) {
  std::vector<RESULT_ROW> rows;
  if (g_fileSys.Exists(path.c_str()) != 1) return rows;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = LoadXmlFile(doc, path.c_str(), kResultsMaxBytes);
  if (!parsed) {
    LogOnce("results: %s cannot be read (%s); no rows", path.c_str(), parsed.description());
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
