/*
 * Checks the helper functions for text, files, cursor, messages and printers. The plain Helpers
 * tests need no machine; those on HelpersOnAMachine each run against a fresh root, where they
 * place files through host paths and call the helpers with DOS paths.
 */
#include "components/helpers.h"

#include "host_files.h"
#include "vcl/classes.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/printers.h"
#include "vcl/sysutils.h"
#include "win16/errors.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/testing.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct Case {
    std::string in, out;
};

} // namespace

TEST(Helpers, PickTextYieldsTheEnglishText) {
    EXPECT_EQ(PickText("Dossier existant.", "Folder already exists."), "Folder already exists.");
    // An empty second text is returned as it is, without falling back to the first.
    EXPECT_EQ(PickText("non vide", ""), "");
}

TEST(Helpers, RemoveTrailingBackslashTakesOneAtMost) {
    // The root loses its backslash too: "C:\" becomes "C:". Of two trailing backslashes one stays.
    const Case cases[] = {
        {"C:\\", "C:"}, {"C:\\DIR\\\\", "C:\\DIR\\"}, {"C:\\DIR", "C:\\DIR"}, {"", ""}, {"\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveTrailingBackslash(c.in), c.out) << c.in;
}

TEST(Helpers, TrimBlanksTrimsOnlyBlanks) {
    // Only the space character counts. A TAB or CR at the edge stays and shields the spaces behind
    // it, as in the last case.
    const Case cases[] = {
        {"     ", ""}, {"\tword ", "\tword"},   {"  two words  ", "two words"}, {"", ""},
        {"x", "x"},    {" a  b \r", "a  b \r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.in), c.out) << '[' << c.in << ']';
}

TEST(Helpers, PaddingAndSpaces) {
    EXPECT_EQ(PadTo12(""), std::string(12, ' '));
    // Longer text is cut, not kept: of 14 letters the last two go.
    EXPECT_EQ(PadTo12("ABCDEFGHIJKLMN"), "ABCDEFGHIJKL");
    EXPECT_EQ(PadTo12("ABC"), "ABC         ");
    const std::string hundred(100, 'x');
    EXPECT_EQ(PadTo100(hundred), hundred);
    EXPECT_EQ(PadTo100(hundred + "y"), hundred);
    EXPECT_EQ(PadTo100("a"), "a" + std::string(99, ' '));
    EXPECT_EQ(Spaces(0), "");
    EXPECT_EQ(Spaces(255), std::string(255, ' '));
}

TEST(Helpers, ResultsAreShortStrings) {
    const std::string longText(300, 'a');
    EXPECT_EQ(PickText("", longText).size(), 255u);
    // Shows that trimming comes before the cut. The argument has 302 characters; cutting it to 255
    // first would leave a leading blank and 254 letters, and so a result of 254.
    EXPECT_EQ(TrimBlanks(" " + longText + " ").size(), 255u);
    EXPECT_EQ(RemoveTrailingBackslash(longText + "\\").size(), 255u);
}

// The root is a member, so it exists before a test body starts and is removed after it ends.
class HelpersOnAMachine : public ::testing::Test {
protected:
    win16::ScopedMachineRoot root;

    // Takes a path relative to drive C:, with forward slashes.
    std::string Host(const std::string& rel) const { return root.DriveC() + "/" + rel; }
    void Write(const std::string& rel, const std::string& data) const {
        std::ofstream(Host(rel), std::ios::binary) << data;
    }
    std::string Read(const std::string& rel) const { return HostFileBytes(Host(rel)); }
    bool TempIsEmpty() const {
        win16::SearchRec rec;
        // Without faDirectory in the mask, subdirectories do not count, while hidden and system
        // files do.
        return win16::FindFirst("C:\\WINDOWS\\TEMP\\*.*", win16::faHidden | win16::faSysFile,
                                rec) == win16::ERROR_NO_MORE_FILES;
    }
};

TEST_F(HelpersOnAMachine, MakeTempFileNameCreatesTwoDistinctEmptyFiles) {
    // Neither file is deleted in between, so the second call has to find another name while the
    // first file exists.
    const std::string a = MakeTempFileName("VKR"), b = MakeTempFileName("VKR");
    EXPECT_NE(a, b);
    for (const auto& name : {a, b}) {
        EXPECT_EQ(name.rfind("C:\\WINDOWS\\TEMP\\~VKR", 0), 0u) << name;
        // Starts at -1 so that a call that leaves the size untouched cannot pass for an empty
        // file.
        int64_t size = -1;
        EXPECT_EQ(win16::GetFileSize(name, size), 0) << name;
        EXPECT_EQ(size, 0);
    }
}

TEST_F(HelpersOnAMachine, GetTempDirectoryLeavesNoFileBehind) {
    EXPECT_EQ(GetTempDirectory(), "C:\\WINDOWS\\TEMP\\");
    win16::SearchRec rec;
    EXPECT_EQ(
        win16::FindFirst("C:\\WINDOWS\\TEMP\\*.*", win16::faAnyFile & ~win16::faDirectory, rec),
        win16::ERROR_NO_MORE_FILES);
}

TEST_F(HelpersOnAMachine, WindowsDirectoriesWithoutTrailingBackslash) {
    EXPECT_EQ(GetWindowsDir(), "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDir(), "C:\\WINDOWS\\SYSTEM");
}

TEST_F(HelpersOnAMachine, BeepIsTheDefaultSystemSound) {
    // Any value but 0 will do: if the handler never ran, the check for 0 below would fail.
    unsigned type = 99;
    win16::SetMessageBeepHandler([&](unsigned t) { type = t; });
    Beep();
    // The handler refers to the local variable type, so it must be gone before the test returns.
    win16::SetMessageBeepHandler(nullptr);
    EXPECT_EQ(type, 0u);
}

TEST_F(HelpersOnAMachine, BusyCursorCallsDoNotNest) {
    SetBusyCursor(true);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    SetBusyCursor(true);
    // One call with false ends two with true; a counting version would still show the hourglass
    // here.
    SetBusyCursor(false);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(HelpersOnAMachine, ProcessPendingMessagesRunsWhatWaits) {
    bool ran = false;
    // The queued connection keeps the function waiting in the event queue. A direct call would set
    // ran at once and prove nothing about ProcessPendingMessages.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    ProcessPendingMessages();
    EXPECT_TRUE(ran);
}

TEST_F(HelpersOnAMachine, CopyFileContentsCopiesExactlyTheSourceBytes) {
    Write("empty.txt", "");
    CopyFileContents("C:\\EMPTY.TXT", "C:\\COPY.TXT");
    EXPECT_EQ(Read("COPY.TXT"), "");
    // The length is given because the NUL would otherwise end the text: 4 letters, CR, LF, NUL,
    // 0x1A, 0xFF and 3 letters make 12. The literal is split so that the "e" of "end" is not read
    // as another hexadecimal digit of \xFF.
    const std::string bytes("line\r\n\0\x1A\xFF"
                            "end",
                            12);
    Write("src.bin", bytes);
    // The old content is longer than the new, so a copy that failed to shorten the file would
    // leave some of it behind.
    Write("dst.bin", std::string(5000, 'o'));
    CopyFileContents("C:\\SRC.BIN", "C:\\DST.BIN");
    EXPECT_EQ(Read("dst.bin"), bytes);
}

TEST_F(HelpersOnAMachine, CopyFileContentsFailuresRaiseTheClassLibrarysErrors) {
    EXPECT_THROW(CopyFileContents("C:\\MISSING.TXT", "C:\\NEW.TXT"), EFOpenError);
    EXPECT_FALSE(win16::FileExists("C:\\NEW.TXT")); // nothing created
    Write("src.txt", "x");
    // Here the source opens and only the destination fails, which is the case where an open source
    // could be left over.
    EXPECT_THROW(CopyFileContents("C:\\SRC.TXT", "C:\\NO\\DIR\\NEW.TXT"), EFCreateError);
    // The source was closed again: it can be deleted (and reopened) at once.
    EXPECT_EQ(win16::DeleteFile("C:\\SRC.TXT"), 0);
}

TEST_F(HelpersOnAMachine, CopyLinesViaTempFileReplacesTheDestination) {
    TStringList source, destination;
    destination.Add("old 1");
    destination.Add("old 2");
    // An empty line, a leading TAB and a byte above 0x7F must all survive the way through the
    // file.
    source.Add("first");
    source.Add("");
    source.Add("\tthird \xE9");
    CopyLinesViaTempFile(source, destination);
    ASSERT_EQ(destination.Count(), 3);
    EXPECT_EQ(destination[0], "first");
    EXPECT_EQ(destination[1], "");
    EXPECT_EQ(destination[2], "\tthird \xE9");
    TStringList empty;
    // An empty list must come back with no lines, not with one empty line.
    CopyLinesViaTempFile(empty, destination);
    EXPECT_EQ(destination.Count(), 0);
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(HelpersOnAMachine, IsBdeInstalledLooksForTheKeyOnly) {
    // An empty DLLPATH counts as installed, a section without that key does not, and neither does
    // the value $$$$$. Section and key match in lower case too.
    struct Case {
        const char* idapi;
        bool installed;
    } cases[] = {
        {"", false},
        {"[IDAPI]\r\nCONFIGFILE01=C:\\IDAPI\\IDAPI.CFG\r\n", false},
        {"[IDAPI]\r\nDLLPATH=\r\n", true},
        {"[IDAPI]\r\nDLLPATH=$$$$$\r\n", false},
        {"[idapi]\r\ndllpath=C:\\IDAPI\r\n", true},
    };
    const std::string winIni = Read("WINDOWS/WIN.INI");
    for (const auto& c : cases) {
        // Each case is added to the original text, so the cases do not build up on one another.
        Write("WINDOWS/WIN.INI", winIni + c.idapi);
        EXPECT_EQ(IsBdeInstalled(), c.installed) << c.idapi;
        EXPECT_EQ(Read("WINDOWS/WIN.INI"), winIni + c.idapi); // never written
    }
}

TEST_F(HelpersOnAMachine, CurrentPrinterNameFollowsThePrinterIndex) {
    TPrinter* printer = Printer();
    // The PDF printer is expected as the last in the list, so this index selects it however many
    // others the host has.
    const int last = printer->Printers().Count() - 1;
    printer->SetPrinterIndex(last);
    EXPECT_EQ(CurrentPrinterName(), PdfPrinterName);
    printer->SetPrinterIndex(0);
    EXPECT_EQ(CurrentPrinterName(), printer->Printers()[0]);
}
