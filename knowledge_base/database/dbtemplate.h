#pragma once

#include <cstdint>
#include <string>

// Reader of the empty-database template "DB.BIN": name line, length line, content, ...,
// up to the end line. It reads the pack as the run time reads a text file.
class TemplatePackReader {
public:
    explicit TemplatePackReader(std::string bytes) : bytes_(std::move(bytes)) {}

    // Every character up to the first CR or Ctrl-Z, at most 255 of them; a CR and the LF
    // right after it are consumed. At the end of the pack, or at a Ctrl-Z, the line is empty.
    std::string ReadLine();
    // The next n bytes unchanged; each byte past the end of the pack reads as Ctrl-Z.
    std::string ReadBytes(int32_t n);
    // False for a length that the pack as a whole could not hold: a damaged length line, whose
    // content would be almost nothing but Ctrl-Z (up to 2 GiB of it).
    bool CanHold(int32_t n) const { return n <= 0 || static_cast<size_t>(n) <= bytes_.size(); }

private:
    std::string bytes_;
    size_t pos_ = 0;
};

inline constexpr const char* kTemplateEndLine = "$$$$$$$$$$$$";

// A template entry may name only a plain file inside the database directory.
bool IsPlainFileName(const std::string& name);
