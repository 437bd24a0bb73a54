// The controller's construction, the main menu, the book and the layout.
#include "shell/puzzle.h"

#include <cstdio>
#include <pugixml.hpp>

#include "board/puzzle_pieces_system.h"
#include "data/game_catalogue.h"
#include "engine/asset_bracket.h"
#include "engine/buttonact.h"
#include "engine/jbutton.h"
#include "engine/jsprite.h"
#include "engine/partic.h"
#include "engine/st_game.h"
#include "shell/book_geometry.h"
#include "shell/frames_list.h"
#include "shell/frames_panel.h"
#include "shell/globals.h"
#include "shell/profile.h"
#include "shell/puzzle_fake.h"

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

std::unique_ptr<BUTTONACT> MenuButton(const char* image, BUTTONACT::PlainCallback onClick, const char* tip) {
  auto button = std::make_unique<BUTTONACT>(image, std::move(onClick));
  button->toolTipText = tip ? tip : "";
  button->toolTipFont = g_font;
  button->toolTipTextColor = static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color);
  button->toolTipBackColor = static_cast<uint32_t>(GAME_CATALOGUE::settings.button_hint_color_back);
  button->toolTipBorderColor = static_cast<uint32_t>(GAME_CATALOGUE::settings.button_hint_color_border);
  return button;
}

void OnPlayButton() {
  if (PUZZLE* p = g_puzzle.load()) p->StartPuzzle();
}
void OnCutButton() {
  if (PUZZLE* p = g_puzzle.load()) p->SetPzlOpt();
}
void OnExitButton() {
  PlayShared(g_sndClick);
  if (PUZZLE* p = g_puzzle.load()) p->OpenQuitQuestion();
}

// A sprite tiled over the game area at the centre point.
void FitBackdrop(JSPRITE& backdrop, int w, int h, int cx, int cy) {
  backdrop.SetQuadSize(static_cast<float>(w), static_cast<float>(h));
  backdrop.SetHotSpot(0);
  backdrop.FitUV();
  backdrop.SetPosInt(cx, cy);
}

}  // namespace

PUZZLE::PUZZLE() {
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    profile_ = std::make_unique<PROFILE>(g_bigFont);
    SetSoundVolume(profile_->GetSettings()->soundVolume);
    SetMusicVolume(profile_->GetSettings()->musicVolume);
  }
  gameWidth_ = GetGame()->GetWidth();
  gameHeight_ = GetGame()->GetHeight();
  CreateMenu();
  LoadFramesList();
  framesPanel_ = std::make_unique<FRAMES_PANEL>(g_bookPageCount2, [](int page) {
    if (PUZZLE* p = g_puzzle.load()) p->SelectPage(page);
  });
  {
    ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
    backdrop_ = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.linoleum);
    FitBackdrop(*backdrop_, 2 * GetGame()->GetCenterX(), 2 * GetGame()->GetCenterY(), GetGame()->GetCenterX(),
                GetGame()->GetCenterY());
    borderStrip_ = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.border);
    borderStrip_->SetHotSpot(1);
    borderStrip_->SetScale(0.5f, 2.1f);
    borderStrip_->SetRect(0.0f, 0.0f, 0.5f, 1.0f);
  }
  SelectPage(1);
  state_ = STATE_MENU;
  OpenSavedList();
  CreateEmitters();
  screenModeKey_ = kInitialScreenModeKey;
  // The first pass finds the placeholder, which answers "accepted": the player's settings and the first
  // layout are applied before anything is drawn.
  settingsSlot = std::make_unique<PUZZLE_FAKE>();
  snow_->Fill();
}

PUZZLE::~PUZZLE() = default;

void PUZZLE::CreateMenu() {
  ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
  changePlayer_ = std::make_unique<JSPRITE>(GAME_CATALOGUE::change_player.change_player);
  profileButton_ = std::make_unique<JBUTTON>(GAME_CATALOGUE::main_screen.up_panel);
  menuPanel_ = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.menu_panel);
  menuPanel_->ClampUV();
  CreateMenuButtons();
}

void PUZZLE::CreateMenuButtons() {
  const auto& m = GAME_CATALOGUE::main_screen;
  const auto& t = GAME_CATALOGUE::texts;
  settings_ = MenuButton(m.button_settings, nullptr, t.menu_hnt_options);
  score_ = MenuButton(m.button_compleat, nullptr, t.menu_hnt_score);
  play_ = MenuButton(m.button_play, OnPlayButton, t.menu_hnt_play);
  cut_ = MenuButton(m.button_cut, OnCutButton, t.menu_hnt_change);
  exit_ = MenuButton(m.button_exit, OnExitButton, t.menu_hnt_exit);
  leader_ = MenuButton(m.button_top, nullptr, t.menu_hnt_leaderboard);
  trophy_ = MenuButton(m.button_trophy, nullptr, t.menu_hnt_achievements);
}

void PUZZLE::CreateEmitters() {
  {
    ASSET_BRACKET effects(GAME_CATALOGUE::packs.effects_pack);
    snow_ = std::make_unique<JIN::PARTIC>(GAME_CATALOGUE::particle.snow, 0, 40);
    snow_->SetPreset(0);
    blow_ = std::make_unique<JIN::PARTIC>(GAME_CATALOGUE::particle.blow, 0, 0);
    blow_->SetPreset(2);
    blow_->tmpl.life = 1.0f;
  }
  ASSET_BRACKET menu(GAME_CATALOGUE::packs.menu_pack);
  pencils_ = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.pencils);
  pencils_->SetHotSpot(3);
  usbDrive_ = std::make_unique<JSPRITE>(GAME_CATALOGUE::main_screen.USB_flash_drive);
  usbDrive_->SetHotSpot(4);
}

