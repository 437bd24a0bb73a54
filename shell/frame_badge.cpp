#include "shell/frame_badge.h"

#include <string>

#include "data/game_catalogue.h"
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
    height = g_font->GetTextHeight("9990") + 8;
    countWidth = g_font->GetTextWidth("9990") + 25;
    if (percent >= 0) percentWidth = PercentBadgeWidth(percent);
  }
}

void FRAME_BADGE::SetPercent(int m_percent) {
  percent = m_percent;
  if (percent >= 0 && g_font) percentWidth = PercentBadgeWidth(percent);
}

void FRAME_BADGE::SetRefusal(const std::string& why) {
  refusal = why;
  percent = -1;
}

namespace {

// A plate of the badge backing with its text in the main colour, the plate's hot spot at (x, y): 2 upper
// right, 4 lower right. The text keeps 5 pixels from the plate's edges.
void DrawPlate(uint32_t backing, int hotSpot, float x, float y, int height, const char* text) {
  const int width = g_font->GetTextWidth(JFONT::Format(text).c_str()) + 10;
  g_badgeBackSprite->SetColor(backing);
  g_badgeBackSprite->SetQuadSize(static_cast<float>(width), static_cast<float>(height));
  g_badgeBackSprite->SetHotSpot(hotSpot);
  g_badgeBackSprite->DrawAt(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
  g_font->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
  g_font->align = hotSpot;
  g_font->Print(static_cast<int>(x - 5), static_cast<int>(hotSpot == 2 ? y + 5 : y - 5), text);
}

}  // namespace

void FRAME_BADGE::Draw(const FRAME& frame) const {
  if (!g_badgeBackSprite || !g_font) return;
  if (!refusal.empty()) {  // both plates inside the photo: the frame of a blank photo still reads
    const float right = frame.pos.x + static_cast<float>(frame.drawnWidth) / 2;
    DrawPlate(kPercentBacking, 2, right, frame.pos.y - static_cast<float>(frame.drawnHeight) / 2, height,
              GAME_CATALOGUE::texts.menu_txt_save_refused);
    DrawPlate(kPercentBacking, 4, right, frame.pos.y + static_cast<float>(frame.drawnHeight) / 2, height,
              refusal.c_str());
    return;
  }
  const float w = static_cast<float>(frame.drawnWidth);
  const float h = static_cast<float>(frame.drawnHeight);
  const float bx = frame.pos.x + w / 2 + 10;
  const float by = frame.pos.y + h / 2 + 48;
  const uint32_t colour = static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color);

  g_badgeBackSprite->SetColor(kCountBacking);
  g_badgeBackSprite->SetQuadSize(static_cast<float>(countWidth), static_cast<float>(height));
  g_badgeBackSprite->SetHotSpot(4);
  g_badgeBackSprite->DrawAt(static_cast<float>(static_cast<int>(bx)), static_cast<float>(static_cast<int>(by)));
  if (JSPRITE* icon = rotation ? g_rotationYesSprite : g_rotationNoSprite) {
    icon->SetQuadSize(static_cast<float>(height), static_cast<float>(height));
    icon->SetHotSpot(4);
    icon->DrawAt(static_cast<float>(static_cast<int>(bx)), static_cast<float>(static_cast<int>(by)));
  }
  g_font->SetColor(colour);
  g_font->align = 4;
  g_font->Print(static_cast<int>(bx - height - 5), static_cast<int>(by - 5), "%i", "%i", count);

  if (percent >= 0) {  // inside the photo's upper right corner, so it never sticks out past the tilted photo
    const JST::VEC2 corner = BOOK_GEOMETRY::PercentPlateCorner(w, h, static_cast<float>(percentWidth),
                                                               static_cast<float>(height), frame.angle);
    const float px = frame.pos.x + corner.x;
    const float py = frame.pos.y + corner.y;
    g_badgeBackSprite->SetColor(kPercentBacking);
    g_badgeBackSprite->SetQuadSize(static_cast<float>(percentWidth), static_cast<float>(height));
    g_badgeBackSprite->SetHotSpot(2);
    g_badgeBackSprite->DrawAt(static_cast<float>(static_cast<int>(px)), static_cast<float>(static_cast<int>(py)));
    g_font->align = 2;
    g_font->Print(static_cast<int>(px - 5), static_cast<int>(py + 5), "%i %%", "%i", percent);
  }
}
