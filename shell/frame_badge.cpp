/*
 * Draws a thumbnail's badges from the frame they belong to, whose drawnWidth and drawnHeight the
 * layout has already set. Draw puts a count plate with a rotation icon below and right of the
 * photo's centre. When percent is zero or more, it also puts a percent plate inside the photo's
 * upper right corner. A non-empty refusal replaces both with a text plate over the photo. Plate
 * sizes are measured from the font only in the constructor and SetPercent, and without a font Draw
 * draws nothing.
 */
#include "shell/frame_badge.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "engine/checked_format.h"
#include "engine/jfont.h"
#include "engine/jsprite.h"
#include "shell/book_geometry.h"
#include "shell/frame.h"
#include "shell/globals.h"

namespace {

// The percent badge fits its printed text ("4 %") with 5 pixels either side.
int PercentBadgeWidth(int percent) { return g_font->GetTextWidth((std::to_string(percent) + " %").c_str()) + 10; }

}  // namespace

FRAME_BADGE::FRAME_BADGE(int m_count, int m_percent, uint8_t m_rotation)
    : percent(m_percent), count(m_count), rotation(m_rotation) {
  if (g_font) {
    // Measured on a fixed four-digit sample, so the plate keeps one size whatever the count is.
    height = g_font->GetTextHeight("9990") + 8;
    countWidth = g_font->GetTextWidth("9990") + 25;
    if (percent >= 0) percentWidth = PercentBadgeWidth(percent);
  }
}

void FRAME_BADGE::SetPercent(int m_percent) {
  percent = m_percent;
  // A negative percent keeps the old width, which goes unused because Draw skips the percent plate
  // then.
  if (percent >= 0 && g_font) percentWidth = PercentBadgeWidth(percent);
}

void FRAME_BADGE::SetRefusal(const std::string& why) {
  refusal = why;
  // The count stays stored, but Draw goes to DrawRefusal before drawing it.
  percent = -1;
}

namespace {

// The text broken at spaces into lines no wider than maxWidth (a word wider than that keeps a line alone).
std::vector<std::string> WrapWords(const std::string& text, int maxWidth) {
  // Words are split at any whitespace. The first word always starts a line, and each later word
  // joins the last line only if the joined text still fits. Empty text gives no lines, and so a
  // plate only 8 pixels high.
  std::vector<std::string> lines;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::string longer = lines.empty() ? word : lines.back() + " " + word;
    if (!lines.empty() && g_font->GetTextWidth(longer.c_str()) <= maxWidth)
      lines.back() = longer;
    else
      lines.push_back(word);
  }
  return lines;
}

}  // namespace

// A save that cannot be resumed: one plate over the middle of its photo, the text wrapped to the width of the
// photo's white frame so that it stays on it in every screen mode.
void FRAME_BADGE::DrawRefusal(const FRAME& frame) const {
  const std::string text = CheckedFormat(GAME_CATALOGUE::texts.menu_txt_save_refused, "%s", refusal.c_str());
  const std::vector<std::string> lines =
      WrapWords(text, frame.drawnWidth + GAME_CATALOGUE::book_layout.count_pixel_for_frame - 10);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, g_font->GetTextWidth(line.c_str()));
  const int lineHeight = g_font->GetTextHeight("A");
  const int plateHeight = lineHeight * static_cast<int>(lines.size()) + 8;
  g_badgeBackSprite->SetColor(kPercentBacking);
  g_badgeBackSprite->SetQuadSize(static_cast<float>(widest + 10), static_cast<float>(plateHeight));
  g_badgeBackSprite->SetHotSpot(0);
  const int x = static_cast<int>(frame.pos.x), y = static_cast<int>(frame.pos.y);
  g_badgeBackSprite->DrawAt(static_cast<float>(x), static_cast<float>(y));
  g_font->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
  // The plate is centred on y, and each row's text sits at the middle of its row starting 4 pixels
  // below the top. For example, two lines of height 20 give a plate 48 high, top = y-20, and texts
  // at y-10 and y+10.
  const int top = y - plateHeight / 2 + 4;
  for (size_t i = 0; i < lines.size(); ++i) {
    g_font->align = 0;
    g_font->DrawText(x, top + lineHeight * static_cast<int>(i) + lineHeight / 2, lines[i].c_str());
  }
}

void FRAME_BADGE::Draw(const FRAME& frame) const {
  if (!g_badgeBackSprite || !g_font) return;
  if (!refusal.empty()) return DrawRefusal(frame);
  const float w = static_cast<float>(frame.drawnWidth);
  const float h = static_cast<float>(frame.drawnHeight);
  // The count plate hangs 10 pixels right of the photo's right half-width and 48 pixels below its
  // half-height.
  const float bx = frame.pos.x + w / 2 + 10;
  const float by = frame.pos.y + h / 2 + 48;
  const uint32_t colour = static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color);

  g_badgeBackSprite->SetColor(kCountBacking);
  g_badgeBackSprite->SetQuadSize(static_cast<float>(countWidth), static_cast<float>(height));
  g_badgeBackSprite->SetHotSpot(4);
  g_badgeBackSprite->DrawAt(static_cast<float>(static_cast<int>(bx)), static_cast<float>(static_cast<int>(by)));
  // The icon is a square as high as the plate, drawn at the same anchor.
  if (JSPRITE* icon = rotation ? g_rotationYesSprite : g_rotationNoSprite) {
    icon->SetQuadSize(static_cast<float>(height), static_cast<float>(height));
    icon->SetHotSpot(4);
    icon->DrawAt(static_cast<float>(static_cast<int>(bx)), static_cast<float>(static_cast<int>(by)));
  }
  g_font->SetColor(colour);
  g_font->align = 4;
  // The count stays height+5 pixels left of the anchor, clear of the icon square.
  g_font->Print(static_cast<int>(bx - height - 5), static_cast<int>(by - 5), "%i", "%i", count);

  if (percent >= 0) {  // inside the photo's upper right corner, so it never sticks out past the tilted photo
    // The corner comes from the frame's tilt angle as well as the plate size, so the plate follows
    // the rotated photo.
    const JST::VEC2 corner = BOOK_GEOMETRY::PercentPlateCorner(w, h, static_cast<float>(percentWidth),
                                                               static_cast<float>(height), frame.angle);
    const float px = frame.pos.x + corner.x;
    const float py = frame.pos.y + corner.y;
    g_badgeBackSprite->SetColor(kPercentBacking);
    g_badgeBackSprite->SetQuadSize(static_cast<float>(percentWidth), static_cast<float>(height));
    g_badgeBackSprite->SetHotSpot(2);
    g_badgeBackSprite->DrawAt(static_cast<float>(static_cast<int>(px)), static_cast<float>(static_cast<int>(py)));
    g_font->align = 2;
    // It prints "N %", the same text PercentBadgeWidth measured, so the plate fits it.
    g_font->Print(static_cast<int>(px - 5), static_cast<int>(py + 5), "%i %%", "%i", percent);
  }
}
