#pragma once
// GAME_CATALOGUE: everything the game takes from its data files, filled once at start-up (LoadEditions, then
// LoadResources) before the window opens, and read-only afterwards, from any thread, without a lock.
//
// Entries are named group.key: GAME_CATALOGUE::gui.ok_button, GAME_CATALOGUE::settings.font_main_color,
// GAME_CATALOGUE::texts.menu_hnt_play, GAME_CATALOGUE::edition.url_file.
//
// The lists below are the single source of each group's keys, their order in the files and the built-in
// defaults: the default writers write them, and when a file cannot be written or read the catalogue takes
// them too, so a broken installation never shows invisible text or empty names.
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------------------
// resource.xml: X(key, default file name), children in file order (values are taken by position).
// The tables keep one entry a line.
// clang-format off
#define JIGSAW_RES_FONTS(X)           \
  X(big_font, "Font_big.fnt", -8)                 \
  X(font, "PuzzleComix.fnt", -6)                  \
  X(font_loading, "Font_big.fnt", -8)             \
  X(font_expense, "numbers.fnt", -8)
#define JIGSAW_RES_PACKS(X)       \
  X(loading_pack, "DATA/loading")                 \
  X(menu_pack, "DATA/menu")                       \
  X(book_pack, "DATA/book")                       \
  X(level_pack, "DATA/level")                     \
  X(pocket_pack, "DATA/pocket")                   \
  X(gui_pack, "DATA/gui")                         \
  X(trofei_pack, "DATA/trofei")                   \
  X(effects_pack, "DATA/effects")                 \
  X(fonts_pack, "DATA/fonts")                     \
  X(music_pack, "DATA/music")                     \
  X(pre_pack, "DATA/pre")                         \
  X(low_pack, "DATA/low")                         \
  X(hi_pack, "DATA/hi")                           \
  X(mid_pack, "DATA/mid")
#define JIGSAW_RES_MAIN_SCREEN(X)            \
  X(up_panel, "up_panel.png")                     \
  X(menu_panel, "menu_panel.png")                 \
  X(button_top, "top_button.png")                 \
  X(button_trophy, "trophy_button.png")           \
  X(button_compleat, "compleate_button.png")      \
  X(button_play, "play_button.png")               \
  X(button_cut, "cut_button.png")                 \
  X(button_exit, "exit_button.png")               \
  X(button_settings, "settings_button.png")       \
  X(border, "Border.png")                         \
  X(pencils, "left_corner.png")                   \
  X(USB_flash_drive, "right_corner.png")          \
  X(white_plain, "white_plain.png")               \
  X(shadow, "QSadow.png")                         \
  X(save_delete, "button_trash.png")              \
  X(next_page, "button_right.png")                \
  X(prev_page, "button_left.png")                 \
  X(linoleum, "lenolium.jpg")
#define JIGSAW_RES_BOOK(X) \
  X(b1_1, "1-1.png")                              \
  X(b1_2, "1-2.png")                              \
  X(b1_3, "1-3.png")                              \
  X(b2_1, "2-1.png")                              \
  X(b2_2, "2-2.png")                              \
  X(b2_3, "2-3.png")                              \
  X(b3_1, "3-1.png")                              \
  X(b3_2, "3-2.png")                              \
  X(b3_3, "3-3.png")                              \
  X(b4_1, "4-1.png")                              \
  X(b4_2, "4-2.png")                              \
  X(b4_3, "4-3.png")                              \
  X(b5_1, "5-1.png")                              \
  X(b5_2, "5-2.png")                              \
  X(b5_3, "5-3.png")
#define JIGSAW_RES_PARTICLE(X) \
  X(snow, "1trackbar_but.png")                    \
  X(blow, "cursor_stars1.png")                    \
  X(bonus, "bonus.png")                           \
  X(ice, "ice_piece.png")
