// A stand-in entry until the game's own takes over: opens the window, runs the main loop with a square that
// follows the mouse, and ends when the window is closed (or on Escape).
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "engine/st_game.h"
#include "platform/clock.h"

namespace {

void OnUpdate() {
  if (GetGame()->GetInput()->Key(JVK_ESCAPE) == 1) GetGame()->Quit();
}

void OnDraw() {
  JIN::ST_GAME* game = GetGame();
  JRENDER* render = game->GetRender();
  const float w = static_cast<float>(game->GetWidth()), h = static_cast<float>(game->GetHeight());
  render->DrawRect(0.0f, 0.0f, w, h, 0xFF203040, 0xFF102030);
  JINPUT* input = game->GetInput();
  const float x = static_cast<float>(input->GetMouseX()), y = static_cast<float>(input->GetMouseY());
  const uint32_t fill = input->GetLeftButton() > 0 ? 0xFFE0C040 : 0xFF40A0E0;
  render->DrawRect(x - 20.0f, y - 20.0f, x + 20.0f, y + 20.0f, 0xFFFFFFFF, fill);
}

}  // namespace

int main() {
  JIN::ST_GAME* game = GetGame();
  game->StoreTitle("Jigsaw");
  game->SetUpdateCallback(OnUpdate);
  game->SetDrawCallback(OnDraw);
  game->SetClearColor(0xFF000000);
  game->GetRandom()->Seed(static_cast<float>(game->GetTimer()->GetTime()));
  if (game->Init("JigsawDemo", "Jigsaw") == -2) return -1;
  return game->Run();
}
