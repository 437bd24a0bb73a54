/*
 * Builds and runs the trophies screen. The constructor centres the window on the screen and sets
 * the backdrop, the close button and the magnifier at fixed offsets from it. It then loads the
 * seven icons from the trophy pack and lays them out in two rows. An icon's image name is the
 * catalogue's base name plus its clamped level and the extension. The lord achievement uses one
 * image with no level suffix. Update ticks every icon and closes on the button or Enter. Draw
 * paints all icons before any tool-tip.
 */
#include "shell/trofei_panel.h"

#include <algorithm>

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/st_game.h"

namespace JIN {

namespace {

constexpr int kLord = 6;  // one image for every level

// A missing catalogue name becomes an empty string, so ImageName never concatenates a null. The
// index is not checked and must lie from 0 to kCount - 1.
const char* BaseName(int achievement) {
  const GAME_CATALOGUE::WINDOW_TROPHY& t = GAME_CATALOGUE::window_trophy;
  const char* names[TROFEI_PANEL::kCount] = {t.collector,   t.jigsaw_master, t.endurence, t.meditation,
                                             t.inconstancy, t.sage,          t.lord};
  return names[achievement] ? names[achievement] : "";
}

const char* ToolTip(int achievement) {
  const GAME_CATALOGUE::TEXTS& t = GAME_CATALOGUE::texts;
  const char* texts[TROFEI_PANEL::kCount] = {
      t.achievements_hnt_pieces_total_description,   t.achievements_hnt_score_total_description,
      t.achievements_hnt_puzzle_pieces_description,  t.achievements_hnt_time_total_description,
      t.achievements_hnt_puzzles_description,        t.achievements_hnt_pieces_joining_description,
      t.achievements_hnt_puzzle_hardmode_description};
  return texts[achievement] ? texts[achievement] : "";
}

}  // namespace

std::string TROFEI_PANEL::ImageName(int achievement, int level) {
  if (achievement == kLord) return BaseName(kLord);
  // A level byte past the last level (a damaged or foreign set.bin) shows the highest level's image.
  const int shown = std::clamp(level, 1, kHighestLevel[achievement]);
  const char* extension = GAME_CATALOGUE::window_trophy.file_extemsion;
  return BaseName(achievement) + std::to_string(shown) + (extension ? extension : "");
}

TROFEI_PANEL::TROFEI_PANEL(JFONT* font, const PUZZLE_PLAYER_PROFILE* record)
    : JSPRITE(GAME_CATALOGUE::gui.window),
      m_record(record),
      m_close(std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.ok_button)),
      m_back(std::make_unique<JSPRITE>(GAME_CATALOGUE::window_trophy.back)),
      m_magnifier(std::make_unique<JSPRITE>(GAME_CATALOGUE::window_trophy.magnifer)),
      m_font(font) {
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  const float h = static_cast<float>(GetHeight(1));
  SetPosInt(cx, cy);
  m_back->SetPosInt(cx, cy - 230);
  m_close->SetPosInt(cx, static_cast<int>(cy + h / 2 - m_close->GetHeight(1) * 0.25f));
  m_magnifier->SetPosInt(cx - 80, static_cast<int>(cy + h / 2 - 60));
  CreateIcons();
  PlaceIcons(cx, cy);
}

TROFEI_PANEL::~TROFEI_PANEL() = default;

void TROFEI_PANEL::CreateIcons() {
  // The icons are made while this bracket for the trophy pack lives.
  ASSET_BRACKET pack(GAME_CATALOGUE::packs.trofei_pack);
  for (int i = 0; i < kCount; ++i) {
    // Without a record every icon counts as level 0: it shows the first level's image, faint.
    const int level = m_record ? m_record->trophyLevels[i] : 0;
    m_icons[i] = std::make_unique<TROFEI>(ImageName(i, level).c_str(), TROFEI::PLACEMENT_SCREEN);
    if (level == 0) m_icons[i]->SetColor(kFaintColor);
    m_icons[i]->toolTipText = ToolTip(i);
    m_icons[i]->font = g_font;
  }
}

// Four icons in the upper row and three in the lower, each row symmetric about the centre.
void TROFEI_PANEL::PlaceIcons(int cx, int cy) {
  auto place = [&](int i, int x, int y) { m_icons[i]->SetPosInt(x, y); };
  // Half an icon's width plus 10 px. With 100-px icons the upper row stands at cx - 180, cx - 60,
  // cx + 60 and cx + 180.
  auto half = [&](int i) { return m_icons[i]->GetWidth(1) / 2 + 10; };
  const int up = cy - 100, down = cy + 100;
  place(0, cx - half(0), up);
  place(1, cx + half(1), up);
  place(2, cx + half(2) * 3, up);
  place(3, cx - half(3) * 3, up);
  place(4, cx, down);
  // The lower row puts icon 4 on the centre, with icons 5 and 6 one width plus 10 px to either
  // side.
  place(5, cx + m_icons[5]->GetWidth(1) + 10, down);
  place(6, cx - m_icons[6]->GetWidth(1) - 10, down);
}

int TROFEI_PANEL::Update(int, float) {
  // The icons are updated on every pass, including the one on which the panel closes.
  for (auto& icon : m_icons) icon->Update();
  // Either a click on the close button or a press of Enter plays the click and returns -1.
  if (m_close->Update(0, 0.0f) == JST::RESULT_CLICKED || GetGame()->GetInput()->Key(JVK_RETURN) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    return -1;
  }
  return 0;
}

int TROFEI_PANEL::Draw(int) {
  if (g_whiteSprite) g_whiteSprite->Draw(0);
  JSPRITE::Draw(0);
  m_back->Draw(0);
  m_magnifier->Draw(0);
  m_close->Draw(0);
  if (g_bigFont) {
    g_bigFont->align = 0;
    g_bigFont->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
    const char* header = GAME_CATALOGUE::texts.achievements_txt_header;
    g_bigFont->Print(static_cast<int>(pos.x), static_cast<int>(pos.y - 255), header ? header : "");
  }
  // Two separate loops, so every tool-tip lies above every icon, not only above the icons before
  // it.
  for (auto& icon : m_icons) icon->DrawIcon();
  for (auto& icon : m_icons) icon->DrawToolTip();
  if (m_font) m_font->SetScale(1.0f);
  return 0;
}

bool TROFEI_PANEL::IsAnimating() const {
  // The controller asks this through AnyScreenAnimating, so it keeps drawing while any icon's
  // tool-tip is fading.
  return std::any_of(m_icons.begin(), m_icons.end(), [](const auto& icon) { return icon->IsFading(); });
}

}  // namespace JIN
