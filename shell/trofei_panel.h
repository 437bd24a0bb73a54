#pragma once
// The trophies screen: the current player's seven achievements, each in the level reached (the first level's
// image, faint, while none is), with their tool-tips. Update: -1 when closed by its button or Enter (with the
// click), else 0.
#include <array>
#include <memory>
#include <string>

#include "board/trofei.h"
#include "data/puzzle_player_profile.h"
#include "engine/jbuttonmap4.h"
#include "engine/jsprite.h"

class JFONT;

namespace JIN {

class TROFEI_PANEL : public JSPRITE {
 public:
  static constexpr int kCount = PUZZLE_PLAYER_PROFILE::kTrophyCount;
  // The highest level of each achievement, in the record's order.
  static constexpr std::array<int, kCount> kHighestLevel = {5, 3, 4, 4, 4, 6, 1};
  static constexpr uint32_t kFaintColor = 0x33FFFFFF;

  // The image of an achievement at a level of the record (clamped to the levels that exist).
  static std::string ImageName(int achievement, int level);

  // The caller has made the gui pack current; the icons come from the trophy pack.
  TROFEI_PANEL(JFONT* font, const PUZZLE_PLAYER_PROFILE* record);
  ~TROFEI_PANEL() override;

  int Update(int code, float step) override;
  int Draw(int code) override;  // 0
  int Query(int) override { return 1; }
  // A tool-tip is fading in.
  bool IsAnimating() const override;

  const TROFEI& Icon(int achievement) const { return *m_icons[achievement]; }
  const JBUTTONMAP4& CloseButton() const { return *m_close; }
  const JSPRITE& Magnifier() const { return *m_magnifier; }

 private:
  void CreateIcons();
  void PlaceIcons(int cx, int cy);

  const PUZZLE_PLAYER_PROFILE* m_record;
  std::unique_ptr<JBUTTONMAP4> m_close;
  std::unique_ptr<JSPRITE> m_back;
  std::unique_ptr<JSPRITE> m_magnifier;
  JFONT* m_font;
  std::array<std::unique_ptr<TROFEI>, kCount> m_icons;
};

}  // namespace JIN
