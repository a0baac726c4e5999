// A folder deleted while another copy has just renamed or removed it: the command's reload
// shows the other copy's tree, where the folder confirmed is no longer, and nothing else is
// deleted in its place (the root's whole tree above all).

#include "consistency.h"
#include "editing_fixture.h"

#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"

#include <functional>

#include <gmock/gmock.h>

using ::testing::UnorderedElementsAreArray;
using Lines = std::vector<std::string>;

class OtherCopy : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        OpenSample(); // ROOT: Notes, Recipes (Soup, Bread), Empty
        ConfirmDelFolder = false;
    }

    // Another copy's commit: its rows, the counter stepped and the cache stamp one that no
    // cache of this copy has, so that the next reload rebuilds from the tables.
    void CommitBehind(const std::function<void()>& change) {
        change();
        const auto stamp = Rows("ENVIRNMT", {"ChangeDate"}).front();
        SetEnvironment(dir, "UpdateCount", std::to_string(UpdateCount(dir) + 1));
        SetEnvironment(dir, "ChangeDate", std::to_string(std::stoi(stamp) + 1));
    }

    void RenameFolderBehind(const std::string& from, const std::string& to) {
        TTable t(nullptr);
        t.SetDatabaseName(dir);
        t.SetTableName("FOLDER");
        t.SetIndexName("ixFolderTitle");
        t.Open();
        ASSERT_TRUE(t.FindKey({from}));
        t.Edit();
        t.FieldByName("FolderTitle").SetAsString(to);
        t.Post();
    }
};

TEST_F(OtherCopy, AFolderRenamedOrRemovedMeanwhileIsNotReplacedByAnotherInTheDeletion) {
    const struct {
        const char* what;
        const char* selected;
        std::function<void()> behind;
        Lines folders;
    } cases[] = {
        {"renamed", "Recipes", [&] { RenameFolderBehind("Recipes", "Dishes"); },
         {"Dishes", "Empty"}},
        {"removed", "Empty", [&] { ASSERT_TRUE(DeleteRowBehind("FOLDER", "ixFolderTitle", "Empty")); },
         {"Recipes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSample();
        Select(c.selected);
        CommitBehind(c.behind);
        frm->mnuSupprimerDossierClick(nullptr);
        user.verifyAllConsumed();
        EXPECT_THAT(Rows("FOLDER", {"FolderTitle"}), UnorderedElementsAreArray(c.folders));
        EXPECT_THAT(Rows("TOPIC", {"TopicTitle"}),
                    UnorderedElementsAreArray(Lines{"Notes", "Soup", "Bread"}));
        EXPECT_EQ(ShownEdges(*frm), HeldEdges()) << "the other copy's tree is shown";
    }
}
