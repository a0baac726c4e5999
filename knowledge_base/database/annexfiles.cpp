/*
 * Tracks the annex files a command copies or removes, and records them in a list file beside the
 * tables so that an interrupted command can be cleaned up later. Removed files stay in place until
 * Commit deletes them; without Commit the destructor deletes the copies instead. MendAnnexFiles
 * goes through lists left behind and deletes the files in them that no name in `named` protects.
 */
#include "knowledge_base/database/annexfiles.h"

#include "knowledge_base/database/cachefile.h"
#include "knowledge_base/database/dbtemplate.h"
#include "knowledge_base/globals.h"

#include "vcl/classes.h"
#include "vcl/sysutils.h"
#include "win16/atomicfile.h"

#include <cstdio>
#include <random>

namespace {

// Null when no command is running; DeleteAnnexFile then deletes at once.
AnnexFileChanges* current = nullptr;

// The lists of the commands under way lie beside the tables: "~VKA" + four hex digits.
const char* const kListPattern = "~VKA????.LST";

std::string NewListPath() {
    std::random_device seed;
    std::mt19937 random(seed());
    for (;;) {
        char name[16];
        std::snprintf(name, sizeof name, "~VKA%04X.LST",
                      std::uniform_int_distribution<unsigned>(0, 0xFFFF)(random));
        const std::string path = DatabaseDir + "\\" + name;
        if (!FileExists(path)) return path;
    }
}

std::vector<std::string> Matching(const std::string& pattern) {
    std::vector<std::string> names;
    TSearchRec found;
    for (int rc = FindFirst(pattern, faArchive | faReadOnly, found); rc == 0; rc = FindNext(found))
        names.push_back(found.Name);
    FindClose(found);
    return names;
}

} // namespace

AnnexFileChanges::AnnexFileChanges() : previous_(current) {
    current = this;
}

AnnexFileChanges::~AnnexFileChanges() {
    current = previous_;
    if (!committed_)
        for (const std::string& copy : copies_)
            DeleteFile(copy);
    if (!listPath_.empty()) DeleteFile(listPath_);
}

void AnnexFileChanges::Copying(const std::string& path) {
    copies_.push_back(path);
    WriteList();
}

void AnnexFileChanges::Record() {
    // Copying writes the list itself, so a rewrite is needed only when removals have been added
    // since.
    if (listed_ < copies_.size() + removed_.size()) WriteList();
}

void AnnexFileChanges::WriteList() {
    if (listPath_.empty()) listPath_ = NewListPath();
    std::string text;
    // Copies and removals need no marks to tell them apart: in both cases MendAnnexFiles deletes a
    // file exactly when its name is absent from `named`.
    for (const auto* names : {&copies_, &removed_})
        for (const std::string& path : *names)
            text += ExtractFileName(path) + "\r\n";
    if (int error = win16::WriteFileAtomic(listPath_, text)) throw EInOutError(error);
    listed_ = copies_.size() + removed_.size();
}

std::vector<std::string> AnnexFileChanges::Commit() {
    committed_ = true;
    std::vector<std::string> failed;
    for (const std::string& path : removed_) {
        if (!DeleteFile(path)) failed.push_back(path);
        CommitStep("annex removed");
    }
    // The list goes last, so that it still names the remaining files if the program stops during
    // the deletions.
    if (!listPath_.empty()) DeleteFile(listPath_);
    listPath_.clear();
    return failed;
}

void RecordAnnexFileChanges() {
    if (current) current->Record();
}

bool AnnexFileChanges::Remove(const std::string& path) {
    if (!FileExists(path)) return false;
    // Only noted, so there is nothing to put back if the command fails.
    removed_.push_back(path);
    return true;
}

bool DeleteAnnexFile(const std::string& path) {
    return current ? current->Remove(path) : DeleteFile(path);
}

void MendAnnexFiles(const std::string& annexDir, const std::set<std::string>& named) {
    for (const std::string& list : Matching(DatabaseDir + "\\" + kListPattern)) {
        const std::string path = DatabaseDir + "\\" + list;
        TStringList names;
        try {
            names.LoadFromFile(path);
        } catch (const Exception&) {
            // A list that cannot be read is passed over and stays on disk.
            continue;
        }
        for (int i = 0; i < names.Count(); ++i) {
            const std::string name = names.Strings(i);
            // A name that is not a plain file name never leads outside the annex directory.
            if (IsPlainFileName(name) && !named.count(UpperCase(name))) DeleteFile(annexDir + name);
        }
        DeleteFile(path);
    }
    // Earlier versions put a removed annex aside under this name until their command ended.
    for (const std::string& aside : Matching(annexDir + "~VKD????.TMP"))
        DeleteFile(annexDir + aside);
}
