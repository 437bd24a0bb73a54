#include "shell/difficulty_panel.h"

#include <algorithm>
#include <cmath>

#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/checked_format.h"
#include "engine/jbuttonchk.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/jslider_e.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"
#include "shell/globals.h"

namespace {

constexpr float kStripPart = 0.333f;  // the strip is the size of the top third of the window image
constexpr int kStripFoot = 64;        // rows of the image's bottom that close the strip: its lower rim and corners
constexpr int kButtonGap = 10;        // between OK and Cancel
constexpr int kRowHalfGap = 33;       // the two rows lie this far above and below the rows' middle
constexpr int kLabelGap = 4;          // between a slider's label and its knob
constexpr int kColumnGap = 30;        // between the sliders' plus buttons and the right column
constexpr int kCaptionGap = 10;       // between the rotation caption, its text and its box
constexpr int kStripBorder = 30;      // the strip's wooden rim
constexpr int kRimTop = 36;           // the top rim's inner edge, from the image's top
constexpr int kRimBottom = 42;        // the bottom rim's inner edge (with the shadow under it), from its bottom
// The labels stand above the upper row's track, so the rows' middle lies this far below the inside's middle.
constexpr int kRowsBelowMiddle = 14;
// OK and Cancel are taller than a slider's knob: they stand this much above the lower row's line, clear of the
// lower rim.
constexpr int kButtonLift = 8;

const char* Text(const char* text) { return text ? text : ""; }

}  // namespace

DIFFICULTY_PANEL::DIFFICULTY_PANEL() {
  const auto& gui = GAME_CATALOGUE::gui;
  ASSET_BRACKET pack(GAME_CATALOGUE::packs.gui_pack);
  m_strip = std::make_unique<JSPRITE>(gui.window);
  m_stripWidth = m_strip->GetWidth(1);
  m_stripHeight = static_cast<int>(m_strip->GetHeight(1) * kStripPart);
  m_strip->SetQuadSize(static_cast<float>(m_stripWidth), static_cast<float>(m_stripHeight));
  m_strip->SetRect(0.0f, 0.0f, 1.0f, kStripPart);
  m_strip->SetHotSpot(0);
  m_pieces = std::make_unique<JIN::JSLIDER_E>(gui.slider, gui.slider_minus, gui.slider_plus);
  m_pieces->SetMin(kMinPieces);
  m_pieces->SetMax(kMaxPieces);
  m_deformation = std::make_unique<JIN::JSLIDER_E>(gui.slider, gui.slider_minus, gui.slider_plus);
  m_rotation = std::make_unique<JBUTTONCHK>(GAME_CATALOGUE::change_puzzle_screen.change_puzzle_screen);
  m_rotation->boxAlwaysDrawn = 0;
  m_ok = std::make_unique<JBUTTONMAP4>(gui.ok_button);
  m_cancel = std::make_unique<JBUTTONMAP4>(gui.cancel_button);
  m_caption = std::make_unique<JSPRITE>(GAME_CATALOGUE::rotation_text.rotation_text);
  Layout();
}

DIFFICULTY_PANEL::~DIFFICULTY_PANEL() = default;

int DIFFICULTY_PANEL::Update() {
  JINPUT* input = GetGame()->GetInput();
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_RETURN) == JINPUT::kPressed) return kAccepted;
  if (m_cancel->Update(0, 0.0f) == JST::RESULT_CLICKED || input->Key(JVK_ESCAPE) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    return kCancelled;
  }
  return UpdateControls();
}

// The first control that moved takes the pass; the ones after it are left alone. A drag moves the knob in
// fractions, but the preview is cut again only when a whole value changed.
int DIFFICULTY_PANEL::UpdateControls() {
  const int pieces = Pieces();
  if (m_pieces->Update(0, 0.0f) == JST::RESULT_CLICKED) return Pieces() != pieces ? kChanged : 0;
  const int deformation = Deformation();
  if (m_deformation->Update(0, 0.0f) == JST::RESULT_CLICKED) return Deformation() != deformation ? kChanged : 0;
  if (m_rotation->Update(0, 0.0f) == JST::RESULT_CLICKED) return kChanged;
  return 0;
}

int DIFFICULTY_PANEL::Pieces() const { return m_pieces->GetValueInt(); }
int DIFFICULTY_PANEL::Deformation() const { return m_deformation->GetValueInt(); }
bool DIFFICULTY_PANEL::Rotation() const { return m_rotation->IsChecked() != 0; }
int DIFFICULTY_PANEL::GetTop() const { return m_stripHeight; }

std::string DIFFICULTY_PANEL::PiecesText(int pieceCount) {
  return JFONT::Format(Text(GAME_CATALOGUE::texts.difficulty_txt_pieces), "%i", pieceCount);
}

std::string DIFFICULTY_PANEL::DeformationText(int deformationPercent) {
  return JFONT::Format(Text(GAME_CATALOGUE::texts.difficulty_txt_deformation), "%i", deformationPercent);
}

// Rounded: 0.53f times 100 is 52.99..., which truncation would show as 52.
int DIFFICULTY_PANEL::DeformationPercent(float distort) {
  if (!(distort > 0.0f)) return 0;
  if (distort >= 1.0f) return 100;
  return static_cast<int>(std::lround(distort * 100.0f));
}

