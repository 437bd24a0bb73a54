/*
 * Shows the credits window. Its roles page lays the catalogue's credit sections out in columns,
 * and an optional second page lists the photograph credits. Update moves on when OK is clicked or
 * Return is pressed. From the roles page it accepts at once if there is no photographs text;
 * otherwise it turns to the photographs page, and the next press accepts. Draw picks the page from
 * m_photographsPage. DrawColumn counts each section's lines, lets ColumnLines turn those counts
 * into y positions, then prints the lines in the same order, so both walks use one index.
 */
#include "shell/puzzle_authors.h"

#include <pugixml.hpp>

#include <string>

#include "data/game_catalogue.h"
#include "engine/jbuttonmap4.h"
#include "engine/jfont.h"
#include "engine/jinput.h"
#include "engine/st_game.h"
#include "shell/globals.h"

namespace GAME {

namespace {

// Credit sections by their place in the catalogue's list.
enum SECTION : int {
  // These values are passed straight to credits.Texts(s), so each must equal the section's place
  // in the catalogue's list.
  GENERAL_PRODUCER = 0,
  TECHNOLOGY = 1,
  MANAGER = 2,
  GAME_DESIGNER = 3,
  LEVEL_DESIGNER = 4,
  PROGRAMMER = 5,
  ART_DIRECTION = 6,
  ARTIST_2D = 7,
  MUSIC = 8,
  SOUND = 9,
  SCREENWRITER = 10,
};

// A text's lines.
std::vector<std::wstring> Lines(const std::wstring& text) {
  // The result starts with one empty line, so "" gives {""}, "A\nB" gives {"A","B"} and a trailing
  // newline adds an empty last line.
  std::vector<std::wstring> lines(1);
  for (wchar_t c : text) {
    if (c == L'\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

bool HasPhotographs() {
  // The second page exists only when the text is non-null, non-empty and differs from its own key
  // name.
  const char* text = GAME_CATALOGUE::texts.credits_txt_photographs;
  return text && *text && std::string(text) != "credits_txt_photographs";
}

}  // namespace

PUZZLE_AUTHORS::PUZZLE_AUTHORS() : JSPRITE(GAME_CATALOGUE::gui.window) {
  const int x = GetGame()->GetCenterX(), y = GetGame()->GetCenterY();
  SetPosInt(x, y);
  m_backdrop = std::make_unique<JSPRITE>(GAME_CATALOGUE::author_screen.blue_pic);
  m_backdrop->SetPosInt(x - 315, y - 189);
  m_ok = std::make_unique<JBUTTONMAP4>(GAME_CATALOGUE::gui.ok_button);
  // OK sits below the centre by a catalogue factor times the window's height.
  m_ok->SetPosInt(x, static_cast<int>(y + GAME_CATALOGUE::settings.button_sokand_cancel_identy * GetHeight(1)));
}

PUZZLE_AUTHORS::~PUZZLE_AUTHORS() = default;

int PUZZLE_AUTHORS::Update(int, float) {
  if (m_ok->Update(0, 0.0f) == JST::RESULT_CLICKED || GetGame()->GetInput()->Key(JVK_RETURN) == JINPUT::kPressed) {
    PlayShared(g_sndClick);
    if (m_photographsPage || !HasPhotographs()) return JST::RESULT_ACCEPTED;
    m_photographsPage = true;
  }
  return JST::RESULT_NONE;
}

// Each line moves down one kLineStep. Each section after the first that has more than one line
// gets one blank step before it. With sizes {1,3,2}, top 0 and step 20, the lines fall at 20, then
// 60/80/100, then 140/160.
std::vector<int> PUZZLE_AUTHORS::ColumnLines(const std::vector<size_t>& sectionSizes, int top) {
  std::vector<int> lines;
  int y = top;
  for (size_t s = 0; s < sectionSizes.size(); ++s) {
    if (s > 0 && sectionSizes[s] > 1) y += kLineStep;
    for (size_t i = 0; i < sectionSizes[s]; ++i) {
      y += kLineStep;
      lines.push_back(y);
    }
  }
  return lines;
}

void PUZZLE_AUTHORS::DrawColumn(int x, int top, const std::vector<int>& sections) {
  std::vector<size_t> sizes;
  for (int s : sections) {
    size_t count = 0;
    // Lines are counted with the same Lines split that prints them, so `lines` holds exactly one y
    // for each printed line.
    for (const std::wstring& text : GAME_CATALOGUE::credits.Texts(s)) count += Lines(text).size();
    sizes.push_back(count);
  }
  const std::vector<int> lines = ColumnLines(sizes, top);
  size_t line = 0;
  for (int s : sections)
    for (const std::wstring& text : GAME_CATALOGUE::credits.Texts(s))
      for (const std::wstring& part : Lines(text)) {
        g_font->align = 0;
        g_font->PrintW(x, lines[line++], part.c_str());
      }
}

int PUZZLE_AUTHORS::Draw(int) {
  JSPRITE::Draw(0);
  if (!m_photographsPage) m_backdrop->Draw(0);  // the photographs' list runs across its corner
  const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
  const uint32_t colour = static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color);
  if (g_bigFont) g_bigFont->SetColor(colour);
  if (g_font) g_font->SetColor(colour);
  if (m_photographsPage)
    DrawPhotographs(x, y);
  else
    DrawRoles(x, y);
  m_ok->Draw(0);
  return 0;
}

void PUZZLE_AUTHORS::DrawRoles(int x, int y) {
  const auto& texts = GAME_CATALOGUE::texts;
  if (g_bigFont) {
    g_bigFont->align = 0;
    g_bigFont->Print(x, y - kHeaderAbove, texts.credits_txt_header);
    g_bigFont->align = 0;
    g_bigFont->Print(x, y - 198, texts.credits_txt_company_publisher);
    g_bigFont->align = 0;
    g_bigFont->Print(x, y - 64, texts.credits_txt_company_developer);
  }
  if (!g_font) return;
  DrawColumn(x - 118, y - 180, {GENERAL_PRODUCER});
  DrawColumn(x + 128, y - 180, {TECHNOLOGY});
  DrawColumn(x - 265, y - 40, {GAME_DESIGNER, LEVEL_DESIGNER, SCREENWRITER});
  DrawColumn(x, y - 40, {ART_DIRECTION, ARTIST_2D, MUSIC});
  DrawColumn(x + 265, y - 40, {PROGRAMMER, MANAGER, SOUND});
  const auto& edition = GAME_CATALOGUE::edition;
  if (edition.copyright1 && *edition.copyright1) {
    g_font->align = 0;
    g_font->Print(x + edition.copyright1_x, y + edition.copyright1_y, edition.copyright1);
  }
}

void PUZZLE_AUTHORS::DrawPhotographs(int x, int y) {
  if (g_bigFont) {
    g_bigFont->align = 0;
    g_bigFont->Print(x, y - kHeaderAbove, GAME_CATALOGUE::texts.credits_txt_photographs_header);
  }
  if (!g_font) return;
  // The photographs list starts kPhotoListBelowHeader under the header, and each following line is
  // kPhotoLineStep further down.
  int line = y - kHeaderAbove + kPhotoListBelowHeader;
  // pugi::as_wide turns the catalogue's UTF-8 text into the wide string PrintW needs.
  for (const std::wstring& text : Lines(pugi::as_wide(GAME_CATALOGUE::texts.credits_txt_photographs))) {
    g_font->align = 0;
    g_font->PrintW(x, line, text.c_str());
    line += kPhotoLineStep;
  }
}

}  // namespace GAME
