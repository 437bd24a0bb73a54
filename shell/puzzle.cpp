// The controller's construction, the main menu, the book and the layout.
#include "shell/puzzle.h"

#include <cmath>

#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/jbutton.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"
#include "shell/book_file.h"
#include "shell/book_geometry.h"
#include "shell/corner_decoration.h"
#include "shell/difficulty_panel.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/globals.h"
#include "shell/player_notice.h"
#include "shell/profile.h"
#include "shell/puzzle_fake.h"
#include "shell/saved_puzzle_list.h"

namespace GAME {

namespace {

// The menu buttons' places along the menu panel, in steps of 0.8 play-button widths around the centre.
constexpr float kSettingsFactor = 2.2f;
constexpr float kScoreFactor = -1.2f;
constexpr float kPlayFactor = 0.0f;
constexpr float kCutFactor = 1.2f;
constexpr float kExitFactor = 3.2f;
constexpr float kTrophyFactor = -3.2f;
constexpr float kLeaderFactor = -2.2f;

// The tooltip colours and font come from the catalogue. A null tip becomes an empty string.
// Buttons given a null callback get no click action from here.
std::unique_ptr<BUTTONACT> MenuButton(const char* image, BUTTONACT::PlainCallback onClick, const char* tip) {
  auto button = std::make_unique<BUTTONACT>(image, std::move(onClick));
  button->toolTipText = tip ? tip : "";
  button->toolTipFont = g_font;
  button->toolTipTextColor = static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color);
  button->toolTipBackColor = static_cast<uint32_t>(GAME_CATALOGUE::settings.button_hint_color_back);
  button->toolTipBorderColor = static_cast<uint32_t>(GAME_CATALOGUE::settings.button_hint_color_border);
  return button;
}

// The handlers reach the controller through g_puzzle; while it is not yet set, a click does
// nothing.
void OnPlayButton() {
  if (PUZZLE* p = g_puzzle.load()) p->StartPuzzle();
}
void OnCutButton() {
  if (PUZZLE* p = g_puzzle.load()) p->SetPzlOpt();
}
// Exit plays the click sound itself before the quit question opens.
void OnExitButton() {
  PlayShared(g_sndClick);
  if (PUZZLE* p = g_puzzle.load()) p->OpenQuitQuestion();
}

// A sprite tiled over the game area at the centre point.
void FitBackdrop(JSPRITE& backdrop, int w, int h, int cx, int cy) {
  backdrop.SetQuadSize(static_cast<float>(w), static_cast<float>(h));
  backdrop.SetHotSpot(0);
  // The UV is fitted after the quad size is set, so it follows the new size.
  backdrop.FitUV();
  backdrop.SetPosInt(cx, cy);
}

}  // namespace

// The order of steps matters. The profile comes first because OpenSavedList reads its folder.
// LoadFramesList sets g_bookPageCount2 before the frames panel is built from it. CreateMenu makes
// m_cut, which SelectPage enables. CreateEmitters makes the m_snow that is filled at the end.
PUZZLE::PUZZLE() {
  {
    // The menu pack is current only while the bracket lives, i.e. for this block.
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    m_profile = std::make_unique<PROFILE>(g_bigFont);
    SetSoundVolume(m_profile->GetSettings()->soundVolume);
    SetMusicVolume(m_profile->GetSettings()->musicVolume);
  }
  m_gameWidth = GetGame()->GetWidth();
  m_gameHeight = GetGame()->GetHeight();
  CreateMenu();
  LoadFramesList();
  // The page callback goes through g_puzzle rather than capturing this.
  m_framesPanel = std::make_unique<FRAMES_PANEL>(g_bookPageCount2, [](int page) {
    if (PUZZLE* p = g_puzzle.load()) p->SelectPage(page);
  });
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    m_backdrop = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.linoleum);
    // The backdrop first spans twice the centre point each way; Layout refits it to the game size.
    FitBackdrop(*m_backdrop, 2 * GetGame()->GetCenterX(), 2 * GetGame()->GetCenterY(), GetGame()->GetCenterX(),
                GetGame()->GetCenterY());
    m_borderStrip = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.border);
    m_borderStrip->SetHotSpot(1);
    // scale.x sets how far the frame reaches in: FrameWidth multiplies the strip's width by it.
    m_borderStrip->SetScale(0.5f, 2.1f);
    m_borderStrip->SetRect(0.0f, 0.0f, 0.5f, 1.0f);
  }
  SelectPage(1);
  m_state = STATE_MENU;
  // This also sets m_savedMode, which decides whether SelectPage will accept the saved page.
  OpenSavedList();
  CreateEmitters();
  m_startNotice = NoSavingNotice(m_profile->GetRootFolder());
  m_screenModeKey = kInitialScreenModeKey;
  // The first pass finds the placeholder, which answers "accepted": the player's settings and the first
  // layout are applied before anything is drawn.
  settingsSlot = std::make_unique<PUZZLE_FAKE>();
  m_snow->Fill();
}

