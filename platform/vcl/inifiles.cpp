/*
 * Reads and writes an INI file by passing each request, with the stored file name, to the win16
 * profile functions. Nothing is cached here, so every call asks them anew. Numbers and booleans
 * travel as text through ReadString and WriteString, which therefore settle missing keys and
 * failed writes for them too.
 */
#include "vcl/inifiles.h"

#include "win16/errors.h"
#include "win16/profile.h"

namespace {
// Not a value any file can hold: tells a missing key from an empty one.
const std::string kMissing("\x01\x02missing\x02\x01");
} // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
    return win16::GetPrivateProfileString(section, ident, defaultValue, fileName_);
}

long TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                           long defaultValue) const {
    std::string s = ReadString(section, ident, "");
    // Turns 0x1F into $1F, the hexadecimal prefix that StrToIntDef reads. A bare "0x" is too short
    // for the test and is passed on unchanged.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = "$" + s.substr(2);
    return StrToIntDef(s, defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident,
                        bool defaultValue) const {
    // Words are not numbers, so "true" or "yes" in the file gives the default, not true.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
    if (!win16::WritePrivateProfileString(section, ident, value, fileName_)) {
        // Read straight after the failed write, before another call can replace it. A code of 0
        // becomes 5, so the exception never carries a code that looks like success.
        int code = win16::GetLastDosError();
        throw EInOutError("Unable to write to " + fileName_, code ? code : 5);
    }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, long value) {
    WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::ReadSection(const std::string& section, TStrings& strings) const {
    // Whatever the list held is replaced, not added to; the update pair brackets the clearing and
    // filling as one change.
    strings.BeginUpdate();
    strings.Clear();
    for (auto& key : win16::GetPrivateProfileSectionKeys(section, fileName_))
        strings.Add(key);
    strings.EndUpdate();
}

void TIniFile::ReadSections(TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    for (auto& s : win16::GetPrivateProfileSectionNames(fileName_))
        strings.Add(s);
    strings.EndUpdate();
}

void TIniFile::ReadSectionValues(const std::string& section, TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    // Looks each key up again by name, so a name listed twice would show the same value on both
    // lines.
    for (auto& key : win16::GetPrivateProfileSectionKeys(section, fileName_))
        strings.Add(key + "=" + ReadString(section, key, ""));
    strings.EndUpdate();
}

bool TIniFile::SectionExists(const std::string& section) const {
    for (auto& s : win16::GetPrivateProfileSectionNames(fileName_))
        if (SameText(s, section)) return true;
    return false;
}

// A key with an empty value counts as present, because the marker comes back only when the lookup
// falls to its default.
bool TIniFile::ValueExists(const std::string& section, const std::string& ident) const {
    return ReadString(section, ident, kMissing) != kMissing;
}

void TIniFile::EraseSection(const std::string& section) {
    win16::ErasePrivateProfileSection(section, fileName_);
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    win16::DeletePrivateProfileKey(section, ident, fileName_);
}
