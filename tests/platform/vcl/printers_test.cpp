// Printing to the built-in "PDF file" printer, checked on the PDF that comes out (poppler's
// pdfinfo, pdftotext, pdffonts and pdfimages read it).

#include "io_errors.h"
#include "vcl/printers.h"
#include "vcl/printers_dialog.h"
#include "vcl/testing/scripted_user.h"
#include "vcl/testmain.h"
#include "vcl/private/widgets.h"
#include "win16/machine.h"
#include "win16/profile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs a command and returns what it writes to standard output. The exit status is not looked at,
// so a command that fails or cannot be started shows only as empty or unexpected text.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// The page count as pdfinfo reports it. Without a "Pages:" line the test fails with the tool's own
// message, which 2>&1 brings into the text, and the -1 matches no expected count.
int Pages(const std::string& pdf) {
    std::smatch m;
    std::string info = Shell("pdfinfo '" + pdf + "' 2>&1");
    if (!std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")))
        ADD_FAILURE() << "pdfinfo: " << info;
    return m.empty() ? -1 : std::stoi(m[1]);
}

// Positions count from the top left corner of the sheet, margins included, so a larger yMin is
// further down.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of one page with their boxes in points.
std::vector<Word> Words(const std::string& pdf, int page) {
    std::string html = Shell("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                             std::to_string(page) + " '" + pdf + "' - 2>/dev/null");
    std::vector<Word> words;
    // pdftotext writes a "<" within a word as an entity, so the text group can run up to the next
    // "<". Entities are not turned back into characters here.
    std::regex word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                    "yMax=\"([\\d.]+)\">([^<]*)</word>");
    for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it)
        words.push_back(Word{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                             std::stod((*it)[4]), (*it)[5]});
    return words;
}

// Gives each test a fresh machine root, a new printer object with the PDF printer selected, and a
// temporary directory for the output.
class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing tool gives this
        // one message.
        ASSERT_FALSE(Shell("command -v pdfinfo").empty()) << "poppler-utils is needed";
        win16::ResetMachineRoot();
        pdf_ = out_.filePath("out.pdf").toStdString();
        setenv("VK_PDF_OUTPUT", pdf_.c_str(), 1);
        // SetPrinter hands back the printer that was there before, and the caller has to delete
        // it. TearDown does the same with a null replacement, so no printer lives on into the next
        // test.
        delete SetPrinter(new TPrinter);
        // Looked up by name because its index depends on how many other printers the machine has.
        Printer()->SetPrinterIndex(Printer()->Printers().IndexOf(PdfPrinterName));
    }
    void TearDown() override {
        unsetenv("VK_PDF_OUTPUT");
        delete SetPrinter(nullptr);
    }

    // Prints the lines as one job. The font is set between Rewrite and the first line, so it holds
    // for the whole text. With no lines it is still a job, opened and closed.
    void PrintLines(const std::vector<std::string>& lines, const std::string& face = "Courier New",
                    int size = 10) {
        TPrinterText prn;
        prn.Rewrite();
        Printer()->Canvas()->Font().SetName(face);
        Printer()->Canvas()->Font().SetSize(size);
        for (const auto& line : lines)
            prn.Writeln(line);
        prn.Close();
    }

    // Qt removes the directory with its files when the fixture is destroyed, after TearDown.
    QTemporaryDir out_;
    std::string pdf_;
};

TEST_F(PdfPrinterTest, PdfFileIsAlwaysTheLastPrinter) {
    TStrings& printers = Printer()->Printers();
    ASSERT_GE(printers.Count(), 1);
    EXPECT_EQ(printers.Strings(printers.Count() - 1), PdfPrinterName);
    // -1 is accepted and selects some printer, as the index read back is not negative. The values
    // just outside the range, -2 and the count itself, are refused.
    Printer()->SetPrinterIndex(-1);
    EXPECT_GE(Printer()->PrinterIndex(), 0);
    for (int bad : {-2, printers.Count()}) {
        try {
            Printer()->SetPrinterIndex(bad);
            ADD_FAILURE() << bad;
        } catch (const EPrinter& e) {
            EXPECT_EQ(e.Message(), "Printer selected is not valid");
        }
    }
}

TEST_F(PdfPrinterTest, PageIsA4At300DpiWithinQuarterInchMargins) {
    EXPECT_EQ(Printer()->Resolution(), 300);
    // 8.27 by 11.69 inches less the margins, in whole pixels.
    EXPECT_NEAR(Printer()->PageWidth(), 2480 - 150, 1);
    EXPECT_NEAR(Printer()->PageHeight(), 3508 - 150, 1);
    // The size can be asked for before a job starts and must not change once it has, so a layout
    // worked out beforehand stays right.
    int width = Printer()->PageWidth(), height = Printer()->PageHeight();
    Printer()->BeginDoc();
    EXPECT_EQ(Printer()->PageWidth(), width);
    EXPECT_EQ(Printer()->PageHeight(), height);
    Printer()->EndDoc();
    EXPECT_NE(Shell("pdfinfo '" + pdf_ + "'").find("(A4)"), std::string::npos);
}

