/*
 * Gathers every English interface text of the game as key and text pairs and turns them into the
 * strings.xml spreadsheet in the stage folder. The pairs come from the fixed table below, then one
 * credits row whose text CreditsPhotographsText builds, then twenty book page names made by
 * AllRows. GameStrings builds that list once and hands out the same vector on every later call, so
 * StringsXml and any other reader see one order. StringsXml puts a header row first and then one
 * row per pair. MakeStringsXml writes the result and reports a failure as 1.
 */
#include "tools/game_strings.h"

#include <pugixml.hpp>

#include <cstdio>

#include "data/catalogue_store.h"
#include "tools/loose_documents.h"
#include "tools/picture_credits.h"
#include "tools/stage_files.h"

namespace {
// Nearly every text is printed as a printf format: a literal percent sign is "%%", and a text with
// arguments holds exactly the conversions its screen passes. The first line of a centred or tool-tip
// text is its longest, because the font measures only the first line.
const std::vector<std::pair<std::string, std::string>> kFixedRows = {
    // players
    {"menu_btn_hello", "Hello, %s!"},
    {"profiles_txt_default_name", "Player"},
    {"profiles_txt_header", "Players"},
    {"profiles_btn_player_add", "Add"},
    {"profiles_btn_player_delete", "Delete"},
    {"profiles_dlg_enter_header", "New player"},
    {"profiles_dlg_enter", "Type your name:"},
    {"profiles_dlg_name_taken", "This name is taken. Type another:"},
    {"profiles_dlg_name_letters", "The game cannot show that letter. Type another:"},
    {"menu_txt_profile_select", "Select player"},
    // settings and options
    {"options_txt_level_header", "Options"},
    {"options_txt_game_header", "Settings"},
    {"options_txt_music", "Music"},
    {"options_txt_sound", "Sound"},
    {"options_txt_cursor", "Game cursor"},
    {"options_txt_pieces_fix", "Snap into place"},
    {"options_txt_background", "Table colour"},
    {"options_btn_resolution", "Screen"},
    {"options_btn_credits", "Credits"},
    // main menu tool-tips
    {"menu_hnt_options", "Settings"},
    {"menu_hnt_score", "Finished puzzles"},
    {"menu_hnt_play", "Play the selected puzzle"},
    {"menu_hnt_change", "Pieces and rotation"},
    {"menu_hnt_exit", "Quit"},
    {"menu_hnt_leaderboard", "Leaderboard"},
    {"menu_hnt_achievements", "Trophies"},
    // tool bar tool-tips
    {"game_hnt_exit", "Back to the book (Esc)"},
    {"game_hnt_border", "Show only the border pieces"},
    {"game_hnt_ghost", "Ghost picture on the table"},
    {"game_hnt_hint", "Hint: two pieces that fit"},
    {"game_hnt_image", "Preview of the picture"},
    {"game_hnt_sort", "Sort the loose pieces"},
    {"game_hnt_loupe", "Magnifier"},
    {"game_hnt_options", "Options"},
    // play and win
    {"game_txt_score", "Score: %i"},
    {"finish_txt_header", "Puzzle complete!"},
    {"finish_txt_score", "Score"},
    {"finish_txt_time", "Time"},
    {"finish_txt_pieces", "Pieces"},
    {"finish_hnt_achievements_pieces_total_name", "Collector"},
    {"finish_hnt_achievements_score_total_name", "Jigsaw master"},
    {"finish_hnt_achievements_puzzle_pieces_name", "Endurance"},
    {"finish_hnt_achievements_time_total_name", "Meditation"},
    {"finish_hnt_achievements_puzzles_name", "Persistence"},
    {"finish_hnt_achievements_pieces_joining_name", "Quick hands"},
    {"finish_hnt_achievements_puzzle_hardmode_name", "Hard mode"},
    // trophies screen
    {"achievements_txt_header", "Trophies"},
    {"achievements_hnt_pieces_total_description",
     "Collector: pieces joined in all puzzles\n10, 100, 1000, 10000, a million"},
    {"achievements_hnt_score_total_description", "Jigsaw master: total score\n10000, 100000, a million"},
    {"achievements_hnt_puzzle_pieces_description", "Endurance: pieces in one puzzle\n10, 100, 500, 1000"},
    {"achievements_hnt_time_total_description", "Meditation: time spent on puzzles\n1, 5, 10 and 50 hours"},
    {"achievements_hnt_puzzles_description", "Persistence: puzzles finished\n1, 5, 10, 20"},
    {"achievements_hnt_pieces_joining_description",
     "Quick hands: joins within two seconds\nof picking a piece up: 5 to 100"},
    {"achievements_hnt_puzzle_hardmode_description",
     "Hard mode: finish 200 pieces or more\nwith no pocket, hint or sorting"},
    // leaderboard and score board
    {"leaderboard_txt_header", "Leaderboard"},
    {"score_txt_header", "Finished puzzles"},
    {"score_txt_score", "Score: %i"},
    {"score_txt_pieces", "Pieces: %i"},
    {"score_txt_time", "Time: %0*i:%0*i"},
    // difficulty panel
    {"difficulty_txt_rotation", "Rotation"},
    {"difficulty_txt_ok", "Yes"},
    {"difficulty_txt_cancel", "No"},
    {"difficulty_txt_pieces", "Pieces: %i"},
    {"difficulty_txt_deformation", "Shape: %i%%"},
    // screen modes
    {"resolution_txt_header", "Screen mode"},
    {"resolution_txt_fullscreen", "Full screen"},
    {"resolution_txt_xga", "1024 x 768"},
    {"resolution_txt_wxga", "1440 x 900"},
    {"resolution_txt_fullhd", "1920 x 1080"},
    {"resolution_txt_system", "Desktop"},
    {"resolution_dlg_select", "Keep this screen mode?"},
    {"system_txt_resolution", "This game needs a screen of at least 1024 x 768 pixels."},
    {"system_txt_running", "The game is already running. Switch to it, or close it before starting it again."},
    {"system_txt_no_home",
     "There is no home folder (HOME is not set to a full path), so nothing can be saved.\nYou can play, but "
     "nothing you do is kept."},
    {"system_txt_no_saving",
     "The game cannot write in %s,\nso nothing can be saved. You can play, but nothing you do is kept."},
    {"system_txt_save_failed",
     "This puzzle could not be saved in %s:\nthe disk may be full, or the folder read-only. It stays on the table."},
    {"system_txt_quit_unsaved",
     "This puzzle could not be saved in %s:\nthe disk may be full, or the folder read-only. The game quits without "
     "it."},
    {"system_txt_result_failed",
     "This finished puzzle could not be recorded in %s:\nthe disk may be full, the folder read-only, or the list of\n"
     "finished puzzles already as long as the game keeps it."},
    {"system_txt_picture_unreadable", "The picture %s cannot be read: it is missing, damaged or too small to cut."},
    {"system_txt_screen_size", "This screen has %i x %i pixels."},
    {"system_txt_picture_too_large", "The picture %s is %i x %i pixels: too large for the table (at most %i x %i)."},
    {"system_txt_save_not_resumed", "The saved puzzle %s\ncannot be resumed: %s.\nThe file is kept as it is."},
    // every place for a save taken (max_save in config.xml): on Ctrl+Q or the window's close, and on "yes" to the
    // save question
    {"system_txt_no_room_quit",
     "Every place for a saved puzzle is taken (%i saves),\nso this puzzle cannot be saved without losing one of "
     "them.\nThe game goes on: press Ctrl+Q again, or close the window again, to quit without saving it."},
    {"system_txt_no_room_stays",
     "Every place for a saved puzzle is taken (%i saves),\nso this puzzle cannot be saved without losing one of "
     "them.\nIt stays on the table: finish it, or leave it without saving\nand delete an old save on the Saved "
     "page to make room."},
    // the captions of the game's message boxes (the others carry the game's name from config.xml)
    {"system_cap_saved_puzzle", "Saved puzzle"},
    {"system_cap_picture", "Picture"},
    {"system_cap_start", "Error"},
    // questions
    {"menu_dlg_exit_confirm", "Quit the game?"},
    {"game_dlg_save", "Save this puzzle\nto finish it later?"},
    {"game_dlg_resolution_error", "This puzzle was saved in another screen mode.\nPlay it anyway?"},
    // credits screen headings
    {"credits_txt_header", "Credits"},
    {"credits_txt_company_publisher", "Published by Tilecraft"},
    {"credits_txt_company_developer", "Made by the Tilecraft team"},
    // help
    {"tutorial_txt_header", "How to play"},
    {"tutorial_txt_step01_windows",
     "Drag a piece with the left\nmouse button. Drop it next to\na piece it fits and they join."},
    {"tutorial_txt_step02_windows",
     "Click the right mouse button\nto turn a piece a quarter turn\nwhen rotation is on."},
    {"tutorial_txt_step03",
     "Open the pocket at the top left\nto keep pieces aside. Drop them\non it; drag them out again."},
    // book
    {"menu_btn_saves_name", "Saved"},
    // a saved puzzle the game cannot resume, on its frame: why (menu_txt_save_refused's %s)
    {"menu_txt_save_refused", "Cannot be resumed: %s"},
    {"menu_txt_save_damaged", "damaged"},
    {"menu_txt_save_unreadable", "unreadable"},
    {"menu_txt_save_too_large", "too large"},
    {"menu_txt_save_picture", "no picture"},
    {"menu_txt_save_pieces", "too many pieces"},
    {"menu_txt_save_finished", "already finished"},
    // credits sections: a heading, then its names (a name may run over lines; each line fits its column)
    {"credits_txt_generalproducer", "Producer"},
    {"credits_txt_generalproducer_name01", "Tilecraft"},
    {"credits_txt_technology", "Built with"},
    {"credits_txt_technology_name", "SDL 1.2, SDL_mixer, OpenGL\nzlib, minizip, pugixml, stb"},
    {"credits_txt_gamedesigner", "Game design"},
    {"credits_txt_gamedesigner_name01", "The Tilecraft team"},
    {"credits_txt_leveldesigner", "Photographs"},
    {"credits_txt_leveldesigner_name01", "their photographers\non the next page\n(OK turns the page)"},
    {"credits_txt_screenwriter", "Texts"},
    {"credits_txt_screenwriter_name01", "The Tilecraft team"},
    {"credits_txt_artdirection", "Art direction"},
    {"credits_txt_artdirection_name01", "The Tilecraft team"},
    {"credits_txt_2dartist", "Pictures and art"},
    {"credits_txt_2dartist_name01", "drawn by the game's\ndata generator"},
    {"credits_txt_music", "Music"},
    {"credits_txt_music_name01", "the data generator"},
    {"credits_txt_programmer", "Programming"},
    {"credits_txt_programmer_name01", "The Tilecraft team"},
    {"credits_txt_manager", "Fonts"},
    {"credits_txt_manager_name01", "DejaVu (Bitstream\nVera licence)"},
    {"credits_txt_sound", "Sound"},
    {"credits_txt_sound_name01", "the data generator"},
    {"credits_txt_photographs_header", "Photographs"},
    // edition captions (named by editions.xml)
    {"edition_txt_loading", "Tip: start with the border pieces"},
    {"edition_txt_copyright", "Jigsaw Book © 2026 Tilecraft"},
};

// The names of the first five book pages in page order: pack01 gets the first name and pack05 the
// last. With the fifteen spare names below they give exactly twenty names, the count AllRows asks
// for.
const std::vector<std::string> kPageNames = {"Gardens", "Scenery", "Patterns", "Cosmos", "Mosaics"};
// Names for pages a later edition may add; every one of the twenty pack keys is present.
const std::vector<std::string> kSpareNames = {"Seasons", "Water",    "Cities",  "Animals", "Flowers",
                                              "Skies",   "Colours",  "Forests", "Stones",  "Light",
                                              "Shadows", "Journeys", "Dreams",  "Glass",   "Gold"};

// Appends the rows whose text is computed or numbered after the fixed table, so the fixed rows
// always come first in the file.
std::vector<std::pair<std::string, std::string>> AllRows() {
  // A copy, so the constant table stays untouched while rows are appended to it.
  std::vector<std::pair<std::string, std::string>> rows = kFixedRows;
  // The photographs credit text is built by CreditsPhotographsText rather than written here; it
  // sits directly after the fixed rows and before the page names.
  rows.emplace_back("credits_txt_photographs", CreditsPhotographsText());
  // Twenty page-name keys. The spare list is indexed by k minus five, so a count above twenty
  // would need more spare names.
  for (int i = 1; i <= 20; ++i) {
    char key[32];
    // %02d pads to two digits: i = 7 gives menu_btn_pack07_name, twenty characters, well inside
    // the 32-byte buffer.
    std::snprintf(key, sizeof key, "menu_btn_pack%02d_name", i);
    size_t k = static_cast<size_t>(i - 1);
    // k counts from 0. k = 0 to 4 take the page names, and k = 5 to 19 take the spare names at
    // indices 0 to 14, so i = 6 gives Seasons and i = 20 gives Gold.
    rows.emplace_back(key, k < kPageNames.size() ? kPageNames[k] : kSpareNames[k - kPageNames.size()]);
  }
  return rows;
}
}  // namespace

