/*
 * Shows finished puzzles as scrolling rows. SCORE_BOARD::Fill wraps each PUZZLE_RESULT in an
 * ITEM_SCORE numbered by its order of arrival, with a thumbnail texture taken from a per-name
 * cache. Textures are loaded and released through the THUMBNAILS callbacks, which default to
 * loading from the current pack or the data folder. The rows only borrow the textures; the board
 * releases each cached texture in its destructor. Draw paints the window frame, then at most
 * kVisibleRows rows from the LIST_WINDOW's first row, each kRowStep below the one before.
 */
#include "shell/score_board.h"

#include <algorithm>

#include "data/game_catalogue.h"
#include "data/shared_assets.h"
#include "engine/asset_bracket.h"
#include "engine/jfilesys.h"
#include "engine/jfont.h"
#include "engine/jslider_e.h"
#include "engine/st_game.h"

namespace GAME {

namespace {

constexpr float kRowStep = 140.0f;
constexpr int kTimeFieldWidth = 2;

JTEXTURE* LoadPreview(const std::string& name) {
  JRENDER* render = GetGame()->GetRender();
  // An entry with no face name gets the renderer's default texture.
  if (name.empty()) return render->GetDefaultTexture();
  ASSET_BRACKET pre(GAME_CATALOGUE::packs.pre_pack);
  // Without a pack the name is read relative to the data folder; otherwise it comes from the
  // current pack, opened with the pack password while the pre-pack bracket is held.
  if (!g_fileSys.HasPack()) return render->LoadTexture((g_fileSys.g_dataFolder + "/" + name).c_str());
  return render->LoadTextureFromPack(g_fileSys.CurrentPack(), name.c_str(), g_fileSys.g_packPassword.c_str());
}

void ReleasePreview(JTEXTURE* texture) { GetGame()->GetRender()->ReleaseTexture(texture); }

}  // namespace

ITEM_SCORE::ITEM_SCORE(JTEXTURE* texture, std::unique_ptr<PUZZLE_RESULT> result, JFONT* font, int number)
    : m_thumbnail(std::make_unique<JSPRITE>(texture, false)),
      m_result(std::move(result)),
      m_font(font),
      m_number(number) {
  // The texture may have been loaded long before: its own size, not the renderer's last one.
  const JST::VEC2I size = GetGame()->GetRender()->TextureSize(texture);
  // The floor of 1 keeps a zero-sized texture from dividing by zero below.
  const float w = static_cast<float>(std::max(size.x, 1));
  const float h = static_cast<float>(std::max(size.y, 1));
  const int side = kThumbnailSide;
  // The texture is fitted into a kThumbnailSide square, keeping its aspect ratio. Example: a
  // 200x100 texture gets the full side as its width and half the side as its height.
  const int fitW = w <= h ? static_cast<int>(w / h * side) : side;
  const int fitH = w <= h ? side : static_cast<int>(h / w * side);
  m_thumbnail->SetQuadSize(static_cast<float>(fitW), static_cast<float>(fitH));
  // A centred hot spot lets Draw place the slot and the thumbnail around the same point (x - 125,
  // y).
  m_thumbnail->SetHotSpotXY(fitW / 2, fitH / 2);
}

ITEM_SCORE::~ITEM_SCORE() = default;

int ITEM_SCORE::Draw(int y) {
  const int x = static_cast<int>(pos.x);
  if (g_bigFont) {
    g_bigFont->align = 0;
    g_bigFont->SetColor(static_cast<uint32_t>(GAME_CATALOGUE::settings.font_main_color));
    g_bigFont->Print(x - 250, y, "%i.", "%i", m_number);
  }
  JRENDER* render = GetGame()->GetRender();
  render->SetSmoothing(1);
  const JSPRITE_CORNER& corner = m_thumbnail->Corner(2);
  if (g_slotSprite) {
    // The slot behind the thumbnail is sized from the thumbnail's corner 2, plus 10 in each
    // direction.
    g_slotSprite->SetQuadSize(corner.x + 10, corner.y + 10);
    g_slotSprite->SetHotSpot(0);
    const JST::VEC2 shared = g_slotSprite->scale;  // the book draws the same sprite at its own scale
    g_slotSprite->scale = JST::VEC2(1.0f, 1.0f);
    g_slotSprite->DrawAt(static_cast<float>(x - 125), static_cast<float>(y));
    g_slotSprite->scale = shared;
  }
  m_thumbnail->DrawAt(static_cast<float>(x - 125), static_cast<float>(y));
  render->SetSmoothing(0);
  // Without a font, only the row number and the thumbnail are drawn.
  if (!m_font) return 1;
  const GAME_CATALOGUE::TEXTS& t = GAME_CATALOGUE::texts;
  const PUZZLE_RESULT& r = *m_result;
  m_font->align = 7;
  // A missing label text prints as an empty label before the number.
  m_font->Print(x + 10, y - 30, t.score_txt_score ? t.score_txt_score : "", "%i", r.score);
  m_font->align = 7;
  m_font->Print(x + 10, y, t.score_txt_pieces ? t.score_txt_pieces : "", "%i", r.pieces);
  // The results file keeps no hours: all the play time's minutes, then the seconds.
  m_font->align = 7;
  // The width of 2 is a minimum, not a cap. Example: 5 minutes 7 seconds prints "05:07", and 125
  // minutes 7 seconds prints "125:07".
  m_font->Print(x + 10, y + 30, t.score_txt_time ? t.score_txt_time : "", "%0*i:%0*i", kTimeFieldWidth, r.minutes,
                kTimeFieldWidth, r.seconds);
  return 1;
}

SCORE_BOARD::SCORE_BOARD(JFONT* font, THUMBNAILS thumbnails)
    : LIST_WINDOW(GAME_CATALOGUE::window_scores.window_scores, kVisibleRows),
      m_font(font),
      m_thumbnails(std::move(thumbnails)) {
  // Callbacks the caller left empty fall back to the pack or folder loader and the renderer's
  // release.
  if (!m_thumbnails.load) m_thumbnails.load = LoadPreview;
  if (!m_thumbnails.release) m_thumbnails.release = ReleasePreview;
  const int cx = static_cast<int>(pos.x);
  const float h = static_cast<float>(GetHeight(1));
  HeaderImage().SetPosInt(cx + 264, static_cast<int>(pos.y - h * 0.3f));
  ScrollBar().SetLength(420.0f);
  ScrollBar().SetPos(static_cast<float>(cx + 320), HeaderImage().pos.y + 40);
}

// The rows go first: they only borrow the cached textures.
SCORE_BOARD::~SCORE_BOARD() {
  m_rows.clear();
  // The cache holds one entry per name, so each texture is released once.
  for (const auto& [name, texture] : m_cache) m_thumbnails.release(texture);
}

JTEXTURE* SCORE_BOARD::Thumbnail(const std::string& name) {
  auto found = m_cache.find(name);
  if (found != m_cache.end()) return found->second;
  // Whatever the loader returns is cached, so each name is loaded at most once during the board's
  // life.
  JTEXTURE* texture = m_thumbnails.load(name);
  m_cache.emplace(name, texture);
  return texture;
}

void SCORE_BOARD::Fill(std::unique_ptr<PUZZLE_RESULT> result, const std::string& pictureName) {
  if (!result) return;
  JTEXTURE* texture = Thumbnail(pictureName);
  // Rows are numbered from 1, in the order Fill is called.
  const int number = static_cast<int>(m_rows.size()) + 1;
  m_rows.push_back(std::make_unique<ITEM_SCORE>(texture, std::move(result), m_font, number));
  // A row takes the board's position; Draw uses its x for the number, the thumbnail and the text
  // columns.
  m_rows.back()->pos = pos;
  SetRowCount(static_cast<int>(m_rows.size()));
}

// Example: screen row 0 sits 80 below the header image's y, and screen row 2 sits 360 below it.
int SCORE_BOARD::RowY(int screenRow) const { return static_cast<int>(kRowStep * screenRow + HeaderImage().pos.y + 80); }

int SCORE_BOARD::Draw(int) {
  DrawFrame(GAME_CATALOGUE::texts.score_txt_header, static_cast<int>(HeaderImage().pos.y - 30));
  // When the first row lies past the last row, this is zero or negative and no rows are drawn.
  const int shown = std::min(kVisibleRows, static_cast<int>(m_rows.size()) - GetFirstRow());
  for (int r = 0; r < shown; ++r) m_rows[GetFirstRow() + r]->Draw(RowY(r));
  return 1;
}

}  // namespace GAME
