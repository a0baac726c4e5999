#pragma once
// The annex files that one editing command adds to or removes from ANXFILES, kept in step
// with its transaction: when the command does not complete, the copies it made are deleted
// and the files it removed come back, so that the directory matches the ANNEX rows again.

#include <string>
#include <utility>
#include <vector>

class AnnexFileChanges {
public:
    // The changes of the running command from here on.
    AnnexFileChanges();
    // Without Commit: copies deleted, removed files put back.
    ~AnnexFileChanges();
    AnnexFileChanges(const AnnexFileChanges&) = delete;
    AnnexFileChanges& operator=(const AnnexFileChanges&) = delete;

    // Announced before the copy starts, so that a partly written file goes too.
    void Copying(const std::string& path);
    // After the transaction committed: the removed files are deleted for good.
    void Commit();

private:
    friend bool DeleteAnnexFile(const std::string& path);
    bool Remove(const std::string& path);

    AnnexFileChanges* previous_;
    std::vector<std::string> copies_;
    std::vector<std::pair<std::string, std::string>> removed_; // original path, put-aside path
    bool committed_ = false;
};

// Deletes an annex file; inside a command it is only put aside until the command completes.
// False when there was no file to delete or it could not be removed.
bool DeleteAnnexFile(const std::string& path);
