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

// Down the panel, between its frame and the OK button: the header, the badge and the rows of trophy icons,
// the whole stack centred in that room.
constexpr int kFrameInside = 40;  // the panel's frame, from its edge
constexpr int kHeaderAbove = 35;  // the header's middle above the badge's top
constexpr int kHeaderRoom = 55;   // from the header's top to the badge's top
constexpr int kBadgeRoom = 280;   // the badge image's height
constexpr int kIconsGap = 16;     // between the badge and the first row of icons
constexpr int kIconRowStep = 70;  // from one row of icons to the next
// On the badge, from its top centre: the captions, the figures, the play time's caption and the play time, all
// inside the frame of the plate. Every caption stands the same step above its figure.
constexpr int kCaptionY = 48, kFigureY = 95, kTimeCaptionY = 160, kTimeY = kTimeCaptionY + (kFigureY - kCaptionY);
constexpr int kColumnX = 130;  // the pieces' and the score's columns either side of the middle
constexpr int kSignGap = 6;    // between the piece count and the rotation sign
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
  m_badge = std::make_unique<JSPRITE>(GAME_CATALOGUE::level_win.complit);
  m_badge->SetHotSpot(5);
  m_ok = std::make_unique<BUTTONACT>(GAME_CATALOGUE::gui.ok_button, BUTTONACT::PlainCallback());
  MakeIcons();
  Layout(GetGame()->GetCenterX(), GetGame()->GetCenterY());
}

JDIALOGWIN::~JDIALOGWIN() = default;

// OK reaches lowest, below the panel's bottom edge.
void JDIALOGWIN::KeepAbove(int lowest) {
  const int over = static_cast<int>(m_ok->pos.y) + m_ok->GetHeight(1) / 2 - lowest;
  if (over > 0) Layout(static_cast<int>(pos.x), static_cast<int>(pos.y) - over);
}

void JDIALOGWIN::Layout(int x, int y) {
  SetPosInt(x, y);
  const int h = GetHeight(1);
  const int okY = static_cast<int>(static_cast<float>(y) + static_cast<float>(h) / 2.0f -
                                   static_cast<float>(m_ok->GetHeight(1)) * 0.25f);
  m_ok->SetPosInt(x, okY);
  const int rows = m_icons.empty() ? 0 : m_icons.size() <= 3 ? 1 : 2;
  const int stack = kHeaderRoom + kBadgeRoom + (rows ? kIconsGap + rows * kIconRowStep : 0);
  const int roomTop = y - h / 2 + kFrameInside, roomBottom = okY - m_ok->GetHeight(1) / 2;
  const int badgeTop = roomTop + (roomBottom - roomTop - stack) / 2 + kHeaderRoom;
  m_badge->SetPosInt(x, badgeTop);
  LayoutIcons(badgeTop + kBadgeRoom + kIconsGap + kIconRowStep / 2);
}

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

