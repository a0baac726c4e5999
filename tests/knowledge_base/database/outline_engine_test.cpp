/*
 * Opens small databases through the main form and compares the outline tree with expected lines,
 * one leading tab per level. An open shows the cache file OUTLINE.VKO when its file time equals
 * ChangeDate in ENVIRNMT, and otherwise rebuilds the tree from the tables. UpdateCount in the same
 * table tells a running copy that another one has saved; KnownUpdateCount is the value this copy
 * last took. The tests play the other copy by writing the cache, then the stamp, then the count.
 * TreeChange ties a change of tree and tables to a save, or takes both back.
 */
#include "database_fixture.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"

using Lines = std::vector<std::string>;

namespace {

// Ends each line, the last one included, with CRLF, which is the exact form in which a saved cache
// is compared.
std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace

class OutlineEngineTest : public DatabaseTest {
protected:
    // Root: topic Notes, folder Recipes (topic Bread, folder Cakes with topic Tart),
    // empty folder Travel.
    std::string Sample() {
        // Rows are added in another order than the tree shows: Tart before Bread, and Notes last.
        // A rebuild that merely listed rows as they were written would therefore fail.
        std::string dir = NewDatabase();
        int32_t recipes = AddFolder(dir, "Recipes", 0);
        AddFolder(dir, "Travel", 0);
        int32_t cakes = AddFolder(dir, "Cakes", recipes);
        AddTopic(dir, "Tart", cakes);
        AddTopic(dir, "Bread", recipes, "Flour\r\nWater");
        AddTopic(dir, "Notes", 0);
        return dir;
    }
    // Within a parent, topics come before folders, so Notes precedes Recipes and Bread precedes
    // Cakes. Travel has no children and gets the placeholder one level below it.
    const Lines rebuilt{"ROOT",      "\tNotes",    "\tRecipes", "\t\tBread",
                        "\t\tCakes", "\t\t\tTart", "\tTravel",  "\t\t< no topic >"};

    // Opens a table component of its own, so the value comes from the table and not from a
    // variable of the form. The text form can be compared directly with IntToStr of a file time.
    std::string Environment(const std::string& dir, const char* field) {
        TTable env(nullptr);
        env.SetDatabaseName(dir);
        env.SetTableName("ENVIRNMT");
        env.Open();
        return env.FieldByName(field).AsString();
    }

