#pragma once
// The annex files that one editing command adds to or removes from ANXFILES, kept in step
// with its transaction: a file named by a committed row is deleted only after the commit, and
// the copies a command made are deleted when it does not complete. Until the command is over,
// the names it touches are listed in a file beside the tables, so that when its copy dies the
// next open finds them (MendAnnexFiles) and removes those that no committed row names.

#include <set>
#include <string>
#include <vector>

class AnnexFileChanges {
public:
    // The changes of the running command from here on.
    AnnexFileChanges();
    // Without Commit: the copies deleted; the files of removed rows stay.
    ~AnnexFileChanges();
    AnnexFileChanges(const AnnexFileChanges&) = delete;
    AnnexFileChanges& operator=(const AnnexFileChanges&) = delete;

    // Announced before the copy starts, so that a partly written file goes too.
    void Copying(const std::string& path);
    // Right before the commit: the files of the removed rows listed too.
    void Record();
    // After the transaction committed: the files of the removed rows deleted. The paths of
    // those that could not be deleted.
    std::vector<std::string> Commit();

private:
    friend bool DeleteAnnexFile(const std::string& path);
    friend void RecordAnnexFileChanges();
    bool Remove(const std::string& path);
    void WriteList();

    AnnexFileChanges* previous_;
    std::vector<std::string> copies_;
    std::vector<std::string> removed_;
    std::string listPath_;
    size_t listed_ = 0; // names in the list file
    bool committed_ = false;
};

// Record() of the running command's changes, if any; its TreeChange calls it.
void RecordAnnexFileChanges();

// Deletes an annex file; inside a command it goes only once the command has committed.
// False when there is no file to delete or it could not be removed.
bool DeleteAnnexFile(const std::string& path);

// What the commands of dead copies left: of the files their lists name, those whose names
// (in capitals) are not in named, the committed ANNEX rows; and the files that earlier
// versions put aside during a command. Only under the write lock, so that no command in
// progress loses a copy.
void MendAnnexFiles(const std::string& annexDir, const std::set<std::string>& named);
