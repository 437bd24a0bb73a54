#include "board/jdialogwin.h"

#include <algorithm>
#include <string>

#include "board/finish_totals.h"
#include "board/puzzle_result.h"
#include "board/trofei.h"
#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr int kIconRow1 = 105;
constexpr int kIconRow2 = 170;
// The small picture between the piece count and the score, framed by the white slot.
constexpr float kPictureBoxW = 120.0f, kPictureBoxH = 90.0f, kPictureFrame = 12.0f;
constexpr int kPictureY = 88;

uint32_t MainColor() { return static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color); }

// Prints in a shared font with the main colour and the given alignment, leaving the font's colour as it was.
class PEN {
 public:
  PEN(JFONT* font, int align) : m_font(font), m_color(font ? font->GetColor() : 0) {
    if (!m_font) return;
    m_font->SetColor(MainColor());
    m_font->align = align;
  }
  ~PEN() {
    if (m_font) m_font->SetColor(m_color);
  }
  JFONT* operator->() const { return m_font; }
  explicit operator bool() const { return m_font != nullptr; }

 private:
  JFONT* m_font;
  uint32_t m_color;
};

}  // namespace

JDIALOGWIN::JDIALOGWIN(const char* windowImage, const char*, JFONT* font, std::unique_ptr<PUZZLE_RESULT> result, int a,
                       int b, int c, int d)
    : JSPRITE(windowImage), m_font(font), m_result(std::move(result)), m_layout{a, b, c, d} {
  if (!m_result) m_result = std::make_unique<PUZZLE_RESULT>();
  SetPosInt(GetGame()->GetCenterX(), GetGame()->GetCenterY());
  const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y), h = GetHeight(1);
  m_badge = std::make_unique<JSPRITE>(GAME_CATALOGUE::level_win.complit);
  m_badge->SetHotSpot(5);
  m_badge->SetPosInt(x, static_cast<int>(static_cast<float>(y) - static_cast<float>(h) / 4.0f));
  m_ok = std::make_unique<BUTTONACT>(GAME_CATALOGUE::gui.ok_button, BUTTONACT::PlainCallback());
  m_ok->SetPosInt(x, static_cast<int>(static_cast<float>(y) + static_cast<float>(h) / 2.0f -
                                      static_cast<float>(m_ok->GetHeight(1)) * 0.25f));
  MakeIcons();
  if (!m_icons.empty()) m_badge->SetPosInt(x, static_cast<int>(static_cast<float>(y) - static_cast<float>(h) / 3.0f));
  LayoutIcons();
}

JDIALOGWIN::~JDIALOGWIN() = default;

// One icon per level reached with this puzzle, in the order of the player record's level bytes.
void JDIALOGWIN::MakeIcons() {
  const GAME_CATALOGUE::WINDOW_TROPHY& w = GAME_CATALOGUE::window_trophy;
  const GAME_CATALOGUE::TEXTS& t = GAME_CATALOGUE::texts;
  const char* bases[TROPHY_COUNT - 1] = {w.collector,  w.jigsaw_master, w.endurence,
                                         w.meditation, w.inconstancy,   w.sage};
  const char* tips[TROPHY_COUNT] = {
      t.finish_hnt_achievements_pieces_total_name,   t.finish_hnt_achievements_score_total_name,
      t.finish_hnt_achievements_puzzle_pieces_name,  t.finish_hnt_achievements_time_total_name,
      t.finish_hnt_achievements_puzzles_name,        t.finish_hnt_achievements_pieces_joining_name,
      t.finish_hnt_achievements_puzzle_hardmode_name};
  ASSET_BRACKET trophies(GAME_CATALOGUE::packs.trofei_pack);
  for (int i = 0; i < TROPHY_COUNT; ++i) {
    const int level = m_result->levels[i];
    if (level == 0) continue;
    std::string image = w.lord ? w.lord : "";
    if (i < TROPHY_HARD_MODE)
      image =
          std::string(bases[i] ? bases[i] : "") + std::to_string(level) + (w.file_extemsion ? w.file_extemsion : "");
    auto icon = std::make_unique<TROFEI>(image.c_str(), TROFEI::PLACEMENT_UNDER_ICON);
    icon->toolTipText = tips[i] ? tips[i] : "";
    icon->font = g_font;
    m_icons.push_back(std::move(icon));
  }
}

