#pragma once
// A private scratch folder for the targets whose readers take a file name: made once, made the current
// folder, and each input is written there under the reader's own file name.
#include <cstddef>
#include <cstdint>
#include <string>

// Makes the scratch folder the current folder (once); for targets that lay out fixed files first.
void EnterScratchFolder();
// Makes the scratch folder the current folder (once) and writes the bytes to name in it.
std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size);
// Writes a width x height PNG of distinct opaque colours to name in the scratch folder.
void WriteScratchPicture(const char* name, int width, int height);
