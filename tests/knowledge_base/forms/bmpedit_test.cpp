// The bitmap window in both modes: its bars, results, clipboard, files and printing.

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/bmpedit.h"
#include "knowledge_base/forms/confirmtxtprint.h"

#include "vcl/buttons.h"
#include "vcl/clipbrd.h"
#include "vcl/extctrls.h"
#include "vcl/printers.h"
#include "vcl/scrollbox.h"
#include "vcl/sysutils.h"
#include "vcl/testing/scripted_user.h"
#include "vcl/private/widgets.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>

namespace {

// The format is fixed because QImage equality also compares formats: the same pixels stored in
// another format would count as different.
QImage Picture(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Reads the file's raw bytes, so two files can be compared exactly. A file that cannot be opened
// yields an empty string, not an error.
std::string HostFile(const std::string& dos) {
    std::ifstream in(win16::HostPath(dos), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives each test a newly made bitmap window and print confirmation, the window holding a 30 by 20
// blue picture. Answers to dialogs are queued on `user`, and must be queued before the click or
// Execute that opens the dialog.
class BmpEditTest : public ::testing::Test {
protected:
    ScriptedUser user;

    void SetUp() override {
        BmpEdit.reset(NewForm<TBmpEdit>(Application));
        frmConfirmTxtPrint.reset(NewForm<TfrmConfirmTxtPrint>(Application));
        SetImageOf(BmpEdit->Image->Picture().Bitmap(), Picture(30, 20, qRgb(0, 0, 200)));
    }
    void TearDown() override {
        frmConfirmTxtPrint.reset();
        BmpEdit.reset();
    }
    // Execute in the mode, `act` working in the window; yields Execute's result.
    bool Run(bool readOnly, const std::function<void(TBmpEdit&)>& act) {
        // Mode and title are set first because Execute reads them for the showing it starts. The
        // queued handler runs while Execute is still waiting, so `act` has to close the window
        // itself, or Execute would not return.
        BmpEdit->ReadOnlyView = readOnly;
        BmpEdit->ViewerTitle = "Picture";
        user.onModal<TBmpEdit>(act);
        const bool result = BmpEdit->Execute();
        // Fails the test if the window never opened or if `act` queued an answer that nothing
        // used.
        user.verifyAllConsumed();
        return result;
    }
    // Reads the global window's picture, which works both inside a handler and after Execute has
    // returned, since the window object lives until TearDown.
    static QImage Shown() { return ImageOf(BmpEdit->Image->Picture().Bitmap()); }
};

// The result tells the closing button apart from the system menu: in read-only mode the Close
// button yields true, while closing the same window by its system menu yields false. In edit mode
// OK alone yields true.
TEST_F(BmpEditTest, EachModeShowsItsOwnBarAndClosesWithItsResult) {
    struct Case {
        const char* what;
        bool readOnly;
        std::function<void(TBmpEdit&)> close;
        bool result;
    } cases[] = {
        {"read-only, Close", true, [](TBmpEdit& b) { b.btnFermer->Click(); }, true},
        {"read-only, system menu", true, [](TBmpEdit& b) { b.Close(); }, false},
        {"edit, OK", false, [](TBmpEdit& b) { b.btnOK->Click(); }, true},
        {"edit, Cancel", false, [](TBmpEdit& b) { b.btnAnnuler->Click(); }, false},
        {"edit, system menu", false, [](TBmpEdit& b) { b.Close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.readOnly,
                      [&](TBmpEdit& b) {
                          EXPECT_EQ(b.Caption(), "Picture");
                          EXPECT_EQ(b.HelpContext(), hcBitmapViewer);
                          EXPECT_EQ(b.panelRead->Visible(), c.readOnly);
                          EXPECT_EQ(b.panelWrite->Visible(), !c.readOnly);
                          EXPECT_EQ(Screen->Cursor(), crDefault);
                          c.close(b);
                      }),
                  c.result);
    }
    // The read-only bar: Close, Copy, Save, Print, left to right.
    std::vector<std::string> captions;
    // The window object outlives its modal runs, so its buttons can still be examined here.
    // Caption and hint are joined with '|' so that one comparison covers both, in the order of
    // this list.
    for (TSpeedButton* b : {BmpEdit->btnFermer, BmpEdit->btnCopierRead, BmpEdit->btnSaveRead,
                            BmpEdit->btnReadImprimer}) {
        captions.push_back(b->Caption() + "|" + b->Hint());
        EXPECT_EQ(b->Width(), 57);
        EXPECT_EQ(b->Height(), 41);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"&Close|Close window",
                                                  "C&opy|Copy bitmap to clipboard",
                                                  "&Save|Save bitmap to file",
                                                  "&Print|Print bitmap"}));
    EXPECT_LT(BmpEdit->btnCopierRead->Left(), BmpEdit->btnSaveRead->Left());
    EXPECT_EQ(BmpEdit->btnColler->Hint(), "Past bitmap from clipboard");
}

// The scroll range and the image control must both follow the picture, not the window: 1600 by
// 1200 gives exactly those ranges, and pasting 8 by 6 over it must bring them down again.
TEST_F(BmpEditTest, APictureLargerThanTheWindowScrollsAtItsOwnSize) {
    SetImageOf(BmpEdit->Image->Picture().Bitmap(), Picture(1600, 1200, qRgb(9, 9, 9)));
    Run(true, [](TBmpEdit& b) {
        EXPECT_EQ(b.ScrollBox->RangeWidth(), 1600);
        EXPECT_EQ(b.ScrollBox->RangeHeight(), 1200);
        EXPECT_EQ(b.Image->Width(), 1600);
        EXPECT_EQ(b.Image->Height(), 1200);
        b.btnFermer->Click();
    });
    // A smaller picture pasted in edit mode shrinks the area with it.
    TBitmap small;
    SetImageOf(small, Picture(8, 6, qRgb(1, 2, 3)));
    Clipboard()->Assign(small);
    Run(false, [](TBmpEdit& b) {
        b.btnColler->Click();
        EXPECT_EQ(b.ScrollBox->RangeWidth(), 8);
        EXPECT_EQ(b.ScrollBox->RangeHeight(), 6);
        b.btnOK->Click();
    });
}

TEST_F(BmpEditTest, CopyAndPasteGoThroughTheClipboardAsABitmap) {
    // Pasted, then cancelled: the pasted picture stays for the caller to ignore.
    TBitmap red;
    SetImageOf(red, Picture(8, 6, qRgb(255, 0, 0)));
    Clipboard()->Assign(red);
    // Cancel affects only Execute's result. The paste has already replaced the window's picture,
    // so a caller has to look at the result before using it.
    EXPECT_FALSE(Run(false, [](TBmpEdit& b) {
        b.btnColler->Click();
        b.btnAnnuler->Click();
    }));
    EXPECT_EQ(Shown(), Picture(8, 6, qRgb(255, 0, 0)));

    // Without a bitmap on the clipboard Paste beeps and changes nothing.
    Clipboard()->SetAsText("words");
    // The count is compared with its value just before the run, so beeps made earlier do not
    // matter.
    const unsigned beeps = win16::MessageBeepCount();
    Run(false, [](TBmpEdit& b) {
        b.btnColler->Click();
        b.btnOK->Click();
    });
    EXPECT_EQ(win16::MessageBeepCount(), beeps + 1);
    // The red picture from the first part is still expected here, so this check depends on the
    // paste above having gone through.
    EXPECT_EQ(Shown(), Picture(8, 6, qRgb(255, 0, 0)));

    // Copy from the read-only bar.
    SetImageOf(BmpEdit->Image->Picture().Bitmap(), Picture(5, 4, qRgb(0, 128, 0)));
    Run(true, [](TBmpEdit& b) {
        b.btnCopierRead->Click();
        b.btnFermer->Click();
    });
    ASSERT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    TBitmap back;
    Clipboard()->AssignTo(back);
    // The bitmap coming back from the clipboard may be held in another pixel format, so it is
    // converted before the comparison with an RGB32 picture.
    EXPECT_EQ(ImageOf(back).convertToFormat(QImage::Format_RGB32), Picture(5, 4, qRgb(0, 128, 0)));
}

TEST_F(BmpEditTest, LoadTakesBitmapsAndDropsWhatIsNone) {
    TBitmap green;
    SetImageOf(green, Picture(7, 3, qRgb(0, 255, 0)));
    green.SaveToFile("C:\\GREEN.BMP");
    // Has the extension and the first two letters of a bitmap but no valid header after them, so
    // the open dialog accepts it and only reading it fails.
    std::ofstream(win16::HostPath("C:\\BROKEN.BMP"), std::ios::binary) << "BM broken";
    BmpEdit->OpenDialogTitle = "Pick a picture";
    Run(false, [this](TBmpEdit& b) {
        EXPECT_TRUE(b.BitmapFileName.empty());
        struct Case {
            const char* file;
            std::string remembered;
        } cases[] = {{"C:\\GREEN.BMP", "C:\\GREEN.BMP"}, {"C:\\BROKEN.BMP", ""}};
        // The order matters. GREEN.BMP loads first, so the broken file then has both a picture and
        // a remembered name to act on: the name must be emptied while the green picture stays.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file);
            user.onDialog<TOpenDialog>([&](TOpenDialog& o) {
                EXPECT_EQ(o.Title(), "Pick a picture");
                EXPECT_EQ(o.Filter(), "Bitmap files (*.bmp)|*.bmp|All files (*.*)|*.*");
                EXPECT_EQ(o.DefaultExt(), "BMP");
                EXPECT_EQ(o.Options(),
                          ofHideReadOnly | ofNoChangeDir | ofPathMustExist | ofFileMustExist);
                o.SetFileName(c.file);
                return true;
            });
            b.btnOpen->Click(); // no message even for the broken file
            user.verifyAllConsumed();
            EXPECT_EQ(b.BitmapFileName, c.remembered);
            EXPECT_EQ(Shown(), Picture(7, 3, qRgb(0, 255, 0)));
        }
        // The load dialog keeps its own last file name.
        user.onDialog<TOpenDialog>([](TOpenDialog& o) {
            EXPECT_EQ(o.FileName(), "C:\\BROKEN.BMP");
            // False stands for Cancel in the dialog, so nothing is loaded and the remembered name
            // stays as the broken file left it, empty.
            return false;
        });
        b.btnOpen->Click();
        EXPECT_EQ(b.BitmapFileName, "");
        b.btnOK->Click();
    });
    // Emptied again at the next showing.
    BmpEdit->BitmapFileName = "C:\\GREEN.BMP";
    Run(false, [](TBmpEdit& b) {
        EXPECT_EQ(b.BitmapFileName, "");
        b.btnOK->Click();
    });
}

TEST_F(BmpEditTest, SaveWritesABitmapFileAndStartsWithAnEmptyName) {
    BmpEdit->SaveDialogTitle = "Keep the picture";
    Run(true, [this](TBmpEdit& b) {
        // Two saves in one showing are needed to see that the name is not kept: after ONE.BMP was
        // chosen, the second dialog must again open with an empty name.
        for (const char* file : {"C:\\ONE.BMP", "C:\\TWO.BMP"}) {
            user.onDialog<TSaveDialog>([file](TSaveDialog& s) {
                EXPECT_EQ(s.FileName(), "");
                EXPECT_EQ(s.Title(), "Keep the picture");
                EXPECT_TRUE(s.Options() & ofOverwritePrompt);
                s.SetFileName(file);
                return true;
            });
            b.btnSaveRead->Click();
            user.verifyAllConsumed();
        }
        // A file that cannot be written: the class library's error, shown by the message loop.
        std::ofstream(win16::HostPath("C:\\LOCKED.BMP")) << "old";
        // The read-only attribute makes creating the file fail although it exists. Its content
        // "old" is compared at the end to show that the failed save did not truncate it.
        win16::SetFileAttributes("C:\\LOCKED.BMP", win16::faReadOnly);
        user.onDialog<TSaveDialog>([](TSaveDialog& s) {
            s.SetFileName("C:\\LOCKED.BMP");
            return true;
        });
        // Queued before the click because the error box appears while the click is being handled.
        // The window stays usable afterwards, as the Close button still has to work.
        user.expectMessage("Cannot create file C:\\LOCKED.BMP.", mtError, {mbOK}, 0).answer(mrOk);
        b.btnSaveRead->Click();
        user.verifyAllConsumed();
        b.btnFermer->Click();
    });
    TBitmap back;
    back.LoadFromFile("C:\\TWO.BMP");
    EXPECT_EQ(ImageOf(back), Picture(30, 20, qRgb(0, 0, 200)));
    // Equal bytes let the one picture loaded above stand for both saves.
    EXPECT_EQ(HostFile("C:\\ONE.BMP"), HostFile("C:\\TWO.BMP"));
    EXPECT_EQ(HostFile("C:\\LOCKED.BMP"), "old");
}

// Prints go to the "PDF file" printer; the page is rendered back at 100 dots per inch.
class BmpPrintTest : public BmpEditTest {
protected:
    const char* pdf = "C:\\OUT.PDF";
    void SetUp() override {
        BmpEditTest::SetUp();
        // This entry decides which file the printer writes. A failed ASSERT in SetUp makes the
        // test framework skip the test body, so nothing is printed to a wrong place.
        ASSERT_TRUE(win16::WritePrivateProfileString("PDF file", "Output", pdf, "WIN.INI"));
        Printer()->SetPrinterIndex(Printer()->Printers().IndexOf(PdfPrinterName));
    }
    // The box of the page's dark pixels at 100 dpi: left, top, width, height.
    std::vector<int> DarkBox() {
        const std::string host = win16::HostPath(pdf);
        const std::string out = host + ".pgm";
        // pdftoppm appends ".pgm" to the output name it is given, so the PDF's own path serves as
        // both input and output root. With -singlefile it renders one page and adds no page
        // number, which keeps the name predictable.
        const std::string command =
            "pdftoppm -r 100 -gray -singlefile '" + host + "' '" + host + "' >/dev/null 2>&1";
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a vector.
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out, std::ios::binary);
        std::string magic;
        int w = 0, h = 0, max = 0;
        in >> magic >> w >> h >> max;
        // Skips the single whitespace byte that ends the PGM header; the pixel bytes start right
        // after it. Without this each pixel would be shifted by one.
        in.get();
        std::vector<unsigned char> pixels(static_cast<size_t>(w) * h);
        in.read(reinterpret_cast<char*>(pixels.data()), static_cast<long>(pixels.size()));
        // The start values are inverted so that the first dark pixel sets all four edges. A page
        // without dark pixels leaves them as they are and returns a negative width and height.
        // Dark means below 128, so a half-covered edge pixel counts only if it is darker than
        // middle grey.
        int left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixels[static_cast<size_t>(y) * w + x] < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Both edges are inclusive, hence the 1: columns 25 to 224 make a width of 200.
        return {left, top, right - left + 1, bottom - top + 1};
    }
};