void JDIALOGWIN::LayoutIcons() {
  const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
  const size_t n = m_icons.size();
  // Offsets from the centre, in the order of the icons.
  static const int kFew[3][3] = {{0}, {95, -95}, {0, 190, -190}};
  static const int kMany[7] = {95, -95, 285, -285, 190, -190, 0};
  for (size_t i = 0; i < n; ++i) {
    int dx = 0, row = kIconRow1;
    if (n <= 3) {
      dx = kFew[n - 1][i];
    } else if (i < 4) {
      dx = kMany[i];
    } else {
      row = kIconRow2;
      dx = n == 5 ? 0 : kMany[i];
    }
    m_icons[i]->SetPosInt(x + dx, y + row);
  }
}

// The picture is fitted into a box between the piece count and the score, keeping its proportions.
void JDIALOGWIN::SetPicture(std::unique_ptr<JSPRITE> picture) {
  m_picture = std::move(picture);
  if (!m_picture || m_picture->GetWidth(1) <= 0 || m_picture->GetHeight(1) <= 0) return;
  const float w = static_cast<float>(m_picture->GetWidth(1)), h = static_cast<float>(m_picture->GetHeight(1));
  const float fit = std::min(kPictureBoxW / w, kPictureBoxH / h);
  m_pictureW = static_cast<float>(static_cast<int>(w * fit));
  m_pictureH = static_cast<float>(static_cast<int>(h * fit));
  m_picture->SetQuadSize(m_pictureW, m_pictureH);
  m_picture->SetHotSpot(0);
}

void JDIALOGWIN::DrawPicture(int bx, int by) {
  if (!m_picture) return;
  JRENDER* render = GetGame()->GetRender();
  render->SetSmoothing(1);
  if (g_slotSprite) {
    g_slotSprite->SetQuadSize(m_pictureW + kPictureFrame, m_pictureH + kPictureFrame);
    g_slotSprite->SetScale(1.0f, 1.0f);
    g_slotSprite->SetHotSpot(0);
    g_slotSprite->DrawAt(static_cast<float>(bx), static_cast<float>(by + kPictureY));
  }
  m_picture->DrawAt(static_cast<float>(bx), static_cast<float>(by + kPictureY));
  render->SetSmoothing(0);
}

int JDIALOGWIN::Update(int, float) {
  JINPUT* input = GetGame()->GetInput();
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_RETURN) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    return -1;
  }
  for (auto& icon : m_icons) icon->Update();
  return 0;
}

bool JDIALOGWIN::IsAnimating() const {
  for (const auto& icon : m_icons)
    if (icon->IsFading()) return true;
  return false;
}

int JDIALOGWIN::Draw(int) {
  if (g_whiteSprite) g_whiteSprite->Draw(0);
  JSPRITE::Draw(0);
  m_badge->Draw(0);
  const int bx = static_cast<int>(m_badge->pos.x), by = static_cast<int>(m_badge->pos.y);
  DrawPicture(bx, by);
  DrawFigures(bx, by);
  m_ok->Draw(0);
  if (PEN pen{g_bigFont, 0}) pen->Print(static_cast<int>(pos.x), by - 35, GAME_CATALOGUE::texts.finish_txt_header);
  for (auto& icon : m_icons) icon->DrawIcon();
  for (auto& icon : m_icons) icon->DrawToolTip();
  return 0;
}

// Pieces with the rotation sign on the left, the score on the right, the play time below.
void JDIALOGWIN::DrawFigures(int bx, int by) {
  const PUZZLE_RESULT& r = *m_result;
  if (PEN pen{g_font, 0}) {
    pen->Print(bx - 130, by + 20, GAME_CATALOGUE::texts.finish_txt_pieces);
    pen->align = 0;
    pen->Print(bx + 130, by + 20, GAME_CATALOGUE::texts.finish_txt_score);
    pen->align = 0;
    pen->Print(bx, by + 230, GAME_CATALOGUE::texts.finish_txt_time);
  }
  if (PEN pen{g_bigFont, 8}) pen->Print(bx - 110, by + 85, "%ix", "%i", r.pieces);
  if (JSPRITE* sign = r.rotation ? g_rotationYesSprite : g_rotationNoSprite) {
    sign->SetQuadSize(static_cast<float>(sign->GetWidth(1)), static_cast<float>(sign->GetHeight(1)));
    sign->SetHotSpot(7);
    sign->DrawAt(static_cast<float>(bx - 110), static_cast<float>(by + 90));
  }
  if (PEN pen{g_bigFont, 0}) {
    pen->Print(bx + 130, by + 85, "%i", "%i", r.score);
    pen->align = 0;
    if (r.hours == 0)
      pen->Print(bx, by + 175, "%0*i:%0*i", "%0*i:%0*i", 2, r.minutes, 2, r.seconds);
    else
      pen->Print(bx, by + 175, "%0*i:%0*i:%0*i", "%0*i:%0*i:%0*i", 2, r.hours, 2, r.minutes, 2, r.seconds);
  }
}

}  // namespace GAME