PUZZLE::~PUZZLE() = default;

// CreateMenuButtons runs inside the same bracket, so the menu buttons' images also come from the
// menu pack.
void PUZZLE::CreateMenu() {
  ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
  m_changePlayer = std::make_unique<JBUTTON>(GAME_CATALOGUE::change_player.change_player);
  m_profileButton = std::make_unique<JBUTTON>(GAME_CATALOGUE::main_screen.up_panel);
  m_menuPanel = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.menu_panel);
  m_menuPanel->ClampUV();
  CreateMenuButtons();
}

// The creation order here does not place anything; Layout positions each button by its factor.
void PUZZLE::CreateMenuButtons() {
  const auto& m = GAME_CATALOGUE::main_screen;
  const auto& t = GAME_CATALOGUE::texts;
  m_settings = MenuButton(m.button_settings, nullptr, t.menu_hnt_options);
  m_score = MenuButton(m.button_compleat, nullptr, t.menu_hnt_score);
  m_play = MenuButton(m.button_play, OnPlayButton, t.menu_hnt_play);
  m_cut = MenuButton(m.button_cut, OnCutButton, t.menu_hnt_change);
  m_exit = MenuButton(m.button_exit, OnExitButton, t.menu_hnt_exit);
  m_leader = MenuButton(m.button_top, nullptr, t.menu_hnt_leaderboard);
  m_trophy = MenuButton(m.button_trophy, nullptr, t.menu_hnt_achievements);
}

void PUZZLE::CreateEmitters() {
  {
    ASSET_BRACKET effects(GAME_CATALOGUE::packs.effects_pack);
    m_snow = std::make_unique<JIN::PARTIC>(GAME_CATALOGUE::particle.snow, 0, 40);
    m_snow->SetPreset(0);
    m_blow = std::make_unique<JIN::PARTIC>(GAME_CATALOGUE::particle.blow, 0, 0);
    m_blow->SetPreset(2);
    m_blow->tmpl.life = 1.0f;
  }
  // The corner decorations load from the menu pack, after the effects bracket has closed.
  ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
  m_pencils = std::make_unique<CORNER_DECORATION>(GAME_CATALOGUE::main_screen.pencils);
  m_usbDrive = std::make_unique<CORNER_DECORATION>(GAME_CATALOGUE::main_screen.USB_flash_drive);
}

void PUZZLE::LoadFramesList() {
  // Each book entry is one page. The saved-puzzles page is numbered one past the last book page.
  m_book = ReadBookFile("pzls.xml");
  g_bookPageCount = g_bookPageCount2 = static_cast<int>(m_book.size());
}

FRAMES_LIST* PUZZLE::CurrentBookPage() const {
  // Pages count from 1. Anything outside 1..size gives null, including the saved page: with 5
  // pages, page 6 gives null.
  if (m_currentPage < 1 || m_currentPage > static_cast<int>(m_book.size())) return nullptr;
  return m_book[m_currentPage - 1].get();
}

void PUZZLE::SelectPage(int page) {
  PlayShared(g_sndClick);
  // The panel's highlight moves and Cut is re-enabled before the check below, so even a refused
  // saved page leaves Cut enabled.
  if (m_framesPanel) m_framesPanel->Select(page);
  m_cut->SetEnabled(1);
  const int savedPage = g_bookPageCount + 1;
  // With 5 pages and no readable save, page 6 is refused and m_currentPage stays as it was.
  if (page == savedPage && !m_savedMode) return;
  m_currentPage = page;
  if (page == savedPage) m_cut->SetEnabled(0);
}

void PUZZLE::OpenSavedList() {
  PlayShared(g_sndButtonPlayPress);
  m_savedList = std::make_unique<SAVED_PUZZLE_LIST>();
  m_savedList->LoadSavedList(m_profile->GetProfileFolder());
  // m_savedMode is 1 only when at least one save can be read.
  m_savedMode = m_savedList->ReadableCount() > 0 ? 1 : 0;
  m_framesPanel->ShowSavedPageButton(m_savedMode != 0);
}

