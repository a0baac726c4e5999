/*
 * Fills a directory list, a file list and a drive box from the system layer's searches and keeps
 * them in step. A change of directory goes through TDirectoryListBox::SetDirectory, which checks
 * the path, rebuilds its own items and then passes the new path to whichever label, file list and
 * drive box are linked. A drive picked by the user travels the other way, from the box to the
 * directory list, which then reports its drive back to the box. That round trip ends because
 * ShowDrive only updates the display. The helpers at the top give paths one spelling, so they can
 * be compared as plain strings.
 */
#include "vcl/filectrl.h"
#include "vcl/private/widgets.h"

#include "vcl/sysutils.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListView>

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

constexpr int IndentPerLevel = 10;
constexpr int ErrorPathNotFound = 3;

// Expects a non-empty dir. The root already ends in a backslash, so "C:\" and "A" give "C:\A",
// while "C:\DATA" and "A" give "C:\DATA\A".
std::string Join(const std::string& dir, const std::string& name) {
    return dir.back() == '\\' ? dir + name : dir + "\\" + name;
}

// Every entry of dir matching pattern whose attributes `want` accepts.
std::vector<std::string> Entries(const std::string& dir, const std::string& pattern, unsigned attr,
                                 const std::function<bool(int)>& want) {
    std::vector<std::string> names;
    win16::SearchRec rec;
    // A nonzero code ends the loop, so a search that finds nothing yields an empty vector, not an
    // error.
    for (int rc = win16::FindFirst(Join(dir, pattern), attr, rec); rc == 0;
         rc = win16::FindNext(rec))
        if (rec.Name != "." && rec.Name != ".." && want(rec.Attr)) names.push_back(rec.Name);
    win16::FindClose(rec);
    return names;
}

void SortLikeListBox(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ListBoxCompare(a, b) < 0;
    });
}

std::vector<std::string> SplitMask(const std::string& mask) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // For "*.txt; *.doc" the parts end at 5 and 12, and start becomes 13, past the size of 12. An
    // empty mask or a trailing semicolon yields only an empty part, which is dropped.
    while (start <= mask.size()) {
        std::size_t end = std::min(mask.find(';', start), mask.size());
        std::string part = Trim(mask.substr(start, end - start));
        if (!part.empty()) parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// The directory as the disk spells it ("c:\data" -> "C:\DATA"); a DOS name matches without
// regard to case, but the list shows what is there.
std::string DiskSpelling(const std::string& full) {
    // Expects a full path of at least the three characters of "C:\". Each later name is looked up
    // under the prefix already corrected: for "c:\data\sub", "data" is sought in "C:\" and "sub"
    // in "C:\DATA". A name the search does not find keeps the spelling it came with.
    std::string out = full.substr(0, 3);
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    std::size_t start = 3;
    while (start < full.size()) {
        std::size_t end = std::min(full.find('\\', start), full.size());
        std::string name = full.substr(start, end - start);
        win16::SearchRec rec;
        if (win16::FindFirst(Join(out, name), win16::faDirectory | win16::faHidden, rec) == 0)
            name = rec.Name;
        win16::FindClose(rec);
        out = Join(out, name);
        start = end + 1;
    }
    return out;
}

// The full DOS form of an existing directory; EInOutError when there is none.
std::string ExistingDirectory(const std::string& dir) {
    std::string full = win16::FullDosPath(dir);
    if (full.empty() || !win16::DirectoryExists(full)) throw EInOutError(ErrorPathNotFound);
    // "C:\DATA\" loses its final backslash, but the three characters of "C:\" stay, since without
    // the backslash it would no longer name the root.
    if (full.size() > 3 && full.back() == '\\') full.pop_back();
    return DiskSpelling(full);
}

// Enter on a directory other than the one shown opens it, as the system's directory lists do;
// on the shown one it goes on to the dialog's default button. Without this a keyboard user
// could never go down into a directory of a dialog that has a default button.
class OpenOnEnter : public QObject {
public:
    OpenOnEnter(QObject* parent, std::function<bool()> open)
        : QObject(parent), open_(std::move(open)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) return false;
        // Enter on the keypad carries the keypad modifier, so that one is ignored; with Shift,
        // Ctrl or Alt the key passes on untouched.
        if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // True uses the key up here; false lets it travel on to the list and the dialog.
        return open_();
    }

private:
    std::function<bool()> open_;
};