    // What another copy's save leaves: its cache, stamped into ChangeDate, and its counter.
    void SavedByAnotherCopy(const std::string& dir, const std::string& cache, int count) {
        // The file has to be written first: the stamp is read back from it with FileAge, and a
        // later write could change the file's time and break the match.
        WriteFile(dir + "\\OUTLINE.VKO", cache);
        SetEnvironment(dir, "ChangeDate", IntToStr(FileAge(dir + "\\OUTLINE.VKO")));
        SetEnvironment(dir, "UpdateCount", IntToStr(count));
    }
};

TEST_F(OutlineEngineTest, EmptyDatabaseIsRootWithPlaceholder) {
    Open(NewDatabase());
    ASSERT_FALSE(DatabaseDir.empty());
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\t< no topic >"}));
    EXPECT_EQ(KnownUpdateCount, 0);
    // Outline items are numbered from 1, and item 1 is the root.
    EXPECT_EQ(frm->Outline->SelectedItem(), 1);
}

TEST_F(OutlineEngineTest, RebuildPutsTopicsFirstInTableOrderThenFolders) {
    Open(Sample());
    EXPECT_EQ(Tree(), rebuilt);
    // Items that have children must be open after a rebuild; a leaf passes whatever its expanded
    // state is.
    for (int32_t i = 1; i <= frm->Outline->ItemCount(); ++i)
        EXPECT_TRUE(frm->Outline->Items(i).Expanded() || !frm->Outline->Items(i).HasItems());
}

TEST_F(OutlineEngineTest, OrphansAndCyclesAreLeftOutOfTheRebuild) {
    std::string dir = NewDatabase();
    int32_t a = AddFolder(dir, "A", 0);
    // No folder has key 999, so neither this folder nor the topic below it can be reached from
    // parent 0.
    int32_t orphan = AddFolder(dir, "Orphan", 999);
    AddTopic(dir, "Below orphan", orphan);
    int32_t x = AddFolder(dir, "X", 0);
    // Y can name X at once, but X can name Y only when Y has its key. That is why X's parent is
    // edited afterwards, which cuts both off from the root.
    int32_t y = AddFolder(dir, "Y", x);
    // X and Y name each other as parent.
    {
        TTable folders(nullptr);
        folders.SetDatabaseName(dir);
        folders.SetTableName("FOLDER");
        folders.Open();
        // Moves to X's row by primary key. Without a match the test stops here rather than edit
        // whichever row is current.
        ASSERT_TRUE(folders.FindKey({x}));
        folders.Edit();
        folders.FieldByName("FolderParent").SetAsInteger(y);
        folders.Post();
    }
    AddTopic(dir, "In A", a);
    Open(dir);
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\tA", "\t\tIn A"}));
    // The unreachable folders are missing from the tree, but their rows stay: A, Orphan, X and Y
    // make 4.
    EXPECT_EQ(RowCount(dir, "FOLDER"), 4);
}

TEST_F(OutlineEngineTest, RebuildKeepsTheCachedSiblingOrderOnlyWhenTheLinesAgree) {
    // The same eight lines as the rebuilt tree with siblings reordered at two levels: Travel first
    // below the root, and Cakes before Bread.
    const Lines userOrder{"ROOT",      "\tTravel",   "\t\t< no topic >", "\tRecipes",
                          "\t\tCakes", "\t\t\tTart", "\t\tBread",        "\tNotes"};
    // The cached order survives if both trees consist of the same lines. One differing title
    // (Tarte for Tart) or one extra line drops the whole cached order, not just the part around
    // the difference.
    struct Case {
        const char* what;
        Lines cache;
        Lines shown;
    } cases[] = {
        {"same lines, other order", userOrder, userOrder},
        {"a title changed",
         {"ROOT", "\tTravel", "\t\t< no topic >", "\tRecipes", "\t\tCakes", "\t\t\tTarte",
          "\t\tBread", "\tNotes"},
         rebuilt},
        {"a node more",
         {"ROOT", "\tTravel", "\t\t< no topic >", "\tRecipes", "\t\tCakes", "\t\t\tTart",
          "\t\tBread", "\tNotes", "\tExtra"},
         rebuilt},
    };
    std::string dir = Sample();
    for (const Case& c : cases) {
        // The stamp does not match ChangeDate (0), so the tables are read first.
        WriteFile(dir + "\\OUTLINE.VKO", Join(c.cache));
        Open(dir);
        EXPECT_EQ(Tree(), c.shown) << c.what;
        CloseDatabase(*frm);
    }
}

TEST_F(OutlineEngineTest, CacheWithMatchingStampIsShownEvenWhenTablesDiffer) {
    std::string dir = Sample();
    // Notes, Recipes and Travel are in the tables but not in this cache, so a tree without them
    // can have come from the cache alone.
    WriteFile(dir + "\\OUTLINE.VKO", "ROOT\r\n\tOnly in the cache\r\n");
    SetEnvironment(dir, "ChangeDate", IntToStr(FileAge(dir + "\\OUTLINE.VKO")));
    Open(dir);
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\tOnly in the cache"}));
}

TEST_F(OutlineEngineTest, CurrentCacheThatCannotBeLoadedIsRebuiltFromTables) {
    // Each cache carries a matching stamp, so its content is what makes the open fall back to the
    // tables. In the first case a line with three tabs follows ROOT, where one tab is the deepest
    // possible child. The last case has sound levels and fails because its first line is not ROOT.
    struct Case {
        const char* what;
        std::string cache;
    } cases[] = {
        {"two levels deeper", "ROOT\r\n\t\t\tToo deep\r\n"},
        {"line too long", "ROOT\r\n\t" + std::string(5000, 'x') + "\r\n"},
        {"shallower than the top", "\tROOT\r\nNext\r\n"},
        {"empty", ""},
        {"not the root first", "Notes\r\n\tRecipes\r\n"},
    };
    std::string dir = Sample();
    for (const Case& c : cases) {
        WriteFile(dir + "\\OUTLINE.VKO", c.cache);
        // Stamped anew for each case, since every write of the file may give it another time.
        SetEnvironment(dir, "ChangeDate", IntToStr(FileAge(dir + "\\OUTLINE.VKO")));
        Open(dir);
        EXPECT_EQ(Tree(), rebuilt) << c.what;
        CloseDatabase(*frm);
    }
}

TEST_F(OutlineEngineTest, SaveRaisesTheTablesCountByOneAndStampsTheCache) {
    std::string dir = Sample();
    Open(dir);
    SetEnvironment(dir, "UpdateCount", "41"); // another copy saved meanwhile
    SaveOutlineCache(*frm);
    EXPECT_EQ(UpdateCount(dir), 42);
    // The save adds to the count found in the table, 41 + 1 = 42. Adding to this copy's own count,
    // 0 since the open, would give 1 and hide the other copy's save.
    EXPECT_EQ(KnownUpdateCount, 42);
    EXPECT_EQ(ReadFile(dir + "\\OUTLINE.VKO"), Join(rebuilt));
    CloseDatabase(*frm);

    // The stamp now matches: the next open reads the cache, not the tables, and takes the count.
    AddTopic(dir, "Written without a save", 0);
    Open(dir);
    // The topic added by hand is absent, which shows that its row was not read.
    EXPECT_EQ(Tree(), rebuilt);
    EXPECT_EQ(KnownUpdateCount, 42);
}

TEST_F(OutlineEngineTest, EverySaveStampsItsCacheApartFromTheOneBefore) {
    std::string dir = Sample();
    Open(dir);
    // Faster than the two seconds of the stamp: each save still gets a stamp other than the
    // committed one, so that a cache left by an unfinished save is never taken for it.
    std::string before = Environment(dir, "ChangeDate");
    for (int i = 0; i < 4; ++i) {
        SaveOutlineCache(*frm);
        const std::string stamp = Environment(dir, "ChangeDate");
        EXPECT_NE(stamp, before);
        // The table's stamp must also be the real time of the file, or the next open would not
        // take this cache.
        EXPECT_EQ(IntToStr(FileAge(dir + "\\OUTLINE.VKO")), stamp);
        before = stamp;
    }
}

TEST_F(OutlineEngineTest, TheCounterWrapsAndOtherCopiesStillReload) {
    std::string dir = Sample();
    Open(dir);
    // The largest 32-bit signed value. The next count is 1 and not 0, because 0 is the count of a
    // database that was never saved.
    SetEnvironment(dir, "UpdateCount", "2147483647");
    SaveOutlineCache(*frm);
    EXPECT_EQ(UpdateCount(dir), 1);
    EXPECT_EQ(KnownUpdateCount, 1);

    // A copy that last saw the largest count takes the wrapped one as a change.
    SavedByAnotherCopy(dir, "ROOT\r\n\tAfter the wrap\r\n", 1);
    KnownUpdateCount = 2147483647;
    // The table's 1 is lower than the known 2147483647. The reload must therefore go by a
    // different count, since a test for a larger one would miss this save.
    ReloadOutlineIfChanged(*frm);
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\tAfter the wrap"}));
    EXPECT_EQ(KnownUpdateCount, 1);
}

TEST_F(OutlineEngineTest, ReloadFollowsTheCounterAndKeepsTheSelection) {
    std::string dir = Sample();
    Open(dir);
    SaveOutlineCache(*frm); // count 1
    Select("Bread");
    const Lines other{"ROOT",      "\tTravel",  "\t\t< no topic >", "\tRecipes",
                      "\t\tBread", "\t\tCakes", "\t\t\tTart",       "\tNotes"};
    // Replaces the file but leaves stamp and count alone, so a reload that watched the file
    // instead of the counter would show up here.
    WriteFile(dir + "\\OUTLINE.VKO", Join(other));

    ReloadOutlineIfChanged(*frm); // the count has not moved: nothing happens
    EXPECT_EQ(Tree(), rebuilt);

    SavedByAnotherCopy(dir, Join(other), 2);
    // Collapsed before the reload so that the last check of this step proves the loaded tree is
    // expanded again.
    frm->Outline->Items(FindOutlineItem(*frm, "Travel")).Collapse();
    ReloadOutlineIfChanged(*frm);
    EXPECT_EQ(Tree(), other);
    // Bread was item 4 and is item 5 in the new order. The selection is found again by its text;
    // keeping the number would select Recipes.
    EXPECT_EQ(SelectedText(), "Bread");
    EXPECT_EQ(KnownUpdateCount, 2);
    EXPECT_TRUE(frm->Outline->Items(FindOutlineItem(*frm, "Travel")).Expanded());

    // A selected title that has gone selects the root.
    Select("Tart");
    SavedByAnotherCopy(dir, "ROOT\r\n\tNotes\r\n", 3);
    ReloadOutlineIfChanged(*frm);
    EXPECT_EQ(frm->Outline->SelectedItem(), 1);
}

// Every empty folder holds a placeholder of the same text: the one selected is found again
// by its folder, not as the first placeholder of the tree.
TEST_F(OutlineEngineTest, ReloadSelectsThePlaceholderOfTheSameFolderAgain) {
    std::string dir = NewDatabase();
    AddFolder(dir, "Alpha", 0);
    AddFolder(dir, "Beta", 0);
    Open(dir);
    SaveOutlineCache(*frm); // count 1
    const Lines tree{"ROOT", "\tAlpha", "\t\t< no topic >", "\tBeta", "\t\t< no topic >"};
    ASSERT_EQ(Tree(), tree);
    // If Beta still has its placeholder, that one is selected again. If Beta now holds a topic,
    // Beta itself is selected, and if Beta has gone, the root is. An empty second entry in
    // selectedPath stands for an item without a parent.
    const struct {
        const char* name;
        Lines saved;
        Lines selectedPath; // the selected item and its parent's text
    } cases[] = {
        {"still empty", tree, {"< no topic >", "Beta"}},
        {"filled meanwhile",
         {"ROOT", "\tAlpha", "\t\t< no topic >", "\tBeta", "\t\tNote"},
         {"Beta", "ROOT"}},
        {"gone meanwhile", {"ROOT", "\tAlpha", "\t\t< no topic >"}, {"ROOT", ""}},
    };
    // Matches the count after the first save. Each case raises it twice, so the first one uses 2
    // and 3, and every reload sees a count it does not know yet.
    int count = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the common tree back first, because the previous case may have left one without
        // Beta or its placeholder.
        SavedByAnotherCopy(dir, Join(tree), ++count);
        ReloadOutlineIfChanged(*frm);
        // Items count from 1 through the tree: ROOT 1, Alpha 2, its placeholder 3, Beta 4, its
        // placeholder 5.
        frm->Outline->SetSelectedItem(5); // Beta's placeholder
        SavedByAnotherCopy(dir, Join(c.saved), ++count);
        ReloadOutlineIfChanged(*frm);
        const TOutlineNode& node = frm->Outline->Items(frm->Outline->SelectedItem());
        EXPECT_EQ(node.Text(), c.selectedPath[0]);
        EXPECT_EQ(node.Parent() ? node.Parent()->Text() : "", c.selectedPath[1]);
    }
}