TEST_F(PdfPrinterTest, EmptyTextStillMakesOneJobOfOnePage) {
    PrintLines({});
    EXPECT_EQ(Pages(pdf_), 1);
    EXPECT_TRUE(Words(pdf_, 1).empty());
    EXPECT_EQ(Printer()->LastPdfFile(), pdf_);
}

TEST_F(PdfPrinterTest, LinesThatDoNotFitGoToFurtherPages) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 200; ++i)
        lines.push_back("line" + std::to_string(i));
    PrintLines(lines);
    // 10 points at 300 dpi are 42 pixels, and Courier New's lines 48 pixels apart: 69 lines
    // fit in the 3358 pixels of the printable height.
    ASSERT_EQ(Pages(pdf_), 3);
    auto first = Words(pdf_, 1);
    auto second = Words(pdf_, 2);
    ASSERT_EQ(first.size(), 69u);
    EXPECT_EQ(first.front().text, "line1");
    EXPECT_EQ(first.back().text, "line69");
    EXPECT_EQ(second.front().text, "line70");
    // Each page starts at the top of its printable area, a quarter inch down.
    EXPECT_NEAR(first.front().yMin, second.front().yMin, 0.5);
    // A quarter inch is 18 points. The 4 points on top leave room for the gap between the line's
    // top and the word's box.
    EXPECT_LT(first.front().yMin, 18 + 4);
    EXPECT_EQ(Words(pdf_, 3).back().text, "line200");
}

TEST_F(PdfPrinterTest, LongLineContinuesOnTheNextLines) {
    // The printable width is 595 - 36 = 559 points, and at 6 points a character about 93 fit. The
    // 200 characters become two full pieces and a short one, and "after" is the fourth word.
    PrintLines({std::string(200, 'x'), "after"});
    auto words = Words(pdf_, 1);
    ASSERT_EQ(words.size(), 4u);
    std::size_t total = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        total += words[i].text.size();
        EXPECT_NEAR(words[i].xMin, 18, 1) << i; // every piece starts at the left edge
        EXPECT_LE(words[i].xMax, 595 - 18 + 1) << i;
        if (i > 0) {
            EXPECT_GT(words[i].yMin, words[i - 1].yMin);
        }
    }
    // No character may be lost or printed twice where the line is broken.
    EXPECT_EQ(total, 200u);
    EXPECT_EQ(words[0].text.size(), words[1].text.size());
    EXPECT_EQ(words[3].text, "after");
}

TEST_F(PdfPrinterTest, TabsGoToMultiplesOfEightAverageWidths) {
    // The seven characters of "abcdefg" end at 42 points, so the next stop is 48. Eight end
    // exactly at 48, and the TAB must go on to 96.
    PrintLines({"a\tb", "abcdefg\tc", "abcdefgh\td", "\te"});
    std::map<std::string, double> x;
    for (const auto& w : Words(pdf_, 1))
        x[w.text] = w.xMin;
    // The map is keyed by the word, so the seven words have to differ. A smaller size means that
    // one is missing or two ran together.
    ASSERT_EQ(x.size(), 7u);
    // Courier New at 10 points: characters 6 points wide, stops every 48 points.
    double left = x["a"];
    EXPECT_NEAR(x["b"] - left, 48, 1);
    EXPECT_NEAR(x["c"] - left, 48, 1);
    EXPECT_NEAR(x["d"] - left, 96, 1);
    EXPECT_NEAR(x["e"] - left, 48, 1);
}