TEST_F(BmpPrintTest, CancelInTheConfirmationPrintsNothing) {
    Run(true, [this](TBmpEdit& b) {
        // Queued from inside the bitmap window's handler because the confirmation opens on top of
        // that window, during the click on Print.
        user.onModal<TfrmConfirmTxtPrint>([](TfrmConfirmTxtPrint& c) { c.CancelBtn->Click(); });
        b.btnReadImprimer->Click();
        b.btnFermer->Click();
    });
    EXPECT_FALSE(win16::FileExists(pdf));
}

// One bitmap pixel becomes one printer dot: 600 / 300 is 2 inches and 400 / 300 is 1.33 inches.
// The picture is black so that DarkBox can find its edges on the white page.
TEST_F(BmpPrintTest, A600By400BitmapAt300DpiPrints2By133InchesAtTheTopLeft) {
    SetImageOf(BmpEdit->Image->Picture().Bitmap(), Picture(600, 400, qRgb(0, 0, 0)));
    Run(false, [this](TBmpEdit& b) {
        user.onModal<TfrmConfirmTxtPrint>([](TfrmConfirmTxtPrint& c) { c.btnOK->Click(); });
        b.btnImprimer->Click();
        b.btnOK->Click();
    });
    ASSERT_TRUE(win16::FileExists(pdf));
    EXPECT_EQ(Printer()->PageNumber(), 1);
    // An ASSERT, since the box sizes below hold only at this resolution.
    ASSERT_EQ(Printer()->Resolution(), 300);
    // At 100 dpi: 200 by 133 pixels, at the printable area's corner a quarter inch in.
    const std::vector<int> box = DarkBox();
    ASSERT_EQ(box.size(), 4u);
    // A quarter inch is 25 pixels at 100 dpi. The tolerance of 1 absorbs rounding at the edges, as
    // with the height, which is really 133.33.
    EXPECT_NEAR(box[0], 25, 1);
    EXPECT_NEAR(box[1], 25, 1);
    EXPECT_NEAR(box[2], 200, 1);
    EXPECT_NEAR(box[3], 133, 1);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

} // namespace
