/*
 * Runs real second processes on a database the test also reads, to show that changes are neither
 * lost nor overlooked. StartCopy launches a copy and Finish waits for it, so a test chooses
 * whether copies run in turn or at once. Results are read from the tables, the counter and the
 * outline file.
 */
#include "database_fixture.h"

#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/globals.h"

#include "vcl/outline.h"

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <set>

namespace {

// The caller owns the process and must pass it to Finish. Its output is forwarded to that of the
// test.
QProcess* StartCopy(const std::string& dir, int count, const std::string& prefix) {
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(VK_COPY_EXE, {QString::fromStdString(dir), "add-folders", QString::number(count),
                                 QString::fromStdString(prefix)});
    return process;
}

// Waits up to 240000 ms, four minutes, then deletes the process.
void Finish(QProcess* process) {
    EXPECT_TRUE(process->waitForFinished(240000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    delete process;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

class SeveralCopiesTest : public DatabaseTest {};

TEST_F(SeveralCopiesTest, ChangeOfAnotherCopyShowsAfterReloadAndRefreshWithTheSelectionKept) {
    std::string dir = NewDatabase();
    AddTopic(dir, "Bread", AddFolder(dir, "Recipes", 0));
    Open(dir);
    Select("Bread");

    Finish(StartCopy(dir, 1, "Garden"));
    EXPECT_EQ(UpdateCount(dir), 1);
    EXPECT_FALSE(Contains(Tree(), "\tGarden1")); // nothing moves by itself
    ReloadOutlineIfChanged(*frm);
    EXPECT_TRUE(Contains(Tree(), "\tGarden1"));
    EXPECT_EQ(SelectedText(), "Bread");
    EXPECT_EQ(KnownUpdateCount, 1);

    Finish(StartCopy(dir, 1, "Shed"));
    EXPECT_EQ(UpdateCount(dir), 2);
    // Refresh takes in the second change as the reload did the first.
    frm->mnuRefreshClick(nullptr);
    EXPECT_TRUE(Contains(Tree(), "\tShed1"));
    EXPECT_TRUE(Contains(Tree(), "\tGarden1"));
    EXPECT_EQ(SelectedText(), "Bread");
}

// Both copies run together, so an overwritten update would leave fewer than 400 rows or counts.
TEST_F(SeveralCopiesTest, TwoCopiesAddingAtFullSpeedLoseNothing) {
    const int count = 200;
    std::string dir = NewDatabase();
    QProcess* a = StartCopy(dir, count, "A");
    QProcess* b = StartCopy(dir, count, "B");
    Finish(a);
    Finish(b);
    EXPECT_EQ(RowCount(dir, "FOLDER"), 2 * count);
    EXPECT_EQ(UpdateCount(dir), 2 * count);
    std::vector<std::string> cache = SplitLines(ReadFile(dir + "\\OUTLINE.VKO"));
    std::set<std::string> folders;
    // Exactly one tab marks a child of the root, which skips the placeholders inside the new
    // folders.
    for (const std::string& line : cache)
        if (line.size() > 1 && line[0] == '\t' && line[1] != '\t') folders.insert(line.substr(1));
    for (const char* prefix : {"A", "B"})
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(folders.count(prefix + std::to_string(i))) << prefix << i;

    // The cache is current: an open shows it as the copies left it.
    Open(dir);
    EXPECT_EQ(Tree(), cache);
}