// The page shows only saves that can be read: a folder of unreadable files alone hides it, so the list is
// not read again on every pass behind an empty page.
void PUZZLE::RefreshSavedList() {
  // The list is emptied before it is read again, so no entries from the earlier read remain.
  m_savedList->DeleteAll();
  m_savedList->LoadSavedList(m_profile->GetProfileFolder());
  if (m_savedList->ReadableCount() == 0) {
    m_framesPanel->ShowSavedPageButton(false);
    // With nothing readable, the view goes back to page 1 and Cut is enabled again, because the
    // saved page it may have shown is gone.
    m_framesPanel->Select(1);
    m_savedMode = 0;
    m_currentPage = 1;
    m_cut->SetEnabled(1);
    return;
  }
  m_savedMode = 1;
  m_framesPanel->ShowSavedPageButton(true);
  m_savedList->Relayout(m_gameWidth, m_gameHeight);
}

// The stored game size is updated first; DrawBackdropInPlay, DrawSideBars and RefreshSavedList
// read it later.
void PUZZLE::Layout(int screenModeKey) {
  const int w = GetGame()->GetWidth();
  const int h = GetGame()->GetHeight();
  const int cx = GetGame()->GetCenterX();
  const int cy = GetGame()->GetCenterY();
  if (g_whiteSprite) {
    g_whiteSprite->SetQuadSize(static_cast<float>(w), static_cast<float>(h));
    g_whiteSprite->SetHotSpot(0);
    g_whiteSprite->SetPosInt(cx, cy);
  }
  m_gameWidth = w;
  m_gameHeight = h;
  m_screenModeKey = screenModeKey;

  // The strip's quad is its own width across and the game width long.
  m_borderStrip->SetQuadSize(static_cast<float>(m_borderStrip->GetWidth(1)), static_cast<float>(w));
  // The plaque is centred horizontally with its top on the screen's top edge. The change-player
  // label sits 360 right of and 50 below the plaque's centre.
  m_profileButton->SetPosInt(w / 2, m_profileButton->GetHeight(1) / 2);
  m_changePlayer->SetPosInt(static_cast<int>(m_profileButton->pos.x + 360),
                            static_cast<int>(m_profileButton->pos.y + 50));

  const int panelHeight = m_menuPanel->GetHeight(1);
  // The menu panel is centred and rests on the bottom edge.
  m_menuPanel->SetPosInt(w / 2, h - panelHeight / 2);
  const int playWidth = m_play->GetFrameWidth();
  const struct {
    BUTTONACT* button;
    float factor;
  } buttons[] = {{m_trophy.get(), kTrophyFactor}, {m_leader.get(), kLeaderFactor}, {m_score.get(), kScoreFactor},
                 {m_play.get(), kPlayFactor},     {m_cut.get(), kCutFactor},       {m_settings.get(), kSettingsFactor},
                 {m_exit.get(), kExitFactor}};
  for (const auto& b : buttons) {
    const JST::VEC2I p = BOOK_GEOMETRY::MenuButton(w, h, b.factor, panelHeight, playWidth);
    b.button->SetPosInt(p.x, p.y);
  }

  if (m_difficultyPanel) m_difficultyPanel->Layout();
  if (m_playField) {
    m_playField->SetFieldRect(w, h);
    // With a difficulty panel open the board gets h minus the panel's top (h 768, top 600 gives
    // 168); otherwise it gets the whole height.
    m_playField->LayoutBoard(m_difficultyPanel ? h - m_difficultyPanel->GetTop() : h);
  }
  PlacePlayPanel();
  for (auto& page : m_book) page->RelayoutScaled(cx, cy);
  if (m_savedList) m_savedList->Relayout(w, h);

  FitBackdrop(*m_backdrop, w, h, cx, cy);
  // The decorations stand in the corners inside the frame, whole.
  const int panelWidth = m_menuPanel->GetWidth(1), frame = FrameWidth();
  const float pencils =
      BOOK_GEOMETRY::CornerFitScale(w, h, m_pencils->ImageWidth(), m_pencils->ImageHeight(), panelWidth, frame);
  // The pencils stand at the frame's inner bottom-left corner and the drive at the inner
  // bottom-right corner, each scaled to fit there.
  m_pencils->Layout(pencils, 3, frame, h - frame);
  const float usb =
      BOOK_GEOMETRY::CornerFitScale(w, h, m_usbDrive->ImageWidth(), m_usbDrive->ImageHeight(), panelWidth, frame);
  m_usbDrive->Layout(usb, 4, w - frame, h - frame);

  m_framesPanel->Layout(w, h);
  // LayoutManager does nothing while no profile screen is open.
  m_profile->LayoutManager(w, h);
}

