#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/testmain.h"

#include "vcl/private/widgets.h"
#include "win16/machine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

QAbstractButton* ButtonOf(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}

// Counts the times a window is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

// The real message box: its Help button and F1 open the help context, and the box stays open
// where it was, never hidden and shown again; a box without a context ignores F1.
TEST(MessageDlgReal, HelpButtonAndF1OpenTheContextAndTheBoxStaysWhereItIs) {
    struct Case {
        TMsgDlgButtons buttons;
        int context;
        std::vector<int> helped;
    } cases[] = {
        {{mbYes, mbNo, mbHelp}, 5080, {5080, 5080}},
        {{mbYes, mbNo}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> helped;
        Application->SetHelpHook([&](const std::string&, int ctx) {
            helped.push_back(ctx);
            return true;
        });
        std::string caption;
        ShowCounter counter;
        QPoint firstPos;
        bool moved = false;
        int step = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (step == 0) {
                box->installEventFilter(&counter);
                counter.shows = 1;
                firstPos = box->pos();
                caption = box->windowTitle().toStdString();
                if (QAbstractButton* help = ButtonOf(box, "&Help")) help->click();
            } else if (step == 1) {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_F1);
            } else {
                poll.stop();
                moved = box->pos() != firstPos;
                ButtonOf(box, "&No")->click();
            }
            ++step;
        });
        poll.start(5);
        int result = MessageDlg("Replace it?", mtConfirmation, c.buttons, c.context);
        EXPECT_EQ(result, mrNo);
        EXPECT_EQ(helped, c.helped);
        EXPECT_EQ(caption, "Confirm");
        EXPECT_EQ(counter.shows, 1);
        EXPECT_FALSE(moved);
        Application->SetHelpHook(nullptr);
    }
}

// Closing the box by its window after asking for help gives the answer of its cancelling
// button, not the Help button's.
TEST(MessageDlgReal, ClosingAfterHelpAnswersAsEscape) {
    Application->SetHelpHook([](const std::string&, int) { return true; });
    int step = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (step++ == 0) {
            ButtonOf(box, "&Help")->click();
        } else {
            poll.stop();
            box->close();
        }
    });
    poll.start(5);
    EXPECT_EQ(MessageDlg("Save?", mtConfirmation, {mbYes, mbNo, mbCancel, mbHelp}, 10), mrCancel);
    Application->SetHelpHook(nullptr);
}

// A short message does not make the box narrower than its caption beside the icon and the
// three boxes that a window manager may put on any dialog's title bar (some ignore the hints
// that ask for a close box only); a long message keeps the width its text needs.
TEST(MessageDlgReal, TheBoxLeavesRoomForItsCaptionOnTheTitleBar) {
    const std::string longText = "The annex file could not be copied to the directory.";
    struct Case {
        TMsgDlgType type;
        std::string text;
    } cases[] = {{mtWarning, "Failed."}, {mtInformation, "Done."}, {mtError, longText}};
    for (const Case& c : cases) {
        int width = 0, captionRoom = 0, textWidth = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            // the caption and four title-bar boxes of two lines' height each
            captionRoom = metrics.horizontalAdvance(box->windowTitle()) + 8 * metrics.height();
            textWidth = QFontMetrics(box->font()).horizontalAdvance(QString::fromStdString(c.text));
            width = box->width();
            ButtonOf(box, "OK")->click();
        });
        poll.start(5);
        EXPECT_EQ(MessageDlg(c.text, c.type, {mbOK}, 0), mrOk);
        EXPECT_GE(width, captionRoom) << c.text;
        EXPECT_GE(width, textWidth) << c.text;
        if (c.text == longText) {
            EXPECT_LT(width, textWidth + captionRoom) << "widened for nothing";
        }
    }
}

// The real font dialog: the design's face survives an unchanged OK, and the colour box
// gives the font its colour.
TEST(FontDialogReal, KeepsTheDesignFaceAndTakesTheChosenColour) {
    struct Case {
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
            poll.stop();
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
    dlg.SetFilter("Text files (*.txt)|*.txt|Pictures|*.bmp;*.png|Mixed (*.x)|*.y");
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        shown = box->nameFilters();
        box->reject();
    });
    poll.start(5);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(shown,
              QStringList({"Text files (*.txt)", "Pictures (*.bmp *.png)", "Mixed (*.x) (*.y)"}));
}

// The names the open dialog lists in its directory, once the list has settled.
QStringList ListedNames(QFileDialog* box) {
    auto* view = box->findChild<QListView*>("listView");
    QStringList names;
    if (!view) return names;
    const QModelIndex root = view->rootIndex();
    for (int i = 0; i < view->model()->rowCount(root); ++i)
        names << view->model()->index(i, 0, root).data().toString();
    names.sort();
    return names;
}

