#pragma once
// The difficulty panel under the cut preview: a strip along the bottom of the screen with the piece count
// (3 to 15 along the picture's shorter side), the deformation of the cut lines (0 to 100 %), whether pieces
// may be rotated, and OK and Cancel. The controller owns it while the preview is open and cuts the preview
// again whenever Update reports a change.
#include <memory>
#include <string>

#include "board/piece_count_range.h"

class JBUTTONCHK;
class JBUTTONMAP4;
class JSPRITE;
namespace JIN {
class JSLIDER_E;
}

class DIFFICULTY_PANEL {
 public:
  // Update's results.
  static constexpr int kAccepted = 1;
  static constexpr int kCancelled = -1;
  static constexpr int kChanged = -2;  // the piece count, the deformation or the rotation changed

  // The panel offers one more than the least a cut takes (a saved puzzle may still hold the least).
  static constexpr int kMinPieces = GAME::PIECE_COUNT_RANGE::kLeast + 1;
  static constexpr int kMaxPieces = GAME::PIECE_COUNT_RANGE::kMost;

  DIFFICULTY_PANEL();  // from the gui pack; lays itself out
  ~DIFFICULTY_PANEL();
  DIFFICULTY_PANEL(const DIFFICULTY_PANEL&) = delete;
  DIFFICULTY_PANEL& operator=(const DIFFICULTY_PANEL&) = delete;

  // kAccepted (OK or Enter), kCancelled (Cancel or Escape), kChanged, or 0.
  int Update();
  // The labels show what the preview really has: its deformation in percent and its piece count.
  void Draw(int deformationPercent, int pieceCount);
  void Layout();  // for the current game size

  int Pieces() const;       // along the shorter side, 3 to 15
  int Deformation() const;  // 0 to 100
  bool Rotation() const;
  int GetTop() const;  // the strip's height: the preview picture gets the room above it

  // The label texts, as Draw prints them.
  static std::string PiecesText(int pieceCount);
  static std::string DeformationText(int deformationPercent);
  // Where a slider's label starts: above its knob.
  static int LabelTop(const JIN::JSLIDER_E& slider);
  // A play field's deformation (0 to 1) as the whole percent the slider that set it showed.
  static int DeformationPercent(float distort);

  JIN::JSLIDER_E& PiecesSlider() { return *m_pieces; }
  JIN::JSLIDER_E& DeformationSlider() { return *m_deformation; }
  JBUTTONCHK& RotationBox() { return *m_rotation; }
  JBUTTONMAP4& OkButton() { return *m_ok; }
  JBUTTONMAP4& CancelButton() { return *m_cancel; }

 private:
  int UpdateControls();
  void DrawStrip();
  static void DrawSliderLabel(const JIN::JSLIDER_E& slider, const std::string& text);
  static std::string RotationText(bool rotation);

  std::unique_ptr<JSPRITE> m_strip;
  int m_stripWidth = 0, m_stripHeight = 0;  // drawn size
  int m_stripLeft = 0, m_stripTop = 0;      // its top-left corner: it lies along the screen's bottom edge
  std::unique_ptr<JIN::JSLIDER_E> m_pieces;
  std::unique_ptr<JIN::JSLIDER_E> m_deformation;
  std::unique_ptr<JBUTTONCHK> m_rotation;
  std::unique_ptr<JBUTTONMAP4> m_ok;
  std::unique_ptr<JBUTTONMAP4> m_cancel;
  std::unique_ptr<JSPRITE> m_caption;
  int m_rotationTextX = 0;
};
