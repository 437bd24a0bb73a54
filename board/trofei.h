#pragma once
// One trophy icon with a tool-tip that fades in while the mouse rests on it: seven of them make the trophies
// screen, and the win dialog shows the ones a finished puzzle reached. The owner sets the font and the text
// and calls Update, DrawIcon and DrawToolTip itself.

#include <cstdint>
#include <string>

#include "engine/jsprite.h"
#include "engine/st.h"

class JFONT;

class TROFEI : public JSPRITE {
 public:
  static constexpr float kFadeSeconds = 0.3f;  // the tool-tip's fade-in
  // Where the tool-tip shows: at a fixed place under the screen's centre, or under the icon.
  enum PLACEMENT : int { PLACEMENT_SCREEN = 0, PLACEMENT_UNDER_ICON = 1 };

  // The icon from the current pack; not hovered, the fade at 0.
  TROFEI(const char* image, int placement);

  using JSPRITE::Update;
  void Update();  // the hover test and the tool-tip's fade
  void DrawIcon();
  void DrawToolTip();  // only while hovered; the text is shown as it stands
  bool IsFading() const { return hovered && fadeTimer < kFadeSeconds; }

  std::string toolTipText;  // UTF-8; no tool-tip while empty
  uint8_t hovered = 0;
  JIN::JCOLOR backColor;  // alphas rewritten by every Update: a nearly opaque light plate once faded in
  JIN::JCOLOR borderColor;
  JIN::JCOLOR textColor;
  JFONT* font = nullptr;  // not owned; no tool-tip while null
  int placement = PLACEMENT_SCREEN;
  float fadeTimer = 0.0f;  // seconds, up to the fade's length
};
