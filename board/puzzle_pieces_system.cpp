// The play field as a whole: creation and deletion, the state machine, one update and one draw.

#include "board/puzzle_pieces_system.h"

#include <algorithm>
#include <cmath>

#include "board/cut_layout.h"
#include "board/jdialogwin.h"
#include "board/pieces_pocket.h"
#include "board/puzzle_piece.h"
#include "board/score_counter.h"
#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jfilesys.h"
#include "engine/jfont.h"
#include "engine/jpaint.h"
#include "engine/jrender.h"
#include "engine/jsound.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"

// Process-wide: each field made deletes whatever font is there and loads its own, and its
// destructor deletes it and leaves null, so the newest field's font is the one in use.
JFONT* g_boardFont = nullptr;

namespace GAME {

namespace {

// ARGB colours used by the rubber band's fill texture and its outline lines, and by the
// magnifier's outline.
constexpr uint32_t kBandFill = 0x661e90ff;
constexpr uint32_t kBandEdge = 0xff1e90ff;
constexpr uint32_t kMagnifierEdge = 0xff1a4780;
constexpr float kPi = 3.1415927f;

JRENDER* Render() { return GetGame()->GetRender(); }

// Loads the atomic pointer once and uses that copy; when no sound is loaded the call does nothing.
void PlayMusic(std::atomic<JSOUND*>& music, bool play) {
  JSOUND* s = music.load();
  if (!s) return;
  if (play)
    s->Play();
  else
    s->Stop();
}

}  // namespace

// The field rectangle must be set before LoadSprites: SetFieldRect's own FitBackground call
// returns early while there is no background, and LoadSprites fits the background to that
// rectangle once it exists. The music swap here is reversed by the destructor.
PUZZLE_PIECES_SYSTEM::PUZZLE_PIECES_SYSTEM() {
  input = GetGame()->GetInput();
  SetFieldRect(GetGame()->GetWidth(), GetGame()->GetHeight());
  LoadSprites();
  // Replaces any font left by an earlier field.
  delete g_boardFont;
  g_boardFont = new JFONT();
  g_boardFont->Load("Tahtah.fnt", 0);  // its page lies loose beside it
  g_boardFont->SetColor(0xffff0000);
  CreateScoreCounter();
  CreatePocket();
  CreateEmitters();
  ResetCounters();
  PlayMusic(g_musicGame1, false);
  PlayMusic(g_musicGame2, true);
}

void PUZZLE_PIECES_SYSTEM::LoadSprites() {
  {
    // The block ends the bracket before the next pack's bracket opens.
    ASSET_BRACKET bracket(GAME_CATALOGUE::packs.gui_pack);
    background = new JSPRITE(GAME_CATALOGUE::choice_color_back.choice_color_back);
  }
  // The earlier call from SetFieldRect did nothing; only now is there a background to size.
  FitBackground();
  {
    ASSET_BRACKET bracket(GAME_CATALOGUE::packs.level_pack);
    scorePanel = new JSPRITE(GAME_CATALOGUE::up_score_punel.up_score_punel);
  }
  scorePanel->pos = JST::VEC2(static_cast<float>(GetGame()->GetCenterX()), 0.0f);
  scorePanel->SetHotSpot(5);
  scorePanel->ClampUV();

  // Draws from the renderer's target texture, which ReadFrameTarget keeps filled only while the
  // magnifier is on in play.
  magnifier = new JSPRITE(Render()->GetTargetTexture(), false);
  magnifier->SetQuadSize(200.0f, 150.0f);
  magnifier->SetBlendMode(0);

  // A small flat texture: DrawRubberBand stretches it to the band's size each frame.
  JTEXTURE* band = Render()->CreateTexture(10, 10);
  JPAINT::Fill(kBandFill, band);
  rubberBand = new JSPRITE(band);
  rubberBand->pos = JST::VEC2(100.0f, 100.0f);
  rubberBand->SetHotSpot(1);

  // This bracket stays open until the function returns, covering both particle sprites.
  ASSET_BRACKET effectsPack(GAME_CATALOGUE::packs.effects_pack);
  bonusSprite = new JSPRITE(GAME_CATALOGUE::particle.bonus);
  bonusSprite->SetScale(0.5f, 0.5f);
  snowSprite = new JSPRITE(GAME_CATALOGUE::particle.snow);
  snowSprite->SetColor(0x88ffffff);
  snowSprite->SetScale(0.4f, 0.4f);
  snowSprite->SetBlendMode(2);
}

// All three emitters start at rate 0, so none emits on its own. Each is published through a
// process-wide pointer, which DrawPlay draws through and DeleteEmitters clears only while it still
// points here.
void PUZZLE_PIECES_SYSTEM::CreateEmitters() {
  ASSET_BRACKET bracket(GAME_CATALOGUE::packs.effects_pack);
  auto* hint = new PARTIC_CIRCLE(GAME_CATALOGUE::particle.ice, 0, 0);
  hint->SetPreset(2);
  hint->sizeFactor = 0.3f;
  hint->tmpl.life = 2.0f;
  hint->tmpl.vx = 8.0f;
  hint->startColor = hint->middleColor = 0xffffffff;
  hint->endColor = 0xaafde910;
  hint->tmpl.color = 0xffffffff;
  hint->blendMode = 4;
  hint->SetRate(0.0f);
  g_hintEmitter = ownHint = hint;

  auto* join = new PARTIC_CIRCLE(GAME_CATALOGUE::particle.snow, 0, 0);
  join->SetPreset(2);
  join->sizeFactor = 0.2f;
  join->startColor = 0x00ff0000;
  join->middleColor = 0xffff4d00;
  join->endColor = 0x00ffcc00;
  join->tmpl.life = 1.0f;
  join->tmpl.vy = 0.0f;
  join->tmpl.ay = 30.0f;
  join->tmpl.color = join->startColor;
  join->blendMode = 5;
  join->SetRate(0.0f);
  g_joinEmitter = ownJoin = join;

  auto* trail = new JIN::PARTIC(GAME_CATALOGUE::particle.snow, 0, 0);
  trail->SetPreset(0);
  trail->sizeFactor = 0.1f;
  trail->spread = 6.2831855f;
  trail->tmpl.life = 2.0f;
  trail->tmpl.vy = 30.0f;
  trail->tmpl.ay = 30.0f;
  trail->startColor = 0x00ffffff;
  trail->middleColor = 0x77ffffff;
  trail->endColor = 0x00ffffff;
  trail->tmpl.color = trail->startColor;
  trail->blendMode = 5;
  trail->SetRate(0.0f);
  g_trailEmitter = ownTrail = trail;
}

void PUZZLE_PIECES_SYSTEM::UpdateEmitters() {
  // The cast gives the braced list a single element type; null emitters are skipped.
  for (JIN::PARTIC* emitter : {ownHint, static_cast<JIN::PARTIC*>(ownJoin), ownTrail})
    if (emitter) emitter->Update(0, 0.0f);
}

// Only this field's own emitters: should a second field ever have been made before this one was deleted,
// the process-wide pointers belong to that one.
void PUZZLE_PIECES_SYSTEM::DeleteEmitters() {
  if (g_hintEmitter == ownHint) g_hintEmitter = nullptr;
  if (g_joinEmitter == ownJoin) g_joinEmitter = nullptr;
  if (g_trailEmitter == ownTrail) g_trailEmitter = nullptr;
  // The emitters are deleted only after the process-wide pointers no longer name them.
  delete ownHint;
  delete ownJoin;
  delete ownTrail;
  ownHint = ownTrail = nullptr;
  ownJoin = nullptr;
}

// Pieces are owned by order alone: grid and borderRing are only cleared, as grid holds the same
// piece pointers and borderRing holds grid indices.
PUZZLE_PIECES_SYSTEM::~PUZZLE_PIECES_SYSTEM() {
  DeleteEffects();  // first: effects borrow the emitters and sprites deleted below
  delete picture;
  delete cutLines;
  DeleteFloatingPreview();
  delete g_boardFont;
  g_boardFont = nullptr;
  DeleteScoreCounter();
  DeletePocket();
  delete bonusSprite;
  delete rubberBand;
  delete snowSprite;
  DeleteEmitters();
  DeleteWinDialog();
  // The reverse of the constructor's music swap.
  PlayMusic(g_musicGame1, true);
  PlayMusic(g_musicGame2, false);
  for (PUZZLE_PIECE* p : order) delete p;
  order.clear();
  grid.clear();
  borderRing.clear();
  delete background;
  delete scorePanel;
  delete magnifier;  // borrows the renderer's frame target, which it does not release
  // The renderer hears of this only if this field had asked to keep the frame target.
  ReadFrameTarget(false);
  DeleteResolutionMessage();
}

void PUZZLE_PIECES_SYSTEM::SetOptions(int min, float d, uint8_t rot, int border) {
  Min = min;
  distort = d;
  rotation = rot;
  typeborder = border;
}

// The picture is shrunk, never enlarged, to fit the height less a 5% margin of the game height at
// top and bottom, and the cut-line sprite takes the same scale and position so its lines stay over
// the picture. A height of 0 means the game height.
void PUZZLE_PIECES_SYSTEM::SetPuzzle(const char* name, int min, int height, PUZZLE_PLAYER_PROFILE* record, uint8_t rot,
                                     float d, int border) {
  packPath = g_fileSys.HasPack() ? g_fileSys.g_currentPack : g_fileSys.g_dataFolder;
  resultSaved = 0;
  SetOptions(min, d, rot, border);
  settings = record;
  pictureName = name ? name : "";

  AdoptPicture(new JSPRITE(pictureName.c_str()));
  const int h = picture->GetHeight(1);

  const int gameH = GetGame()->GetHeight();
  if (height == 0) height = gameH;
  const int margin = static_cast<int>(static_cast<float>(gameH) * 0.05f);
  const int available = height - 2 * margin;
  if (h > available && h > 0) {
    // The scale is truncated to hundredths. For example, game height 768 gives margin 38 and room
    // 692; a picture 900 high gives 692*100/900 = 76, so the scale is 0.76.
    const float s = static_cast<float>(available * 100 / h) / 100.0f;
    picture->SetScale(s, s);
    cutLines->SetScale(s, s);
  }
  picture->pos = JST::VEC2(static_cast<float>(GetGame()->GetWidth() / 2), static_cast<float>(height / 2));
  cutLines->pos = picture->pos;
  ResetCounters();
}

// A trial CUT_LAYOUT with the field's own options says whether the picture's size can be cut,
// without changing the field. No picture, or one showing the renderer's default texture, never
// cuts.
bool PUZZLE_PIECES_SYSTEM::PictureCuts() const {
  if (!picture || picture->GetTexture() == GetGame()->GetRender()->GetDefaultTexture()) return false;
  CUT_LAYOUT probe;
  probe.Min = Min;
  probe.aspect = aspect;
  probe.distort = distort;
  return probe.Compute(picture->GetWidth(1), picture->GetHeight(1));
}

// The play rectangle is the game area less kFieldMargin on every side. For example, width 1024
// gives left = kFieldMargin and right = 1024 - kFieldMargin.
void PUZZLE_PIECES_SYSTEM::SetFieldRect(int width, int height) {
  fieldLeft = kFieldMargin;
  fieldTop = kFieldMargin;
  fieldRight = width - kFieldMargin;
  fieldBottom = height - kFieldMargin;
  FitBackground();
}

// The table cloth lies on the play rectangle only: the wooden bars the controller draws along the edges of the
// game area stay in view round it, as they do round the menu and the cut preview.
void PUZZLE_PIECES_SYSTEM::FitBackground() {
  if (!background) return;
  background->SetQuadSize(static_cast<float>(fieldRight - fieldLeft), static_cast<float>(fieldBottom - fieldTop));
  background->SetHotSpot(1);
  background->pos = JST::VEC2(static_cast<float>(fieldLeft), static_cast<float>(fieldTop));
}

void PUZZLE_PIECES_SYSTEM::SetBackgroundColor(uint32_t argb) {
  if (background) background->SetColor(argb);
}

// The frame goes through the offscreen target only while the magnifier reads it; the renderer hears of
// changes only, so that another reader's wish stands.
void PUZZLE_PIECES_SYSTEM::ReadFrameTarget(bool on) {
  if (on == readsFrameTarget) return;
  readsFrameTarget = on;
  Render()->KeepFrameTarget(on);
}

// Reports the play rectangle only in play, only when the cloth's colour has full alpha, and only
// when the rectangle is not empty.
bool PUZZLE_PIECES_SYSTEM::ClothRect(int& left, int& top, int& right, int& bottom) const {
  // The cloth's image is opaque; its colour decides.
  if (state != STATE_PLAY || !background || (background->GetColor() >> 24) != 0xFF) return false;
  left = fieldLeft;
  top = fieldTop;
  right = fieldRight;
  bottom = fieldBottom;
  return right > left && bottom > top;
}

void PUZZLE_PIECES_SYSTEM::ResetCounters() {
  // regF starts at the piece count, and UpdatePlay reports every piece joined once it reaches 1.
  regF = cols * rows;
  // This is the size of the border ring BuildBorderRing lays out. For example, 4 columns by 3 rows
  // give 2*(3+4-2) = 10.
  regBr = 2 * (rows + cols - 2);
  regFinishP = 0;
  sideA = sideB = joinSize = 0;
  piecesLeft = cols * rows;
  regPf = 0;
  regGVN = regGVN2 = 0;
  regFastGlue = 0;
  regT = 0.0f;
  regTa = 0.0;
  playTime.Reset();
  regH = regCg = regSc = 0;
  factorFraction = 0.0;
}

// ---- update ------------------------------------------------------------------------------------------

int PUZZLE_PIECES_SYSTEM::Update(int, float) {
  // Picture and preview each last a single update. The cut state cuts and deals in one update,
  // then enters play and lays the board out for play, which frees the cut-line texture. The
  // arguments are unused.
  switch (state) {
    case STATE_PICTURE:
      state = STATE_PREVIEW;
      return BOARD_EVENT_NONE;
    case STATE_PREVIEW:
      state = STATE_CUT;
      return BOARD_EVENT_NONE;
    case STATE_CUT:
      CreatePieces();
      state = STATE_PLAY;
      LayoutBoard(0);
      return BOARD_EVENT_NONE;
    case STATE_PLAY:
      return UpdatePlay();
    default:
      return BOARD_EVENT_NONE;
  }
}

// A resolution message takes the whole frame. Once finishIndex is -2, only the finish runs; while
// the pocket takes the frame, no input is handled. Only the listed input events pass out;
// otherwise the result says whether everything is joined.
int PUZZLE_PIECES_SYSTEM::UpdatePlay() {
  int messageEvent = BOARD_EVENT_NONE;
  if (UpdateResolutionMessage(messageEvent)) return messageEvent;
  UpdateScoreCounter();
  UpdateBoard();
  UpdateEffects();
  if (bandActive) SelectInFrame();
  if (finishIndex == -2) return UpdateFinish();  // neither the pocket nor the input runs once the sparkles are over
  if (UpdatePocket()) return BOARD_EVENT_NONE;
  const int event = HandleInput();
  if (event == BOARD_EVENT_MAGNIFIER_CLOSED || event == BOARD_EVENT_PREVIEW_CLOSED || event == BOARD_EVENT_HINT_ENDED ||
      event == BOARD_EVENT_SHOW_HELP)
    return event;
  return regF == 1 ? BOARD_EVENT_ALL_JOINED : BOARD_EVENT_NONE;
}

void PUZZLE_PIECES_SYSTEM::CountPlayTime(double seconds) {
  // Both clocks get the same seconds, one in double and one in float.
  regTa += seconds;
  regT += static_cast<float>(seconds);
}

// The play clocks run on through a rest of the loop, which the frame step (capped for the animations) would cut
// short: a player thinking without touching the mouse is still playing.
void PUZZLE_PIECES_SYSTEM::TakePlayPass(const LOOP_TIME& time) {
  if (PlayClocksRun()) CountPlayTime(playTime.TakePass(time));
}

// Catches the clocks up to the loop's present time. Like TakePlayPass, it counts only in play with
// no resolution message showing.
void PUZZLE_PIECES_SYSTEM::TakePlayClocksToNow() {
  if (PlayClocksRun()) CountPlayTime(playTime.TakeUpToNow(GetGame()->GetLoopTime()));
}

bool PUZZLE_PIECES_SYSTEM::PlayClocksRun() const { return state == STATE_PLAY && !resolutionMessage; }

void PUZZLE_PIECES_SYSTEM::UpdateBoard() {
  const float dt = GetGame()->GetDeltaTime();
  // Time held resets to 0 on any frame with nothing held.
  holdTimer = held == 0 ? 0.0f : holdTimer + GetGame()->GetClockStep();
  // Cleared each frame and set again by any push, so IsAnimating sees a push only in the frame it
  // happens.
  nudging = false;
  for (size_t i = 0; i < order.size(); ++i) {
    PUZZLE_PIECE* p = order[i];
    p->Update(borderOnly);
    p->highlighted = 0;
    // Only resting pieces are kept on the table or in the pocket: one that is lifted or still
    // flying is left alone.
    if (p->lift == 0.0f && p->velocityX == 0 && p->velocityY == 0) {
      nudging |= KeepOnTable(static_cast<int>(i));
      if (p->inPocket) KeepInPocket(static_cast<int>(i));
    }
  }
  UpdateHintBlink();
  bool landed = false;
  // A dropped group goes to the back once any of its pieces has come down to rest; droppedGroup is
  // then -1 so this runs only once.
  for (const PUZZLE_PIECE* p : order)
    if (droppedGroup > 0 && p->group == droppedGroup && p->lift == 0.0f) landed = true;
  if (landed) {
    SendGroupToBack(droppedGroup, false);
    droppedGroup = -1;
  }
  if (regBr < 2) CentreFirstGroup();
  // The pulse phase grows by pi each second and ends past pi, so sin(phase) in AnimateGroupFrom
  // rises from 0 to 1 and back over about a second.
  if (pulsePhase > kPi) {
    pulsePhase = 0.0f;
    pulseGroup = -1;
  }
  if (pulseGroup > 0) pulsePhase += dt * kPi;
  // Every ringStep seconds the glow moves to the next border piece. After the last one, ringIndex
  // becomes -2, which stops both the walk and the glow.
  if (ringIndex >= 0) {
    if (ringTimer > ringStep) {
      ringTimer = 0.0f;
      if (++ringIndex >= static_cast<int>(borderRing.size())) ringIndex = -2;
    }
    if (ringIndex >= 0) ringTimer += dt;
  }
  UpdateFinishSparkles();
  if (bonusSprite) bonusSprite->angle += 6.0f * dt;
}

// A resting piece that reaches past the edge of the table or under the cover (the tool bar) is pushed back
// (a group or selection follows); one in the pocket only once its middle nears the edge, as the pocket holds
// pieces at the table's very corner. A piece pushed both ways at once (larger than the room) stays. True when
// it was pushed.
bool PUZZLE_PIECES_SYSTEM::KeepOnTable(int i) {
  PUZZLE_PIECE* p = order[static_cast<size_t>(i)];
  // Pushed at 1000 pixels per second: a 0.016 s frame moves it 16 pixels.
  const float step = 1000.0f * GetGame()->GetDeltaTime();
  const int x = static_cast<int>(p->GetPos().x), y = static_cast<int>(p->GetPos().y);
  REACH r;
  if (p->inPocket) {
    // In the pocket, only the middle counts: for example, cellW 100 gives a reach of 40 every way.
    const int m = static_cast<int>(static_cast<float>(p->cellW) / 2.5f);
    r = {m, m, m, m};
  } else {
    r = p->Reach();
  }
  const bool pastRight = x + r.right > fieldRight, pastLeft = x - r.left < fieldLeft;
  const bool pastTop = y - r.up < fieldTop;
  const bool pastBottom =
      y + r.down > fieldBottom || (!p->inPocket && InCoverColumns(x, r) && y + r.down + kCoverMargin > keepClear.top);
  // Past both sides or neither gives no push on that axis; otherwise the push is towards the
  // inside.
  const float dx = pastRight == pastLeft ? 0.0f : pastLeft ? step : -step;
  const float dy = pastTop == pastBottom ? 0.0f : pastTop ? step : -step;
  if (dx == 0.0f && dy == 0.0f) return false;
  MovePieceBy(i, dx, dy);
  return true;
}

// True when the piece's span, widened by kCoverMargin each side, overlaps the cover's columns; an
// empty cover never counts.
bool PUZZLE_PIECES_SYSTEM::InCoverColumns(int x, const REACH& r) const {
  return !keepClear.Empty() && x + r.right + kCoverMargin > keepClear.left &&
         x - r.left - kCoverMargin < keepClear.right;
}

// Clamps a position so the given reach fits the table and stays above the cover where it overlaps
// the cover's columns. When the room is smaller than the reach, the middle of the inverted range
// is taken: with fieldLeft 20, fieldRight 1004 and a reach of 600 each way, lo 620 and hi 404 give
// 512.
JST::VEC2I PUZZLE_PIECES_SYSTEM::OnTable(const REACH& r, int x, int y) const {
  const auto within = [](int v, int lo, int hi) { return lo <= hi ? std::clamp(v, lo, hi) : lo + (hi - lo) / 2; };
  x = within(x, fieldLeft + r.left, fieldRight - r.right);
  int lowest = fieldBottom - r.down;
  if (InCoverColumns(x, r)) lowest = std::min(lowest, keepClear.top - kCoverMargin - r.down);
  return {x, within(y, fieldTop + r.up, lowest)};
}

// Grid indices (row * cols + col) around the outer ring. The ring starts at the top-left corner
// along row 0, then runs down the last column, back along the last row and up column 0, with each
// corner once. For example, 3 columns by 2 rows give 0, 1, 2, 5, 4, 3.
void PUZZLE_PIECES_SYSTEM::BuildBorderRing() {
  borderRing.clear();
  for (int c = 0; c <= cols - 2; ++c) borderRing.push_back(c);
  for (int r = 0; r <= rows - 2; ++r) borderRing.push_back(r * cols + cols - 1);
  for (int c = cols - 1; c >= 1; --c) borderRing.push_back((rows - 1) * cols + c);
  for (int r = rows - 1; r >= 1; --r) borderRing.push_back(r * cols);
}

void PUZZLE_PIECES_SYSTEM::ClearHint() {
  hintShown = 0;
  for (PUZZLE_PIECE* p : order) p->hint = 0;
}

void PUZZLE_PIECES_SYSTEM::CentrePicture() {
  if (picture)
    picture->pos = JST::VEC2(static_cast<float>(GetGame()->GetCenterX()), static_cast<float>(GetGame()->GetCenterY()));
}

void PUZZLE_PIECES_SYSTEM::LayoutBoard(int height) {
  const int W = GetGame()->GetWidth(), H = GetGame()->GetHeight();
  // Before the cut, the picture is fitted the same way SetPuzzle fits it. The scale only changes
  // when the room is below the picture's height.
  if (state < STATE_CUT) {
    if (height == 0) height = H;
    const int room = height - 2 * static_cast<int>(static_cast<float>(H) * 0.05f);
    if (state != STATE_EMPTY && picture && room < picture->GetHeight(1)) {
      const float s = static_cast<float>(room * 100 / picture->GetHeight(1)) / 100.0f;
      picture->SetScale(s, s);
      cutLines->SetScale(s, s);
    }
    if (picture) {
      picture->pos = JST::VEC2(static_cast<float>(W / 2), static_cast<float>(height / 2));
      cutLines->pos = picture->pos;
    }
  } else if (state == STATE_PLAY) {
    CentrePicture();
    // A new screen size closes the pocket and lays it out again; the pieces in it keep their flags.
    if (pocket && pocket->GetOpenWidth() != static_cast<int>(0.6f * static_cast<float>(W))) pocket->Relayout();
    if (pocket && pocket->GetOpenHeight() != static_cast<int>(0.6f * static_cast<float>(H))) pocket->Relayout();
    if (cutLines) {
      // In play the cut-line sprite shows the rendered scene (the magnifier's source).
      if (cutLineTexture) cutLines->FreeTexture();  // the cut lines are not drawn after the cut
      cutLines->SetTexture(Render()->GetTargetTexture(), false);
      cutLineTexture = nullptr;
      cutLines->SetQuadSize(static_cast<float>(fieldRight - fieldLeft), static_cast<float>(fieldBottom - fieldTop));
      cutLines->pos = JST::VEC2(static_cast<float>(W / 2), static_cast<float>(H / 2));
      cutLines->SetHotSpot(0);
      cutLines->FitUV();
    }
  }
}

// The states before play advance on the next update, so they always count as animating. In play,
// any running effect, glow walk, push, count, slide, particle, flight, turn, unfinished lift or
// fade keeps the loop going; anything else, or any other state, does not.
bool PUZZLE_PIECES_SYSTEM::IsAnimating() const {
  if (state == STATE_PICTURE || state == STATE_PREVIEW || state == STATE_CUT) return true;
  if (state != STATE_PLAY) return false;
  if (!effects.empty() || finishIndex >= 0 || ringIndex >= 0 || pulseGroup > 0 || droppedGroup > 0) return true;
  if (hintShown || nudging) return true;  // the hint's sparkles blink; a piece is pushed back onto the table
  if ((scoreCounter && scoreCounter->IsCounting()) || (pocket && pocket->IsSliding())) return true;
  if (winDialog && winDialog->IsAnimating()) return true;
  const JIN::PARTIC* emitters[] = {ownHint, ownJoin, ownTrail};
  for (const JIN::PARTIC* e : emitters)
    if (e && e->GetCount() > 0) return true;
  for (const PUZZLE_PIECE* p : order) {
    if (p->velocityX != 0 || p->velocityY != 0 || p->IsTurning()) return true;
    if ((p->liftDirection > 0 && p->lift < 1.0f) || (p->liftDirection < 0 && p->lift > 0.0f)) return true;
    if (p->alpha != 1.0f && p->alpha != 0.0f) return true;
  }
  return false;
}

// ---- draw --------------------------------------------------------------------------------------------

int PUZZLE_PIECES_SYSTEM::Draw(int) {
  // Settled at every draw, before drawing, so the frame target is kept only while the magnifier is
  // on in play. The cut state draws nothing.
  ReadFrameTarget(state == STATE_PLAY && magnifierOn);
  if (state == STATE_PICTURE && picture) picture->Draw(0);
  if (state == STATE_PREVIEW) DrawPreview();
  if (state == STATE_PLAY) DrawPlay();
  return 0;
}

void PUZZLE_PIECES_SYSTEM::DrawPreview() {
  if (!picture) return;
  if (g_slotSprite) {
    // The slot frame is 65 pixels larger than the picture, takes the picture's scale and is drawn
    // under it at the same spot, with smoothing only for the scaled draws.
    g_slotSprite->SetQuadSize(static_cast<float>(picture->GetWidth(1) + 65),
                              static_cast<float>(picture->GetHeight(1) + 65));
    g_slotSprite->SetScale(picture->scale.x, picture->scale.y);
    g_slotSprite->SetHotSpot(0);
    Render()->SetSmoothing(1);
    g_slotSprite->DrawAt(picture->pos.x, picture->pos.y);
    Render()->SetSmoothing(0);
  }
  picture->Draw(0);
  Render()->SetSmoothing(1);
  cutLines->Draw(0);
  Render()->SetSmoothing(0);
}

void PUZZLE_PIECES_SYSTEM::DrawPlay() {
  // The order matters: resting pieces go under the score panel, the floating preview and the
  // pocket, while lifted and pocketed pieces, the button, the band and the particles lie over
  // them.
  AlignGroupNeighbours();
  DrawBoardPieces();
  scorePanel->Draw(0);
  DrawScoreCounter();
  DrawFloatingPreview();
  DrawPocket();
  DrawLiftedPieces();
  DrawPocketButton();
  if (bandActive) DrawRubberBand();
  if (g_joinEmitter) g_joinEmitter->Draw(0);
  if (g_trailEmitter) g_trailEmitter->Draw(0);
  DrawEffects();
}

void PUZZLE_PIECES_SYSTEM::DrawRubberBand() {
  // The small band texture is stretched to the band rectangle, and four lines then draw its edge.
  rubberBand->pos = JST::VEC2(static_cast<float>(bandX), static_cast<float>(bandY));
  rubberBand->SetQuadSize(static_cast<float>(bandW), static_cast<float>(bandH));
  rubberBand->Draw(0);
  const float x0 = static_cast<float>(bandX), y0 = static_cast<float>(bandY);
  const float x1 = static_cast<float>(bandX + bandW), y1 = static_cast<float>(bandY + bandH);
  Render()->DrawLine(x0, y0, x1, y0, kBandEdge);
  Render()->DrawLine(x1, y0, x1, y1, kBandEdge);
  Render()->DrawLine(x1, y1, x0, y1, kBandEdge);
  Render()->DrawLine(x0, y1, x0, y0, kBandEdge);
}

// Index size-1 is drawn first, so lower indices lie in front. This walks towards the front while
// the previous piece shares the group, then draws the whole run from i to that top back to front.
// All shadows are drawn before any piece, so no shadow falls on the group's own pieces. It returns
// the top, so the caller's loop resumes behind nothing of this run.
int PUZZLE_PIECES_SYSTEM::AnimateGroupFrom(int i) {
  const int group = order[static_cast<size_t>(i)]->group;
  int top = i;
  while (top > 0 && order[static_cast<size_t>(top - 1)]->group == group) --top;
  for (int k = i; k >= top; --k) {
    PUZZLE_PIECE* p = order[static_cast<size_t>(k)];
    p->DrawShadow();
  }
  const PUZZLE_PIECE* ringPiece = ringIndex >= 0 && ringIndex < static_cast<int>(borderRing.size())
                                      ? grid[static_cast<size_t>(borderRing[static_cast<size_t>(ringIndex)])]
                                      : nullptr;
  const PUZZLE_PIECE* sparkling = finishIndex >= 0 && finishIndex < static_cast<int>(grid.size())
                                      ? grid[static_cast<size_t>(finishIndex)]
                                      : nullptr;
  for (int k = i; k >= top; --k) {
    PUZZLE_PIECE* p = order[static_cast<size_t>(k)];
    const float x = p->GetPos().x, y = p->GetPos().y;
    p->Draw();
    if (group == pulseGroup) p->DrawGlowAt(x, y, std::sin(pulsePhase));
    // Both glows use sin(timer * 6.2), about one full swing per second.
    if (p == ringPiece) p->DrawGlowAt(x, y, std::sin(ringTimer * 6.2f));
    if (p == sparkling) p->DrawGlowAt(x, y, std::sin(finishTimer * 6.2f));
  }
  return top;
}

void PUZZLE_PIECES_SYSTEM::DrawBoardPieces() {
  DrawTable();
  if (g_hintEmitter) g_hintEmitter->Draw(0);
}

// The whole order, from back to front, with only lifted and pocketed pieces.
void PUZZLE_PIECES_SYSTEM::DrawLiftedPieces() { DrawPieces(true, static_cast<int>(order.size()) - 1, -1); }

// Back to front: a loose piece with its shadow, a group through its animation. Pieces in the pocket are drawn
// with the lifted ones, over the pocket's panel, and slide with it.
void PUZZLE_PIECES_SYSTEM::DrawPieces(bool lifted, int from, int until) {
  Render()->SetSmoothing(1);
  const JST::VEC2 shift = PocketOffset();
  for (int i = from; i > until; --i) {
    PUZZLE_PIECE* p = order[static_cast<size_t>(i)];
    if (p->inPocket) {
      if (!lifted) continue;
      const float x = p->GetPos().x + shift.x, y = p->GetPos().y + shift.y;
      p->DrawShadowAt(x, y);
      p->DrawAt(x, y);
      continue;
    }
    if ((p->lift != 0.0f) != lifted) continue;
    if (p->group == 0) {
      p->DrawShadow();
      p->Draw();
    } else {
      i = AnimateGroupFrom(i);
    }
  }
  Render()->SetSmoothing(0);
}

// Drawn over everything else, with the resolution message on top.
void PUZZLE_PIECES_SYSTEM::DrawOverlay() {
  if (state == STATE_PLAY && magnifierOn) DrawMagnifier();
  DrawWinDialog();
  DrawResolutionMessage();
}

void PUZZLE_PIECES_SYSTEM::DrawMagnifier() {
  const int W = GetGame()->GetWidth(), H = GetGame()->GetHeight();
  // The mouse is held inside the game area.
  float x = static_cast<float>(input->GetMouseX()), y = static_cast<float>(input->GetMouseY());
  x = x < 0 ? 0 : (x > W ? W : x);
  y = y < 0 ? 0 : (y > H ? H : y);
  Render()->SetSmoothing(1);
  const JRENDER_LETTERBOX& box = Render()->GetLetterbox();
  const float bw = static_cast<float>(Render()->GetBackBufferWidth());
  const float bh = static_cast<float>(Render()->GetBackBufferHeight());
  // Game coordinates go through the letterbox into back-buffer UVs. For example, with scale 1,
  // offset 0 and a buffer 1024 wide, a mouse x of 512 gives u(442) = 442/1024, about 0.43.
  auto u = [&](float gx) { return (gx * box.scaleX + box.offsetX) / bw; };
  auto v = [&](float gy) { return (gy * box.scaleY + box.offsetY) / bh; };
  // A 140 by 105 source area is drawn into the 200 by 150 quad, about 1.43 times larger.
  magnifier->SetRect(u(x - 70.0f), v(y - 52.5f), u(x + 70.0f), v(y + 52.5f));
  magnifier->SetHotSpot(0);
  magnifier->DrawAt(x, y);
  Render()->SetSmoothing(0);
  // Outline corners off screen are held one pixel inside the edge.
  auto clampX = [W](float c) { return c < 0 ? 1.0f : (c > W ? W - 1.0f : c); };
  auto clampY = [H](float c) { return c < 0 ? 1.0f : (c > H ? H - 1.0f : c); };
  const float x0 = clampX(x - 100), y0 = clampY(y - 75), x1 = clampX(x + 100), y1 = clampY(y + 75);
  Render()->DrawLine(x0, y0, x1, y0, kMagnifierEdge);
  Render()->DrawLine(x1, y0, x1, y1, kMagnifierEdge);
  Render()->DrawLine(x1, y1, x0, y1, kMagnifierEdge);
  Render()->DrawLine(x0, y1, x0, y0, kMagnifierEdge);
}

}  // namespace GAME