// A function-local static: AllRows runs on the first call only. The language guards that
// initialisation against concurrent first calls, and the returned reference stays valid until the
// program ends.
const std::vector<std::pair<std::string, std::string>>& GameStrings() {
  static const std::vector<std::pair<std::string, std::string>> rows = AllRows();
  return rows;
}

// Builds the spreadsheet in memory with pugixml and returns it as text; nothing is written to disk
// here.
std::string StringsXml() {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node book = doc.append_child("Workbook");
  // The default namespace and the ss prefix name the same spreadsheet namespace. Plain elements
  // such as Row and prefixed attributes such as ss:Type therefore belong to one schema.
  book.append_attribute("xmlns") = "urn:schemas-microsoft-com:office:spreadsheet";
  book.append_attribute("xmlns:ss") = "urn:schemas-microsoft-com:office:spreadsheet";
  pugi::xml_node sheet = book.append_child("Worksheet");
  sheet.append_attribute("ss:Name") = "strings";
  pugi::xml_node table = sheet.append_child("Table");
  // Appends one Row with two Cells, key first and text second. It captures table by reference, so
  // it may only run while doc is alive, as it does here.
  auto addRow = [&](const std::string& key, const std::string& text) {
    pugi::xml_node row = table.append_child("Row");
    // Iterates over pointers to the two strings, so neither string is copied.
    for (const std::string* cell : {&key, &text}) {
      pugi::xml_node data = row.append_child("Cell").append_child("Data");
      // Every cell is typed String, so texts that look numeric stay text in a spreadsheet.
      data.append_attribute("ss:Type") = "String";
      // pugixml escapes characters such as & and < when it prints, so the texts need no escaping
      // here.
      data.text() = cell->c_str();
    }
  };
  // The header row names the columns: the key column first, then the language code of the text
  // column.
  addRow("localization_key", "en");
  // One row per pair, in the order GameStrings returns them.
  for (const auto& [key, text] : GameStrings()) addRow(key, text);
  // pugixml writes a line feed in text as it is; the reader gets it back unchanged.
  return XmlToText(doc, " ", pugi::format_indent);
}

// Returns 0 when strings.xml was written and 1 when writing failed, so callers can add up
// failures.
int MakeStringsXml(const std::string& stageDir) { return !WriteFileText(stageDir + "/strings.xml", StringsXml()); }
