#pragma once

#include <string>
#include <string_view>
#include <vector>

// Profile (INI) files with Windows' reading rules:
// - sections and keys match without regard to case (a-z); the first occurrence wins;
// - names and values are trimmed of blanks and TABs; a value enclosed in a matching pair of
//   double or single quotes loses them;
// - a missing file, section or key yields the default; a key present with an empty value
//   yields the empty string;
// - lines end with CR LF, LF or CR; lines starting with ";" are comments; lines that are
//   neither section headers nor "key=value" are ignored (and kept when the file is written);
//   a section header without "]" names the rest of its line;
// - keys before the first section belong to no section and are never found.
// A bare file name (no drive, no "\") lies in the Windows directory; WIN.INI is
// C:\WINDOWS\WIN.INI. Writing keeps every other line as it was, writes CR LF and replaces
// the file atomically (temporary file in the same directory, then rename).
// Every call sets GetLastDosError(): 0 on success (a missing file reads as empty and is not
// an error), else the reason (5 access denied, 3 path not found, 112 disk full...).
namespace win16 {

std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& def);
// Windows' integer rule: the leading decimal digits after blanks ("12abc" -> 12, "abc" -> 0,
// "0x1F" -> 0, a negative value -> 0); a missing key or an empty value yields def.
unsigned GetProfileInt(const std::string& section, const std::string& key, int def);
bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value);

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::string& file);
unsigned GetPrivateProfileInt(const std::string& section, const std::string& key, int def,
                              const std::string& file);
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file);
// Windows' NULL forms of WritePrivateProfileString: delete one key, erase a whole section.
bool DeletePrivateProfileKey(const std::string& section, const std::string& key,
                             const std::string& file);
bool ErasePrivateProfileSection(const std::string& section, const std::string& file);
// Section names in file order (first spelling), keys of a section in file order.
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& file);
std::vector<std::string> GetPrivateProfileSectionKeys(const std::string& section,
                                                      const std::string& file);
bool PrivateProfileSectionExists(const std::string& section, const std::string& file);

// DOS path of the file a profile name stands for (bare name -> Windows directory).
std::string ProfileFilePath(const std::string& file);

// The parser, on its own (the fuzz target and tests use it): the file's text in, lookups out.
class ProfileText {
public:
    explicit ProfileText(std::string_view text);
    // nullptr when the section or key is missing.
    const std::string* Find(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // Edits keep the other lines as they were; Text() gives the file back with CR LF.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    bool Delete(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);
    std::string Text() const;

private:
    struct Line {
        enum Kind { Other, Section, Entry } kind = Other;
        std::string raw;
        std::string name;  // section or key name, trimmed
        std::string value; // entry value, trimmed and unquoted
    };
    std::vector<Line> lines_;

    // Index of the header line of a section, or -1; and the end (exclusive) of its body.
    long FindSection(std::string_view section) const;
    size_t SectionEnd(size_t header) const;
    long FindEntry(size_t header, std::string_view key) const;
};

} // namespace win16
