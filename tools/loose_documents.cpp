/*
 * Produces the loose XML documents resource.xml, config.xml and editions.xml, and writes them into
 * the stage folder. Each document is built as a pugixml tree and printed by XmlToText.
 * MakeLooseDocuments writes all three and counts the ones it could not write.
 */
#include "tools/loose_documents.h"

#include <pugixml.hpp>

#include <utility>
#include <vector>

#include "data/catalogue_store.h"
#include "data/game_catalogue.h"
#include "tools/stage_files.h"

// Filled into the product and company entries of config.xml below.
const char* const kCompanyName = "Tilecraft";
const char* const kProductName = "Jigsaw Book";

namespace {
using NAMES = std::vector<std::pair<const char*, const char*>>;

// Adds one element named group and, under it, one child per pair whose value sits in a var
// attribute, the same form the root keys use.
void AddGroup(pugi::xml_node root, const char* group, const NAMES& children) {
  pugi::xml_node g = root.append_child(group);
  for (const auto& [name, value] : children) g.append_child(name).append_attribute("var") = value;
}
}  // namespace

// The game's own default writer makes it, so the shipped file and a fresh installation's never differ.
std::string ResourceXml() { return DefaultResourceText(); }

std::string ConfigXml() {
  pugi::xml_document doc;
  doc.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
  pugi::xml_node root = doc.append_child("config");
  // Every value is stored as text in a var attribute, numbers included. max_save is the save limit
  // that the system_txt_no_room texts in strings.xml name.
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
  // Unlike the other entries, this one carries its position in x and y attributes instead of var.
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
  // The thresholds follow the trophy descriptions in strings.xml. Meditation counts seconds, so
  // 3600, 18000, 36000 and 180000 are 1, 5, 10 and 50 hours, and the sage steps run from 5 to 100
  // as Quick hands describes.
  AddGroup(root, "trofy",
           {{"collector_1", "10"},
            {"collector_2", "100"},
            {"collector_3", "1000"},
            {"collector_4", "10000"},
            {"collector_5", "1000000"},
            {"jigsaw_master_1", "10000"},
            {"jigsaw_master_2", "100000"},
            {"jigsaw_master_3", "1000000"},
            {"endurence_1", "10"},
            {"endurence_2", "100"},
            {"endurence_3", "500"},
            {"endurence_4", "1000"},
            {"meditation_1", "3600"},
            {"meditation_2", "18000"},
            {"meditation_3", "36000"},
            {"meditation_4", "180000"},
            {"inconstancy_1", "1"},
            {"inconstancy_2", "5"},
            {"inconstancy_3", "10"},
            {"inconstancy_4", "20"},
            {"sage_1", "5"},
            {"sage_2", "10"},
            {"sage_3", "15"},
            {"sage_4", "30"},
            {"sage_5", "50"},
            {"sage_6", "100"}});
  // Indented with tabs, unlike editions.xml and strings.xml.
  return XmlToText(doc, "\t", pugi::format_indent);
}

std::string EditionsXml() {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child("edition");
  // Empty names: the game opens nothing when it ends and shows no logo before loading.
  for (const char* e : {"url_file", "exe_file", "splash1", "splash2"})
    root.append_child(e).append_attribute("param") = "";
  pugi::xml_node title = root.append_child("copyright_title");
  // The var values are keys of strings.xml rows, not the texts themselves.
  title.append_attribute("var") = "edition_txt_loading";
  title.append_attribute("x") = 0;
  title.append_attribute("y") = -40;
  pugi::xml_node credits = root.append_child("copyright1");
  credits.append_attribute("var") = "edition_txt_copyright";
  credits.append_attribute("x") = 0;
  credits.append_attribute("y") = 230;
  return XmlToText(doc, "  ", pugi::format_indent | pugi::format_no_declaration);
}

// Every document is attempted even after a failure; the result is the number of files not written,
// 0 when all three were written.
int MakeLooseDocuments(const std::string& stageDir) {
  int failures = 0;
  failures += !WriteFileText(stageDir + "/resource.xml", ResourceXml());
  failures += !WriteFileText(stageDir + "/config.xml", ConfigXml());
  // editions.xml goes to the path PackStagePath gives for the editions pack, not to the top of the
  // stage folder.
  failures += !WriteFileText(PackStagePath(stageDir, "editions", "editions.xml"), EditionsXml());
  return failures;
}
