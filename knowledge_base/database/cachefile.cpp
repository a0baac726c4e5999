#include "knowledge_base/database/cachefile.h"

#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"

#include "vcl/classes.h"
#include "vcl/sysutils.h"
#include "win16/atomicfile.h"
#include "win16/datetime.h"

#include <ctime>

void (*CommitStepHook)(const char* step) = nullptr;

void CommitStep(const char* step) {
    if (CommitStepHook) CommitStepHook(step);
}

namespace {

const int32_t kNoStamp = -1;

std::string AsidePath() {
    return ChangeFileExt(OutlineCachePath(), ".VK~");
}

int32_t StampOf(const std::string& path) {
    if (!FileExists(path)) return kNoStamp;
    long age = FileAge(path);
    return age == -1 ? kNoStamp : static_cast<int32_t>(static_cast<uint32_t>(age));
}

bool BeginsWithRoot(const std::string& text) {
    const size_t end = text.find_first_of("\r\n");
    return IsRootText(text.substr(0, end));
}

// A stamp two seconds (the finest step of the packed form) after stamp; before it at the end
// of the range of the packed form.
int32_t NextStamp(int32_t stamp) {
    const std::time_t t = win16::TimeFromDosDateTime(static_cast<uint32_t>(stamp));
    const auto next = static_cast<int32_t>(win16::DosDateTimeFromTime(t + 2));
    return next != stamp ? next : static_cast<int32_t>(win16::DosDateTimeFromTime(t - 2));
}

bool Taken(int32_t stamp, int32_t changeDate, int32_t placed, int32_t aside) {
    return stamp == changeDate || stamp == placed || stamp == aside;
}

} // namespace

bool ReadCommittedCache(int32_t changeDate, std::string& text) {
    for (const std::string& path : {OutlineCachePath(), AsidePath()}) {
        if (StampOf(path) != changeDate) continue;
        TMemoryStream file;
        try {
            file.LoadFromFile(path);
        } catch (const Exception&) {
            continue; // moved by a save under way: the other name has it
        }
        // A save may have put another file under this name while it was read.
        if (StampOf(path) != changeDate) continue;
        text.assign(file.Memory(), static_cast<size_t>(file.Size()));
        return BeginsWithRoot(text);
    }
    return false;
}

int32_t PlaceNewCache(const std::string& text, int32_t changeDate) {
    const std::string path = OutlineCachePath();
    const std::string aside = AsidePath();
    if (StampOf(path) == changeDate) {
        DeleteFile(aside);
        if (!RenameFile(path, aside)) throw EInOutError(5);
    }
    // The stamp must differ from the committed one and from every cache file there is, so
    // that no file but this one is ever taken for its commit.
    const int32_t asideStamp = StampOf(aside);
    const int32_t placedStamp = StampOf(path);
    int32_t stamp = static_cast<int32_t>(win16::DosDateTimeFromTime(std::time(nullptr)));
    for (int attempt = 0; attempt < 16; ++attempt) {
        for (int step = 0; step < 4 && Taken(stamp, changeDate, placedStamp, asideStamp); ++step)
            stamp = NextStamp(stamp);
        if (int error = win16::WriteFileAtomic(path, text, static_cast<uint32_t>(stamp)))
            throw EInOutError(error);
        // The file system may keep another time than the one asked for.
        const int32_t written = StampOf(path);
        if (!Taken(written, changeDate, kNoStamp, asideStamp)) return written;
        stamp = NextStamp(stamp);
    }
    DeleteFile(path);
    throw EInOutError(5);
}

void PutCommittedCacheBack(int32_t changeDate) {
    const std::string path = OutlineCachePath();
    const std::string aside = AsidePath();
    if (StampOf(path) == changeDate || StampOf(aside) != changeDate) return;
    if (FileExists(path)) DeleteFile(path);
    RenameFile(aside, path);
}

void MendCacheFiles(int32_t changeDate) {
    PutCommittedCacheBack(changeDate);
    DeleteFile(AsidePath());
    win16::RemoveAtomicWriteLeftovers(OutlineCachePath());
}
