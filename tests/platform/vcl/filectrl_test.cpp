/*
 * Runs directory lists, file lists and drive boxes against a small tree of real files, with DOS
 * drive letters mapped onto host directories. The fixture builds the tree and the drive table
 * before each test. The tests then set a directory, mask or drive on one control and read back
 * that control and the ones linked to it. A directory list passes its path on to its label and
 * file list, and a drive box and its directory list move each other. The last test sends real keys
 * through a shown form.
 */
#include "string_lists.h"
#include "vcl/filectrl.h"
#include "vcl/forms.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"
#include "vcl/testmain.h"
#include "win16/machine.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// C:\DATA holds the directories B, a and .cache and the files c.txt, Z.TXT, notes.md and the
// hidden .secret; C:\DATA\B holds inner.txt. Drive D: is a second, empty drive.
class FileListsTest : public ::testing::Test {
protected:
    // The order matters: directories come before the files in them, and the machine root is reset
    // last, when the tree and drives.ini are both on disk.
    void SetUp() override {
        std::string c = vcl_test::MachineRoot() + "/drive_c";
        for (const char* dir : {"/DATA/B", "/DATA/a", "/DATA/.cache"})
            fs::create_directories(c + dir);
        for (const char* file :
             {"/DATA/c.txt", "/DATA/Z.TXT", "/DATA/notes.md", "/DATA/.secret", "/DATA/B/inner.txt"})
            std::ofstream(c + file) << "x";
        fs::create_directories(vcl_test::MachineRoot() + "/drive_d");
        // Each letter stands for a host directory. D is an empty directory of its own, and Q is
        // left out, so the tests can use it as a drive that does not exist.
        std::ofstream(vcl_test::MachineRoot() + "/drives.ini", std::ios::trunc)
            << "[Drives]\r\nC=drive_c\r\nD=drive_d\r\nZ=/\r\n";
        win16::ResetMachineRoot();
    }
};

TEST_F(FileListsTest, DirectoryListShowsThePathThenTheSubdirectories) {
    TDirectoryListBox dirs(nullptr);
    TLabel label(nullptr);
    TFileListBox files(nullptr);
    dirs.SetDirLabel(&label);
    dirs.SetFileList(&files);
    int changes = 0;
    dirs.OnChange = [&](TObject*) { ++changes; };

    dirs.SetDirectory("c:\\data\\");
    EXPECT_EQ(dirs.Directory(), "C:\\DATA");
    // The path comes first, one row per level, then the subdirectories sorted without regard to
    // case, so "a" stands before "B". The hidden .cache is left out.
    EXPECT_EQ(LinesOf(dirs.Items()), (std::vector<std::string>{"C:\\", "DATA", "a", "B"}));
    // Row 1 is DATA, the open directory itself, not the first subdirectory.
    EXPECT_EQ(dirs.ItemIndex(), 1);
    EXPECT_EQ(dirs.GetItemPath(0), "C:\\");
    EXPECT_EQ(dirs.GetItemPath(3), "C:\\DATA\\B");
    EXPECT_EQ(label.Caption(), "C:\\DATA");
    EXPECT_EQ(files.Directory(), "C:\\DATA");
    EXPECT_EQ(LinesOf(files.Items()), (std::vector<std::string>{"c.txt", "notes.md", "Z.TXT"}));
    // One call to SetDirectory gives one change event, although the label and the file list were
    // updated too.
    EXPECT_EQ(changes, 1);

    // Row 3 is "B". Selecting it does not open it; OpenCurrent does.
    dirs.SetItemIndex(3);
    dirs.OpenCurrent();
    EXPECT_EQ(dirs.Directory(), "C:\\DATA\\B");
    EXPECT_EQ(LinesOf(dirs.Items()), (std::vector<std::string>{"C:\\", "DATA", "B"}));
    EXPECT_EQ(label.Caption(), "C:\\DATA\\B");
    EXPECT_EQ(LinesOf(files.Items()), std::vector<std::string>{"inner.txt"});

    dirs.SetItemIndex(0);
    dirs.OpenCurrent();
    EXPECT_EQ(dirs.Directory(), "C:\\");
    EXPECT_EQ(dirs.Items().Strings(1), "DATA");
    // One change from SetDirectory and one from each of the two OpenCurrent calls.
    EXPECT_EQ(changes, 3);
}

// The three bad paths fail for different reasons: no such directory, a file instead of a
// directory, and a drive without a mapping. An empty path is no error and leaves the list alone.
// The four rows left are C:\, DATA, a and B.
TEST_F(FileListsTest, MissingDirectoryChangesNothing) {
    TDirectoryListBox dirs(nullptr);
    dirs.SetDirectory("C:\\DATA");
    for (const char* bad : {"C:\\NOPE", "C:\\DATA\\c.txt", "Q:\\"})
        EXPECT_THROW(dirs.SetDirectory(bad), EInOutError) << bad;
    dirs.SetDirectory("");
    EXPECT_EQ(dirs.Directory(), "C:\\DATA");
    EXPECT_EQ(dirs.Items().Count(), 4);
}

