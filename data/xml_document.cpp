#include "data/xml_document.h"

#include "engine/jfilesys.h"
#include "engine/xml_file.h"

std::unique_ptr<pugi::xml_document> OpenXmlDocument(const char* name) {
  auto doc = std::make_unique<pugi::xml_document>();
  if (!name) return nullptr;
  // Without a pack, or when the pack cannot be opened, the loose file: a missing file or a parse error
  // still gives a (possibly empty) document.
  if (!g_fileSys.HasPack() || g_fileSys.PackOpen(g_fileSys.CurrentPack()) != 1) {
    LoadXmlFile(*doc, name, kDataXmlMaxBytes);
    return doc;
  }
  bool read = g_fileSys.PackLocate(name) == 1 && g_fileSys.PackReadCurrent(g_fileSys.g_packPassword.c_str()) == 1;
  if (read)
    doc->load_buffer(g_fileSys.g_packBuffer, g_fileSys.g_packEntrySize, pugi::parse_default, pugi::encoding_auto);
  g_fileSys.PackFreeBuffer();
  g_fileSys.PackClose();
  if (!read) return nullptr;
  return doc;
}