// Where a new list starts: the current directory, or C:\ when that has gone meanwhile.
std::string StartDirectory() {
    std::string current = win16::GetCurrentDirectory();
    return win16::DirectoryExists(current) ? current : "C:\\";
}

} // namespace

// --- TDirectoryListBox ---

TDirectoryListBox::TDirectoryListBox(TComponent* AOwner) : TListBox(AOwner) {
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(16);
    SetDirectory(StartDirectory());
    WidgetOf(this)->installEventFilter(new OpenOnEnter(WidgetOf(this), [this] {
        const int index = ItemIndex();
        // An exact comparison is enough, because BuildList assembles the item paths from
        // directory_ itself.
        if (index < 0 || GetItemPath(index) == directory_) return false;
        Dispatch([this] { OpenCurrent(); });
        return true;
    }));
}

TDirectoryListBox::~TDirectoryListBox() = default;

void TDirectoryListBox::DblClick() {
    TListBox::DblClick();
    Dispatch([this] { OpenCurrent(); });
}

void TDirectoryListBox::SetDirectory(const std::string& dir) {
    if (dir.empty()) return; // keeps the directory it shows
    // This throws before a member is touched, so a bad path leaves the list and its followers as
    // they were.
    std::string full = ExistingDirectory(dir);
    bool changed = full != directory_;
    directory_ = full;
    // Runs even when the directory is the same, so setting it again rereads the disk and refreshes
    // the followers; only OnChange depends on a real change.
    BuildList();
    if (dirLabel_) dirLabel_->SetCaption(directory_);
    if (fileList_) fileList_->SetDirectory(directory_);
    if (driveCombo_) driveCombo_->ShowDrive(Drive());
    if (changed) Fire(OnChange, this);
}

void TDirectoryListBox::SetDrive(char drive) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    // Choosing the drive already shown keeps the present directory: at C:\DATA, 'c' does nothing.
    if (drive == Drive()) return;
    SetDirectory(win16::GetCurrentDirectory(drive));
}

void TDirectoryListBox::SetDirLabel(TLabel* label) {
    dirLabel_ = label;
    if (dirLabel_) dirLabel_->SetCaption(directory_);
}

void TDirectoryListBox::SetFileList(TFileListBox* list) {
    fileList_ = list;
    if (fileList_) fileList_->SetDirectory(directory_);
}