TEST_F(FileListsTest, ListsStartInTheCurrentDirectoryOrCWhenItHasGone) {
    ASSERT_EQ(win16::SetCurrentDirectory("C:\\DATA\\B"), 0);
    EXPECT_EQ(TDirectoryListBox(nullptr).Directory(), "C:\\DATA\\B");
    EXPECT_EQ(TFileListBox(nullptr).Directory(), "C:\\DATA\\B");
    // The directory vanishes while it is still the current one, so lists made from here on must
    // fall back to the root of C.
    fs::remove_all(vcl_test::MachineRoot() + "/drive_c/DATA/B");
    EXPECT_EQ(TDirectoryListBox(nullptr).Directory(), "C:\\");
    EXPECT_EQ(TFileListBox(nullptr).Directory(), "C:\\");
}

TEST_F(FileListsTest, FileListMaskAndTypes) {
    TFileListBox files(nullptr);
    files.SetDirectory("C:\\DATA");
    // Masks ignore case, so "*.txt" also finds Z.TXT. Several masks are parted by semicolons, and
    // a file matching any of them is listed.
    files.SetMask("*.txt");
    EXPECT_EQ(LinesOf(files.Items()), (std::vector<std::string>{"c.txt", "Z.TXT"}));
    files.SetMask("*.md;*.TXT");
    EXPECT_EQ(LinesOf(files.Items()), (std::vector<std::string>{"c.txt", "notes.md", "Z.TXT"}));
    files.SetMask("*.*");
    // The types are flags joined by "|". Hidden entries and directories are sorted in among the
    // files by name, not grouped.
    files.SetFileType(ftNormal | ftHidden | ftDirectory);
    EXPECT_EQ(LinesOf(files.Items()), (std::vector<std::string>{".cache", ".secret", "a", "B",
                                                                "c.txt", "notes.md", "Z.TXT"}));
    files.SetFileType(ftNormal);
    // With no row selected the file name is empty, not the bare directory.
    EXPECT_EQ(files.FileName(), "");
    files.SetItemIndex(2);
    EXPECT_EQ(files.FileName(), "C:\\DATA\\Z.TXT");
}

TEST_F(FileListsTest, DriveBoxMovesItsDirectoryList) {
    TDirectoryListBox dirs(nullptr);
    TDriveComboBox drives(nullptr);
    EXPECT_NE(drives.Items().IndexOf("c:"), -1);
    EXPECT_NE(drives.Items().IndexOf("d:"), -1);
    dirs.SetDirectory("C:\\DATA\\B");
    drives.SetDirList(&dirs);
    EXPECT_EQ(dirs.Directory(), "C:\\DATA\\B"); // the list's drive stays when the box joins

    // The letter is taken in either case and reported as a capital, while the entries in the box
    // are small letters with a colon.
    drives.SetDrive('d');
    EXPECT_EQ(dirs.Directory(), "D:\\");
    EXPECT_EQ(drives.Drive(), 'D');

    // The link works the other way too: a new path in the directory list moves the drive box.
    dirs.SetDirectory("C:\\DATA");
    EXPECT_EQ(drives.Drive(), 'C');
    EXPECT_EQ(drives.Items().Strings(drives.ItemIndex()), "c:");
    EXPECT_THROW(drives.SetDrive('q'), EInOutError);
}

// In a dialog whose OK button is the default, Enter on another directory than the one shown
// opens it, so that the keyboard can go down a tree; on the shown one it presses OK.
TEST_F(FileListsTest, EnterOpensTheHighlightedDirectoryElsePressesTheDefaultButton) {
    TForm form(nullptr);
    auto* dirs = new TDirectoryListBox(&form);
    dirs->SetParent(&form);
    dirs->SetBounds(0, 0, 150, 150);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetBounds(160, 0, 75, 25);
    ok->SetDefault(true);
    int presses = 0;
    ok->OnClick = [&](TObject*) { ++presses; };
    dirs->SetDirectory("C:\\DATA");
    form.Show();
    QApplication::processEvents();
    QWidget* list = WidgetOf(dirs);
    // The open directory, DATA, is row 1, so two presses of Down reach "B" in row 3.
    list->setFocus();

    QTest::keyClick(list, Qt::Key_Down); // "a"
    QTest::keyClick(list, Qt::Key_Down); // "B"
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dirs->Directory(), "C:\\DATA\\B");
    EXPECT_EQ(presses, 0);

    // After the opening, the highlighted row is the directory shown, so the same key now goes to
    // OK.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dirs->Directory(), "C:\\DATA\\B");
    EXPECT_EQ(presses, 1);

    QTest::keyClick(list, Qt::Key_Home); // the drive
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dirs->Directory(), "C:\\");
    EXPECT_EQ(presses, 1);
}

} // namespace
