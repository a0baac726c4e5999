// Two real copies of the program editing one database at the same time: nothing is lost, and
// each copy shows the other's changes after its next command.

#include "editing_fixture.h"

#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"

#include "vcl/outline.h"
#include "vcl/stdctrls.h"

#include <QProcess>

#include <algorithm>
#include <set>

namespace {

QProcess* StartCopy(const std::string& dir, int count, const std::string& prefix) {
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setReadChannel(QProcess::StandardOutput);
    process->start(VK_EDITING_COPY_EXE, {QString::fromStdString(dir), QString::number(count),
                                         QString::fromStdString(prefix)});
    return process;
}

// The copy's tree, as it printed it at its end.
std::vector<std::string> Finish(QProcess* process) {
    EXPECT_TRUE(process->waitForFinished(240000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    const std::string out = process->readAllStandardOutput().toStdString();
    delete process;
    return SplitLines(out);
}

std::string Title(const std::string& prefix, int i) {
    return prefix + std::to_string(i) + (i % 2 == 0 ? "x" : "");
}

bool Holds(const std::vector<std::string>& tree, const std::string& title) {
    return std::find(tree.begin(), tree.end(), "\t" + title) != tree.end();
}

} // namespace

class TwoCopies : public EditingTest {
protected:
    // As in the other copy: both write at full speed, and the wait for the lock may be long.
    void SetUp() override {
        EditingTest::SetUp();
        savedBusyTimeout = Session->BusyTimeout();
        Session->SetBusyTimeout(120000);
    }
    void TearDown() override {
        Session->SetBusyTimeout(savedBusyTimeout);
        EditingTest::TearDown();
    }
    int savedBusyTimeout = 0;

    void AddTopicHere(const std::string& title, const std::string& keyword) {
        Select("ROOT");
        ScriptTopicDialog([this, title, keyword](TfrmGestArticle& d) {
            d.txtItemTitle->SetText(title);
            ScriptKeyword(keyword);
            d.btnAddKeyword->Click();
        });
        frm->mnuCreerArticleClick(nullptr);
    }
    void RenameHere(const std::string& title, const std::string& newTitle) {
        Select(title);
        ScriptTopicDialog([newTitle](TfrmGestArticle& d) { d.txtItemTitle->SetText(newTitle); });
        frm->mnuModifierArticleClick(nullptr);
    }
};

TEST_F(TwoCopies, EditingAtTheSameTimeLosesNothing) {
    const int count = 25;
    OpenSample();
    QProcess* other = StartCopy(dir, count, "B");
    for (int i = 1; i <= count; ++i) {
        AddTopicHere("A" + std::to_string(i), "A");
        if (i % 2 == 0) RenameHere("A" + std::to_string(i), Title("A", i));
    }
    user.verifyAllConsumed();
    const std::vector<std::string> otherTree = Finish(other);

    // The other copy's last command came after all of ours or among them; ours after its
    // end shows every one of its topics.
    AddTopicHere("A-end", "A");
    user.verifyAllConsumed();
    const std::vector<std::string> tree = Tree();
    for (int i = 1; i <= count; ++i) {
        EXPECT_TRUE(Holds(tree, Title("A", i))) << Title("A", i);
        EXPECT_TRUE(Holds(tree, Title("B", i))) << Title("B", i);
        EXPECT_EQ(KeywordsOf(Title("B", i)), std::vector<std::string>{"B"});
    }
    EXPECT_TRUE(Holds(tree, "B-end"));
    EXPECT_TRUE(Holds(otherTree, "B-end"));
    EXPECT_EQ(RowCount(dir, "TOPIC"), 3 + 2 * (count + 1));
    EXPECT_EQ(RowCount(dir, "KEYWORD"), 2 * (count + 1));
    const int commands = 2 * (count + count / 2 + 1);
    EXPECT_EQ(UpdateCount(dir), commands);
    EXPECT_EQ(tree.size(), 7u + 2 * (count + 1));
    std::set<std::string> unique(tree.begin(), tree.end());
    EXPECT_EQ(unique.size(), tree.size()); // no topic twice

    // And the other way round: a copy started now shows our last change after its command.
    const std::vector<std::string> later = Finish(StartCopy(dir, 0, "C"));
    EXPECT_TRUE(Holds(later, "A-end"));
    EXPECT_TRUE(Holds(later, "C-end"));
    EXPECT_EQ(UpdateCount(dir), commands + 1);
}

TEST_F(TwoCopies, TitleTakenByTheOtherCopyWhileTheDialogWasOpen) {
    OpenSample();
    Select("ROOT");
    user.onModal<TfrmGestArticle>([this](TfrmGestArticle& d) {
        d.txtItemTitle->SetText("Dup-end");
        Finish(StartCopy(dir, 0, "Dup")); // the other copy adds "Dup-end" meanwhile
        d.btnOK->Click();
    });
    user.expectMessage("Topic already exists.", mtError, {mbOK}, 0).answer(mrOk);
    frm->mnuCreerArticleClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(RowCount(dir, "TOPIC"), 4);
    EXPECT_EQ(UpdateCount(dir), 1);
    const std::vector<std::string> tree = Tree();
    EXPECT_EQ(std::count(tree.begin(), tree.end(), "\tDup-end"), 1);
}