void JDIALOGWIN::LayoutIcons(int firstRow) {
  const int x = static_cast<int>(pos.x);
  const size_t n = m_icons.size();
  // Offsets from the centre, in the order of the icons.
  static const int kFew[3][3] = {{0}, {95, -95}, {0, 190, -190}};
  static const int kMany[7] = {95, -95, 285, -285, 190, -190, 0};
  for (size_t i = 0; i < n; ++i) {
    int dx = 0, row = firstRow;
    if (n <= 3) {
      dx = kFew[n - 1][i];
    } else if (i < 4) {
      dx = kMany[i];
    } else {
      row = firstRow + kIconRowStep;
      dx = n == 5 ? 0 : kMany[i];
    }
    m_icons[i]->SetPosInt(x + dx, row);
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
  if (PEN pen{g_bigFont, 0})
    pen->Print(static_cast<int>(pos.x), by - kHeaderAbove, GAME_CATALOGUE::texts.finish_txt_header);
  for (auto& icon : m_icons) icon->DrawIcon();
  for (auto& icon : m_icons) icon->DrawToolTip();
  return 0;
}

int JDIALOGWIN::CountRight(int bx) const {
  const JSPRITE* sign = m_result->rotation ? g_rotationYesSprite : g_rotationNoSprite;
  const int signW = sign ? sign->GetWidth(1) : 0;
  const int countW = g_bigFont ? g_bigFont->GetTextWidth((std::to_string(m_result->pieces) + "x").c_str()) : 0;
  return bx - kColumnX - (countW + kSignGap + signW) / 2 + countW;
}

int JDIALOGWIN::SignLeft(int bx) const { return CountRight(bx) + kSignGap; }

// Pieces with the rotation sign on the left, the score on the right, the play time below, each under its caption.
void JDIALOGWIN::DrawFigures(int bx, int by) {
  const PUZZLE_RESULT& r = *m_result;
  if (PEN pen{g_font, 0}) {
    pen->Print(bx - kColumnX, by + kCaptionY, GAME_CATALOGUE::texts.finish_txt_pieces);
    pen->align = 0;
    pen->Print(bx + kColumnX, by + kCaptionY, GAME_CATALOGUE::texts.finish_txt_score);
    pen->align = 0;
    pen->Print(bx, by + kTimeCaptionY, GAME_CATALOGUE::texts.finish_txt_time);
  }
  if (PEN pen{g_bigFont, 8}) pen->Print(CountRight(bx), by + kFigureY, "%ix", "%i", r.pieces);
  if (JSPRITE* sign = r.rotation ? g_rotationYesSprite : g_rotationNoSprite) {
    sign->SetQuadSize(static_cast<float>(sign->GetWidth(1)), static_cast<float>(sign->GetHeight(1)));
    sign->SetHotSpot(7);
    sign->DrawAt(static_cast<float>(SignLeft(bx)), static_cast<float>(by + kFigureY));
  }
  if (PEN pen{g_bigFont, 0}) {
    pen->Print(bx + kColumnX, by + kFigureY, "%i", "%i", r.score);
    pen->align = 0;
    if (r.hours == 0)
      pen->Print(bx, by + kTimeY, "%0*i:%0*i", "%0*i:%0*i", 2, r.minutes, 2, r.seconds);
    else
      pen->Print(bx, by + kTimeY, "%0*i:%0*i:%0*i", "%0*i:%0*i:%0*i", 2, r.hours, 2, r.minutes, 2, r.seconds);
  }
}

std::vector<std::pair<std::string, JPAINT::BOX>> JDIALOGWIN::Boxes() const {
  std::vector<std::pair<std::string, JPAINT::BOX>> boxes;
  const int bx = static_cast<int>(m_badge->pos.x), by = static_cast<int>(m_badge->pos.y);
  // A line of text centred on (x, y), or ending there (right true).
  const auto text = [&](const char* name, JFONT* font, const std::string& line, int x, int y, bool right) {
    if (!font) return;
    const int w = font->GetTextWidth(line.c_str()), h = font->size;
    const int left = right ? x - w : x - w / 2;
    boxes.push_back({name, {left, y - h / 2, left + w, y - h / 2 + h}});
  };
  const auto& t = GAME_CATALOGUE::texts;
  const PUZZLE_RESULT& r = *m_result;
  text("header", g_bigFont, t.finish_txt_header, static_cast<int>(pos.x), by - kHeaderAbove, false);
  text("pieces caption", g_font, t.finish_txt_pieces, bx - kColumnX, by + kCaptionY, false);
  text("score caption", g_font, t.finish_txt_score, bx + kColumnX, by + kCaptionY, false);
  text("piece count", g_bigFont, std::to_string(r.pieces) + "x", CountRight(bx), by + kFigureY, true);
  if (const JSPRITE* sign = r.rotation ? g_rotationYesSprite : g_rotationNoSprite) {
    const int w = sign->GetWidth(1), h = sign->GetHeight(1), left = SignLeft(bx);
    boxes.push_back({"rotation sign", {left, by + kFigureY - h / 2, left + w, by + kFigureY - h / 2 + h}});
  }
  text("score", g_bigFont, std::to_string(r.score), bx + kColumnX, by + kFigureY, false);
  text("time", g_bigFont, "00:00", bx, by + kTimeY, false);
  text("time caption", g_font, t.finish_txt_time, bx, by + kTimeCaptionY, false);
  const int pw = static_cast<int>(kPictureBoxW + kPictureFrame) / 2,
            ph = static_cast<int>(kPictureBoxH + kPictureFrame) / 2;
  boxes.push_back({"picture", {bx - pw, by + kPictureY - ph, bx + pw, by + kPictureY + ph}});
  boxes.push_back({"badge inside",
                   {bx + kPlateInside.left, by + kPlateInside.top, bx + kPlateInside.right, by + kPlateInside.bottom}});
  for (const auto& icon : m_icons) {
    const int x = static_cast<int>(icon->pos.x), y = static_cast<int>(icon->pos.y);
    const int w = icon->GetWidth(1), h = icon->GetHeight(1);
    boxes.push_back({"trophy", {x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h}});
  }
  const int ow = m_ok->GetWidth(1) / 4, oh = m_ok->GetHeight(1);
  const int ox = static_cast<int>(m_ok->pos.x), oy = static_cast<int>(m_ok->pos.y);
  boxes.push_back({"OK", {ox - ow / 2, oy - oh / 2, ox - ow / 2 + ow, oy - oh / 2 + oh}});
  return boxes;
}

}  // namespace GAME