#define JIGSAW_RES_GUI(X)               \
  X(ok_button, "button_ok.png")                   \
  X(cancel_button, "button_cancel.png")           \
  X(flat, "button_flat.png")                      \
  X(slider_plus, "slider_right.png")              \
  X(slider_minus, "slider_left.png")              \
  X(slider, "slider_3.png")                       \
  X(check_box, "checkbox_button.png")             \
  X(window_mini, "window_mini.png")               \
  X(window, "window_standart.png")
#define JIGSAW_RES_WINDOW_TROPHY(X)      \
  X(back, "trofi_fon.png")                        \
  X(magnifer, "zoom.png")                         \
  X(file_extemsion, ".png")                       \
  X(collector, "trofi_sobiratel")                 \
  X(jigsaw_master, "trofi_master")                \
  X(endurence, "trofi_terpenie")                  \
  X(meditation, "trofi_meditaciya")               \
  X(inconstancy, "trofi_nepostoyanstvo")          \
  X(sage, "trofi_mudrec")                         \
  X(lord, "trofi_povelitel.png")
#define JIGSAW_RES_WINDOW_LIDERS(X)  \
  X(back, "liderboard_fon.png")                   \
  X(table, "liderboard_tablica.png")              \
  X(under_table, "under_table.png")
#define JIGSAW_RES_WINDOW_CHANGE_PLAYER(X) \
  X(back, "players_fon.png")                      \
  X(item, "players_stroke.png")                   \
  X(list_back, "Names_back.jpg")                  \
  X(edit_box, "edit_name_box.png")
#define JIGSAW_RES_WINDOW_SETTINGS(X) \
  X(violin, "violin.png")                         \
  X(gear, "gear.png")                             \
  X(fortepiano, "fortepiano.png")
#define JIGSAW_RES_PLAY_PANEL(X)      \
  X(panel, "PlayPanel.png")                       \
  X(exit, "exit_button.png")                      \
  X(frame, "button_ghost.png")                    \
  X(hint, "button_hint.png")                      \
  X(image, "button_image.png")                    \
  X(sort, "button_sort.png")                      \
  X(magnifer, "button_magnifier.png")             \
  X(border, "button_border.png")                  \
  X(settings, "settings_button.png")
#define JIGSAW_RES_FLY_FRAME(X) \
  X(x1, "x1_button.png")                          \
  X(x2, "x2_button.png")                          \
  X(x3, "x3_button.png")                          \
  X(close, "close_button.png")
#define JIGSAW_RES_POCKET(X)     \
  X(button, "button_pocket.png")                  \
  X(p2_1, "pocket2-1.png")                        \
  X(p1_2, "pocket1-2.png")                        \
  X(p1_1, "pocket1-1.png")                        \
  X(p2_2, "pocket2-2.png")
#define JIGSAW_RES_LEVEL_WIN(X)        \
  X(complit, "complit_tablica.png")               \
  X(replay, "button_replay.png")                  \
  X(rot_yes, "complit_rotation.png")              \
  X(rot_no, "complit_no_rotation.png")
#define JIGSAW_RES_LOADING_SCREEN(X) \
  X(background, "loadwin.png")                    \
  X(gear, "Loading.png")
#define JIGSAW_RES_AUTHOR_SCREEN(X) \
  X(blue_pic, "avtor_fon.png")
#define JIGSAW_RES_FAQ_SCREEN(X)     \
  X(mouse, "windows_FAQ_fon2.png")                \
  X(pocket, "windows_FAQ_fon1.png")               \
  X(mouse_2, "windows_FAQ_fon3.png")