TEST_F(OutlineEngineTest, RefreshOfANeverSavedDatabaseReloadsNothing) {
    std::string dir = Sample();
    Open(dir);
    // Cache and stamp are already valid here, but the count equals the known 0. Raising it to 1
    // below is the single difference that makes the refresh load the tree.
    SavedByAnotherCopy(dir, "ROOT\r\n\tElsewhere\r\n", 0);
    frm->mnuRefreshClick(nullptr);
    EXPECT_EQ(Tree(), rebuilt);

    SetEnvironment(dir, "UpdateCount", "1");
    frm->mnuRefreshClick(nullptr);
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\tElsewhere"}));
}

TEST_F(OutlineEngineTest, ReloadTrustsOnlyTheCacheOfTheCommittedStamp) {
    std::string dir = Sample();
    Open(dir);
    SaveOutlineCache(*frm); // count 1
    // A copy died after placing its cache and before its commit: a reload takes the tables.
    SavedByAnotherCopy(dir, "ROOT\r\n\tNever committed\r\n", 2);
    // Overwrites the stamp just written, so the cache no longer matches while the count of 2 still
    // calls for a reload.
    SetEnvironment(dir, "ChangeDate", "12345");
    ReloadOutlineIfChanged(*frm);
    EXPECT_EQ(Tree(), rebuilt);
    // The count is taken even though the tree came from the tables, so the next check does not see
    // the same save as new.
    EXPECT_EQ(KnownUpdateCount, 2);
}

