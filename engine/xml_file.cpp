#include "engine/xml_file.h"

#include <string>

#include "platform/file_read.h"

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const char* path, unsigned options,
                                   pugi::xml_encoding encoding) {
  doc.reset();
  std::string bytes;
  const FILE_READ read = path ? ReadRegularFile(path, bytes) : FILE_READ::MISSING;
  if (read != FILE_READ::READ) {
    pugi::xml_parse_result result;
    result.status = read == FILE_READ::MISSING ? pugi::status_file_not_found : pugi::status_io_error;
    result.offset = 0;
    return result;
  }
  return doc.load_buffer(bytes.data(), bytes.size(), options, encoding);
}