std::string TDirectoryListBox::GetItemPath(int index) const {
    if (index < 0 || index >= static_cast<int>(paths_.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return paths_[static_cast<std::size_t>(index)];
}

void TDirectoryListBox::OpenCurrent() {
    int index = ItemIndex();
    if (index >= 0) SetDirectory(GetItemPath(index));
}

// Builds names, paths_ and levels_ in parallel. For "C:\DATA\SUB" holding X and Y, the items are
// "C:\", "DATA", "SUB", "X", "Y" with levels 0, 1, 2, 3, 3, and item 2 is selected.
void TDirectoryListBox::BuildList() {
    paths_.clear();
    levels_.clear();
    std::vector<std::string> names;
    std::string path = directory_.substr(0, 3); // "C:\"
    names.push_back(path);
    paths_.push_back(path);
    std::size_t start = 3;
    while (start < directory_.size()) {
        std::size_t end = std::min(directory_.find('\\', start), directory_.size());
        std::string name = directory_.substr(start, end - start);
        path = Join(path, name);
        names.push_back(name);
        paths_.push_back(path);
        start = end + 1;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        levels_.push_back(static_cast<int>(i));
    // Taken before the subdirectories are appended, so it is the index of the shown directory.
    int current = static_cast<int>(names.size()) - 1;
    // As in DOS, asking for directories does not exclude ordinary files, so the predicate drops
    // them.
    auto subdirs = Entries(directory_, "*.*", win16::faDirectory,
                           [](int attr) { return (attr & win16::faDirectory) != 0; });
    // Only the subdirectories are sorted; the path above them must stay in order from the root
    // down.
    SortLikeListBox(subdirs);
    for (const auto& sub : subdirs) {
        names.push_back(sub);
        paths_.push_back(Join(directory_, sub));
        levels_.push_back(current + 1);
    }
    Items().BeginUpdate();
    Items().Clear();
    for (const auto& name : names)
        Items().Add(name);
    Items().EndUpdate();
    SetItemIndex(current);
}

void TDirectoryListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    // An assigned handler takes over the whole drawing, background and indent included.
    if (OnDrawItem) {
        TListBox::DrawItem(index, rect, state);
        return;
    }
    Canvas().FillRect(rect);
    int indent = index < static_cast<int>(levels_.size()) ? levels_[size_t(index)] : 0;
    // An item at level 2 starts 22 pixels from the left edge: 2 of margin and 2 times 10 of
    // indent.
    Canvas().TextOut(rect.Left + 2 + indent * IndentPerLevel, rect.Top + 1, Items().Strings(index));
}

// --- TFileListBox ---

TFileListBox::TFileListBox(TComponent* AOwner) : TListBox(AOwner) {
    SetSorted(true);
    QObject::connect(ListViewOf(this)->selectionModel(), &QItemSelectionModel::currentChanged, ListViewOf(this),
                     [this] { Fire(OnChange, this); });
    SetDirectory(StartDirectory());
}

void TFileListBox::SetDirectory(const std::string& dir) {
    directory_ = ExistingDirectory(dir);
    Update();
}

void TFileListBox::SetMask(const std::string& mask) {
    mask_ = mask;
    Update();
}

void TFileListBox::SetFileType(TFileType type) {
    fileType_ = type;
    Update();
}

// The first attribute that matches decides alone, so the order of the tests matters. A file both
// hidden and read-only is shown only with ftHidden, even if ftReadOnly is set.
bool TFileListBox::Wanted(int attr) const {
    if (attr & win16::faDirectory) return fileType_ & ftDirectory;
    if (attr & win16::faHidden) return fileType_ & ftHidden;
    if (attr & win16::faSysFile) return fileType_ & ftSystem;
    if (attr & win16::faReadOnly) return fileType_ & (ftNormal | ftReadOnly);
    return fileType_ & (ftNormal | ftArchive);
}

void TFileListBox::Update() {
    // Keeps the bits 0x01 to 0x20 for the search and drops ftNormal (0x80), which only Wanted
    // looks at.
    unsigned attr = fileType_ & 0x3F;
    std::vector<std::string> names;
    for (const auto& mask : SplitMask(mask_)) {
        auto found = Entries(directory_, mask, attr, [this](int a) { return Wanted(a); });
        // A file that fits several masks is listed once: with "*.txt;a*.*", a.txt is found twice
        // but added once.
        for (auto& name : found)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
    }
    Items().BeginUpdate();
    Items().Clear();
    for (const auto& name : names)
        Items().Add(name);
    Items().EndUpdate();
}

std::string TFileListBox::FileName() const {
    int index = ItemIndex();
    if (index < 0) return {};
    // Takes the name from the item's text, since the sorted list may hold the items in another
    // order than Update added them.
    return Join(directory_, const_cast<TFileListBox*>(this)->Items().Strings(index));
}

// --- TDriveComboBox ---

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TComboBox(AOwner) {
    SetStyle(csDropDownList);
    for (char letter : win16::Drives())
        Items().Add(std::string(1, static_cast<char>(std::tolower(letter))) + ":");
    // Qt emits activated only for a choice by the user, so the SetItemIndex in ShowDrive does not
    // come back here.
    QObject::connect(ComboOf(this), &QComboBox::activated, ComboOf(this),
                     [this] { Dispatch([this] { Chosen(); }); });
    ShowDrive(win16::GetCurrentDrive());
}

void TDriveComboBox::ShowDrive(char drive) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    std::string item = std::string(1, static_cast<char>(std::tolower(drive))) + ":";
    // The text must be built just as in the constructor, in lower case with a colon; a drive not
    // in the box leaves it unchanged.
    int index = Items().IndexOf(item);
    if (index < 0) return;
    drive_ = drive;
    SetItemIndex(index);
}

void TDriveComboBox::SetDrive(char drive) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    if (!win16::DriveExists(drive)) throw EInOutError(15); // invalid drive
    ShowDrive(drive);
    if (dirList_) dirList_->SetDrive(drive);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list) {
    // The former list is unlinked first, so its later moves no longer change this box.
    if (dirList_) dirList_->SetDriveCombo(nullptr);
    dirList_ = list;
    if (dirList_) {
        dirList_->SetDriveCombo(this);
        // On linking, the box adopts the list's drive; the list does not move.
        ShowDrive(dirList_->Drive());
    }
}

void TDriveComboBox::Chosen() {
    int index = ItemIndex();
    if (index >= 0) SetDrive(Items().Strings(index)[0]);
}
