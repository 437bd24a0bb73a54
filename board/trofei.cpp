#include "board/trofei.h"

#include <algorithm>

#include "data/game_catalogue.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jrender.h"
#include "engine/st_game.h"

namespace {

// A light plate under the main (dark) text colour, nearly opaque once faded in, so the tip reads the same over
// the grey window, the icons and the win dialog's picture.
constexpr uint32_t kBackColor = 0xFFFFF8E6;
constexpr float kBackAlpha = 0.95f;
constexpr uint32_t kBorderColor = 0xFFFFCC00;
// The trophies screen's tip: this far under the screen's centre.
constexpr int kScreenTipTop = 180;
constexpr int kScreenTipText = 190;

void DrawBox(const TROFEI& icon, float x1, float y1, float x2, float y2) {
  GetGame()->GetRender()->DrawRect(x1, y1, x2, y2, icon.borderColor.ToARGB(), icon.backColor.ToARGB());
}

}  // namespace

TROFEI::TROFEI(const char* image, int placement_)
    : JSPRITE(image),
      backColor(kBackColor),
      borderColor(kBorderColor),
      textColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color)),
      placement(placement_) {}

void TROFEI::Update() {
  fadeTimer = std::min(fadeTimer + GetGame()->GetDeltaTime(), kFadeSeconds);
  if (!toolTipText.empty() && font) {
    const float w = Corner(2).x - Corner(0).x;
    const float h = Corner(2).y - Corner(0).y;
    const float left = static_cast<float>(static_cast<int>(pos.x - w / 2));
    const float top = static_cast<float>(static_cast<int>(pos.y - h / 2));
    hovered = GetGame()->GetInput()->MouseInRect(left, top, w, h) ? 1 : 0;
    if (!hovered) fadeTimer = 0.0f;
  }
  const float shown = fadeTimer / kFadeSeconds;
  backColor.a = shown * kBackAlpha;
  borderColor.a = shown;
  textColor.a = shown;
}

void TROFEI::DrawIcon() { Draw(0); }

// The text is shown as it stands, in the faded colour; the font's own colour comes back afterwards.
void TROFEI::DrawToolTip() {
  if (!hovered || !font || toolTipText.empty()) return;
  const char* text = toolTipText.c_str();
  const int w = font->GetTextWidth(text);
  const uint32_t fontColor = font->GetColor();
  font->SetColor(textColor.ToARGB());
  font->align = 0;
  if (placement == PLACEMENT_SCREEN) {
    const int cx = GetGame()->GetCenterX();
    const int cy = GetGame()->GetCenterY();
    DrawBox(*this, static_cast<float>(cx - w / 2 - 10), static_cast<float>(cy + kScreenTipTop),
            static_cast<float>(cx + w / 2 + 10), static_cast<float>(cy + kScreenTipTop + font->GetTextHeight(text)));
    font->Print(cx, cy + kScreenTipText, text);
    font->ResetSize();
  } else {
    const float s = static_cast<float>(font->size);
    const float ih = static_cast<float>(GetHeight(1)) * scale.y;
    // The box grows by a line for each further line of the text, so no line stands outside it.
    const int moreLines = font->GetTextHeight(text) - font->size;
    DrawBox(*this, static_cast<float>(static_cast<int>(pos.x - w / 2) - 5),
            static_cast<float>(static_cast<int>(pos.y + ih / 2 - s * 1.2f / 2)),
            static_cast<float>(static_cast<int>(pos.x + w / 2 + 8) + 5),
            static_cast<float>(static_cast<int>(pos.y + ih / 2 + s * 1.2f / 2) + moreLines));
    font->Print(static_cast<int>(pos.x), static_cast<int>(pos.y + ih / 2), text);
  }
  font->SetColor(fontColor);
}
