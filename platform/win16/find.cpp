/*
 * Lists directories in the DOS find-first/next manner. FindFirst reads the whole directory at
 * once, filters and sorts it, and keeps the result as a snapshot in the record's shared state.
 * FindNext only steps through that snapshot, so later changes on disk do not show. Copies of a
 * SearchRec share one state and therefore one position, until FindClose or a new FindFirst lets go
 * of it.
 */
#include "win16/ansi.h"
#include "win16/datetime.h"
#include "win16/errors.h"
#include "win16/files.h"
#include "win16/hostfs.h"
#include "win16/paths.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace win16 {

struct FindState {
    std::vector<SearchRec> entries;
    size_t next = 0;
};

namespace {

constexpr uint8_t kSelective = faHidden | faSysFile | faDirectory;

bool StatEntry(const std::string& host, const std::string& name, SearchRec& rec) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return false; // dangling link: not listed
    rec.Time = DosDateTimeFromTime(st.st_mtime);
    rec.Size = S_ISDIR(st.st_mode) ? 0 : st.st_size;
    rec.Attr = host::DosAttributes(name, st);
    return true;
}

std::vector<SearchRec> ListDirectory(const std::string& hostDir, const std::string& pattern,
                                     unsigned attr, bool isRoot) {
    std::vector<SearchRec> found, dots;
    DIR* d = ::opendir(hostDir.c_str());
    if (!d) return found;
    while (dirent* e = ::readdir(d)) {
        const std::string hostName = e->d_name;
        const bool dot = hostName == "." || hostName == "..";
        if (dot && isRoot) continue;
        bool lost = false;
        SearchRec rec;
        rec.Name = Utf8ToAnsi(hostName, &lost);
        // A name that ANSI cannot spell could not be opened again by it.
        if (lost || !MatchDosWildcard(pattern, rec.Name)) continue;
        if (!StatEntry(hostDir + "/" + hostName, hostName, rec)) continue;
        // What remains are the selective bits the entry has and the caller did not ask for; one is
        // enough to skip it. A hidden directory (0x12) with attr 0x10 leaves 0x02 and is not
        // listed.
        if (rec.Attr & kSelective & ~attr) continue;
        (dot ? dots : found).push_back(std::move(rec));
    }
    ::closedir(d);
    auto byName = [](const SearchRec& a, const SearchRec& b) {
        const int c = CompareTextAscii(a.Name, b.Name);
        // Names that CompareTextAscii finds equal are ordered by their bytes, so the listing does
        // not depend on the order the host returned them in.
        return c != 0 ? c < 0 : a.Name < b.Name;
    };
    std::sort(found.begin(), found.end(), byName);
    std::sort(dots.begin(), dots.end(), byName);
    dots.insert(dots.end(), found.begin(), found.end());
    return dots;
}

// Needs an entry at next, which both callers check first. The fields are copied singly because the
// stored entries carry no State; assigning a whole entry would end the search.
void Take(SearchRec& rec) {
    auto state = rec.State;
    const SearchRec& e = state->entries[state->next++];
    rec.Time = e.Time;
    rec.Size = e.Size;
    rec.Attr = e.Attr;
    rec.Name = e.Name;
}

} // namespace

int FindFirst(const std::string& dosPattern, unsigned attr, SearchRec& rec) {
    rec = SearchRec{};
    std::string host;
    if (int e = HostPath(dosPattern, host))
        return e == ERROR_INVALID_NAME ? ERROR_FILE_NOT_FOUND : e;
    const std::string full = FullDosPath(dosPattern);
    const bool endsWithSlash =
        !dosPattern.empty() && (dosPattern.back() == '\\' || dosPattern.back() == '/');
    const size_t cut = full.rfind('\\');
    // The cut keeps the backslash, so "C:\*.TXT" splits into "C:\" and "*.TXT". A directory part
    // of three characters is thus a drive's root, which has no dot entries.
    const std::string dirPart = full.substr(0, cut + 1);
    const std::string pattern = endsWithSlash ? std::string() : full.substr(cut + 1);
    std::string hostDir;
    HostPath(dirPart, hostDir);
    struct stat st {};
    // Comes before the empty-pattern test, so a pattern ending in a slash gives 3 when the
    // directory is missing and 18 when it exists.
    if (::stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
    if (pattern.empty()) return ERROR_NO_MORE_FILES;
    auto state = std::make_shared<FindState>();
    state->entries = ListDirectory(hostDir, pattern, attr, dirPart.size() == 3);
    if (state->entries.empty()) return ERROR_NO_MORE_FILES;
    rec.State = state;
    Take(rec);
    return ERROR_SUCCESS;
}

int FindNext(SearchRec& rec) {
    if (!rec.State || rec.State->next >= rec.State->entries.size()) return ERROR_NO_MORE_FILES;
    Take(rec);
    return ERROR_SUCCESS;
}

void FindClose(SearchRec& rec) {
    rec.State.reset();
}

} // namespace win16