// Keys far apart, as after many deletions: the titles are still found by key.
TEST_F(OutlineEngineTest, RebuildFindsTitlesOfKeysFarApart) {
    std::string dir = NewDatabase();
    int32_t first = AddFolder(dir, "First", 0);
    AddTopic(dir, "Early", first);
    TTable folders;
    folders.SetDatabaseName(dir);
    folders.SetTableName("FOLDER");
    folders.Open();
    Session->StartTransaction(dir);
    for (int n = 0; n < 1500; ++n) {
        folders.Append();
        folders.FieldByName("FolderTitle").SetAsString("Gone " + std::to_string(n));
        folders.Post();
    }
    // Deletes from the end backwards. After the last row is deleted the cursor stands on the one
    // before it, and the loop ends at First, which is never deleted.
    for (folders.Last(); folders.FieldByName("FolderKey").AsInteger() != first;)
        folders.Delete();
    Session->Commit(dir);
    folders.Close();
    int32_t last = AddFolder(dir, "Last", first);
    // Keys of deleted rows must not be given out again. If First has key 1, the deleted rows had 2
    // to 1501 and Last gets 1502, a distance of 1501.
    ASSERT_GT(last - first, 1500);
    AddTopic(dir, "Late", last);
    Open(dir);
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\tFirst", "\t\tEarly", "\t\tLast", "\t\t\tLate"}));
}

