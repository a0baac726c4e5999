/*
 * Translates paths between the DOS form and the host's, cuts DOS paths into pieces and matches DOS
 * wildcards. FullDosPath makes a path absolute with the current drive and directories kept in
 * machine.cpp; HostPath builds on that and then looks up each component on the disk, while DosPath
 * goes the other way through the drive table. The piece and wildcard functions work on text alone
 * and touch neither disk nor machine state.
 */
#include "win16/paths.h"

#include "win16/ansi.h"
#include "win16/errors.h"
#include "win16/hostfs.h"
#include "win16/machine.h"

#include <algorithm>
#include <dirent.h>
#include <vector>

namespace win16 {

namespace {

bool IsDriveSpec(const std::string& s) {
    if (s.size() < 2 || s[1] != ':') return false;
    const char d = UpperAscii(s[0]);
    return d >= 'A' && d <= 'Z';
}

// ".." removes the component before it and does nothing at the root, which keeps paths inside
// their drive: "\A\..\..\B" gives just B. Repeated separators and "." vanish.
std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    // The added separator flushes the last component, which would otherwise be lost.
    for (char c : path + "\\") {
        if (c != '\\' && c != '/') {
            part += c;
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    return parts;
}

// The entry of dir whose name equals name without regard to case (a-z), exact match first;
// empty when there is none.
std::string MatchEntry(const std::string& dir, const std::string& name) {
    if (host::Exists(host::JoinPath(dir, name))) return name;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::string();
    std::vector<std::string> matches;
    while (dirent* e = ::readdir(d))
        if (SameTextAscii(e->d_name, name)) matches.push_back(e->d_name);
    ::closedir(d);
    if (matches.empty()) return std::string();
    // A case-sensitive host may hold both README and Readme. Taking the smallest name makes the
    // choice independent of the order in which readdir lists them.
    return *std::min_element(matches.begin(), matches.end());
}

// Position of the last "\" or ":" (or npos).
size_t LastDelimiter(const std::string& dos) {
    // "/" does not count here, so the piece functions expect backslashes: the file name of "A/B"
    // is "A/B".
    return dos.find_last_of("\\:");
}

// Whether pattern[i..] from a "?" run holds only "?" up to a "." or the end.
bool QuestionRunEndsPart(const std::string& p, size_t i) {
    while (i < p.size() && p[i] == '?')
        ++i;
    return i == p.size() || p[i] == '.';
}

// Fills a table row by row instead of backtracking, so time grows with pattern length times name
// length, however many "*" there are.
bool MatchWhole(const std::string& p, const std::string& n) {
    const size_t P = p.size(), N = n.size();
    // row[j]: does p[i..] match n[j..]; computed from the last pattern character backwards.
    std::vector<char> next(N + 1, 0), row(N + 1, 0);
    // The empty pattern matches only the empty rest of the name.
    next[N] = 1;
    for (size_t i = P; i-- > 0;) {
        // j runs downwards because "*" reads row[j + 1] of the row being filled: next[j] ends the
        // run, row[j + 1] lets it take one more character.
        for (size_t j = N + 1; j-- > 0;) {
            const char c = p[i];
            bool ok;
            if (c == '*') {
                ok = next[j] || (j < N && row[j + 1]);
            } else if (c == '?') {
                const bool atPartEnd = j == N || n[j] == '.';
                // "A?.TXT" matches "A.TXT": at the "." the "?" may stand for nothing, as its run
                // ends at a "." too. "A?B" does not match "AB", since neither is at the end of a
                // part.
                ok = (j < N && next[j + 1]) || (atPartEnd && QuestionRunEndsPart(p, i) && next[j]);
            } else {
                ok = j < N && UpperAscii(c) == UpperAscii(n[j]) && next[j + 1];
            }
            row[j] = ok;
        }
        std::swap(row, next);
    }
    return next[0];
}

} // namespace

std::string FullDosPath(const std::string& dos) {
    if (dos.empty() || dos.find('\0') != std::string::npos) return std::string();
    char drive;
    std::string rest;
    if (IsDriveSpec(dos)) {
        drive = UpperAscii(dos[0]);
        rest = dos.substr(2);
    } else {
        drive = GetCurrentDrive();
        rest = dos;
    }
    if (!DriveExists(drive)) return std::string();
    // "C:X" with "\A" current on C becomes "\A\X". At the root the join doubles the backslash,
    // which SplitComponents drops.
    if (rest.empty() || (rest[0] != '\\' && rest[0] != '/'))
        rest = GetCurrentDirectory(drive).substr(2) + "\\" + rest;
    std::string out = std::string(1, drive) + ":";
    const auto parts = SplitComponents(rest);
    if (parts.empty()) return out + "\\";
    for (const auto& part : parts)
        out += "\\" + part;
    return out;
}

int HostPath(const std::string& dos, std::string& host) {
    host.clear();
    if (dos.empty() || dos.find('\0') != std::string::npos) return ERROR_INVALID_NAME;
    const std::string full = FullDosPath(dos);
    // Empty input and NUL are already ruled out, so an unknown drive is the only reason left.
    if (full.empty()) return ERROR_INVALID_DRIVE;
    std::string path = DriveHostDir(full[0]);
    // Once a component is not found, nothing below it can exist, so lookups stop and the rest
    // keeps its spelling. That makes paths of files yet to be created usable.
    bool resolving = true;
    for (const auto& part : SplitComponents(full.substr(2))) {
        std::string name = AnsiToUtf8(part);
        if (resolving) {
            std::string found = MatchEntry(path, name);
            if (found.empty())
                resolving = false;
            else
                name = found;
        }
        path = host::JoinPath(path, name);
    }
    host = path;
    return ERROR_SUCCESS;
}

std::string HostPath(const std::string& dos) {
    std::string host;
    HostPath(dos, host);
    return host;
}

std::string DosPath(const std::string& hostPath) {
    const std::string path = host::NormalizeAbsolute(hostPath);
    char best = 0;
    size_t bestLen = 0;
    for (char d : Drives()) {
        const std::string dir = DriveHostDir(d);
        // The character after the prefix must be "/", or "/r/drive_c2" would pass as lying inside
        // "/r/drive_c".
        const bool inside = dir == "/" || path == dir ||
                            (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
                             path[dir.size()] == '/');
        // The strict comparison gives a tie to the lowest letter, as Drives lists them in order.
        if (inside && (best == 0 || dir.size() > bestLen)) best = d, bestLen = dir.size();
    }
    if (!best) return std::string();
    // A length of 1 is the host root, whose slash has to stay as the leading backslash: "/etc/x"
    // on Z becomes "Z:\etc\x".
    std::string rest = path.substr(bestLen == 1 ? 0 : bestLen);
    std::replace(rest.begin(), rest.end(), '/', '\\');
    if (rest.empty()) rest = "\\";
    return std::string(1, best) + ":" + Utf8ToAnsi(rest);
}

std::string ExtractFileDrive(const std::string& dos) {
    return IsDriveSpec(dos) ? dos.substr(0, 2) : std::string();
}

std::string ExtractFilePath(const std::string& dos) {
    const size_t i = LastDelimiter(dos);
    return i == std::string::npos ? std::string() : dos.substr(0, i + 1);
}

// "C:\A\B" gives "C:\A", "C:X" gives "C:" and "\X" gives "\".
std::string ExtractFileDir(const std::string& dos) {
    size_t i = LastDelimiter(dos);
    if (i == std::string::npos) return std::string();
    // The root keeps its backslash: "C:\X" -> "C:\".
    if (i > 0 && dos[i] == '\\' && dos[i - 1] != '\\' && dos[i - 1] != ':') return dos.substr(0, i);
    return dos.substr(0, i + 1);
}

std::string ExtractFileName(const std::string& dos) {
    const size_t i = LastDelimiter(dos);
    return i == std::string::npos ? dos : dos.substr(i + 1);
}

// Searches the name alone, so a dot in a directory is not taken: "C:\A.B\C" has no extension. The
// dot is part of the result.
std::string ExtractFileExt(const std::string& dos) {
    const std::string name = ExtractFileName(dos);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool MatchDosWildcard(const std::string& pattern, const std::string& name) {
    if (MatchWhole(pattern, name)) return true;
    // "*.*" fails on "README" for want of a dot, so the pattern is tried again as "*". Names with
    // a dot get no second try.
    const bool dotStar = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
    return dotStar && name.find('.') == std::string::npos &&
           MatchWhole(pattern.substr(0, pattern.size() - 2), name);
}

} // namespace win16