// Above the track, clear of the knob.
void DIFFICULTY_PANEL::DrawSliderLabel(const JIN::JSLIDER_E& slider, const std::string& text) {
  if (!g_font) return;
  g_font->align = 1;
  g_font->DrawText(static_cast<int>(slider.GetX() + 20), LabelTop(slider), text.c_str());
}

int DIFFICULTY_PANEL::LabelTop(const JIN::JSLIDER_E& slider) {
  const int size = g_font ? g_font->size : 0;
  return static_cast<int>(slider.GetY() - slider.GetKnobRadius() - kLabelGap - size);
}

std::string DIFFICULTY_PANEL::RotationText(bool rotation) {
  const auto& texts = GAME_CATALOGUE::texts;
  // The caption and the state are data texts, shown as they stand.
  return LiteralText(Text(texts.difficulty_txt_rotation)) + ": " +
         LiteralText(Text(rotation ? texts.difficulty_txt_ok : texts.difficulty_txt_cancel));
}

// The strip has the size of the window image's top third, but the image's own bottom rows close it: the top
// of the image down to where its bottom rows take over, then those rows with the lower rim and corners.
void DIFFICULTY_PANEL::DrawStrip() {
  const float imageHeight = static_cast<float>(m_strip->GetHeight(1));
  const int upper = m_stripHeight - kStripFoot;
  const float left = static_cast<float>(m_stripLeft), top = static_cast<float>(m_stripTop);
  m_strip->SetHotSpot(1);
  m_strip->SetQuadSize(static_cast<float>(m_stripWidth), static_cast<float>(upper));
  m_strip->SetRect(0.0f, 0.0f, 1.0f, static_cast<float>(upper) / imageHeight);
  m_strip->DrawAt(left, top);
  m_strip->SetQuadSize(static_cast<float>(m_stripWidth), static_cast<float>(kStripFoot));
  m_strip->SetRect(0.0f, 1.0f - static_cast<float>(kStripFoot) / imageHeight, 1.0f, 1.0f);
  m_strip->DrawAt(left, top + static_cast<float>(upper));
}

void DIFFICULTY_PANEL::Draw(int deformationPercent, int pieceCount) {
  DrawStrip();
  m_caption->Draw(0);
  if (g_font) {
    g_font->align = 7;
    g_font->DrawText(m_rotationTextX, static_cast<int>(m_caption->pos.y), RotationText(Rotation()).c_str());
  }
  m_ok->Draw(0);
  m_cancel->Draw(0);
  m_pieces->Draw(0);
  DrawSliderLabel(*m_pieces, PiecesText(pieceCount));
  m_deformation->Draw(0);
  DrawSliderLabel(*m_deformation, DeformationText(deformationPercent));
  m_rotation->Draw(0);
}

// Two rows inside the strip, between its top and bottom rims: the deformation slider beside the rotation
// caption, text and box; the pieces slider beside OK and Cancel. Each slider's label stands above its track.
void DIFFICULTY_PANEL::Layout() {
  JIN::ST_GAME* game = GetGame();
  const int w = game->GetWidth();
  const int h = game->GetHeight();
  const int ws = m_stripWidth;
  const int hs = m_stripHeight;
  m_strip->SetPosInt(w / 2, h - hs / 2);
  m_stripLeft = w / 2 - ws / 2;
  m_stripTop = h - hs;
  const int middle = (h - hs + kRimTop + h - kRimBottom) / 2 + kRowsBelowMiddle;
  const int upperRow = middle - kRowHalfGap;
  const int lowerRow = middle + kRowHalfGap;

  const float sliderX = static_cast<float>(static_cast<int>(w / 2 - 0.4f * ws));
  const float length = static_cast<float>(static_cast<int>(0.45f * ws));
  m_deformation->SetLength(length);
  m_deformation->SetPos(sliderX, static_cast<float>(upperRow));
  m_pieces->SetLength(length);
  m_pieces->SetPos(sliderX, static_cast<float>(lowerRow));

  // The right column: from past the sliders' plus buttons to the strip's inner edge.
  const int columnLeft = static_cast<int>(sliderX + length) + m_pieces->MoreButton().GetFrameWidth() + kColumnGap;
  const int columnRight = w / 2 + ws / 2 - kStripBorder;
  m_caption->SetHotSpot(7);
  m_caption->SetPosInt(columnLeft, upperRow);
  m_rotationTextX = columnLeft + m_caption->GetWidth(1) + kCaptionGap;
  const int textWidth = g_font ? std::max(g_font->GetTextWidth(RotationText(false).c_str()),
                                          g_font->GetTextWidth(RotationText(true).c_str()))
                               : 0;
  m_rotation->SetPosInt(m_rotationTextX + textWidth + kCaptionGap + m_rotation->GetRadius(), upperRow);

  // OK and Cancel side by side, centred in the column. Cancel stands a whole button to the right of OK:
  // overlapping, a press on its left part would start the puzzle.
  const int pair = m_ok->GetFrameWidth() + kButtonGap + m_cancel->GetFrameWidth();
  const int okX = (columnLeft + columnRight - pair) / 2 + m_ok->GetFrameWidth() / 2;
  m_ok->SetPosInt(okX, lowerRow - kButtonLift);
  m_cancel->SetPosInt(okX + m_ok->GetFrameWidth() / 2 + kButtonGap + m_cancel->GetFrameWidth() / 2,
                      lowerRow - kButtonLift);
}
