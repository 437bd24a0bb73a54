#pragma once
// Small files for the widget tests: a scratch folder, PNG images of a given size and colour, text files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace widgets_test {

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "widgets_XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    m_path = mkdtemp(buf.data()) ? buf.data() : "";
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A w x h PNG filled with one ARGB colour.
inline bool WritePng(const std::string& path, int w, int h, uint32_t argb) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = (argb >> 16) & 0xFF;
    rgba[i + 1] = (argb >> 8) & 0xFF;
    rgba[i + 2] = argb & 0xFF;
    rgba[i + 3] = argb >> 24;
  }
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// A PNG of four frames side by side, each filled with its own colour (a four-state button image).
inline bool WriteStripPng(const std::string& path, int frameW, int h, const uint32_t colors[4]) {
  const int w = frameW * 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colors[x / frameW];
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
      p[3] = c >> 24;
    }
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// A tiny PCM wave in memory, for a hover sound under SDL's dummy audio driver.
inline std::vector<uint8_t> TinyWave() {
  const uint32_t samples = 64, dataSize = samples * 4;
  std::vector<uint8_t> w(44 + dataSize, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&w[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&w[at], &v, 2); };
  std::memcpy(&w[0], "RIFF", 4);
  put32(4, 36 + dataSize);
  std::memcpy(&w[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 2);
  put32(24, 22050);
  put32(28, 22050 * 4);
  put16(32, 4);
  put16(34, 16);
  std::memcpy(&w[36], "data", 4);
  put32(40, dataSize);
  return w;
}

}  // namespace widgets_test

#include "engine/jinput.h"
#include "engine/st_game.h"

namespace widgets_test {

// Scripted mouse for widget tests: each Pass moves the mouse, changes the left button, runs one update of
// the widget and ages the input as the main loop does.
enum Button { KEEP, PRESS, RELEASE, CLICK_BETWEEN };  // CLICK_BETWEEN: pressed and released before the pass

class MouseScript {
 public:
  MouseScript() : m_in(GetGame()->GetInput()) {
    m_in->SetLeftButton(0);
    m_in->ResetButtons();
    m_in->SetMouse(0, 0);
    m_in->Update();
  }
  ~MouseScript() {
    m_in->SetLeftButton(0);
    m_in->ResetButtons();
    m_in->Update();
  }
  template <class UPDATE>
  int Pass(int x, int y, Button button, UPDATE update) {
    m_in->SetMouse(x, y);
    if (button == PRESS || button == CLICK_BETWEEN) m_in->SetLeftButton(1);
    if (button == RELEASE || button == CLICK_BETWEEN) m_in->SetLeftButton(0);
    const int result = update();
    m_in->Update();
    return result;
  }
  JINPUT* input() const { return m_in; }

 private:
  JINPUT* m_in;
};

}  // namespace widgets_test
