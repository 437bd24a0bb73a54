#pragma once
// A play field over a picture made in memory, cut and ready to play, with no window: textures live in memory
// until something draws them. Shared by the board tests.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/puzzle_piece.h"
#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/jrender.h"
#include "engine/jsprite.h"
#include "engine/st_game.h"

namespace board_test {

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;

inline JRENDER* Render() { return GetGame()->GetRender(); }

inline void SetUpGame(float step = 1.0f / 60.0f) {
  // The few catalogue names the play field loads; the files are absent, so every image is the default one.
  GAME_CATALOGUE::particle.ice = "ice_piece.png";
  GAME_CATALOGUE::particle.snow = "1trackbar_but.png";
  GAME_CATALOGUE::choice_color_back.choice_color_back = "window_standart_2_2.png";
  GAME_CATALOGUE::up_score_punel.up_score_punel = "score_panel.png";
  // Without a window this only records the mode: game size, back buffer and the centre point.
  GetGame()->SetResolution(kGameWidth, kGameHeight, 0);
  GetGame()->GetTimer()->SetDelta(step);
}

// Every pixel a colour of its own (never 0, always opaque), so a piece's pixels name where they came from.
inline uint32_t UniqueColour(int x, int y, int w) { return 0xff000000u | static_cast<uint32_t>(y * w + x + 1); }

inline JTEXTURE* MakePicture(int w, int h) {
  JTEXTURE* t = Render()->CreateTexture(w, h);
  uint32_t* p = Render()->LockTexture(t);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * w + x] = UniqueColour(x, y, w);
  Render()->UnlockTexture(t);
  return t;
}

// A piece's whole bitmap as the cut laid it out: its texture holds only the visible box, at its place in a
// bitmap that is 0 everywhere else.
inline std::vector<uint32_t> WholeBitmap(const PUZZLE_PIECE& p) {
  JTEXTURE* t = p.sprite->GetTexture();
  const uint32_t* px = t->Pixels();
  const int w = t->Width(), h = t->Height();
  if (p.bitmapWidth == 0) return std::vector<uint32_t>(px, px + static_cast<size_t>(w) * h);
  std::vector<uint32_t> whole(static_cast<size_t>(p.bitmapWidth) * p.bitmapHeight, 0u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      whole[static_cast<size_t>(y + p.bitmapTop) * p.bitmapWidth + x + p.bitmapLeft] = px[y * w + x];
  return whole;
}

struct CUT_SPEC {
  int w, h, min;
  float aspect, distort;
  uint8_t rotation;
};

// A field with its picture adopted and its options set, not yet cut.
inline std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> MakeField(const CUT_SPEC& s) {
  auto field = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
  auto* picture = new JSPRITE(MakePicture(s.w, s.h));
  picture->pos = JST::VEC2(kGameWidth / 2.0f, kGameHeight / 2.0f);
  field->AdoptPicture(picture);
  field->SetOptions(s.min, s.distort, s.rotation, 0);
  field->SetAspect(s.aspect);
  return field;
}

// Cut through the state machine, as the controller does it.
inline std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> MakeCutField(const CUT_SPEC& s) {
  auto field = MakeField(s);
  field->RequestCut();
  field->Update(0, 0.0f);
  return field;
}

// One pass of the field as the controller runs it when the field is the playing screen: the pass handed over
// (the play clocks take it), then the update.
inline int PlayPass(GAME::PUZZLE_PIECES_SYSTEM& field) {
  field.TakePlayPass(GetGame()->GetLoopTime());
  return field.Update(0, 0.0f);
}

// Scripted mouse: each call runs one play pass with the button state given, then ages the input as the main
// loop does.
struct MOUSE {
  GAME::PUZZLE_PIECES_SYSTEM& field;
  JINPUT* in = GetGame()->GetInput();

  int Frame() {
    const int event = PlayPass(field);
    in->Update();
    return event;
  }
  int Press(int x, int y) {
    in->SetMouse(x, y);
    in->SetLeftButton(1);
    return Frame();
  }
  int MoveTo(int x, int y) {
    in->SetMouse(x, y);
    return Frame();
  }
  int Release() {
    in->SetLeftButton(0);
    return Frame();
  }
  int Drag(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    MoveTo(x1, y1);
    return Release();
  }
  int RightPress(int x, int y) {
    in->SetMouse(x, y);
    in->SetRightButton(1);
    const int event = Frame();
    in->SetRightButton(0);
    in->Update();
    return event;
  }
};

// Lets every piece finish its flight and lift.
inline void Settle(GAME::PUZZLE_PIECES_SYSTEM& field) {
  for (PUZZLE_PIECE* p : field.Pieces().order) {
    p->MoveTo(p->targetX, p->targetY);
    p->velocityX = p->velocityY = 0;
    p->lift = 0.0f;
    p->liftDirection = 0;
  }
}

}  // namespace board_test
