/*
 * Builds the options window's four colour swatches from the configured background colours, tracks
 * which one is chosen, and draws each as a button under a chip tinted with its colour, the chosen
 * one over a shadow; SetPos lays the buttons in the row that Draw follows.
 */
#include "shell/color_swatches.h"

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/jbutton.h"
#include "engine/jsprite.h"

namespace {

constexpr int kSwatchSize = 75;
constexpr int kSwatchStep = 95;

}  // namespace

COLOR_SWATCHES::COLOR_SWATCHES(uint32_t colour) {
  const auto& s = GAME_CATALOGUE::settings;
  const int32_t colours[kCount] = {s.color_background_0, s.color_background_1, s.color_background_2,
                                   s.color_background_3};
  // The settings hold the colours signed; the cast keeps their bits.
  for (int k = 0; k < kCount; ++k) m_colours[k] = static_cast<uint32_t>(colours[k]);
  m_chip = std::make_unique<JSPRITE>(GAME_CATALOGUE::choice_color_back.choice_color_back);
  m_chip->SetQuadSize(51, 55);
  m_chip->SetHotSpot(0);
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    for (auto& swatch : m_swatches) {
      swatch = std::make_unique<JBUTTON>(GAME_CATALOGUE::main_screen.white_plain);
      swatch->SetSize(kSwatchSize, kSwatchSize);
      swatch->SetHotSpot(0);
    }
    m_shadow = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.shadow);
    m_shadow->SetQuadSize(kSwatchSize, kSwatchSize);
    m_shadow->SetHotSpot(0);
  }
  // Scanning backwards leaves the lowest matching index; with no match m_selected keeps 0, the
  // first swatch.
  for (int k = kCount - 1; k >= 0; --k)
    if (m_colours[k] == colour) m_selected = k;
}

COLOR_SWATCHES::~COLOR_SWATCHES() = default;

int COLOR_SWATCHES::Update() {
  for (int k = 0; k < kCount; ++k) {
    // The first swatch reporting nonzero wins; later swatches are not updated in that pass.
    if (m_swatches[k]->Update(0, 0.0f) != 0) {
      m_selected = k;
      return k;
    }
  }
  return -1;
}

void COLOR_SWATCHES::SetPos(int x, int y) {
  m_x = x;
  m_y = y;
  // 95-pixel steps for 75-pixel swatches leave 20 pixels between them.
  for (int k = 0; k < kCount; ++k) m_swatches[k]->SetPosInt(x + kSwatchStep * k, y);
}

void COLOR_SWATCHES::Draw() {
  for (int k = 0; k < kCount; ++k) {
    const JST::VEC2 at = m_swatches[k]->pos;
    // The shadow sits 8 pixels down and right at whole pixels and is drawn first, so the swatch
    // covers it.
    if (k == m_selected)
      m_shadow->DrawAt(static_cast<float>(static_cast<int>(at.x + 8)), static_cast<float>(static_cast<int>(at.y + 8)));
    m_swatches[k]->Draw(0);
    m_chip->SetColor(m_colours[k]);
    m_chip->DrawAt(at.x, at.y);
  }
}