TEST_F(OutlineEngineTest, KeywordListHoldsOneEntryPerCaseInsensitiveRun) {
    std::string dir = NewDatabase();
    int32_t t1 = AddTopic(dir, "One", 0), t2 = AddTopic(dir, "Two", 0);
    AddKeyword(dir, t1, "apple");
    AddKeyword(dir, t2, "APPLE");
    AddKeyword(dir, t2, "Apple");
    AddKeyword(dir, t1, "banana");
    AddKeyword(dir, t1, "Cherry");
    Open(dir);
    ASSERT_EQ(frm->lstKeyword->Count(), 3);
    // Three spellings of one word give one entry, spelled as in the row that was added first.
    EXPECT_EQ(frm->lstKeyword->Strings(0), "apple");
    EXPECT_EQ(frm->lstKeyword->Strings(1), "banana");
    EXPECT_EQ(frm->lstKeyword->Strings(2), "Cherry");
    // Filling the list must leave the form's keyword table on its primary index.
    EXPECT_EQ(frm->tbKeyword->IndexName(), "");
}

// Titles whose order in the engine's index (UTF-8, a-z folded) is not the list's order
// (Windows-1252 bytes, a-z folded), runs whose first row is not their smallest spelling,
// punctuation between Z and a, and empty titles, which an empty previous title hides.
TEST_F(OutlineEngineTest, KeywordListFollowsTheIndexRunsAndTheListOrder) {
    // Single Windows-1252 bytes. Folding covers a-z alone, so the capital and the small accented
    // letter stay two separate entries, while the three spellings of zebra share one.
    const std::string euro = "\x80", oe = "\x8C", capitalEAcute = "\xC9", eAcute = "\xE9";
    std::string dir = NewDatabase();
    int32_t t = AddTopic(dir, "One", 0);
    for (const std::string& title :
         {eAcute + "cole", euro + "uro", oe + "uvre", capitalEAcute + "cole", std::string(),
          std::string("ZEBRA"), std::string("zebra"), std::string("Zebra"), std::string("a_b"),
          std::string("aab"), std::string("A["), std::string("a"), std::string(), std::string("A")})
        AddKeyword(dir, t, title);
    Open(dir);
    // The list compares letters folded to lower case: '[' (5B) and '_' (5F) come before 'a' (61),
    // which puts "A[" and "a_b" ahead of "aab". The other four follow by their first byte: 80, 8C,
    // C9, E9.
    EXPECT_EQ(SplitLines(frm->lstKeyword->Text()),
              (Lines{"a", "A[", "a_b", "aab", "ZEBRA", euro + "uro", oe + "uvre",
                     capitalEAcute + "cole", eAcute + "cole"}));
}

