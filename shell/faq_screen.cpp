/*
 * Builds one tutorial help page centred on the screen: a window (the large one for the rotation
 * page, the mini one otherwise), one or two pictures left of centre, texts beside them and an OK
 * button below. Update adds each clock step to the page's age and reports a close. Draw stays
 * blank until the age passes kHiddenSeconds; the first real drawing marks the page shown, and only
 * then does the OK button take clicks. The pocket page starts shown and already past the wait.
 */
#include "shell/faq_screen.h"

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/st_game.h"

namespace {

// Mode 2 starts past the wait.
constexpr float kShownAge = 5.0f;

}  // namespace

// Each sprite is made here, so the gui pack must be current while the constructor runs.
FAQ_SCREEN::FAQ_SCREEN(int mode)
    : m_shown(mode == MODE_POCKET),
      m_age(mode == MODE_POCKET ? kShownAge : 0.0f),
      m_mode(mode),
      m_window(std::make_unique<JSPRITE>(mode == MODE_ROTATION ? GAME_CATALOGUE::gui.window
                                                               : GAME_CATALOGUE::gui.window_mini)),
      m_ok(std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.ok_button)) {
  const float x = static_cast<float>(GetGame()->GetCenterX());
  const float y = static_cast<float>(GetGame()->GetCenterY());
  const float w = static_cast<float>(m_window->GetWidth(1));
  const float h = static_cast<float>(m_window->GetHeight(1));
  m_window->SetPosInt(static_cast<int>(x), static_cast<int>(y));
  // Pictures stand a quarter of the window's width left of the centre; the texts start to their
  // right.
  const int pictureX = static_cast<int>(x - w / 4);
  if (mode == MODE_ROTATION) {
    m_first = std::make_unique<JSPRITE>(GAME_CATALOGUE::faq_screen.mouse);
    // The rotation page's two pictures lie a sixth of the window's height above and below the
    // centre.
    m_first->SetPosInt(pictureX, static_cast<int>(y - h / 6));
    m_second = std::make_unique<JSPRITE>(GAME_CATALOGUE::faq_screen.mouse_2);
    m_second->SetPosInt(pictureX, static_cast<int>(y + h / 6));
  } else {
    m_first = std::make_unique<JSPRITE>(mode == MODE_POCKET ? GAME_CATALOGUE::faq_screen.pocket
                                                            : GAME_CATALOGUE::faq_screen.mouse);
    m_first->SetPosInt(pictureX, static_cast<int>(y));
  }
  // The OK button sits below the centre by a fraction of the window's height taken from the game
  // settings.
  m_ok->SetPosInt(static_cast<int>(x), static_cast<int>(y + GAME_CATALOGUE::settings.button_sokand_cancel_identy * h));
}

FAQ_SCREEN::~FAQ_SCREEN() = default;

int FAQ_SCREEN::Update(int, float) {
  // The age grows on every update, shown or not, so the wait counts from the page's creation.
  m_age += GetGame()->GetClockStep();  // the player's reading time, a rest included
  // The button of a page not yet drawn is not there for the player: it takes no click.
  const bool clicked = m_shown && m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED;
  // Enter needs no drawn page: it closes even an invisible one.
  if (clicked || GetGame()->GetInput()->Key(JVK_RETURN) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    return 1;
  }
  return 0;
}

int FAQ_SCREEN::Draw(int) {
  // A blank frame does not mark the page shown, so the OK button stays deaf until a frame has
  // really drawn it.
  if (m_age <= kHiddenSeconds) return 0;
  m_shown = true;
  m_window->Draw(0);
  m_first->Draw(0);
  if (m_second) m_second->Draw(0);
  m_ok->Draw(0);
  DrawTexts();
  return 0;
}

// Every text is shown as it stands.
void FAQ_SCREEN::DrawTexts() {
  const GAME_CATALOGUE::TEXTS& t = GAME_CATALOGUE::texts;
  const float x = m_window->pos.x;
  const float y = m_window->pos.y;
  const float w = static_cast<float>(m_window->GetWidth(1));
  const float h = static_cast<float>(m_window->GetHeight(1));
  if (g_bigFont && t.tutorial_txt_header) {
    g_bigFont->align = 0;
    // The rotation page's taller window puts the header higher, at 0.4 of its height above the
    // centre instead of 0.25.
    const float headerY = y - (m_mode == MODE_ROTATION ? 0.4f : 0.25f) * h;
    g_bigFont->Print(static_cast<int>(x), static_cast<int>(headerY), t.tutorial_txt_header);
  }
  if (!g_font) return;
  const int textX = static_cast<int>(x - w / 8);
  auto print = [&](const char* text, float atY) {
    if (!text) return;
    g_font->align = 7;
    g_font->Print(textX, static_cast<int>(atY), text);
  };
  switch (m_mode) {
    case MODE_ROTATION:
      // Each step text stands level with its picture.
      print(t.tutorial_txt_step01_windows, m_first->pos.y);
      print(t.tutorial_txt_step02_windows, m_second->pos.y);
      break;
    case MODE_PLAIN:
      print(t.tutorial_txt_step01_windows, y);
      break;
    // The pocket page, and any mode number other than 0 and 1, shows the third step text 20 pixels
    // above the centre.
    default:
      print(t.tutorial_txt_step03, y - 20);
      break;
  }
}
