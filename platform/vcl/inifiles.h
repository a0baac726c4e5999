#pragma once
// Profile (INI) files through the system's profile-string functions.

#include "vcl/classes.h"

#include <string>

// A bare file name lies in the Windows directory, as for the system's profile functions.
class TIniFile : public TObject {
public:
    explicit TIniFile(const std::string& fileName) : fileName_(fileName) {}
    const std::string& FileName() const { return fileName_; }

    // A missing key gives the default; a key present with an empty value gives "".
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const;
    // Decimal, "$" or "0x" hexadecimal; anything else (also an empty value) gives the default.
    long ReadInteger(const std::string& section, const std::string& ident, long defaultValue) const;
    // Any non-zero integer is true.
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;
    // A failed write raises EInOutError with the system's code, so no setting is lost silently.
    void WriteString(const std::string& section, const std::string& ident,
                     const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, long value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    void ReadSection(const std::string& section, TStrings& strings) const; // the keys
    void ReadSections(TStrings& strings) const;
    void ReadSectionValues(const std::string& section, TStrings& strings) const; // key=value
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& ident);

private:
    std::string fileName_;
};