// The 27 shared sounds, in the order the loader takes them (index = position).
#define JIGSAW_RES_SOUND(X)                                 \
  X(button_disabled, "button_disabled.ogg")       \
  X(button_over, "button_over.ogg")               \
  X(button_play_press, "button_play_press.ogg")   \
  X(button_press, "button_press.ogg")             \
  X(close_pocket, "close_pocket.ogg")             \
  X(element_arrive, "element_arrive.ogg")         \
  X(element_connection_high, "element_connection_high.ogg") \
  X(element_connection_med, "element_connection_med.ogg")   \
  X(element_connection_low, "element_connection_low.ogg")   \
  X(element_pickup, "element_pickup.ogg")         \
  X(element_put, "element_put.ogg")               \
  X(element_rotation, "element_rotation.ogg")     \
  X(element_rotation_wrong, "element_rotation_wrong.ogg")   \
  X(game_01, "game_01.ogg")                       \
  X(game_02, "game_02.ogg")                       \
  X(groups_arrive, "groups_arrive.ogg")           \
  X(gui_click, "gui_click.ogg")                   \
  X(level_win, "level_win.ogg")                   \
  X(puzzle_over, "puzzle_over.ogg")               \
  X(puzzle_selection, "puzzle_selection.ogg")     \
  X(tools_hint, "tools_hint.ogg")                 \
  X(tools_sort, "tools_sort.ogg")                 \
  X(use_pocket, "use_pocket.ogg")                 \
  X(window_close, "window_close.ogg")             \
  X(window_open, "window_open.ogg")               \
  X(tools_on, "tools_on.ogg")                     \
  X(tools_off, "tools_off.ogg")
// Groups that are a single element: X(group, default file name).
#define JIGSAW_RES_SINGLES(X)                     \
  X(cursor, "Cursor.png")                         \
  X(gallery_button, "gallery_button.png")         \
  X(window_scores, "score_fon.png")               \
  X(window_change_resolution, "select_fon.png")   \
  X(change_puzzle_screen, "check_rotate.png")     \
  X(exit_question, "ExitQ.png")                   \
  X(save_question, "window_save_fon.png")         \
  X(choice_color_back, "window_standart_2_2.png") \
  X(up_score_punel, "score_panel.png")            \
  X(change_player, "change_player.png")           \
  X(rotation_text, "rotation_text.png")

// ---------------------------------------------------------------------------------------------------------
// config.xml. X(type, key, default); types: FLAG (uint8_t 0/1), INT, COLOR (int32 A8R8G8B8), FLOAT.
#define JIGSAW_CFG_ROOT(X)                        \
  X(FLAG, trofei_enable, 1)                       \
  X(INT, white_splain_extra, 70)                  \
  X(COLOR, font_main_color, -13744777)            \
  X(COLOR, button_hint_color_border, -13312)      \
  X(COLOR, button_hint_color_back, -1996488705)   \
  X(COLOR, black_transluvent, -1728053232)        \
  X(FLOAT, button_sokand_cancel_identy, 0.45f)    \
  X(INT, max_save, 150)                           \
  X(INT, delete_saves, 0)                         \
  X(FLOAT, time_for_reset_video_mode, 15.0f)      \
  X(FLOAT, time_for_show_hint_frame_choise, 0.3f) \
  X(COLOR, color_background_0, -10795)            \
  X(COLOR, color_background_1, -2818109)          \
  X(COLOR, color_background_2, -6968323)          \
  X(COLOR, color_background_3, -1)
#define JIGSAW_CFG_BOOK(X)                   \
  X(FLOAT, max_frame_rotation, 0.0f)              \
  X(INT, offset_from_page, 65)                    \
  X(SHARE, size_of_frames_in_percent, 0.6f)       \
  X(INT, count_pixel_for_frame, 20)               \
  X(INT, count_pixel_for_frames_offset, -20)      \
  X(SHARE, frames_extra_boundbox, 1.3f)           \
  X(SHARE, opt_size_ULX, 0.1f)                    \
  X(SHARE, opt_size_ULY, 0.15f)                   \
  X(SHARE, opt_size_DRX, 0.9f)                    \
  X(SHARE, opt_size_DRY, 0.85f)
