#include "tools/loose_documents.h"

#include <pugixml.hpp>

#include <sstream>
#include <utility>
#include <vector>

#include "tools/stage_files.h"

const char* const kCompanyName = "Tilecraft";
const char* const kProductName = "Jigsaw Book";

namespace {
using NAMES = std::vector<std::pair<const char*, const char*>>;

void AddGroup(pugi::xml_node root, const char* group, const NAMES& children) {
    pugi::xml_node g = root.append_child(group);
    for (const auto& [name, value] : children) g.append_child(name).append_attribute("var") = value;
}

void AddSingle(pugi::xml_node root, const char* group, const char* value) {
    root.append_child(group).append_attribute("var") = value;
}

std::string Save(const pugi::xml_document& doc, const char* indent, unsigned flags) {
    std::ostringstream out;
    doc.save(out, indent, flags, pugi::encoding_utf8);
    return out.str();
}

const char* const kSounds[] = {
    "button_disabled", "button_over", "button_play_press", "button_press", "close_pocket", "element_arrive",
    "element_connection_high", "element_connection_med", "element_connection_low", "element_pickup", "element_put",
    "element_rotation", "element_rotation_wrong", "game_01", "game_02", "groups_arrive", "gui_click", "level_win",
    "puzzle_over", "puzzle_selection", "tools_hint", "tools_sort", "use_pocket", "window_close", "window_open",
    "tools_on", "tools_off"};
}  // namespace

