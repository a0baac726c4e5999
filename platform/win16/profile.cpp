/*
 * Reads and edits INI files in the manner of the Windows profile calls. ProfileText splits a text
 * into lines and keeps each one's raw form beside its parsed name and value, so lines that an edit
 * does not touch keep their content. Each Get or Write call loads its file afresh through
 * LoadProfile and caches nothing; changes go through EditProfile, which writes the whole text back
 * atomically. The outcome of a call is left in SetLastDosError, which is how a caller tells an
 * unreadable file from an absent key.
 */
#include "win16/profile.h"

#include "win16/ansi.h"
#include "win16/errors.h"
#include "win16/hostfs.h"
#include "win16/machine.h"
#include "win16/paths.h"

namespace win16 {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Removes one matching pair only; a lone or unequal quote stays part of the value. Callers trim
// first, since a blank outside the quotes would hide them.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != s.npos;
}

// What may be written without changing how the file reads back.
bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view k = Trim(key), sec = Trim(section);
    return !sec.empty() && !k.empty() && !HasLineBreak(section) && !HasLineBreak(key) &&
           !HasLineBreak(value) && section.find(']') == section.npos && key.find('=') == key.npos &&
           k.front() != '[' && k.front() != ';';
}

} // namespace

// Every line is stored, blank lines and comments included, so that Text can give them back. Lines
// may end in CR LF, CR or LF.
ProfileText::ProfileText(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == text.npos) end = text.size();
        Line line;
        line.raw = std::string(text.substr(i, end - i));
        // This views line.raw, so name and value are copied out of it before the line is moved
        // into lines_.
        const std::string_view t = Trim(line.raw);
        if (!t.empty() && t.front() == '[') {
            const size_t close = t.find(']');
            line.kind = Line::Section;
            // Text after "]" is ignored, and without a "]" the name runs to the end of the line:
            // "[ A ]x" and "[A" both name A.
            line.name = std::string(Trim(t.substr(1, close == t.npos ? t.npos : close - 1)));
        } else if (!t.empty() && t.front() != ';' && t.find('=') != t.npos) {
            // The first "=" splits, so "a=b=c" has the value "b=c". A line such as "=x" has no
            // name and does not become an entry, though its raw text is kept.
            const size_t eq = t.find('=');
            line.name = std::string(Trim(t.substr(0, eq)));
            line.value = std::string(Unquote(Trim(t.substr(eq + 1))));
            if (!line.name.empty()) line.kind = Line::Entry;
        }
        lines_.push_back(std::move(line));
        // CR LF is one break; taken as two, it would add an empty line after each line. A break at
        // the very end adds no line either.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        i = end + 1;
    }
}

// The first header of that name wins, so entries under a repeated header are not seen by Find or
// Keys. -1 when there is none.
long ProfileText::FindSection(std::string_view section) const {
    const std::string_view want = Trim(section);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && SameTextAscii(lines_[i].name, want))
            return static_cast<long>(i);
    return -1;
}

// Index of the next header or the line count, thus one past the section's last line and a valid
// place to insert.
size_t ProfileText::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return i;
}

long ProfileText::FindEntry(size_t header, std::string_view key) const {
    const std::string_view want = Trim(key);
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Entry && SameTextAscii(lines_[i].name, want))
            return static_cast<long>(i);
    return -1;
}

// The pointer goes into lines_, so it holds only until the next change of this object. Null means
// no such section or key, while an empty value gives a pointer to an empty string.
const std::string* ProfileText::Find(std::string_view section, std::string_view key) const {
    const long s = FindSection(section);
    if (s < 0) return nullptr;
    const long e = FindEntry(static_cast<size_t>(s), key);
    return e < 0 ? nullptr : &lines_[static_cast<size_t>(e)].value;
}

bool ProfileText::HasSection(std::string_view section) const {
    return FindSection(section) >= 0;
}

std::vector<std::string> ProfileText::Sections() const {
    std::vector<std::string> out;
    // A header counts only if a search for its name finds this very line, so a repeated section is
    // listed once, in its first spelling.
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && FindSection(lines_[i].name) == static_cast<long>(i))
            out.push_back(lines_[i].name);
    return out;
}