#define JIGSAW_CFG_TROFY(X)        \
  X(INT, collector_1, 10)                         \
  X(INT, collector_2, 100)                        \
  X(INT, collector_3, 1000)                       \
  X(INT, collector_4, 10000)                      \
  X(INT, collector_5, 1000000)                    \
  X(INT, jigsaw_master_1, 10000)                  \
  X(INT, jigsaw_master_2, 100000)                 \
  X(INT, jigsaw_master_3, 1000000)                \
  X(INT, endurence_1, 10)                         \
  X(INT, endurence_2, 100)                        \
  X(INT, endurence_3, 500)                        \
  X(INT, endurence_4, 1000)                       \
  X(INT, meditation_1, 3600)                      \
  X(INT, meditation_2, 18000)                     \
  X(INT, meditation_3, 36000)                     \
  X(INT, meditation_4, 180000)                    \
  X(INT, inconstancy_1, 1)                        \
  X(INT, inconstancy_2, 5)                        \
  X(INT, inconstancy_3, 10)                       \
  X(INT, inconstancy_4, 20)                       \
  X(INT, sage_1, 5)                               \
  X(INT, sage_2, 10)                              \
  X(INT, sage_3, 15)                              \
  X(INT, sage_4, 30)                              \
  X(INT, sage_5, 50)                              \
  X(INT, sage_6, 100)
// The company and product names the default config.xml carries: they name the game's folders under
// Documents and the window, so they are never left empty.
#define JIGSAW_DEFAULT_COMPANY "Tilecraft"
#define JIGSAW_DEFAULT_PRODUCT "Jigsaw Book"
// Loading-screen splash background when config.xml has no "color_splash": opaque black.
#define JIGSAW_DEFAULT_COLOR_SPLASH int32_t(0xFF000000u)

// ---------------------------------------------------------------------------------------------------------
// strings.xml keys held in GAME_CATALOGUE::texts (each the table's text, or the key itself when missing;
// system_txt_resolution alone is null when missing).
#define JIGSAW_TEXT_KEYS(X)                       \
  X(menu_btn_hello)                               \
  X(profiles_txt_default_name)                    \
  X(profiles_txt_header)                          \
  X(profiles_btn_player_add)                      \
  X(profiles_btn_player_delete)                   \
  X(profiles_dlg_enter_header)                    \
  X(profiles_dlg_enter)                           \
  X(options_txt_level_header)                     \
  X(options_txt_music)                            \
  X(options_txt_sound)                            \
  X(options_txt_cursor)                           \
  X(options_txt_pieces_fix)                       \
  X(options_txt_game_header)                      \
  X(options_btn_resolution)                       \
  X(options_btn_credits)                          \
  X(options_txt_background)                       \
  X(menu_hnt_options)                             \
  X(menu_hnt_score)                               \
  X(menu_hnt_play)                                \
  X(menu_hnt_change)                              \
  X(menu_hnt_exit)                                \
  X(menu_hnt_leaderboard)                         \
  X(menu_hnt_achievements)                        \
  X(game_hnt_exit)                                \
  X(game_hnt_border)                              \
  X(game_hnt_ghost)                               \
  X(game_hnt_hint)                                \
  X(game_hnt_image)                               \
  X(game_hnt_sort)                                \
  X(game_hnt_loupe)                               \
  X(game_hnt_options)                             \
  X(game_txt_score)                               \
  X(finish_txt_header)                            \
  X(finish_txt_score)                             \
  X(finish_txt_time)                              \
  X(finish_txt_pieces)                            \
  X(finish_hnt_achievements_pieces_total_name)    \
  X(finish_hnt_achievements_score_total_name)     \
  X(finish_hnt_achievements_puzzle_pieces_name)   \
  X(finish_hnt_achievements_time_total_name)      \
  X(finish_hnt_achievements_puzzles_name)         \
  X(finish_hnt_achievements_pieces_joining_name)  \
  X(finish_hnt_achievements_puzzle_hardmode_name) \
  X(achievements_txt_header)                      \
  X(achievements_hnt_pieces_total_description)    \
  X(achievements_hnt_score_total_description)     \
  X(achievements_hnt_puzzle_pieces_description)   \
  X(achievements_hnt_time_total_description)      \
  X(achievements_hnt_puzzles_description)         \
  X(achievements_hnt_pieces_joining_description)  \
  X(achievements_hnt_puzzle_hardmode_description) \
  X(leaderboard_txt_header)                       \
  X(score_txt_header)                             \
  X(score_txt_score)                              \
  X(score_txt_pieces)                             \
  X(score_txt_time)                               \
  X(difficulty_txt_ok)                            \
  X(difficulty_txt_cancel)                        \
  X(difficulty_txt_rotation)                      \
  X(difficulty_txt_pieces)                        \
  X(difficulty_txt_deformation)                   \
  X(resolution_txt_header)                        \
  X(resolution_txt_fullscreen)                    \
  X(resolution_txt_xga)                           \
  X(resolution_txt_wxga)                          \
  X(resolution_txt_fullhd)                        \
  X(resolution_txt_system)                        \
  X(resolution_dlg_select)                        \
  X(menu_dlg_exit_confirm)                        \
  X(game_dlg_save)                                \
  X(game_dlg_resolution_error)                    \
  X(credits_txt_header)                           \
  X(credits_txt_company_publisher)                \
  X(credits_txt_company_developer)                \
  X(tutorial_txt_header)                          \
  X(tutorial_txt_step01_windows)                  \
  X(tutorial_txt_step02_windows)                  \
  X(tutorial_txt_step03)                          \
  X(menu_btn_saves_name)                          \
  X(system_txt_resolution)                        \
  X(menu_txt_profile_select)                      \
  X(system_txt_running)                           \
  X(system_txt_no_home)                           \
  X(system_txt_no_saving)                         \
  X(system_txt_save_failed)                       \
  X(system_txt_quit_unsaved)                      \
  X(system_txt_result_failed)                     \
  X(system_txt_picture_unreadable)                \
  X(system_txt_screen_size)                       \
  X(system_txt_picture_too_large)                 \
  X(system_txt_save_not_resumed)                  \
  X(system_txt_no_room_quit)                      \
  X(system_txt_no_room_stays)                     \
  X(system_cap_saved_puzzle)                      \
  X(system_cap_picture)                           \
  X(system_cap_start)                             \
  X(menu_txt_save_refused)                        \
  X(menu_txt_save_damaged)                        \
  X(menu_txt_save_unreadable)                     \
  X(menu_txt_save_too_large)                      \
  X(menu_txt_save_picture)                        \
  X(menu_txt_save_pieces)                         \
  X(menu_txt_save_finished)                       \
  X(profiles_dlg_name_letters)                    \
  X(profiles_dlg_name_taken)                      \
  X(credits_txt_photographs_header)               \
  X(credits_txt_photographs)