void PUZZLE::LoadFramesList() {
  g_bookPageCount = 0;
  book_.clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file("pzls.xml");
  if (!parsed) {
    std::fprintf(stderr, "book: pzls.xml %s; the book is empty\n",
                 parsed.status == pugi::status_file_not_found ? "is missing" : parsed.description());
  } else {
    ASSET_BRACKET pre(GAME_CATALOGUE::packs.pre_pack);
    for (pugi::xml_node page = doc.document_element().first_child(); page; page = page.next_sibling()) {
      if (page.type() != pugi::node_element) continue;
      book_.push_back(std::make_unique<FRAMES_LIST>(page));
      ++g_bookPageCount;
    }
  }
  g_bookPageCount2 = g_bookPageCount;
}

FRAMES_LIST* PUZZLE::CurrentBookPage() const {
  if (currentPage_ < 1 || currentPage_ > static_cast<int>(book_.size())) return nullptr;
  return book_[currentPage_ - 1].get();
}

void PUZZLE::SelectPage(int page) {
  PlayShared(g_sndClick);
  if (framesPanel_) framesPanel_->Select(page);
  cut_->SetEnabled(1);
  const int savedPage = g_bookPageCount + 1;
  if (page == savedPage && !savedMode_) return;
  currentPage_ = page;
  if (page == savedPage) cut_->SetEnabled(0);
}

// Saved puzzles are listed by the saved-puzzle list; until it exists there are none to show.
void PUZZLE::OpenSavedList() {
  PlayShared(g_sndButtonPlayPress);
  savedMode_ = 0;
  framesPanel_->ShowSavedPageButton(false);
}

void PUZZLE::RefreshSavedList() {
  framesPanel_->ShowSavedPageButton(false);
  framesPanel_->Select(1);
  savedMode_ = 0;
  currentPage_ = 1;
}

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
  gameWidth_ = w;
  gameHeight_ = h;
  screenModeKey_ = screenModeKey;

  borderStrip_->SetQuadSize(static_cast<float>(borderStrip_->GetWidth(1)), static_cast<float>(w));
  profileButton_->SetPosInt(w / 2, profileButton_->GetHeight(1) / 2);
  changePlayer_->SetPosInt(static_cast<int>(profileButton_->pos.x + 360), static_cast<int>(profileButton_->pos.y + 50));

  const int panelHeight = menuPanel_->GetHeight(1);
  menuPanel_->SetPosInt(w / 2, h - panelHeight / 2);
  const int playWidth = play_->GetFrameWidth();
  const struct {
    BUTTONACT* button;
    float factor;
  } buttons[] = {{trophy_.get(), kTrophyFactor}, {leader_.get(), kLeaderFactor}, {score_.get(), kScoreFactor},
                 {play_.get(), kPlayFactor},     {cut_.get(), kCutFactor},       {settings_.get(), kSettingsFactor},
                 {exit_.get(), kExitFactor}};
  for (const auto& b : buttons) {
    const JST::VEC2I p = BOOK_GEOMETRY::MenuButton(w, h, b.factor, panelHeight, playWidth);
    b.button->SetPosInt(p.x, p.y);
  }

  if (playField_) {
    playField_->SetFieldRect(w, h);
    playField_->LayoutBoard(h);
  }
  if (playPanel_) playPanel_->SetPosition(w / 2, static_cast<int>(h * 0.97f));
  for (auto& page : book_) page->RelayoutScaled(cx, cy);

  FitBackdrop(*backdrop_, w, h, cx, cy);
  const float pencils = BOOK_GEOMETRY::CornerScale(h, pencils_->GetHeight(1));
  pencils_->SetScale(pencils, pencils);
  pencils_->SetHotSpot(3);
  pencils_->SetPosInt(0, h);
  const float usb = BOOK_GEOMETRY::CornerScale(h, usbDrive_->GetHeight(1));
  usbDrive_->SetScale(usb, usb);
  usbDrive_->SetHotSpot(4);
  usbDrive_->SetPosInt(w, h);

  framesPanel_->Layout(w, h);
  profile_->LayoutManager(w, h);
}

void PUZZLE::DrawSideBars() {
  const float w = static_cast<float>(gameWidth_);
  const float h = static_cast<float>(gameHeight_);
  constexpr float kQuarterTurn = -1.5707964f;
  borderStrip_->SetHotSpot(1);
  borderStrip_->DrawAtAngle(0.0f, 0.0f, 0.0f);
  borderStrip_->DrawAtAngle(0.0f, h, kQuarterTurn);
  borderStrip_->SetHotSpot(2);
  borderStrip_->DrawAtAngle(w, 0.0f, 0.0f);
  borderStrip_->DrawAtAngle(0.0f, 0.0f, kQuarterTurn);
}

}  // namespace GAME

// The play field calls this the first time the border is complete: the border button shows as switched off.
void OnBorderDone() {
  GAME::PUZZLE* puzzle = g_puzzle.load();
  if (puzzle && puzzle->GetPlayPanel()) puzzle->GetPlayPanel()->EnableButton(3);
}
