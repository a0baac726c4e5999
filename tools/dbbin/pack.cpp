#include "pack.h"

#include <cctype>
#include <stdexcept>

namespace dbbin {

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxLine = 255;

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    // Up to the first CR or Ctrl-Z (at most 255 characters kept); CR and a following LF
    // are consumed.
    std::string Line() {
        std::string line;
        while (pos_ < bytes_.size() && bytes_[pos_] != kCR && bytes_[pos_] != kCtrlZ) {
            if (line.size() < kMaxLine) line += bytes_[pos_];
            ++pos_;
        }
        if (pos_ < bytes_.size() && bytes_[pos_] == kCR) {
            ++pos_;
            if (pos_ < bytes_.size() && bytes_[pos_] == kLF) ++pos_;
        }
        return line;
    }

    // Past the end, the run time's text reader yields Ctrl-Z.
    std::string Bytes(long n) {
        std::string out;
        for (long i = 0; i < n; ++i)
            out += pos_ < bytes_.size() ? bytes_[pos_++] : kCtrlZ;
        return out;
    }

private:
    const std::string& bytes_;
    std::size_t pos_ = 0;
};

std::string TrimBlanks(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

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
        if (e.name.empty() || e.name.size() > kMaxLine || e.name == kEndLine ||
            e.name.find_first_of(std::string("\r\x1a\\/:", 5)) != std::string::npos ||
            TrimBlanks(e.name) != e.name)
            throw std::invalid_argument("not a plain file name for the pack: " + e.name);
        out += e.name + "\r\n" + std::to_string(e.content.size()) + "\r\n" + e.content;
    }
    return out + kEndLine + "\r\n";
}

std::vector<PackEntry> ReadPack(const std::string& pack) {
    Reader reader(pack);
    std::vector<PackEntry> entries;
    for (;;) {
        std::string name = reader.Line();
        if (name == kEndLine) break;
        long n = ParseLength(reader.Line());
        entries.push_back({TrimBlanks(name), reader.Bytes(n)});
    }
    return entries;
}

} // namespace dbbin