std::vector<std::string> ProfileText::Keys(std::string_view section) const {
    std::vector<std::string> out;
    const long s = FindSection(section);
    if (s < 0) return out;
    const size_t end = SectionEnd(static_cast<size_t>(s));
    // As in Sections, a repeated key is listed once, at its first place, which is also the entry
    // that Find reads.
    for (size_t i = static_cast<size_t>(s) + 1; i < end; ++i)
        if (lines_[i].kind == Line::Entry &&
            FindEntry(static_cast<size_t>(s), lines_[i].name) == static_cast<long>(i))
            out.push_back(lines_[i].name);
    return out;
}

// Does no checking of its own: callers must rule out names and values that would not read back, as
// Writable does.
void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
    Line entry;
    entry.kind = Line::Entry;
    entry.name = std::string(Trim(key));
    // Stored as the constructor would parse it, while raw gets the value as given. Find therefore
    // answers the same before saving and after reading the file again, quotes or not.
    entry.value = std::string(Unquote(Trim(value)));
    const long s = FindSection(section);
    if (s < 0) {
        // Sets a new section off with a blank line, unless the text is empty or already ends with
        // one.
        if (!lines_.empty() && !Trim(lines_.back().raw).empty()) lines_.push_back(Line{});
        Line header;
        header.kind = Line::Section;
        header.name = std::string(Trim(section));
        header.raw = "[" + header.name + "]";
        lines_.push_back(std::move(header));
        entry.raw = entry.name + "=" + std::string(value);
        lines_.push_back(std::move(entry));
        return;
    }
    const long e = FindEntry(static_cast<size_t>(s), key);
    if (e >= 0) {
        Line& old = lines_[static_cast<size_t>(e)];
        old.value = entry.value;
        // The key keeps the spelling it has in the file, but blanks around "=" are not kept.
        old.raw = old.name + "=" + std::string(value);
        return;
    }
    // After the section's last non-blank line, so blank separators stay between sections.
    size_t at = SectionEnd(static_cast<size_t>(s));
    // With the header at 0, "a=1" at 1, a blank at 2 and the next header at 3, at goes from 3 to 2
    // and the entry lands before the blank. The lower bound keeps it below its own header.
    while (at > static_cast<size_t>(s) + 1 && Trim(lines_[at - 1].raw).empty())
        --at;
    entry.raw = entry.name + "=" + std::string(value);
    lines_.insert(lines_.begin() + static_cast<long>(at), std::move(entry));
}

// Every entry of the key goes: with only the first removed, a repeated key would read again
// with its second value.
bool ProfileText::Delete(std::string_view section, std::string_view key) {
    const long s = FindSection(section);
    if (s < 0) return false;
    bool found = false;
    // Searches anew after each erase, because the indexes behind the removed line have shifted.
    for (long e; (e = FindEntry(static_cast<size_t>(s), key)) >= 0; found = true)
        lines_.erase(lines_.begin() + e);
    return found;
}

// Every header of the section goes with its body, or a repeated one would show instead.
bool ProfileText::EraseSection(std::string_view section) {
    bool found = false;
    for (long s; (s = FindSection(section)) >= 0; found = true) {
        const size_t end = SectionEnd(static_cast<size_t>(s));
        lines_.erase(lines_.begin() + s, lines_.begin() + static_cast<long>(end));
    }
    return found;
}

// Every line ends in CR LF, the last one included, whatever ends the text was read with.
std::string ProfileText::Text() const {
    std::string out;
    for (const auto& line : lines_)
        out += line.raw + "\r\n";
    return out;
}

// A bare name means the Windows directory, not the current one; ".\X.INI" or "C:X.INI" resolves
// against the current directory instead.
std::string ProfileFilePath(const std::string& file) {
    if (file.find_first_of("\\/:") == std::string::npos) return GetWindowsDirectory() + "\\" + file;
    return file;
}

