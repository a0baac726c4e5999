/*
 * Reads a pack held in memory through one position that ReadLine and ReadBytes both advance, so
 * entries must be read in the order they are stored.
 */
#include "knowledge_base/database/dbtemplate.h"

namespace {
const char kCR = 13;
const char kLF = 10;
const char kCtrlZ = 26;
const size_t kMaxLine = 255;
} // namespace

std::string TemplatePackReader::ReadLine() {
    std::string line;
    while (pos_ < bytes_.size() && bytes_[pos_] != kCR && bytes_[pos_] != kCtrlZ) {
        // Characters past the limit are skipped, not left for the next call: a line of 300 gives
        // 255.
        if (line.size() < kMaxLine) line += bytes_[pos_];
        ++pos_;
    }
    // Ctrl-Z is not consumed, so further ReadLine calls stay on it and return empty.
    if (pos_ < bytes_.size() && bytes_[pos_] == kCR) {
        ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == kLF) ++pos_;
    }
    return line;
}

std::string TemplatePackReader::ReadBytes(int32_t n) {
    std::string out;
    if (n <= 0) return out;
    size_t count = static_cast<size_t>(n);
    size_t available = pos_ < bytes_.size() ? bytes_.size() - pos_ : 0;
    size_t taken = std::min(count, available);
    out.assign(bytes_, pos_, taken);
    pos_ += taken;
    out.append(count - taken, kCtrlZ);
    return out;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos;
}
