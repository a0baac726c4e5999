// The database directory dialog with real events: the list of files follows the directory.

#include "database_fixture.h"

#include "knowledge_base/forms/getdb.h"

#include "vcl/buttons.h"
#include "vcl/filectrl.h"
#include "vcl/private/widgets.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

// The rows the view itself shows (a view that missed a change still shows the old count).
std::vector<std::string> ShownRows(TListBox& box) {
    // Reads rows by hit-testing the viewport instead of asking the model, so a row counts only if
    // the view really has an item at that place. Entries that would need scrolling are not
    // returned.
    QListView* view = ListViewOf(&box);
    std::vector<std::string> rows;
    // An empty model makes sizeHintForRow yield -1; the floor of 1 keeps the step positive so the
    // loop below can advance.
    const int height = std::max(1, view->sizeHintForRow(0));
    // Probes the middle of each row: with rows 16 pixels high the points are y = 8, 24, 40. The
    // first point without an item ends the list.
    for (int y = height / 2; y < view->viewport()->height(); y += height) {
        QModelIndex index = view->indexAt(QPoint(4, y));
        if (!index.isValid()) break;
        rows.push_back(index.data().toString().toStdString());
    }
    return rows;
}

} // namespace

class GetDbDialog : public DatabaseTest {};

TEST_F(GetDbDialog, FilesFollowADoubleClickIntoAnotherDirectory) {
    std::filesystem::create_directories(Host("C:\\") + "/PICK/SUB");
    WriteFile("C:\\PICK\\FIRST.TXT", "1");
    for (const char* name : {"A.DB", "B.DB", "C.DB"})
        WriteFile(std::string("C:\\PICK\\SUB\\") + name, "x");
    frmGetDB->SetCaption("Create database");
    frmGetDB->DirList->SetDirectory("C:\\PICK"); // while the dialog is hidden

    std::vector<std::string> before, after;
    std::string directory;
    // Queued before ShowModal because that call blocks; the callback runs from the dialog's own
    // event loop. It only collects values, which are compared once the dialog has closed.
    QTimer::singleShot(50, [&] {
        before = ShownRows(*frmGetDB->FileListBox1);
        TDirectoryListBox& dirs = *frmGetDB->DirList;
        const int row = dirs.Items().IndexOf("SUB");
        const QRect r = ListViewOf(&dirs)->visualRect(ListViewOf(&dirs)->model()->index(row, 0));
        QTest::mouseDClick(ListViewOf(&dirs)->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        directory = frmGetDB->lblRepertoire->Caption();
        after = ShownRows(*frmGetDB->FileListBox1);
        frmGetDB->btnAnnuler->Click();
    });
    // A fallback: if the first callback never reaches its own Click, this one cancels the dialog
    // so the test fails instead of hanging.
    QTimer::singleShot(10000, [&] { frmGetDB->btnAnnuler->Click(); });
    EXPECT_EQ(frmGetDB->ShowModal(), mrCancel);
    EXPECT_EQ(before, std::vector<std::string>{"FIRST.TXT"});
    EXPECT_EQ(directory, "C:\\PICK\\SUB");
    EXPECT_EQ(after, (std::vector<std::string>{"A.DB", "B.DB", "C.DB"}));
}
