/*
 * Builds the logo, plate and loading window sprites once, then counts the logo time down by the
 * frame timer's delta. Each logo file that exists adds 2 s, and Phase turns the time left into the
 * picture to show. Draw records the phase and percentage it showed, so IsAnimating asks for a
 * redraw only when one of them changes.
 */
#include "shell/loading_screen.h"

#include <string>

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/jfilesys.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/jtimer.h"
#include "engine/st_game.h"
#include "shell/globals.h"

namespace GAME {

namespace {

std::unique_ptr<JSPRITE> MakeLogo(const std::string& name, int cx, int cy, float& logoTime) {
  // A missing file gives no logo and adds no time, so with neither file the loading window shows
  // at once.
  if (g_fileSys.Exists(name.c_str()) != 1) return nullptr;
  auto logo = std::make_unique<JSPRITE>(name.c_str(), 1);
  logo->SetPosInt(cx, cy);
  logoTime += LOADING_SCREEN::kLogoSeconds;
  return logo;
}

// A sprite of game size on a 1 x 1 texture of one colour, centred.
std::unique_ptr<JSPRITE> MakePlate(uint32_t argb, int cx, int cy) {
  JRENDER* render = GetGame()->GetRender();
  JTEXTURE* texture = render->CreateTexture(1, 1);
  if (texture) {
    if (uint32_t* pixels = render->LockTexture(texture)) {
      pixels[0] = argb;
      render->UnlockTexture(texture);
    }
  }
  // A sprite is made even without a texture, so DrawLogos can always draw the plate.
  auto plate = texture ? std::make_unique<JSPRITE>(texture) : std::make_unique<JSPRITE>();
  // The game's size is twice its centre, so the 1 x 1 texture is stretched over the whole screen.
  plate->SetQuadSize(2.0f * cx, 2.0f * cy);
  plate->SetHotSpot(0);
  plate->SetPosInt(cx, cy);
  return plate;
}

}  // namespace

LOADING_SCREEN::LOADING_SCREEN() {
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  const std::string& splash1 = GAME_CATALOGUE::edition.splash1;
  const std::string& splash2 = GAME_CATALOGUE::edition.splash2;
  // An empty edition name falls back to the default file.
  m_firstLogo = MakeLogo(splash1.empty() ? "logo1.png" : splash1, cx, cy, m_logoTime);
  m_secondLogo = MakeLogo(splash2.empty() ? "logo2.png" : splash2, cx, cy, m_logoTime);
  {
    ASSET_BRACKET loading(GAME_CATALOGUE::packs.loading_pack);
    m_plate = MakePlate(static_cast<uint32_t>(GAME_CATALOGUE::settings.color_splash), cx, cy);
    m_window = std::make_unique<JSPRITE>(GAME_CATALOGUE::loading_screen.background);
  }
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    m_backdrop = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.linoleum);
    m_backdrop->SetQuadSize(2.0f * cx, 2.0f * cy);
    m_backdrop->SetHotSpot(0);
    m_backdrop->FitUV();
    m_backdrop->SetPosInt(cx, cy);
  }
  m_timer = std::make_unique<JTIMER>(0.0f);
}

LOADING_SCREEN::~LOADING_SCREEN() = default;

int LOADING_SCREEN::Update(int, float) {
  // Set here so that the loader's ShouldStop, on its own thread, can tell that the running loop
  // has shown this screen.
  m_shown.store(true);
  m_timer->Update();
  Advance(m_timer->GetDelta());
  return 0;
}

void LOADING_SCREEN::Advance(float step) {
  m_logoTime -= step;
  if (m_logoTime > 0.0f) {
    JINPUT* input = GetGame()->GetInput();
    if (input->GetLeftButton() == JINPUT::kPressed) m_logoTime -= kLogoSeconds;
    input->Update();
  }
}

int LOADING_SCREEN::Phase() const { return m_logoTime > kLogoSeconds ? 2 : m_logoTime > 0.0f ? 1 : 0; }

bool LOADING_SCREEN::IsAnimating() const {
  // The percentage only matters in phase 0, since the logos do not show it.
  return Phase() != m_drawnPhase || (Phase() == 0 && m_percentage.load() != m_drawnPercentage);
}

int LOADING_SCREEN::Draw(int) {
  m_drawnPhase = Phase();
  m_drawnPercentage = m_percentage.load();
  if (m_logoTime > 0.0f)
    DrawLogos();
  else
    DrawLoadingWindow();
  return 1;
}

void LOADING_SCREEN::DrawLogos() {
  m_plate->Draw(0);
  JSPRITE* logo =
      m_logoTime > kLogoSeconds ? m_secondLogo.get() : (m_firstLogo ? m_firstLogo.get() : m_secondLogo.get());
  if (logo) logo->Draw(0);
}

void LOADING_SCREEN::DrawLoadingWindow() {
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  m_backdrop->Draw(0);
  m_window->DrawAt(static_cast<float>(cx), static_cast<float>(cy));
  if (!g_loadingFont) return;
  const int percent = m_percentage.load();
  g_loadingFont->align = 0;
  g_loadingFont->Print(cx + GAME_CATALOGUE::settings.loading_screen_pos_x,
                       cy + GAME_CATALOGUE::settings.loading_screen_pos_y, "%i%%", "%i", percent);
  // 2 * cy is the screen's height, so the caption's y offset is taken from the bottom edge.
  if (const char* caption = GAME_CATALOGUE::edition.copyright_title) {
    g_loadingFont->align = 0;
    g_loadingFont->Print(cx + GAME_CATALOGUE::edition.copyright_title_x,
                         2 * cy + GAME_CATALOGUE::edition.copyright_title_y, caption, "%i", percent);
  }
}

}  // namespace GAME