// Credits sections in screen order. A C++ name cannot start with a digit, so the section "2dartist" is the
// field artist2d (its strings.xml keys keep "credits_txt_2dartist...").
#define JIGSAW_CREDITS_SECTIONS(X)      \
  X(generalproducer, "generalproducer")           \
  X(technology, "technology")                     \
  X(manager, "manager")                           \
  X(gamedesigner, "gamedesigner")                 \
  X(leveldesigner, "leveldesigner")               \
  X(programmer, "programmer")                     \
  X(artdirection, "artdirection")                 \
  X(artist2d, "2dartist")                         \
  X(music, "music")                               \
  X(sound, "sound")                               \
  X(screenwriter, "screenwriter")
// clang-format on

// ---------------------------------------------------------------------------------------------------------
namespace GAME_CATALOGUE {

#define JIGSAW_CAT_NAME_FIELD(key, ...) const char* key = nullptr;
#define JIGSAW_CAT_CFG_FIELD(type, key, def) JIGSAW_CAT_CFG_##type key = 0;
using JIGSAW_CAT_CFG_FLAG = uint8_t;
using JIGSAW_CAT_CFG_INT = int32_t;
using JIGSAW_CAT_CFG_COLOR = int32_t;
using JIGSAW_CAT_CFG_FLOAT = float;
using JIGSAW_CAT_CFG_SHARE = float;  // a share of the screen or of a cell, or a scale factor

struct PACKS {
  JIGSAW_RES_PACKS(JIGSAW_CAT_NAME_FIELD)
};
struct FONTS {
#define JIGSAW_CAT_FONT_FIELD(key, file, space) \
  const char* key = nullptr;                    \
  int32_t key##_space = 0;
  JIGSAW_RES_FONTS(JIGSAW_CAT_FONT_FIELD)
#undef JIGSAW_CAT_FONT_FIELD
};
struct MAIN_SCREEN {
  JIGSAW_RES_MAIN_SCREEN(JIGSAW_CAT_NAME_FIELD)
};
struct BOOK {
  JIGSAW_RES_BOOK(JIGSAW_CAT_NAME_FIELD)
};
struct PARTICLE {
  JIGSAW_RES_PARTICLE(JIGSAW_CAT_NAME_FIELD)
};
struct GUI {
  JIGSAW_RES_GUI(JIGSAW_CAT_NAME_FIELD)
};
struct WINDOW_TROPHY {
  JIGSAW_RES_WINDOW_TROPHY(JIGSAW_CAT_NAME_FIELD)
};
struct WINDOW_LIDERS {
  JIGSAW_RES_WINDOW_LIDERS(JIGSAW_CAT_NAME_FIELD)
};
struct WINDOW_CHANGE_PLAYER {
  JIGSAW_RES_WINDOW_CHANGE_PLAYER(JIGSAW_CAT_NAME_FIELD)
};
struct WINDOW_SETTINGS {
  JIGSAW_RES_WINDOW_SETTINGS(JIGSAW_CAT_NAME_FIELD)
};
struct PLAY_PANEL {
  JIGSAW_RES_PLAY_PANEL(JIGSAW_CAT_NAME_FIELD)
};
struct FLY_FRAME {
  JIGSAW_RES_FLY_FRAME(JIGSAW_CAT_NAME_FIELD)
};
struct POCKET {
  JIGSAW_RES_POCKET(JIGSAW_CAT_NAME_FIELD)
};
struct LEVEL_WIN {
  JIGSAW_RES_LEVEL_WIN(JIGSAW_CAT_NAME_FIELD)
};
struct LOADING_SCREEN {
  JIGSAW_RES_LOADING_SCREEN(JIGSAW_CAT_NAME_FIELD)
};
struct AUTHOR_SCREEN {
  JIGSAW_RES_AUTHOR_SCREEN(JIGSAW_CAT_NAME_FIELD)
};
struct FAQ_SCREEN {
  JIGSAW_RES_FAQ_SCREEN(JIGSAW_CAT_NAME_FIELD)
};
struct SOUND {
  JIGSAW_RES_SOUND(JIGSAW_CAT_NAME_FIELD)
  static constexpr int kCount = 27;
  const char* At(int index) const;  // the index-th sound in loader order (0 .. 26), null outside
};
// A single-element group holds one entry named like the group: GAME_CATALOGUE::cursor.cursor.
#define JIGSAW_CAT_SINGLE_STRUCT(group, def) \
  struct SINGLE_##group {                    \
    const char* group = nullptr;             \
  };