std::string ResourceXml() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("resource");
    AddSingle(root, "progress_file", "Progress.xml");
    pugi::xml_node fonts = root.append_child("fonts");
    const std::pair<const char*, const char*> fontFiles[] = {
        {"big_font", "Font_big.fnt"}, {"font", "PuzzleComix.fnt"}, {"font_loading", "Font_big.fnt"},
        {"font_expense", "numbers.fnt"}};
    const int spaces[] = {-8, -6, -8, -8};
    for (int i = 0; i < 4; ++i) {
        pugi::xml_node f = fonts.append_child(fontFiles[i].first);
        f.append_attribute("var") = fontFiles[i].second;
        f.append_attribute("space") = spaces[i];
    }
    AddGroup(root, "packs",
             {{"loading_pack", "DATA/loading"}, {"menu_pack", "DATA/menu"}, {"book_pack", "DATA/book"},
              {"level_pack", "DATA/level"}, {"pocket_pack", "DATA/pocket"}, {"gui_pack", "DATA/gui"},
              {"trofei_pack", "DATA/trofei"}, {"effects_pack", "DATA/effects"}, {"fonts_pack", "DATA/fonts"},
              {"music_pack", "DATA/music"}, {"pre_pack", "DATA/pre"}, {"low_pack", "DATA/low"},
              {"hi_pack", "DATA/hi"}, {"mid_pack", "DATA/mid"}});
    AddGroup(root, "main_screen",
             {{"up_panel", "up_panel.png"}, {"menu_panel", "menu_panel.png"}, {"button_top", "top_button.png"},
              {"button_trophy", "trophy_button.png"}, {"button_compleat", "compleate_button.png"},
              {"button_play", "play_button.png"}, {"button_cut", "cut_button.png"},
              {"button_exit", "exit_button.png"}, {"button_settings", "settings_button.png"},
              {"border", "Border.png"}, {"pencils", "left_corner.png"}, {"USB_flash_drive", "right_corner.png"},
              {"white_plain", "white_plain.png"}, {"shadow", "QSadow.png"}, {"save_delete", "button_trash.png"},
              {"next_page", "button_right.png"}, {"prev_page", "button_left.png"}, {"linoleum", "lenolium.jpg"}});
    {
        pugi::xml_node book = root.append_child("book");
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 3; ++c) {
                std::string name = "b" + std::to_string(r) + "_" + std::to_string(c);
                std::string file = std::to_string(r) + "-" + std::to_string(c) + ".png";
                book.append_child(name.c_str()).append_attribute("var") = file.c_str();
            }
    }
    AddGroup(root, "particle",
             {{"snow", "1trackbar_but.png"}, {"blow", "cursor_stars1.png"}, {"bonus", "bonus.png"},
              {"ice", "ice_piece.png"}});
    AddSingle(root, "cursor", "Cursor.png");
    AddSingle(root, "gallery_button", "gallery_button.png");
    AddGroup(root, "gui",
             {{"ok_button", "button_ok.png"}, {"cancel_button", "button_cancel.png"}, {"flat", "button_flat.png"},
              {"slider_plus", "slider_right.png"}, {"slider_minus", "slider_left.png"}, {"slider", "slider_3.png"},
              {"check_box", "checkbox_button.png"}, {"window_mini", "window_mini.png"},
              {"window", "window_standart.png"}});
    AddGroup(root, "window_trophy",
             {{"back", "trofi_fon.png"}, {"magnifer", "zoom.png"}, {"file_extemsion", ".png"},
              {"collector", "trofi_sobiratel"}, {"jigsaw_master", "trofi_master"}, {"endurence", "trofi_terpenie"},
              {"meditation", "trofi_meditaciya"}, {"inconstancy", "trofi_nepostoyanstvo"}, {"sage", "trofi_mudrec"},
              {"lord", "trofi_povelitel.png"}});
    AddGroup(root, "window_liders",
             {{"back", "liderboard_fon.png"}, {"table", "liderboard_tablica.png"}, {"under_table", "under_table.png"}});
    AddGroup(root, "window_change_player",
             {{"back", "players_fon.png"}, {"item", "players_stroke.png"}, {"list_back", "Names_back.jpg"},
              {"edit_box", "edit_name_box.png"}});
    AddGroup(root, "window_settings", {{"violin", "violin.png"}, {"gear", "gear.png"}, {"fortepiano", "fortepiano.png"}});
    AddSingle(root, "window_scores", "score_fon.png");
    AddSingle(root, "window_change_resolution", "select_fon.png");
    AddSingle(root, "change_puzzle_screen", "check_rotate.png");
    AddSingle(root, "exit_question", "ExitQ.png");
    AddSingle(root, "save_question", "window_save_fon.png");
    AddSingle(root, "choice_color_back", "window_standart_2_2.png");
    AddSingle(root, "up_score_punel", "score_panel.png");
    AddSingle(root, "change_player", "change_player.png");
    AddSingle(root, "rotation_text", "rotation_text.png");
    AddGroup(root, "play_panel",
             {{"panel", "PlayPanel.png"}, {"exit", "exit_button.png"}, {"frame", "button_ghost.png"},
              {"hint", "button_hint.png"}, {"image", "button_image.png"}, {"sort", "button_sort.png"},
              {"magnifer", "button_magnifier.png"}, {"border", "button_border.png"},
              {"settings", "settings_button.png"}});
    AddGroup(root, "fly_frame",
             {{"x1", "x1_button.png"}, {"x2", "x2_button.png"}, {"x3", "x3_button.png"}, {"close", "close_button.png"}});
    AddGroup(root, "pocket",
             {{"button", "button_pocket.png"}, {"p2_1", "pocket2-1.png"}, {"p1_2", "pocket1-2.png"},
              {"p1_1", "pocket1-1.png"}, {"p2_2", "pocket2-2.png"}});
    AddGroup(root, "level_win",
             {{"complit", "complit_tablica.png"}, {"replay", "button_replay.png"}, {"rot_yes", "complit_rotation.png"},
              {"rot_no", "complit_no_rotation.png"}});
    AddGroup(root, "loading_screen", {{"background", "loadwin.png"}, {"gear", "Loading.png"}});
    AddGroup(root, "author_screen", {{"blue_pic", "avtor_fon.png"}});
    AddGroup(root, "faq_screen",
             {{"mouse", "windows_FAQ_fon2.png"}, {"pocket", "windows_FAQ_fon1.png"}, {"mouse_2", "windows_FAQ_fon3.png"}});
    {
        pugi::xml_node sound = root.append_child("sound");
        for (const char* s : kSounds) sound.append_child(s).append_attribute("var") = (std::string(s) + ".ogg").c_str();
    }
    return Save(doc, "\t", pugi::format_write_bom);
}

