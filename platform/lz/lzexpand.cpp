/*
 * Copies files through small integer handles, expanding compressed ones on the way. LZOpenFile
 * puts a DOS file in a static table, LZCopy looks up a source and a destination there, and LZClose
 * takes the entry out. Open the source before the destination: only then can the second open
 * notice that both name one file and leave the emptying to the copy.
 */
#include "lz/lzexpand.h"

#include "lz/szdd.h"
#include "win16/files.h"

#include <map>

namespace lz {

namespace {

struct LzFile {
    win16::HFILE file;
    bool forWriting;
    std::string path;
    // Created over a file that another handle reads: emptied by the copy, once read.
    bool emptyOnCopy = false;
};

std::map<int, LzFile>& Files() {
    static std::map<int, LzFile> files;
    return files;
}

// Gives the lowest free number: the map is sorted, so with 0, 1 and 3 in use the loop stops at 2.
int NextHandle() {
    int handle = 0;
    for (const auto& [used, file] : Files()) {
        if (used != handle)
            break;
        ++handle;
    }
    return handle;
}

LzFile* Find(int handle) {
    auto it = Files().find(handle);
    return it == Files().end() ? nullptr : &it->second;
}

bool ReadAll(win16::HFILE file, std::string& data) {
    data.clear();
    char buffer[1 << 16];
    for (;;) {
        uint32_t done = 0;
        if (win16::DosRead(file, buffer, sizeof buffer, done) != 0)
            return false;
        if (done == 0)
            return true;
        data.append(buffer, done);
    }
}

bool WriteAll(win16::HFILE file, const std::string& data) {
    std::size_t at = 0;
    while (at < data.size()) {
        const uint32_t chunk = uint32_t(std::min<std::size_t>(data.size() - at, 1u << 20));
        uint32_t done = 0;
        // A short write without an error code also counts as failure, as DOS reports a full disk
        // that way.
        if (win16::DosWrite(file, data.data() + at, chunk, done) != 0 || done != chunk)
            return false;
        at += chunk;
    }
    return true;
}

bool OpenForReading(const std::string& dosPath) {
    for (const auto& [handle, file] : Files())
        if (!file.forWriting && win16::IsSameFile(file.path, dosPath)) return true;
    return false;
}

} // namespace

int LZOpenFile(const std::string& dosPath, unsigned style) {
    win16::HFILE file = win16::HFILE_ERROR;
    const bool create = (style & OF_CREATE) != 0;
    const bool forWriting = create || (style & (OF_WRITE | OF_READWRITE)) != 0;
    // Emptying a file that is being read would lose it before the copy reads it.
    const bool beingRead = create && OpenForReading(dosPath);
    const int error = beingRead ? win16::DosOpen(dosPath, win16::fmOpenReadWrite, file)
                      : create  ? win16::DosCreate(dosPath, file)
                                : win16::DosOpen(dosPath, style & 0x3, file);
    if (error != 0)
        return LZERROR_BADINHANDLE;
    const int handle = NextHandle();
    Files()[handle] = LzFile{file, forWriting, dosPath, beingRead};
    return handle;
}

long LZCopy(int source, int dest) {
    LzFile* in = Find(source);
    if (!in)
        return LZERROR_BADINHANDLE;
    LzFile* out = Find(dest);
    if (!out || !out->forWriting)
        return LZERROR_BADOUTHANDLE;
    std::string data;
    if (!ReadAll(in->file, data))
        return LZERROR_READ;
    // Must come after ReadAll, since source and destination may be one file. The flag is cleared
    // so that a second copy to this handle does not wipe the first.
    if (out->emptyOnCopy) {
        int64_t at = 0;
        if (win16::DosSeek(out->file, 0, win16::SEEK_FROM_BEGIN, at) != 0 ||
            win16::DosTruncate(out->file) != 0)
            return LZERROR_WRITE;
        out->emptyOnCopy = false;
    }
    std::string expanded;
    switch (ExpandSzdd(data, expanded)) {
    // A plain file is no error: its bytes are copied as they are.
    case SzddStatus::NotCompressed:
        expanded = std::move(data);
        break;
    case SzddStatus::Ok:
        break;
    case SzddStatus::UnknownMethod:
        return LZERROR_UNKNOWNALG;
    case SzddStatus::BadHeader:
    case SzddStatus::Truncated:
        return LZERROR_READ;
    }
    if (!WriteAll(out->file, expanded))
        return LZERROR_WRITE;
    // Counts the bytes written, so for a compressed source this is the expanded size.
    return long(expanded.size());
}

// An unknown handle is ignored. A closed number is free again, and NextHandle may give it to the
// next file opened.
void LZClose(int handle) {
    auto it = Files().find(handle);
    if (it == Files().end())
        return;
    win16::DosClose(it->second.file);
    Files().erase(it);
}

} // namespace lz