JIGSAW_RES_SINGLES(JIGSAW_CAT_SINGLE_STRUCT)
#undef JIGSAW_CAT_SINGLE_STRUCT
struct FS1 {
  const char* fs1 = nullptr;
};  // read, never written by the default, used by nobody
struct FS2 {
  const char* fs2 = nullptr;
};

struct SETTINGS {
  JIGSAW_CFG_ROOT(JIGSAW_CAT_CFG_FIELD)
  int32_t loading_screen_pos_x = 0;
  int32_t loading_screen_pos_y = 0;
  const char* product = nullptr;
  const char* company = nullptr;
  int32_t color_splash = 0;
};
struct BOOK_LAYOUT {
  JIGSAW_CFG_BOOK(JIGSAW_CAT_CFG_FIELD)
};
struct TROPHY_LEVELS {
  JIGSAW_CFG_TROFY(JIGSAW_CAT_CFG_FIELD)
};

struct TEXTS {
#define JIGSAW_CAT_TEXT_FIELD(key) const char* key = nullptr;
  JIGSAW_TEXT_KEYS(JIGSAW_CAT_TEXT_FIELD)
#undef JIGSAW_CAT_TEXT_FIELD
};

struct CREDITS {
#define JIGSAW_CAT_CREDITS_FIELD(field, section) \
  std::vector<std::string> field##_keys;         \
  std::vector<std::wstring> field##_texts;
  JIGSAW_CREDITS_SECTIONS(JIGSAW_CAT_CREDITS_FIELD)
#undef JIGSAW_CAT_CREDITS_FIELD
  static constexpr int kSectionCount = 11;
  // The index-th section (0 .. 10) in screen order; the first text is its heading (when present).
  const std::vector<std::string>& Keys(int index) const;
  const std::vector<std::wstring>& Texts(int index) const;
};

