// An export file that cannot be written: the error box ends the command, the lines written
// before stay, and the file never ends as a complete export would.

#include "export_fixture.h"

#include "knowledge_base/database/export.h"
#include "knowledge_base/forms/main.h"

#include "file_size_limit.h"
#include "io_errors.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "win16/files.h"

#include <functional>
#include <optional>

#include <unistd.h>

class ExportFailure : public ExportTest {
protected:
    void ExpectCleanEnd() {
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_EQ(frm->tbTopic->IndexName(), "");
    }
    static bool LooksComplete(const std::string& text) {
        return text.find("@END_FILE") != std::string::npos;
    }
};

TEST_F(ExportFailure, DirectoryGoneBeforeWriting) {
    // The save dialog accepts only an existing directory; it went after the dialog closed.
    CreateDir("C:\\GONE");
    RemoveDir("C:\\GONE");
    EXPECT_EQ(IoErrorOf([this] { WriteFolderExport(*frm, "C:\\GONE\\EXPORT.VKX", 1, "", "1/1/26"); }),
              3);
    EXPECT_FALSE(DirectoryExists("C:\\GONE"));
    ExpectCleanEnd();
}

TEST_F(ExportFailure, ReadOnlyFile) {
    if (geteuid() == 0) GTEST_SKIP() << "the host lets root write a read-only file";
    WriteFile("C:\\LOCKED.VKX", "older export\r\n");
    ASSERT_EQ(win16::SetFileAttributes("C:\\LOCKED.VKX", win16::faReadOnly), 0);
    RunFailingExport("C:\\LOCKED.VKX", "File access denied.");
    EXPECT_EQ(ReadFile("C:\\LOCKED.VKX"), "older export\r\n");
    ExpectCleanEnd();
}

TEST_F(ExportFailure, DiskFullPartWay) {
    RunExport("ROOT", "", "C:\\FULL.VKX");
    const std::string whole = ReadFile("C:\\FULL.VKX");
    const size_t endLine = std::string("@END_FILE\r\n").size();
    struct Case {
        const char* what;
        size_t room;
    };
    const Case cases[] = {
        {"in the header", 20},
        {"in the middle", whole.size() / 2},
        {"before the last line", whole.size() - endLine},
        // Room for "@END_FILE" but not for its line end: cut back, it would read as complete.
        {"in the last line", whole.size() - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFile("C:\\FULL.VKX");
        std::optional<FileSizeLimit> limit;
        RunFailingExport("C:\\FULL.VKX", "Disk full.", [&] { limit.emplace(c.room); });
        limit.reset();
        const std::string written = ReadFile("C:\\FULL.VKX");
        EXPECT_FALSE(LooksComplete(written));
        // The lines written so far stay, as they are in the whole export.
        EXPECT_EQ(written, whole.substr(0, written.size()));
        ExpectCleanEnd();
    }
}
