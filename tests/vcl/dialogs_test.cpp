/*
 * Runs the toolkit's actual Qt dialogs, pictures and application loop instead of scripted
 * replacements. Modal calls block the test, so a timer set up beforehand acts as the user from
 * inside the dialog's own event loop. Results are checked once the call returns.
 */
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/testmain.h"

#include "win16/machine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The text is compared with its ampersand, so callers pass "&No", not "No". Gives null when no
// button matches.
QAbstractButton* ButtonOf(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}

// The real message box: its Help button opens the help context and leaves the box open.
TEST(MessageDlgReal, HelpButtonOpensTheContextAndTheBoxStaysOpen) {
    std::vector<int> helped;
    Application->SetHelpHook([&](const std::string&, int ctx) {
        helped.push_back(ctx);
        return true;
    });
    std::string caption;
    int step = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A tick can come before the box is up; the next one tries again.
        if (!box) return;
        caption = box->windowTitle().toStdString();
        // The step advances before the click, so a tick arriving while the click is handled cannot
        // press Help twice. The second step needs the box still visible, which proves that Help
        // did not close it.
        if (step == 0) {
            ++step;
            ButtonOf(box, "&Help")->click();
        } else if (step == 1 && box->isVisible()) {
            ++step;
            ButtonOf(box, "&No")->click();
        }
    });
    poll.start(5);
    int result = MessageDlg("Replace it?", mtConfirmation, {mbYes, mbNo, mbHelp}, 5080);
    EXPECT_EQ(result, mrNo);
    EXPECT_EQ(helped, std::vector<int>{5080});
    EXPECT_EQ(caption, "Confirm");
    // The hook refers to the local vector and must be removed before that goes out of scope.
    Application->SetHelpHook(nullptr);
}

// The real font dialog: the design's face survives an unchanged OK, and the colour box
// gives the font its colour.
TEST(FontDialogReal, KeepsTheDesignFaceAndTakesTheChosenColour) {
    struct Case {
        // The first case leaves the box alone and expects the design's clMaroon back; the second
        // picks index 12 and expects clBlue.
        int colorIndex; // -1: leave the colour box alone
        TColor expected;
    } cases[] = {{-1, clMaroon}, {12, clBlue}};
    for (const Case& c : cases) {
        TFontDialog dlg(nullptr);
        dlg.Font().SetName("Courier New");
        dlg.Font().SetSize(10);
        dlg.Font().SetColor(clMaroon);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            // Stopped before the click so that the dialog is operated only once.
            poll.stop();
            // findChild without a name takes the first combo box it meets, so the test depends on
            // the colour box being that one.
            if (c.colorIndex >= 0) box->findChild<QComboBox*>()->setCurrentIndex(c.colorIndex);
            box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        poll.start(5);
        ASSERT_TRUE(dlg.Execute());
        EXPECT_EQ(dlg.Font().Name(), "Courier New");
        EXPECT_EQ(dlg.Font().Size(), 10);
        EXPECT_EQ(dlg.Font().Color(), c.expected);
    }
}

// The real open dialog names each filter's patterns once, whether its label names them or not.
TEST(OpenDialogReal, FilterLabelsShowTheirPatternsOnce) {
    TOpenDialog dlg(nullptr);
    // Three label cases: the first already names its pattern and stays as it is, the second names
    // none and gets both, the third names a different one and gets (*.y) added.
    dlg.SetFilter("Text files (*.txt)|*.txt|Pictures|*.bmp;*.png|Mixed (*.x)|*.y");
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        // The filters are read while the dialog still exists; rejecting it then makes Execute
        // return false.
        shown = box->nameFilters();
        box->reject();
    });
    poll.start(5);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(shown,
              QStringList({"Text files (*.txt)", "Pictures (*.bmp *.png)", "Mixed (*.x) (*.y)"}));
}

TEST(Bitmaps, BmpFilesLoadAndSaveAndOtherFilesAreRefused) {
    win16::MachineRoot();
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    std::string host = vcl_test::MachineRoot() + "/drive_c/";
    // Saved through the host path and loaded through the DOS path, so the test also covers the
    // mapping between them.
    img.save(QString::fromStdString(host + "RED.BMP"), "BMP");
    TImage image(nullptr);
    image.SetAutoSize(true);
    image.Picture().LoadFromFile("C:\\RED.BMP");
    EXPECT_EQ(image.Picture().Width(), 4);
    EXPECT_EQ(image.Width(), 4); // the image sizes itself to the picture
    image.Picture().SaveToFile("C:\\COPY.BMP");
    TBitmap copy;
    copy.LoadFromFile("C:\\COPY.BMP");
    EXPECT_EQ(copy.ToImage().pixel(1, 1), qRgb(255, 0, 0));

    // A file with the right extension but wrong content and a file that does not exist must raise
    // different exceptions.
    std::ofstream(host + "TEXT.BMP") << "not a bitmap";
    EXPECT_THROW(copy.LoadFromFile("C:\\TEXT.BMP"), EInvalidGraphic);
    EXPECT_THROW(copy.LoadFromFile("C:\\MISSING.BMP"), EFOpenError);
    EXPECT_EQ(copy.Width(), 4); // a failed load keeps the picture
}

TEST(ApplicationLoop, ClosingTheMainFormEndsTheLoop) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    EXPECT_EQ(Application->MainForm(), main);
    bool asked = false;
    main->OnCloseQuery = [&](TObject*, bool& can) {
        asked = true;
        can = true;
    };
    // A zero timer fires only once events are processed, so the close request arrives inside Run
    // and not before it.
    QTimer::singleShot(0, [&] { main->Widget()->close(); }); // as the system menu's Close
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Application->Terminated());
    delete main;
}

TEST(ApplicationLoop, ModalFormClosedByTheSystemMenuIsCancelled) {
    TForm* f = NewForm<TForm>(Application);
    // Queued before ShowModal, which blocks until the form is closed.
    QTimer::singleShot(0, [&] { f->Widget()->close(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    delete f;
}

} // namespace