namespace {

// The list as the index walk gives it, row by row, into a sorted list.
Lines KeywordsRowByRow(TTable& keywords) {
    TStringList list;
    list.SetSorted(true);
    // The caller passes the form's own table, so its index is put back at the end.
    std::string remembered = keywords.IndexName();
    keywords.SetIndexName("ixKwTitle");
    // Starting with an empty string leaves out a leading run of empty titles, as they equal this
    // value.
    std::string prev;
    for (keywords.First(); !keywords.Eof(); keywords.Next()) {
        std::string title = keywords.FieldByName("KeywordTitle").AsString();
        // Comparing with the row before is enough, because the index places titles that differ in
        // case next to each other. The first row of a run supplies the spelling.
        if (UpperCase(title) != prev) list.Add(title);
        prev = UpperCase(title);
    }
    keywords.SetIndexName(remembered);
    return SplitLines(list.Text());
}

} // namespace

TEST_F(OutlineEngineTest, KeywordListIsTheRowByRowWalkOfTheIndex) {
    std::string dir = NewDatabase();
    int32_t t = AddTopic(dir, "One", 0);
    const std::string letters[] = {"a", "A", "b", "B", "_", "[", "\xE9", "\xC9", "\x80", " "};
    TTable keywords;
    keywords.SetDatabaseName(dir);
    keywords.SetTableName("KEYWORD");
    keywords.Open();
    Session->StartTransaction(dir);
    // A fixed seed gives the same 300 titles on each run, so a failure can be repeated.
    uint32_t seed = 7;
    // Takes the upper 16 bits, since the low bits of such a generator repeat after short periods.
    auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
    for (int row = 0; row < 300; ++row) {
        std::string title;
        // Lengths run from 0 to 3, so empty titles and many case-only duplicates occur.
        for (uint32_t n = next() % 4; n > 0; --n)
            title += letters[next() % std::size(letters)];
        keywords.Append();
        keywords.FieldByName("KeywordTopicKey").SetAsInteger(t);
        keywords.FieldByName("KeywordTitle").SetAsString(title);
        keywords.Post();
    }
    Session->Commit(dir);
    keywords.Close();
    Open(dir);
    Lines expected = KeywordsRowByRow(*frm->tbKeyword);
    // Guards the comparison below, which two nearly empty lists would also pass.
    EXPECT_GT(expected.size(), 50u);
    EXPECT_EQ(SplitLines(frm->lstKeyword->Text()), expected);
}

// Exercises TreeChange through its scope: work done inside counts once Save has run, and leaving
// the scope without it, normally or by an exception, takes tree and tables back.
class TreeChangeTest : public OutlineEngineTest {
protected:
    // What a folder command does inside its change: a node and its row.
    void AddFolderRow(const std::string& title) {
        // Item 1 is the root, and the row names it as parent 0. Node and row must describe the
        // same place, or a later rebuild would give another tree.
        frm->Outline->AddChild(1, title);
        frm->TBFolder->Append();
        frm->TBFolder->FieldByName("FolderParent").SetAsInteger(0);
        frm->TBFolder->FieldByName("FolderTitle").SetAsString(title);
        frm->TBFolder->Post();
    }
};

