// Commands that fail half-way leave the tables, "ANXFILES", the cache and the tree as they
// were: a source file that vanished, a full disk, a cache that cannot be replaced.

#include "editing_fixture.h"
#include "file_size_limit.h"

#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/globals.h"

#include "components/tablist.h"

#include "dbe/dbtables.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

#include <filesystem>

// Set-up records the tree and a snapshot, a test makes one command throw, and ExpectNothingChanged
// compares the state with the record.
class HalfwayFailures : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        OpenSample();
        AddSoupKeywordAndAnnex();
        MakeFile("C:\\SRC\\GOOD.TXT", "good");
        MakeFile("C:\\SRC\\VANISHED.TXT", "gone soon");
        // The record below must start from a window loaded after the rows were added, so the
        // reopening comes first.
        Reopen();
        Select("Soup");
        tree = Tree();
        before = Snapshot();
    }
    void ExpectNothingChanged() {
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Tree(), tree);
        EXPECT_EQ(frm->tbTopic->IndexName(), "");
        // "Fresh" is the keyword AddWithVanishingSource enters in the dialog; a failed command
        // must not leave it in the main window's list.
        EXPECT_EQ(frm->lstKeyword->IndexOf("Fresh"), -1);
    }
    // Adds a keyword and two annexes, the second chosen from a file that then vanishes.
    void AddWithVanishingSource(TfrmGestArticle& d) {
        ScriptKeyword("Fresh");
        d.btnAddKeyword->Click();
        ScriptAnnex("Good", "C:\\SRC\\GOOD.TXT");
        d.btnAddAnnexe->Click();
        ScriptAnnex("Vanished", "C:\\SRC\\VANISHED.TXT");
        d.btnAddAnnexe->Click();
        // Deleted while the topic dialog is still open: choosing the file succeeds, and the copy
        // can fail only afterwards, with a keyword and a good annex already entered.
        DeleteFile("C:\\SRC\\VANISHED.TXT");
    }

    std::vector<std::string> tree;
    std::string before;
};

TEST_F(HalfwayFailures, AddTopicWhoseAnnexSourceVanished) {
    ScriptTopicDialog([this](TfrmGestArticle& d) {
        d.txtItemTitle->SetText("Stew");
        AddWithVanishingSource(d);
    });
    // The handler is called directly, so its exception reaches the test.
    EXPECT_ANY_THROW(frm->mnuCreerArticleClick(nullptr));
    user.verifyAllConsumed();
    ExpectNothingChanged();
}

TEST_F(HalfwayFailures, ModifyTopicWhoseAnnexSourceVanishedKeepsTheRemovedAnnex) {
    ScriptTopicDialog([this](TfrmGestArticle& d) {
        d.txtItemTitle->SetText("Broth");
        d.lstAnnexe->SetItemIndex(0);
        d.lstAnnexe->Click();
        d.btnDelAnnexe->Click(); // its file must stay
        AddWithVanishingSource(d);
    });
    EXPECT_ANY_THROW(frm->mnuModifierArticleClick(nullptr));
    user.verifyAllConsumed();
    ExpectNothingChanged();
}

TEST_F(HalfwayFailures, AddTopicOnAFullDisk) {
    // 3 MiB against the 1 MiB limit below. The source is written before the limit starts, as it
    // would not fit under it, and the inner block lifts the limit before the checks.
    MakeFile("C:\\SRC\\BIG.BIN", std::string(3 << 20, 'x'));
    ScriptTopicDialog([this](TfrmGestArticle& d) {
        d.txtItemTitle->SetText("Stew");
        ScriptAnnex("Big", "C:\\SRC\\BIG.BIN");
        d.btnAddAnnexe->Click();
    });
    {
        FileSizeLimit limit(1 << 20);
        EXPECT_ANY_THROW(frm->mnuCreerArticleClick(nullptr));
    }
    user.verifyAllConsumed();
    ExpectNothingChanged();
}

TEST_F(HalfwayFailures, DeleteRootWhenTheCacheCannotBeReplaced) {
    // A directory with the cache's name stands in the way of the new cache file. The snapshot is
    // taken again because the one from set-up predates this directory.
    std::filesystem::create_directory(Host(dir + "\\OUTLINE.VKO"));
    before = Snapshot();
    // With the question off, no answer has to be queued for the delete.
    ConfirmDelFolder = false;
    Select("ROOT");
    EXPECT_ANY_THROW(frm->mnuSupprimerDossierClick(nullptr));
    ExpectNothingChanged();
    EXPECT_EQ(AnnexFiles(), std::vector<std::string>{"_1000001.TXT"});
}
