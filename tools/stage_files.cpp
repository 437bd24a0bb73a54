/*
 * File helpers for the data generator. Writes go to a .part file beside the target and are renamed
 * into place only once fully written. Reads load a whole file into memory, and WriteDepFile emits
 * a make-style dependency rule naming a target and its inputs.
 */
#include "tools/stage_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::path target(path), part = target;
  part += ".part";
  // A directory-creation error is not reported here; it shows up when the .part file cannot be
  // opened.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "datagen: cannot write %s\n", part.c_str());
      return false;
    }
  }
  // The target is only replaced after every byte has reached the .part file, so a failed write
  // leaves any earlier target in place.
  fs::rename(part, target, ec);
  if (ec) std::fprintf(stderr, "datagen: cannot rename %s: %s\n", part.c_str(), ec.message().c_str());
  return !ec;
}

bool WriteFileText(const std::string& path, const std::string& text) {
  return WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteDepFile(const std::string& depFile, const std::string& target, const std::vector<std::string>& inputs) {
  auto escaped = [](const std::string& path) {
    std::string out;
    // Spaces are backslash-escaped so each path stays one word in the rule.
    for (char ch : path) out += ch == ' ' ? std::string("\\ ") : std::string(1, ch);
    return out;
  };
  std::string text = escaped(target) + ":";
  for (const std::string& input : inputs) {
    std::error_code ec;
    fs::path p(input);
    while (!fs::exists(p, ec) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
    text += " \\\n  " + escaped(p.string());
  }
  return WriteFileText(depFile, text + "\n");
}

std::string PackStagePath(const std::string& stageDir, const std::string& pack, const std::string& entry) {
  // Matches the DATA/<pack>/<entry> layout used under the stage directory.
  return stageDir + "/DATA/" + pack + "/" + entry;
}
