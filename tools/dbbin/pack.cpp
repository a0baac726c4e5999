/*
 * Turns named blocks of bytes into one string and back. An entry is a name line, a line with the
 * decimal length, and the raw content with nothing after it, so the length alone tells where the
 * next name starts. An end line closes the pack.
 */
#include "pack.h"

#include <cctype>
#include <stdexcept>

namespace dbbin {

namespace {

constexpr std::size_t kMaxLine = 255;

std::string TrimBlanks(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Takes leading blanks, one sign and at most nine digits, so the value fits 32 bits: "  42" gives
// 42, while "42 " and an empty line throw.
long ParseLength(const std::string& line) {
    std::size_t i = line.find_first_not_of(' ');
    if (i != std::string::npos && (line[i] == '-' || line[i] == '+')) ++i;
    if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i])))
        throw std::runtime_error("'" + line + "' is not a valid integer value");
    std::size_t end = i;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
        ++end;
    if (end != line.size() || end - i > 9)
        throw std::runtime_error("'" + line + "' is not a valid integer value");
    return std::stol(line.substr(line.find_first_not_of(' ')));
}

} // namespace

std::string WritePack(const std::vector<PackEntry>& entries) {
    std::string out;
    for (const PackEntry& e : entries) {
        // The program unpacks only names that IsPlainFileName takes ("." and ".." are not).
        if (!IsPlainFileName(e.name) || e.name.size() > kMaxLine || e.name == kEndLine ||
            e.name.find_first_of(std::string("\r\x1a", 2)) != std::string::npos ||
            TrimBlanks(e.name) != e.name)
            throw std::invalid_argument("not a plain file name for the pack: " + e.name);
        // An entry A.DB holding xyz becomes "A.DB\r\n3\r\nxyz".
        out += e.name + "\r\n" + std::to_string(e.content.size()) + "\r\n" + e.content;
    }
    return out + kEndLine + "\r\n";
}

std::vector<PackEntry> ReadPack(const std::string& pack) {
    TemplatePackReader reader(pack);
    std::vector<PackEntry> entries;
    for (;;) {
        std::string name = reader.ReadLine();
        // A file with this name would end the reading early, which is why WritePack refuses it.
        if (name == kEndLine) break;
        auto n = static_cast<int32_t>(ParseLength(reader.ReadLine()));
        // The length is checked against the pack before any content is read.
        if (!reader.CanHold(n)) throw std::runtime_error("content longer than the pack: " + name);
        entries.push_back({TrimBlanks(name), reader.ReadBytes(n)});
    }
    return entries;
}

} // namespace dbbin