TEST_F(PdfPrinterTest, TextComesInTheCanvasFontAtItsPointSize) {
    TPrinterText prn;
    prn.Rewrite();
    // A reference to the canvas's own font, so each change counts for the lines written after it,
    // in the middle of a job as well.
    TFont& font = Printer()->Canvas()->Font();
    font.SetName("Times New Roman");
    font.SetSize(20);
    font.SetStyle(fsBold);
    prn.Writeln("Big");
    font.SetName("Arial");
    font.SetSize(10);
    font.SetStyle(0);
    prn.Writeln("Small");
    prn.Close();
    // The PDF names the fonts really used: here Liberation Serif takes the place of Times New
    // Roman and Liberation Sans that of Arial, so both must be installed.
    std::string fonts = Shell("pdffonts '" + pdf_ + "'");
    EXPECT_NE(fonts.find("LiberationSerif-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    auto words = Words(pdf_, 1);
    ASSERT_EQ(words.size(), 2u);
    // Word boxes are about the font's size in points high.
    EXPECT_NEAR(words[0].yMax - words[0].yMin, 20, 4);
    EXPECT_NEAR(words[1].yMax - words[1].yMin, 10, 2);
}

TEST_F(PdfPrinterTest, BitmapKeepsItsPixelsAtPrinterResolution) {
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(599, 399, 0xFF0000);
    TBitmap bitmap;
    SetImageOf(bitmap, image);
    Printer()->BeginDoc();
    Printer()->Canvas()->Draw(0, 0, bitmap);
    Printer()->NewPage();
    // Twice the size each way is 1200 pixels, or 4 inches, for the same 600 image pixels, hence
    // the 150 per inch expected on page 2.
    Printer()->Canvas()->StretchDraw(Rect(0, 0, 1200, 800), bitmap);
    Printer()->EndDoc();
    EXPECT_EQ(Pages(pdf_), 2);
    // 600 by 400 pixels at 300 dots per inch: 2 by 1.33 inches.
    std::istringstream images(Shell("pdfimages -list '" + pdf_ + "'"));
    // pdfimages prints a line of column names and a rule before the first image.
    std::string header, rule;
    std::getline(images, header);
    std::getline(images, rule);
    // Drawn at its own size on page 1, stretched to twice that on page 2.
    for (const char* ppi : {"300", "150"}) {
        std::string row;
        ASSERT_TRUE(std::getline(images, row)) << "image missing from the PDF";
        std::istringstream fields(row);
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        // Fields are counted from 0, so at least 14 are needed before f[13] may be read.
        ASSERT_GE(f.size(), 14u) << row;
        EXPECT_EQ(f[3], "600"); // width
        EXPECT_EQ(f[4], "400"); // height
        EXPECT_EQ(f[12], ppi);  // x-ppi
        EXPECT_EQ(f[13], ppi);  // y-ppi
    }
}

TEST_F(PdfPrinterTest, NewPageAndAbort) {
    Printer()->BeginDoc();
    EXPECT_TRUE(Printer()->Printing());
    EXPECT_EQ(Printer()->PageNumber(), 1);
    Printer()->NewPage();
    EXPECT_EQ(Printer()->PageNumber(), 2);
    Printer()->EndDoc();
    EXPECT_EQ(Pages(pdf_), 2);

    // The second job goes to the same path, where the first left a finished file. After Abort
    // nothing is there, neither the cut-off job nor the earlier PDF.
    Printer()->BeginDoc();
    Printer()->Abort();
    EXPECT_TRUE(Printer()->Aborted());
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_FALSE(fs::exists(pdf_));
}

TEST_F(PdfPrinterTest, PrinterThatCannotBeUsedIsAnError) {
    // The list takes a name with no printer behind it, and selecting it works because the index is
    // in range. Only starting a job fails, as EPrinter from the printer and as EInOutError with
    // the same message from the text device.
    Printer()->Printers().Insert(0, "Printer that went away");
    Printer()->SetPrinterIndex(0);
    try {
        Printer()->BeginDoc();
        ADD_FAILURE() << "printing started";
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.Message(), "Printer selected is not valid");
    }
    EXPECT_FALSE(Printer()->Printing());
    TPrinterText prn;
    try {
        prn.Rewrite();
        ADD_FAILURE() << "printing started";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Printer selected is not valid");
    }
    EXPECT_FALSE(prn.IsOpen());
}

// Without a job there is nothing to end or to add a page to. During one, neither a second job nor
// a change of printer is let in, and the refusals leave the running job fit to be ended normally.
TEST_F(PdfPrinterTest, UseOutOfOrderIsRefused) {
    EXPECT_THROW(Printer()->EndDoc(), EPrinter);
    EXPECT_THROW(Printer()->NewPage(), EPrinter);
    Printer()->BeginDoc();
    EXPECT_THROW(Printer()->BeginDoc(), EPrinter);
    EXPECT_THROW(Printer()->SetPrinterIndex(0), EPrinter);
    Printer()->EndDoc();
}

TEST_F(PdfPrinterTest, TextDeviceChecksEveryStep) {
    TPrinterText prn;
    // 103 comes from each step on a device that is not open, before the first Rewrite and again
    // after Close.
    EXPECT_EQ(IoErrorOf([&] { prn.Writeln("x"); }), 103);
    EXPECT_EQ(IoErrorOf([&] { prn.Close(); }), 103);
    prn.Rewrite();
    prn.Writeln("x");
    prn.Close();
    EXPECT_EQ(IoErrorOf([&] { prn.Writeln("y"); }), 103);

    std::string unreachable = out_.filePath("no/such/dir/out.pdf").toStdString();
    // The variable is read when a job starts, not when the printer is created, so the change takes
    // effect at once. A directory that does not exist gives 101 through the text device and
    // EPrinter from BeginDoc, and no job stays open.
    setenv("VK_PDF_OUTPUT", unreachable.c_str(), 1);
    EXPECT_EQ(IoErrorOf([&] { prn.Rewrite(); }), 101);
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_THROW(Printer()->BeginDoc(), EPrinter);
}

TEST_F(PdfPrinterTest, OutputDirectoryGetsNumberedFiles) {
    // When the setting names a directory, each job gets the next number there instead of replacing
    // the last file.
    setenv("VK_PDF_OUTPUT", out_.path().toStdString().c_str(), 1);
    PrintLines({"one"});
    PrintLines({"two"});
    EXPECT_EQ(Printer()->LastPdfFile(), out_.filePath("print-002.pdf").toStdString());
    EXPECT_EQ(Words(out_.filePath("print-001.pdf").toStdString(), 1).at(0).text, "one");
    EXPECT_EQ(Words(out_.filePath("print-002.pdf").toStdString(), 1).at(0).text, "two");
}

TEST_F(PdfPrinterTest, WinIniSettingNamesTheOutput) {
    // Takes away the fixture's setting, so the one in WIN.INI is the only one left. Its DOS path
    // on drive C: is the drive_c directory under the machine root.
    unsetenv("VK_PDF_OUTPUT");
    fs::create_directories(vcl_test::MachineRoot() + "/drive_c/PRINTS");
    win16::WritePrivateProfileString("PDF file", "Output", "C:\\PRINTS", "WIN.INI");
    PrintLines({"ini"});
    std::string file = vcl_test::MachineRoot() + "/drive_c/PRINTS/print-001.pdf";
    EXPECT_EQ(Printer()->LastPdfFile(), file);
    EXPECT_EQ(Pages(file), 1);
}

TEST_F(PdfPrinterTest, WithoutSettingTheUserChoosesTheFile) {
    unsetenv("VK_PDF_OUTPUT");
    ScriptedUser user;
    // The two handlers answer the save dialogs in order: the first names a file and accepts, the
    // second cancels.
    user.onDialog<TSaveDialog>([](TSaveDialog& d) {
        EXPECT_EQ(d.DefaultExt(), "pdf");
        d.SetFileName("C:\\MINE.PDF");
        return true;
    });
    user.onDialog<TSaveDialog>([](TSaveDialog&) { return false; });
    PrintLines({"mine"});
    EXPECT_EQ(Pages(vcl_test::MachineRoot() + "/drive_c/MINE.PDF"), 1);

    TPrinterText prn;
    EXPECT_THROW(prn.Rewrite(), EAbort); // cancelled: nothing printed, no message
    EXPECT_FALSE(Printer()->Printing());
    user.verifyAllConsumed();
}

TEST_F(PdfPrinterTest, PrinterSetupChoosesTheCurrentPrinter) {
    Printer()->SetPrinterIndex(-1);
    ScriptedUser user;
    // The handler stands in for the dialog, so it selects the printer itself. Its result is what
    // Execute returns.
    user.onDialog<TPrinterSetupDialog>([](TPrinterSetupDialog&) {
        Printer()->SetPrinterIndex(Printer()->Printers().IndexOf(PdfPrinterName));
        return true;
    });
    TPrinterSetupDialog setup(nullptr);
    EXPECT_TRUE(setup.Execute());
    EXPECT_EQ(Printer()->Printers().Strings(Printer()->PrinterIndex()), PdfPrinterName);
    user.verifyAllConsumed();
}

TEST_F(PdfPrinterTest, RealPrinterSetupDialogSetsThePrinterOnOk) {
    Printer()->Printers().Insert(0, "Another printer");
    Printer()->SetPrinterIndex(0);
    // Looked up after the insertion, which moved the PDF printer one place down.
    int pdf = Printer()->Printers().IndexOf(PdfPrinterName);
    auto answer = [pdf](bool ok) {
        // Execute does not return until the dialog is closed, so the answer is queued beforehand
        // and runs once the dialog's event loop does. By then answer has returned, which is why
        // both values are captured by copy.
        QTimer::singleShot(0, [pdf, ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QComboBox*>()->setCurrentIndex(pdf);
            ok ? dialog->accept() : dialog->reject();
        });
    };
    TPrinterSetupDialog setup(nullptr);
    // The other printer is picked in the list before the dialog is cancelled, so index 0
    // afterwards shows that a choice counts only with OK.
    answer(false);
    EXPECT_FALSE(setup.Execute());
    EXPECT_EQ(Printer()->PrinterIndex(), 0);
    answer(true);
    EXPECT_TRUE(setup.Execute());
    EXPECT_EQ(Printer()->PrinterIndex(), pdf);
}

} // namespace
