/*
 * Prints the text window's memo through the confirmation dialog to a printer that writes a PDF
 * file, and judges the outcome by that file, the page count and the cursor. The fixture selects
 * the printer and sets its output path; a test then queues the user's answer, calls the print
 * handler, which shows the dialog modally, and checks that the answer was used. The answer must be
 * queued first, because the handler does not return while the dialog is open. The forms are
 * globals that are created once and reused, so memo text set by one test can still be there in the
 * next.
 */
#include "knowledge_base/helpcontext.h"
#include "knowledge_base/settings.h"
#include "knowledge_base/forms/confirmtxtprint.h"
#include "knowledge_base/forms/textedit.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/printers.h"
#include "vcl/printers_dialog.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"
#include "win16/files.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const char* const kPdf = "C:\\OUT.PDF";

// Prints go to the "PDF file" printer, into one file of the test's machine root.
class PrintTest : public ::testing::Test {
protected:
    ScriptedUser user;

    void SetUp() override {
        if (textEdit == nullptr) Application->CreateForm(textEdit);
        if (frmConfirmTxtPrint == nullptr) Application->CreateForm(frmConfirmTxtPrint);
        ASSERT_TRUE(win16::WritePrivateProfileString("PDF file", "Output", kPdf, "WIN.INI"));
        Printer()->SetPrinterIndex(Printer()->Printers().IndexOf(PdfPrinterName));
        ResetFontSettings(); // the printed font is the display font of the settings
    }
    // Looks only at the file's existence, so output left by an earlier job in the same test would
    // count as printed.
    static bool Printed() { return win16::FileExists(kPdf); }

    // Prints the text with the confirmation answered OK; yields the number of pages.
    int Print(const std::string& text) {
        textEdit->Memo->Lines().SetText(text);
        // The normal cursor is expected while the dialog is up as well as after the job, so a busy
        // cursor must not be set before the user has answered.
        user.onModal<TfrmConfirmTxtPrint>([](TfrmConfirmTxtPrint& d) {
            EXPECT_EQ(d.lblCurPrinter->Caption(), PdfPrinterName);
            EXPECT_EQ(Screen->Cursor(), crDefault);
            d.btnOK->Click();
        });
        textEdit->btnImprimerClick(nullptr);
        user.verifyAllConsumed();
        EXPECT_TRUE(Printed());
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // Read after the job has ended, so it relies on the printer keeping the last page number
        // until the next job.
        return Printer()->PageNumber();
    }
};

TEST_F(PrintTest, CancelPrintsNothingAndLeavesTheNormalCursor) {
    textEdit->Memo->Lines().SetText("some text\r\n");
    user.onModal<TfrmConfirmTxtPrint>([](TfrmConfirmTxtPrint& d) { d.CancelBtn->Click(); });
    textEdit->btnImprimerClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_FALSE(Printed());
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(PrintTest, EveryLineGoesThroughThePrinterTextDevice) {
    // Page counts tell the device's rules apart: a short memo fits one page; a long line
    // wraps onto many lines; TABs widen a line to multiples of eight characters.
    struct Case {
        const char* what;
        std::string text;
        // True when the text must take more than one page; exact counts are not fixed, as they
        // depend on the font and the page size.
        bool severalPages;
    } cases[] = {
        {"empty memo, still one job", "", false},
        {"three lines", "one\r\ntwo\r\nthree\r\n", false},
        {"2,000 characters", std::string(2000, 'x'), false},
        {"500 lines",
         [] {
             std::string t;
             for (int i = 0; i < 500; ++i)
                 t += "line\r\n";
             return t;
         }(),
         true},
        {"a line longer than many pages", std::string(40000, 'x'), true},
        {"2,000 TABs", std::string(2000, '\t') + "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's output; otherwise Printed() would be true even if this case
        // wrote nothing.
        win16::DeleteFile(kPdf);
        const int pages = Print(c.text);
        EXPECT_EQ(pages > 1, c.severalPages) << pages << " pages";
        // Excludes a count of zero, which the comparison above would accept for the empty memo.
        EXPECT_GE(pages, 1);
    }
}

TEST_F(PrintTest, AJobThatCannotStartRaisesTheInputOutputErrorAndPrintsNothing) {
    // The test never creates C:\NODIR, so the output file cannot be opened there and the job fails
    // at its start.
    ASSERT_TRUE(
        win16::WritePrivateProfileString("PDF file", "Output", "C:\\NODIR\\OUT.PDF", "WIN.INI"));
    textEdit->Memo->Lines().SetText("text\r\n");
    user.onModal<TfrmConfirmTxtPrint>([](TfrmConfirmTxtPrint& d) { d.btnOK->Click(); });
    // The error has to leave the handler, yet the checks below want no open job and the normal
    // cursor, so the handler must clean up on the way out.
    EXPECT_THROW(textEdit->btnImprimerClick(nullptr), EInOutError);
    user.verifyAllConsumed();
    EXPECT_FALSE(win16::FileExists("C:\\NODIR\\OUT.PDF"));
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// A label reaching the frame's edge paints over it.
TEST_F(PrintTest, ConfirmationLabelsLieInsideTheFrame) {
    TfrmConfirmTxtPrint& d = *frmConfirmTxtPrint;
    const TBevel& frame = *d.Bevel1;
    for (const TLabel* label : {d.Label1, d.lblCurPrinter, d.Label2}) {
        SCOPED_TRACE(label->Caption());
        // The comparisons are strict, so a label that merely touches the edge fails: with a frame
        // at Left 10 and Width 200, a label's right end may be at most 209.
        EXPECT_GT(label->Left(), frame.Left());
        EXPECT_GT(label->Top(), frame.Top());
        EXPECT_LT(label->Left() + label->Width(), frame.Left() + frame.Width());
        EXPECT_LT(label->Top() + label->Height(), frame.Top() + frame.Height());
    }
}

TEST_F(PrintTest, ConfirmationOffersSetupAndHelp) {
    user.onModal<TfrmConfirmTxtPrint>([this](TfrmConfirmTxtPrint& d) {
        EXPECT_EQ(d.Caption(), "Print");
        EXPECT_EQ(d.ActiveControl(), d.btnOK);
        // The setup dialog opens from inside the confirmation, so its answer is queued here, just
        // before the click that shows it.
        user.onDialog<TPrinterSetupDialog>([](TPrinterSetupDialog&) { return true; });
        d.btnConfig->Click();
        EXPECT_EQ(d.lblCurPrinter->Caption(), PdfPrinterName);
        // Likewise, the expected help topic is registered before the Help button asks for it.
        user.expectHelp(hcConfirmTextPrint);
        d.btnAide->Click();
        d.CancelBtn->Click();
    });
    textEdit->btnImprimerClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_FALSE(Printed());
}

} // namespace
