#pragma once
// The file-system lists over the system layer's drives: a directory list (with the label that
// shows its directory and the file list that follows it), a file list and a drive box.

#include "vcl/stdctrls.h"

#include <string>
#include <vector>

class TFileListBox;
class TDriveComboBox;

// The path of the current directory from the drive's root down, then its subdirectories.
class TDirectoryListBox : public TListBox {
public:
    explicit TDirectoryListBox(TComponent* AOwner);
    ~TDirectoryListBox() override;

    // "C:\" or "C:\DIR\SUB".
    const std::string& Directory() const { return directory_; }
    // Relative forms are taken against the current directory; a directory that does not exist
    // raises EInOutError and changes nothing; an empty name changes nothing either.
    void SetDirectory(const std::string& dir);
    char Drive() const { return directory_.empty() ? 0 : directory_[0]; }
    // Goes to the drive's current directory.
    void SetDrive(char drive);

    TLabel* DirLabel() const { return dirLabel_; }
    void SetDirLabel(TLabel* label);
    TFileListBox* FileList() const { return fileList_; }
    void SetFileList(TFileListBox* list);

    // The directory an item stands for.
    std::string GetItemPath(int index) const;
    // Opens the selected item, as a double click does.
    void OpenCurrent();
    void DblClick() override;

    TNotifyEvent OnChange;

    // For the platform: the drive box that shows this list's drive.
    void SetDriveCombo(TDriveComboBox* combo) { driveCombo_ = combo; }

protected:
    void DrawItem(int index, TRect rect, TOwnerDrawState state) override;

private:
    void BuildList();

    std::string directory_;
    std::vector<std::string> paths_; // parallel to Items()
    std::vector<int> levels_;
    TLabel* dirLabel_ = nullptr;
    TFileListBox* fileList_ = nullptr;
    TDriveComboBox* driveCombo_ = nullptr;
};

enum TFileAttr : unsigned {
    ftReadOnly = 0x01,
    ftHidden = 0x02,
    ftSystem = 0x04,
    ftVolumeID = 0x08,
    ftDirectory = 0x10,
    ftArchive = 0x20,
    ftNormal = 0x80
};
using TFileType = unsigned;

// The names of a directory's files that match the mask, in the order of a sorted list box.
class TFileListBox : public TListBox {
public:
    explicit TFileListBox(TComponent* AOwner);

    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& dir);
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& mask);
    TFileType FileType() const { return fileType_; }
    void SetFileType(TFileType type);
    // Full DOS path of the selected file; empty when none is selected.
    std::string FileName() const;
    // Reads the directory again.
    void Update();

    TNotifyEvent OnChange;

private:
    bool Wanted(int attr) const;

    std::string directory_;
    std::string mask_ = "*.*";
    TFileType fileType_ = ftNormal;
};

// The drives of the system layer, as "c:"; choosing one moves its directory list there.
class TDriveComboBox : public TComboBox {
public:
    explicit TDriveComboBox(TComponent* AOwner);

    char Drive() const { return drive_; }
    void SetDrive(char drive);
    TDirectoryListBox* DirList() const { return dirList_; }
    void SetDirList(TDirectoryListBox* list);

    // For the platform: the directory list moved to another drive.
    void ShowDrive(char drive);

private:
    void Chosen();

    char drive_ = 0;
    TDirectoryListBox* dirList_ = nullptr;
};
