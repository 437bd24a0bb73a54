/*
 * Reads the whole file through ReadRegularFile under a size cap and parses the bytes from memory
 * with load_buffer; when the read fails, it builds the pugixml result itself instead of parsing.
 */
#include "engine/xml_file.h"

#include <string>

#include "platform/file_read.h"
#include "platform/log_once.h"

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const char* path, uint64_t maxBytes, unsigned options,
                                   pugi::xml_encoding encoding) {
  // Cleared first, so every early return leaves an empty document rather than the one loaded
  // before.
  doc.reset();
  std::string bytes, why;
  // A null path counts as missing and never reaches the disk.
  const FILE_READ read = path ? ReadRegularFile(path, maxBytes, bytes, &why) : FILE_READ::MISSING;
  if (read != FILE_READ::READ) {
    if (read == FILE_READ::TOO_LARGE) LogOnce("%s is refused unread: %s", path, why.c_str());
    pugi::xml_parse_result result;
    result.status = read == FILE_READ::MISSING     ? pugi::status_file_not_found
                    : read == FILE_READ::TOO_LARGE ? pugi::status_out_of_memory
                                                   : pugi::status_io_error;
    result.offset = 0;
    return result;
  }
  return doc.load_buffer(bytes.data(), bytes.size(), options, encoding);
}