namespace {

// Reads and parses a profile file; a missing file reads as empty.
int LoadProfile(const std::string& file, ProfileText& out, std::string* hostOut = nullptr) {
    std::string host;
    if (int e = HostPath(ProfileFilePath(file), host)) return e;
    // Set before reading, so that EditProfile knows where to create a file that does not exist
    // yet.
    if (hostOut) *hostOut = host;
    std::string text;
    int e = host::ReadWholeFile(host, text);
    if (e == ERROR_FILE_NOT_FOUND) e = ERROR_SUCCESS;
    // A missing directory counts as an empty profile just like a missing file. On any other error
    // out is left as it was, and callers must not take it for the file's content.
    if (e == ERROR_PATH_NOT_FOUND || e == ERROR_SUCCESS) {
        out = ProfileText(text);
        return e == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : e;
    }
    return e;
}

// edit changes the profile and returns whether there is anything to save. False skips the write
// and still counts as success, so deleting an absent key returns true and leaves the file alone.
template <typename Edit> bool EditProfile(const std::string& file, Edit edit) {
    ProfileText ini("");
    std::string host;
    int e = LoadProfile(file, ini, &host);
    if (e == ERROR_SUCCESS) {
        if (!edit(ini)) {
            SetLastDosError(ERROR_SUCCESS);
            return true;
        }
        e = host::WriteFileAtomic(host, ini.Text());
    }
    SetLastDosError(e);
    return e == ERROR_SUCCESS;
}

// Reads leading digits only: "12abc" gives 12, while "abc" and "-5" give 0 rather than def. The
// default serves only an absent or empty value. Numbers too large wrap around, as unsigned
// arithmetic does.
unsigned ParseProfileInt(const std::string* value, int def) {
    if (!value || value->empty()) return static_cast<unsigned>(def);
    unsigned n = 0;
    for (char c : *value) {
        if (c < '0' || c > '9') break;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n;
}

} // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::string& file) {
    ProfileText ini("");
    const int e = LoadProfile(file, ini);
    SetLastDosError(e);
    // After a failed load the default is returned with the error set; for an absent key the same
    // default comes with ERROR_SUCCESS.
    const std::string* v = e ? nullptr : ini.Find(section, key);
    return v ? *v : def;
}

unsigned GetPrivateProfileInt(const std::string& section, const std::string& key, int def,
                              const std::string& file) {
    ProfileText ini("");
    const int e = LoadProfile(file, ini);
    SetLastDosError(e);
    return ParseProfileInt(e ? nullptr : ini.Find(section, key), def);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file) {
    // Refused before the file is read, so a bad name or value leaves it as it is.
    if (!Writable(section, key, value)) {
        SetLastDosError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return EditProfile(file, [&](ProfileText& ini) {
        // Compared without outer blanks and quotes: writing "abc" in quotes over a plain abc is no
        // change, and the quotes do not reach the file.
        const std::string* old = ini.Find(section, key);
        // Unchanged as read back: the file keeps its stamp.
        if (old && *old == Unquote(Trim(value))) return false;
        ini.Set(section, key, value);
        return true;
    });
}

bool DeletePrivateProfileKey(const std::string& section, const std::string& key,
                             const std::string& file) {
    // Affects the first section of that name only, the one that lookups use.
    return EditProfile(file, [&](ProfileText& ini) { return ini.Delete(section, key); });
}

bool ErasePrivateProfileSection(const std::string& section, const std::string& file) {
    return EditProfile(file, [&](ProfileText& ini) { return ini.EraseSection(section); });
}

// An empty list can mean a failed load or a file without sections; the last DOS error tells which.
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& file) {
    ProfileText ini("");
    const int e = LoadProfile(file, ini);
    SetLastDosError(e);
    return e ? std::vector<std::string>{} : ini.Sections();
}

std::vector<std::string> GetPrivateProfileSectionKeys(const std::string& section,
                                                      const std::string& file) {
    ProfileText ini("");
    const int e = LoadProfile(file, ini);
    SetLastDosError(e);
    return e ? std::vector<std::string>{} : ini.Keys(section);
}

bool PrivateProfileSectionExists(const std::string& section, const std::string& file) {
    ProfileText ini("");
    const int e = LoadProfile(file, ini);
    SetLastDosError(e);
    // A file that cannot be read gives false as well, with its error set.
    return e == ERROR_SUCCESS && ini.HasSection(section);
}

// WIN.INI has no separator in its name, so ProfileFilePath places it in the Windows directory. The
// same holds for the two functions below.
std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& def) {
    return GetPrivateProfileString(section, key, def, "WIN.INI");
}

unsigned GetProfileInt(const std::string& section, const std::string& key, int def) {
    return GetPrivateProfileInt(section, key, def, "WIN.INI");
}

bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value) {
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}

} // namespace win16