TEST_F(TreeChangeTest, SavedChangeIsCommittedWithTheCounter) {
    std::string dir = Sample();
    Open(dir);
    {
        TreeChange change(*frm);
        AddFolderRow("New");
        change.Save();
    }
    // Three folders from the sample and the new one. The row is still there after the change
    // object has gone.
    EXPECT_EQ(RowCount(dir, "FOLDER"), 4);
    EXPECT_EQ(UpdateCount(dir), 1);
    EXPECT_EQ(SplitLines(ReadFile(dir + "\\OUTLINE.VKO")), Tree());
}

TEST_F(TreeChangeTest, ChangeLeftWithoutSaveWritesNothing) {
    std::string dir = Sample();
    Open(dir);
    SaveOutlineCache(*frm);
    // A reload or rebuild expands the tree, so a node that is still collapsed shows that the
    // unused change left the tree untouched.
    frm->Outline->Items(FindOutlineItem(*frm, "Cakes")).Collapse();
    { // A command that ends by its own tests: the tree stays as the user left it.
        TreeChange change(*frm);
    }
    EXPECT_FALSE(frm->Outline->Items(FindOutlineItem(*frm, "Cakes")).Expanded());
    { // One that changed the tree and the tables, then gave up.
        TreeChange change(*frm);
        AddFolderRow("Dropped");
    }
    EXPECT_EQ(RowCount(dir, "FOLDER"), 3);
    // Still 1 from the save above: an abandoned change must not make other copies reload.
    EXPECT_EQ(UpdateCount(dir), 1);
    EXPECT_EQ(Tree(), rebuilt);
}

TEST_F(TreeChangeTest, FailureInTheMiddleRestoresTablesAndTree) {
    std::string dir = Sample();
    Open(dir);
    SaveOutlineCache(*frm);
    Select("Bread");
    // The exception leaves the scope before Save, so the destructor of the change has to undo both
    // the node and the posted row while the stack unwinds.
    EXPECT_THROW(
        {
            TreeChange change(*frm);
            AddFolderRow("Half done");
            throw EInOutError("disk gone", 21);
        },
        EInOutError);
    EXPECT_EQ(RowCount(dir, "FOLDER"), 3);
    EXPECT_EQ(Tree(), rebuilt);
    EXPECT_EQ(SelectedText(), "Bread");
    EXPECT_EQ(UpdateCount(dir), 1);
}

TEST_F(TreeChangeTest, RowLeftInEditByAFailureIsNotWrittenLater) {
    std::string dir = Sample();
    Open(dir);
    Select("Bread");
    EXPECT_THROW(
        {
            TreeChange change(*frm);
            ASSERT_TRUE(FindTopicByTitle(*frm, "Bread"));
            frm->tbTopic->Edit();
            frm->tbTopic->FieldByName("TopicTitle").SetAsString("Half renamed");
            throw EInOutError("disk gone", 21);
        },
        EInOutError);
    // Moving to another topic and back gives a row still in edit state its chance to be posted.
    // The failed change must therefore have cancelled the edit. Key 0 below means that no topic
    // has the title.
    Select("Notes");
    Select("Bread");
    EXPECT_EQ(GetTopicKey(*frm, "Half renamed"), 0);
    EXPECT_NE(GetTopicKey(*frm, "Bread"), 0);
}

TEST_F(TreeChangeTest, ChangeStartsFromTheTreeAnotherCopySaved) {
    std::string dir = Sample();
    Open(dir);
    SavedByAnotherCopy(dir, "ROOT\r\n\tFrom the other copy\r\n", 7);
    // The tree is brought up to date when the change begins, before anything is altered. Otherwise
    // the save would overwrite the other copy's tree with an outdated one.
    TreeChange change(*frm);
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\tFrom the other copy"}));
    change.Save();
    // Counts on from the other copy's 7, not from the 0 known when this database was opened.
    EXPECT_EQ(UpdateCount(dir), 8);
}