// The real open dialog matches its filters as the system does: "*.*" is every name, with or
// without an extension, and a pattern's case does not matter; choosing a filter applies it.
TEST(OpenDialogReal, FiltersMatchAsTheSystemDoes) {
    win16::MachineRoot();
    const std::string host = vcl_test::MachineRoot() + "/drive_c/FILTERS/";
    QDir().mkpath(QString::fromStdString(host + "SUB"));
    for (const char* name : {"notes", "README.TXT", "data.txt", "PIC.BMP"})
        std::ofstream(host + name) << "x";
    TOpenDialog dlg(nullptr);
    dlg.SetFilter("All files (*.*)|*.*|Text files (*.txt)|*.TXT|Pictures|*.bmp;*.png");
    dlg.SetInitialDir("C:\\FILTERS");
    const QStringList all{"PIC.BMP", "README.TXT", "SUB", "data.txt", "notes"};
    const QStringList wanted[] = {all, {"README.TXT", "SUB", "data.txt"}, {"PIC.BMP", "SUB"}};
    std::vector<QStringList> shown;
    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        const std::size_t filter = shown.size();
        const QStringList names = ListedNames(box);
        if (names != wanted[filter] && ++polls < 200) return; // still reading the directory
        polls = 0;
        shown.push_back(names);
        if (shown.size() == std::size(wanted)) {
            poll.stop();
            box->reject();
            return;
        }
        QTest::keyClick(box->findChild<QComboBox*>("fileTypeCombo"), Qt::Key_Down);
    });
    poll.start(5);
    EXPECT_FALSE(dlg.Execute());
    ASSERT_EQ(shown.size(), std::size(wanted));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].join(", ").toStdString(), wanted[i].join(", ").toStdString())
            << "filter " << i + 1;
}

// Names with letters of the Windows character set pass both ways between the program's DOS
// paths and the host's: the dialog opens in the named directory and yields the chosen file.
TEST(OpenDialogReal, AccentedNamesComeBackAsTheSameFile) {
    win16::MachineRoot();
    const QString dir =
        QString::fromStdString(vcl_test::MachineRoot()) + "/drive_c/R\u00c9SUM\u00c9";
    QDir().mkpath(dir);
    std::ofstream((dir + "/caf\u00e9.txt").toStdString()) << "x";
    TOpenDialog dlg(nullptr);
    dlg.SetInitialDir("C:\\R\xC9SUM\xC9");
    QString opened;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        opened = box->directory().absolutePath();
        box->selectFile(dir + "/caf\u00e9.txt");
        box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
    poll.start(5);
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(opened.toStdString(), dir.toStdString());
    EXPECT_EQ(dlg.FileName(), "C:\\R\xC9SUM\xC9\\caf\xE9.txt");
}

// A name with a letter outside the Windows character set has no DOS form ("?" would stand
// for it, so two such names would be one file): it is refused with a beep, the dialog stays.
TEST(OpenDialogReal, ANameWithoutADosFormIsRefused) {
    win16::MachineRoot();
    TSaveDialog dlg(nullptr);
    dlg.SetInitialDir("C:\\");
    const unsigned beeps = win16::MessageBeepCount();
    const QString names[] = {"\u65e5\u672c.vkx", "caf\u00e9.vkx"};
    int shown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (shown == 1) poll.stop();
        // Typed over whatever the name box holds, as the user would after the beep.
        box->findChild<QLineEdit*>("fileNameEdit")->setText(names[shown++]);
        box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
    poll.start(5);
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(win16::MessageBeepCount(), beeps + 1);
    EXPECT_EQ(dlg.FileName(), "C:\\caf\xE9.vkx");
}

TEST(Bitmaps, BmpFilesLoadAndSaveAndOtherFilesAreRefused) {
    win16::MachineRoot();
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    std::string host = vcl_test::MachineRoot() + "/drive_c/";
    img.save(QString::fromStdString(host + "RED.BMP"), "BMP");
    TImage image(nullptr);
    image.SetAutoSize(true);
    image.Picture().LoadFromFile("C:\\RED.BMP");
    EXPECT_EQ(image.Picture().Width(), 4);
    EXPECT_EQ(image.Width(), 4); // the image sizes itself to the picture
    image.Picture().SaveToFile("C:\\COPY.BMP");
    TBitmap copy;
    copy.LoadFromFile("C:\\COPY.BMP");
    EXPECT_EQ(ImageOf(copy).pixel(1, 1), qRgb(255, 0, 0));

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
    QTimer::singleShot(0, [&] { WidgetOf(main)->close(); }); // as the system menu's Close
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Application->Terminated());
    delete main;
}

TEST(ApplicationLoop, ModalFormClosedByTheSystemMenuIsCancelled) {
    TForm* f = NewForm<TForm>(Application);
    QTimer::singleShot(0, [&] { WidgetOf(f)->close(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    delete f;
}

} // namespace
