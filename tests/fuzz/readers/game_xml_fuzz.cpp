// game.xml, the screen settings: whatever it holds, the size read is never larger than the desktop (the game
// itself refuses a size that is not positive).
#include <cstddef>
#include <cstdint>

#include "engine/st_game.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile("game.xml", data, size);
  JIN::ST_GAME::GAME_XML values;
  if (!JIN::ST_GAME::ReadGameXml(path, 1920, 1080, values)) return 0;
  if (values.resX > 1920 || values.resY > 1080) __builtin_trap();
  return 0;
}
