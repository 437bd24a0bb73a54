#pragma once
// Writing the generator's files: whole files, folders made as needed.
#include <cstdint>
#include <string>
#include <vector>

// Creates the folders of path's parent and writes the bytes beside the file, then renames them into place, so
// a file is whole or absent; false (with a message on stderr) on failure.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFileText(const std::string& path, const std::string& text);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
// The DejaVu fonts every text is rendered from (fonts-dejavu-core and fonts-dejavu-extra).
extern const char* const kFontDir;
// Writes a Make-style dependency file for the build: target depends on each input that exists and, for one
// that does not, on its nearest existing folder, whose time changes when the input is installed.
bool WriteDepFile(const std::string& depFile, const std::string& target, const std::vector<std::string>& inputs);
// stageDir/DATA/<pack>/<entry>: where a module puts a file that belongs in a pack.
std::string PackStagePath(const std::string& stageDir, const std::string& pack, const std::string& entry);
