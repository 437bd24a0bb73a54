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
  auto plate = texture ? std::make_unique<JSPRITE>(texture) : std::make_unique<JSPRITE>();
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
  firstLogo_ = MakeLogo(splash1.empty() ? "logo1.png" : splash1, cx, cy, logoTime_);
  secondLogo_ = MakeLogo(splash2.empty() ? "logo2.png" : splash2, cx, cy, logoTime_);
  {
    ASSET_BRACKET loading(GAME_CATALOGUE::packs.loading_pack);
    plate_ = MakePlate(static_cast<uint32_t>(GAME_CATALOGUE::settings.color_splash), cx, cy);
    window_ = std::make_unique<JSPRITE>(GAME_CATALOGUE::loading_screen.background);
  }
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    backdrop_ = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.linoleum);
    backdrop_->SetQuadSize(2.0f * cx, 2.0f * cy);
    backdrop_->SetHotSpot(0);
    backdrop_->FitUV();
    backdrop_->SetPosInt(cx, cy);
  }
  timer_ = std::make_unique<JTIMER>(0.0f);
}

LOADING_SCREEN::~LOADING_SCREEN() = default;

int LOADING_SCREEN::Update(int, float) {
  shown_.store(true);
  timer_->Update();
  Advance(timer_->GetDelta());
  return 0;
}

void LOADING_SCREEN::Advance(float step) {
  logoTime_ -= step;
  if (logoTime_ > 0.0f) {
    JINPUT* input = GetGame()->GetInput();
    if (input->GetLeftButton() == 1) logoTime_ -= kLogoSeconds;
    input->Update();
  }
}

int LOADING_SCREEN::Draw(int) {
  if (logoTime_ > 0.0f)
    DrawLogos();
  else
    DrawLoadingWindow();
  return 1;
}

void LOADING_SCREEN::DrawLogos() {
  plate_->Draw(0);
  JSPRITE* logo = logoTime_ > kLogoSeconds ? secondLogo_.get() : (firstLogo_ ? firstLogo_.get() : secondLogo_.get());
  if (logo) logo->Draw(0);
}

void LOADING_SCREEN::DrawLoadingWindow() {
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  backdrop_->Draw(0);
  window_->DrawAt(static_cast<float>(cx), static_cast<float>(cy));
  if (!g_loadingFont) return;
  const int percent = percentage_.load();
  g_loadingFont->align = 0;
  g_loadingFont->Print(cx + GAME_CATALOGUE::settings.loading_screen_pos_x,
                       cy + GAME_CATALOGUE::settings.loading_screen_pos_y, "%i%%", "%i", percent);
  if (const char* caption = GAME_CATALOGUE::edition.copyright_title) {
    g_loadingFont->align = 0;
    g_loadingFont->Print(cx + GAME_CATALOGUE::edition.copyright_title_x,
                         2 * cy + GAME_CATALOGUE::edition.copyright_title_y, caption, "%i", percent);
  }
}

}  // namespace GAME