// The four file names of the edition description; empty until read.
struct EDITION_INFO {
  std::string url_file;
  std::string exe_file;
  std::string splash1;
  std::string splash2;
};
struct EDITION : EDITION_INFO {
  const char* copyright_title = nullptr;  // caption of the loading screen; null = none
  int32_t copyright_title_x = 0;
  int32_t copyright_title_y = 0;
  const char* copyright1 = nullptr;  // caption of the credits screen; null = none
  int32_t copyright1_x = 0;
  int32_t copyright1_y = 0;
};

#undef JIGSAW_CAT_NAME_FIELD
#undef JIGSAW_CAT_CFG_FIELD

extern PACKS packs;
extern FONTS fonts;
extern const char* progress_file;
extern MAIN_SCREEN main_screen;
extern BOOK book;
extern PARTICLE particle;
extern GUI gui;
extern WINDOW_TROPHY window_trophy;
extern WINDOW_LIDERS window_liders;
extern WINDOW_CHANGE_PLAYER window_change_player;
extern WINDOW_SETTINGS window_settings;
extern PLAY_PANEL play_panel;
extern FLY_FRAME fly_frame;
extern POCKET pocket;
extern LEVEL_WIN level_win;
extern LOADING_SCREEN loading_screen;
extern AUTHOR_SCREEN author_screen;
extern FAQ_SCREEN faq_screen;
extern SOUND sound;
#define JIGSAW_CAT_SINGLE_DECL(group, def) extern SINGLE_##group group;
JIGSAW_RES_SINGLES(JIGSAW_CAT_SINGLE_DECL)
#undef JIGSAW_CAT_SINGLE_DECL
extern FS1 fs1;
extern FS2 fs2;
extern SETTINGS settings;
extern BOOK_LAYOUT book_layout;
extern TROPHY_LEVELS trophy_levels;
extern TEXTS texts;
extern CREDITS credits;
constexpr int kPackNameCount = 20;
extern std::vector<std::wstring> pack_names;  // kPackNameCount display names of the picture packs
extern EDITION edition;

}  // namespace GAME_CATALOGUE

// Start-up readers, called by the program entry in this order on the main thread.
void LoadEditions();  // the group edition, from "editions.xml" of the pack DATA/editions
// Every other group: resource.xml, config.xml, strings.xml of the current folder; a missing strings.xml ends
// the program with a message box and exit code 1. A missing resource.xml or config.xml is written from the
// built-in defaults first; without `writeMissing` it reads as those defaults and nothing is written (a copy
// of the game that may find another one running writes nothing): WriteMissingDataFiles writes them later,
// and only when the game has a folder for its files (without a home folder it writes nothing anywhere).
void LoadResources(bool writeMissing = true);
void WriteMissingDataFiles();

// The default data files, as a first start writes them (the data generator writes the same ones).
// Each replaces the file whole or not at all; false when it could not be written.
bool WriteDefaultResource(const std::string& path = "resource.xml");
bool WriteDefaultConfig(const std::string& path = "config.xml");
std::string DefaultResourceText();
std::string DefaultConfigText();
