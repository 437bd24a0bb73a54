/*
 * Opens the game's single window through the platform layer and routes its messages into input,
 * pausing and stopping. Create hands the icon over before the first mode change and marks the
 * window created only when that succeeds; until then SetMode just records the size and mode.
 * WindowProc fetches the game once and dispatches each message on its type.
 */
#include "engine/jwindow.h"

#include <cstdio>
#include <string>

#include "engine/image_decode.h"
#include "engine/jfilesys.h"
#include "engine/jrender.h"
#include "engine/st_game.h"
#include "platform/events.h"
#include "platform/window.h"

namespace {

// The icon file of the data folder handed to the window before it opens; without it the window manager shows
// its own default icon, and a line says why.
void SetIconFromData() {
  // The icon is read as a loose file, capped at kAssetMaxBytes; a failed read or a failed decode
  // both log a line and leave the default icon.
  const std::string path = g_fileSys.LoosePath(kWindowIconFile);
  std::string bytes;
  DECODED_IMAGE icon;
  if (!g_fileSys.ReadWhole(path.c_str(), bytes, kAssetMaxBytes) || !DecodeImage(bytes.data(), bytes.size(), icon)) {
    std::fprintf(stderr, "The window icon %s cannot be read; the window shows none of its own\n", path.c_str());
    return;
  }
  platform::SetWindowIcon(icon.pixels.data(), icon.width, icon.height);
}

}  // namespace

JWINDOW::JWINDOW() {
  // The desktop size is read once, when the object is built.
  const platform::DisplaySize desktop = platform::DesktopSize();
  m_desktopWidth = desktop.width;
  m_desktopHeight = desktop.height;
}

int JWINDOW::Create(const char* titleUtf8, WINDOW_PROC proc) {
  m_proc = proc;
  m_title = titleUtf8 ? titleUtf8 : "";
  SetIconFromData();
  // On failure m_created stays false, so GetHandle gives null and later SetMode calls only store
  // their values.
  if (!platform::SetWindowMode(m_width, m_height, m_fullScreen != 0, m_title.c_str())) return 0;
  platform::EnableKeyboardInput();
  m_created = true;
  return 1;
}

void JWINDOW::SetMode(int width, int height, uint8_t fullScreen, uint8_t scaling) {
  // The comparison uses the old values before they are overwritten; scaling is not compared, so a
  // change of scaling alone is stored without setting the mode again.
  const bool unchanged = m_created && width == m_width && height == m_height && fullScreen == m_fullScreen;
  m_width = width;
  m_height = height;
  m_fullScreen = fullScreen;
  m_scaling = scaling;
  // Setting the same mode again would only throw the OpenGL context away.
  if (!m_created || unchanged) return;
  platform::SetWindowMode(width, height, fullScreen != 0, nullptr);
}

void JWINDOW::ShowCursor(bool show) { platform::ShowSystemCursor(show); }

void JWINDOW::Minimize() { platform::MinimizeWindow(); }

void JWINDOW::SetTitle(const char* titleUtf8) {
  m_title = titleUtf8 ? titleUtf8 : "";
  platform::SetWindowTitle(m_title.c_str());
}

void MapMouseToGame(int x, int y, int gw, int gh, int vw, int vh, int ox, int oy, int& gameX, int& gameY) {
  const int dx = x - ox;
  const int dy = y - oy;
  if (vw == 0 || vh == 0) {  // no letterbox yet: window pixels are game pixels
    gameX = dx;
    gameY = dy;
    return;
  }
  // Removing the offset and then subtracting (vh - gh) * dy / vh is dy * gh / vh: with vh = 1536,
  // gh = 768 and dy = 1000 this gives 1000 - 500 = 500.
  gameY = static_cast<int>(dy - static_cast<float>(vh - gh) * (static_cast<float>(dy) / static_cast<float>(vh)));
  gameX = static_cast<int>(dx - static_cast<float>(vw - gw) * (static_cast<float>(dx) / static_cast<float>(vw)));
}

intptr_t WindowProc(JWINDOW* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // A function-local static: the game is fetched on the first message only.
  static JIN::ST_GAME* const game = GetGame();
  JINPUT* input = game->GetInput();
  switch (message) {
    case platform::MSG_MOUSEMOVE: {
      // The position comes packed in lParam, x in the low 16 bits and y in the next 16.
      const int x = static_cast<int>(lParam & 0xFFFF);
      const int y = static_cast<int>((lParam >> 16) & 0xFFFF);
      const JRENDER* r = game->GetRender();
      int gx = x, gy = y;
      // Without a renderer, window pixels are passed on unmapped.
      if (r)
        MapMouseToGame(x, y, r->GetGameWidth(), r->GetGameHeight(), r->GetViewportWidth(), r->GetViewportHeight(),
                       r->GetViewportOffsetX(), r->GetViewportOffsetY(), gx, gy);
      input->SetMouse(gx, gy);
      break;
    }
    case platform::MSG_LBUTTONDOWN:
      input->SetLeftButton(1);
      break;
    case platform::MSG_LBUTTONUP:
      input->SetLeftButton(0);
      break;
    case platform::MSG_LBUTTONDBLCLK:
      input->SetDoubleClick();
      break;
    case platform::MSG_RBUTTONDOWN:
      input->SetRightButton(1);
      break;
    case platform::MSG_RBUTTONUP:
      input->SetRightButton(0);
      break;
    case platform::MSG_MBUTTONDOWN:
      input->SetMiddleButton(1);
      break;
    case platform::MSG_MBUTTONUP:
      input->SetMiddleButton(0);
      break;
    case platform::MSG_KEYDOWN:
      // The key code comes in wParam and the typed character in the low 16 bits of lParam.
      input->KeyDown(static_cast<int>(wParam), static_cast<wchar_t>(lParam & 0xFFFF));
      break;
    case platform::MSG_KEYUP:
      input->KeyUp(static_cast<int>(wParam));
      break;
    case platform::MSG_ACTIVATE:
      // Deactivation (0) passes 1 to OnActivate and minimises; activation (1 or 2) passes 0; any
      // other value is ignored.
      if (wParam == 0) {
        game->OnActivate(1);
        if (window) window->Minimize();
      } else if (wParam == 1 || wParam == 2) {
        game->OnActivate(0);
      }
      break;
    case platform::MSG_KILLFOCUS:
      game->OnActivate(1);
      break;
    case platform::MSG_SETFOCUS:
      game->OnActivate(0);
      break;
    case platform::MSG_SHOWWINDOW:
      game->OnShow(wParam != 0);
      break;
    case platform::MSG_CLOSE:
    // Close and destroy both stop the game, so one window closing can call Stop twice.
    case platform::MSG_DESTROY:
      game->Stop();
      break;
    default:
      break;
  }
  // Every message gets 0, handled or not.
  return 0;
}