// The backdrop where the table cloth leaves it in view: the cloth covers the rest, so the backdrop is drawn
// only round it, texel for texel as the whole quad would draw it (its texels repeat 1:1 on the game area).
void PUZZLE::DrawBackdropInPlay() {
  int left = 0, top = 0, right = 0, bottom = 0;
  const JSPRITE& b = *m_backdrop;
  const float W = static_cast<float>(m_gameWidth), H = static_cast<float>(m_gameHeight);
  const JSPRITE_BLOCK& whole = b.GetBlock();
  // x0,y0 is the quad's top-left on screen: its position minus its hot spot.
  const float x0 = b.pos.x - static_cast<float>(b.GetHotSpot().x), y0 = b.pos.y - static_cast<float>(b.GetHotSpot().y);
  const float qw = whole.corner[3].x - whole.corner[0].x, qh = whole.corner[1].y - whole.corner[0].y;
  // The backdrop can be cut into strips only when it is unrotated, unscaled and covers the whole
  // game area. Otherwise, or with no play field or no cloth rectangle, the whole quad is drawn.
  const bool plain = b.angle == 0.0f && b.scale.x == 1.0f && b.scale.y == 1.0f && x0 <= 0.0f && y0 <= 0.0f &&
                     x0 + qw >= W && y0 + qh >= H;
  if (!plain || !m_playField || !m_playField->ClothRect(left, top, right, bottom)) {
    m_backdrop->Draw(0);
    return;
  }
  // A little under the cloth's edges: a pixel its edge cuts is covered by one or the other.
  constexpr float kUnder = 2.0f;
  const float l = static_cast<float>(left) + kUnder, t = static_cast<float>(top) + kUnder;
  const float r = static_cast<float>(right) - kUnder, btm = static_cast<float>(bottom) - kUnder;
  // Four strips as {x0,y0,x1,y1}: full-width top and bottom bands, then left and right pieces
  // between them. For W 1024, H 768 and a cloth of 100..900 by 80..700, the top band is
  // {0,0,1024,82} and the left piece is {0,82,102,698}.
  const float parts[4][4] = {{0, 0, W, t}, {0, btm, W, H}, {0, t, l, btm}, {r, t, W, btm}};
  // u and v map a screen position to a texture coordinate linearly across the whole quad, so each
  // strip samples the same texels the full draw would.
  auto u = [&](float x) { return whole.corner[0].u + (x - x0) / qw * (whole.corner[3].u - whole.corner[0].u); };
  auto v = [&](float y) { return whole.corner[0].v + (y - y0) / qh * (whole.corner[1].v - whole.corner[0].v); };
  JSPRITE_BLOCK part = whole;
  for (const auto& p : parts) {
    // A strip with no width or height is skipped, e.g. the top band when the cloth reaches above
    // the screen (t <= 0).
    if (p[2] <= p[0] || p[3] <= p[1]) continue;
    const float w = p[2] - p[0], h = p[3] - p[1];
    // Corners are in the strip's own coordinates, in the same order as the whole block's: 0
    // top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
    part.corner[0] = {0, 0, u(p[0]), v(p[1])};
    part.corner[1] = {0, h, u(p[0]), v(p[3])};
    part.corner[2] = {w, h, u(p[2]), v(p[3])};
    part.corner[3] = {w, 0, u(p[2]), v(p[1])};
    GetGame()->GetRender()->DrawSprite(part, p[0], p[1], 1.0f, 1.0f, 0.0f, 0, 0);
  }
}

// How far the frame that DrawSideBars draws reaches in from each edge of the screen.
int PUZZLE::FrameWidth() const {
  // The width is rounded up, so a strip 31 wide at scale 0.5 reaches in 16 pixels, not 15.5.
  return static_cast<int>(std::ceil(static_cast<float>(m_borderStrip->GetWidth(1)) * m_borderStrip->scale.x));
}

void PUZZLE::DrawSideBars() {
  const float w = static_cast<float>(m_gameWidth);
  const float h = static_cast<float>(m_gameHeight);
  constexpr float kQuarterTurn = -1.5707964f;
  // Hot spot 1 is set again because the previous call ended with hot spot 2.
  m_borderStrip->SetHotSpot(1);
  m_borderStrip->DrawAtAngle(0.0f, 0.0f, 0.0f);
  m_borderStrip->DrawAtAngle(0.0f, h, kQuarterTurn);
  // The last two sides use hot spot 2: unrotated at (w,0), and turned a quarter at the origin.
  m_borderStrip->SetHotSpot(2);
  m_borderStrip->DrawAtAngle(w, 0.0f, 0.0f);
  m_borderStrip->DrawAtAngle(0.0f, 0.0f, kQuarterTurn);
}

}  // namespace GAME
