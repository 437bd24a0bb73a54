// LoadEditions: the edition description, editions.xml of the pack DATA/editions.
#include <memory>

#include "data/catalogue_store.h"
#include "data/game_catalogue.h"
#include "data/localization_table.h"
#include "data/xml_document.h"
#include "engine/asset_bracket.h"
#include "engine/bounded_number.h"
#include "engine/xml_file.h"
#include "platform/log_once.h"

namespace GC = GAME_CATALOGUE;

namespace {

// A caption is the table's text of its key; a key the table lacks is shown as itself, kept as the
// catalogue's own copy because the document it came from is released.
void ReadCaption(pugi::xml_node node, const char*& text, int32_t& x, int32_t& y) {
  if (!node) return;
  const char* key = node.attribute("var").value();
  const char* found = LOCALIZATION_TABLE::Instance().GetString(key);
  text = found == key ? KeepCatalogueText(key) : found;
  const std::string where = std::string("editions.xml ") + node.name();
  x = BoundedCoordinate(node.attribute("x").value(), 0, (where + " x").c_str());
  y = BoundedCoordinate(node.attribute("y").value(), 0, (where + " y").c_str());
}

}  // namespace

void LoadEditions() {
  ASSET_BRACKET bracket("DATA/editions");
  std::unique_ptr<pugi::xml_document> doc = OpenXmlDocument("editions.xml");
  if (!doc) {
    LogOnce("editions.xml cannot be read from its pack; playing without the edition's logos and files");
    return;
  }
  pugi::xml_node root = doc->document_element();
  pugi::xml_node url = root.child("url_file"), exe = root.child("exe_file");
  pugi::xml_node splash1 = root.child("splash1"), splash2 = root.child("splash2");
  if (!url || !exe || !splash1 || !splash2) {
    LogOnce(
        "editions.xml is damaged or lacks url_file, exe_file, splash1 or splash2; playing without the "
        "edition's logos and files");
    return;
  }

  GC::edition.exe_file = exe.attribute("param").value();
  GC::edition.url_file = url.attribute("param").value();
  GC::edition.splash1 = splash1.attribute("param").value();
  GC::edition.splash2 = splash2.attribute("param").value();

  pugi::xml_document strings;
  LoadXmlFile(strings, "strings.xml", kDataXmlMaxBytes);  // a damaged strings.xml is reported where the texts are read
  LOCALIZATION_TABLE::Instance().Load(strings, 0, 0);
  ReadCaption(root.child("copyright1"), GC::edition.copyright1, GC::edition.copyright1_x, GC::edition.copyright1_y);
  ReadCaption(root.child("copyright_title"), GC::edition.copyright_title, GC::edition.copyright_title_x,
              GC::edition.copyright_title_y);
}
