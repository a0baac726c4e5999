#pragma once
// The pack form of the empty-database template "DB.BIN": for each file a name line, a length
// line and the content bytes, then the end line of twelve dollar signs. Lines end with CR LF.

#include <string>
#include <vector>

#include "knowledge_base/database/dbtemplate.h"

namespace dbbin {

struct PackEntry {
    std::string name;    // relative to the database directory
    std::string content; // any bytes
};

inline constexpr const char* kEndLine = kTemplateEndLine;

// Names must be plain file names of at most 255 characters without CR or Ctrl-Z, so that
// the reader gets them back unchanged; anything else raises std::invalid_argument.
std::string WritePack(const std::vector<PackEntry>& entries);

// Reads a pack as the program unpacks it (the text-file reading rules of its unpacker);
// raises std::runtime_error on a length line that is not a number or that says more bytes
// than the whole pack holds.
std::vector<PackEntry> ReadPack(const std::string& pack);

} // namespace dbbin
