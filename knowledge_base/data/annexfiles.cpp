/*
 * Makes file deletions reversible by renaming: Remove gives the file a put-aside name in the same
 * directory, Commit deletes it, and the destructor renames it back if Commit was not reached. The
 * constructor and destructor keep `current` pointing at the innermost live object, which is where
 * DeleteAnnexFile sends its work.
 */
#include "knowledge_base/data/annexfiles.h"

#include "vcl/sysutils.h"

#include <cstdio>

namespace {

AnnexFileChanges* current = nullptr;

std::string DirectoryOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// A name beside the file that no annex can have (annex names start with "_").
std::string PutAsideName(const std::string& path) {
    const std::string dir = DirectoryOf(path);
    for (unsigned n = 1;; ++n) {
        // Tries ~VKD0001.TMP, ~VKD0002.TMP and so on; the mask keeps the number at four hex
        // digits.
        char name[16];
        std::snprintf(name, sizeof name, "~VKD%04X.TMP", n & 0xFFFF);
        if (!FileExists(dir + name)) return dir + name;
    }
}

} // namespace

AnnexFileChanges::AnnexFileChanges() : previous_(current) {
    current = this;
}

AnnexFileChanges::~AnnexFileChanges() {
    current = previous_;
    if (committed_) return;
    for (const std::string& copy : copies_)
        DeleteFile(copy);
    // Undone last to first, so a path removed twice gets its earliest file back last.
    for (auto it = removed_.rbegin(); it != removed_.rend(); ++it)
        RenameFile(it->second, it->first);
}

void AnnexFileChanges::Copying(const std::string& path) {
    copies_.push_back(path);
}

void AnnexFileChanges::Commit() {
    committed_ = true;
    for (const auto& [original, aside] : removed_)
        DeleteFile(aside);
}

bool AnnexFileChanges::Remove(const std::string& path) {
    if (!FileExists(path)) return false;
    const std::string aside = PutAsideName(path);
    if (!RenameFile(path, aside)) return false;
    removed_.emplace_back(path, aside);
    return true;
}

bool DeleteAnnexFile(const std::string& path) {
    return current ? current->Remove(path) : DeleteFile(path);
}