std::string ConfigXml() {
    pugi::xml_document doc;
    doc.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
    pugi::xml_node root = doc.append_child("config");
    NAMES rootKeys = {{"trofei_enable", "true"},
                      {"white_splain_extra", "70"},
                      {"font_main_color", "-13744777"},
                      {"button_hint_color_border", "-13312"},
                      {"button_hint_color_back", "-1996488705"},
                      {"black_transluvent", "-1728053232"},
                      {"button_sokand_cancel_identy", "0.45"},
                      {"max_save", "150"},
                      {"delete_saves", "0"},
                      {"time_for_reset_video_mode", "15"},
                      {"time_for_show_hint_frame_choise", "0.3"},
                      {"color_background_0", "-10795"},
                      {"color_background_1", "-2818109"},
                      {"color_background_2", "-6968323"},
                      {"color_background_3", "-1"},
                      {"product", kProductName},
                      {"company", kCompanyName}};
    for (const auto& [k, v] : rootKeys) root.append_child(k).append_attribute("var") = v;
    pugi::xml_node pos = root.append_child("loading_screen_pos");
    pos.append_attribute("x") = 0;
    pos.append_attribute("y") = 40;
    root.append_child("color_splash").append_attribute("var") = "FF000000";
    AddGroup(root, "book",
             {{"max_frame_rotation", "0.04"},
              {"offset_from_page", "65"},
              {"size_of_frames_in_percent", "0.6"},
              {"count_pixel_for_frame", "20"},
              {"count_pixel_for_frames_offset", "-20"},
              {"frames_extra_boundbox", "1.3"},
              {"opt_size_ULX", "0.1"},
              {"opt_size_ULY", "0.15"},
              {"opt_size_DRX", "0.9"},
              {"opt_size_DRY", "0.85"}});
    AddGroup(root, "trofy",
             {{"collector_1", "10"},       {"collector_2", "100"},      {"collector_3", "1000"},
              {"collector_4", "10000"},    {"collector_5", "1000000"},  {"jigsaw_master_1", "10000"},
              {"jigsaw_master_2", "100000"}, {"jigsaw_master_3", "1000000"}, {"endurence_1", "10"},
              {"endurence_2", "100"},      {"endurence_3", "500"},      {"endurence_4", "1000"},
              {"meditation_1", "3600"},    {"meditation_2", "18000"},   {"meditation_3", "36000"},
              {"meditation_4", "180000"},  {"inconstancy_1", "1"},      {"inconstancy_2", "5"},
              {"inconstancy_3", "10"},     {"inconstancy_4", "20"},     {"sage_1", "5"},
              {"sage_2", "10"},            {"sage_3", "15"},            {"sage_4", "30"},
              {"sage_5", "50"},            {"sage_6", "100"}});
    return Save(doc, "\t", pugi::format_indent);
}

std::string EditionsXml() {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("edition");
    // Empty names: the game opens nothing when it ends and shows no logo before loading.
    for (const char* e : {"url_file", "exe_file", "splash1", "splash2"}) root.append_child(e).append_attribute("param") = "";
    pugi::xml_node title = root.append_child("copyright_title");
    title.append_attribute("var") = "edition_txt_loading";
    title.append_attribute("x") = 0;
    title.append_attribute("y") = -40;
    pugi::xml_node credits = root.append_child("copyright1");
    credits.append_attribute("var") = "edition_txt_copyright";
    credits.append_attribute("x") = 0;
    credits.append_attribute("y") = 230;
    return Save(doc, "  ", pugi::format_indent | pugi::format_no_declaration) ;
}

int MakeLooseDocuments(const std::string& stageDir) {
    int failures = 0;
    failures += !WriteFileText(stageDir + "/resource.xml", ResourceXml());
    failures += !WriteFileText(stageDir + "/config.xml", ConfigXml());
    failures += !WriteFileText(PackStagePath(stageDir, "editions", "editions.xml"), EditionsXml());
    return failures;
}
