// The checked formatter on texts from data files: any text with any of the game's conversion lists, narrow
// and wide, formats or prints literally without reading an argument it was not given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/checked_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // stops at the first zero byte below
  std::wstring wide;
  for (size_t i = 0; i + 3 < size; i += 4) {
    uint32_t c = data[i] | data[i + 1] << 8 | data[i + 2] << 16 | static_cast<uint32_t>(data[i + 3]) << 24;
    wide.push_back(static_cast<wchar_t>(c & 0x1FFFFF));
  }
  const char* t = text.c_str();
  const wchar_t* w = wide.c_str();
  (void)CheckedFormat(t, "%i", 120);
  (void)CheckedFormat(t, "%s", "name");
  (void)CheckedFormat(t, "%i %i", 3, -4);
  (void)CheckedFormat(t, "%0*i:%0*i", 2, 5, 2, 9);
  (void)CheckedFormat(t, "%.2f", 1.5);
  (void)CheckedFormat(w, "%i", 120);
  (void)CheckedFormat(w, "%ls", L"name");
  (void)CheckedFormat(w, "%0*i:%0*i", 2, 5, 2, 9);
  (void)LiteralText(t);
  (void)LiteralText(w);
  return 0;
}
