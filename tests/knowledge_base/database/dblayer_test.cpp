/*
 * Runs opening, lookups, deletion and closing of a database against the main form's tables and
 * outline. Rows are written to a new database before Open, because opening is what fills the tree
 * and the keyword list from them. Answers to dialogs are queued on a ScriptedUser before the call
 * that raises them, and verifyAllConsumed then proves that they appeared. DatabaseDir, AnnexDir
 * and KnownUpdateCount are globals shared with the layer, so some tests check them beside the
 * form.
 */
#include "database_fixture.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/erropendb.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/buttons.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "vcl/testing/scripted_user.h"

#include <regex>

using Lines = std::vector<std::string>;

namespace {
// The fixed part of the message. The test appends VK_CONTACT_EMAIL, and the whole must match
// character for character.
const char* const kVersionText =
    "The database has been created by an old version of VELKARO.\r\n\r\n"
    "You must convert the database before using it with the current version of VELKARO.\r\n\r\n"
    "Contact the author to get the database migration procedure:\r\n\r\n";
}

class DatabaseLayerTest : public DatabaseTest {
protected:
    // The error dialog, answered Yes; it names the directory that failed.
    void ExpectOpenError(ScriptedUser& user, const std::string& dir) {
        // The directory is captured by value, because the callback runs later, while Open is
        // showing the dialog.
        user.onModal<TfrmErrOpenDb>([dir](TfrmErrOpenDb& d) {
            EXPECT_EQ(d.lblRepertoire->Caption(), dir);
            d.btnOui->Click();
        });
    }
};

TEST_F(DatabaseLayerTest, OpenWithoutADirectoryDoesNothing) {
    Open("");
    EXPECT_FALSE(frm->tbTopic->Active());
    // Leaving early must not leave a wait cursor behind.
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// Only the error dialog is queued: without tables no version message comes first. Afterwards no
// directory is current and no table stays open.
TEST_F(DatabaseLayerTest, DirectoryWithoutTablesGivesTheErrorDialog) {
    CreateDir("C:\\EMPTY");
    ScriptedUser user;
    ExpectOpenError(user, "C:\\EMPTY");
    Open("C:\\EMPTY");
    user.verifyAllConsumed();
    EXPECT_TRUE(DatabaseDir.empty());
    EXPECT_FALSE(frm->TBFolder->Active());
    EXPECT_EQ(frm->lblDatabase->Caption(), "");
}

// Two ways to fail the version check, a different version in the row and no row at all. Both give
// the version message first and the error dialog second, and leave no database open.
TEST_F(DatabaseLayerTest, WrongOrMissingVersionIsRefused) {
    for (bool deleteRow : {false, true}) {
        std::string dir = NewDatabase(deleteRow ? "NOROW" : "OLD");
        if (deleteRow) {
            // Local to this block, so the table is closed again before Open looks at the
            // directory.
            TTable env(nullptr);
            env.SetDatabaseName(dir);
            env.SetTableName("ENVIRNMT");
            env.Open();
            // After opening, the cursor stands on the first row, which is the one removed.
            env.Delete();
        } else {
            SetEnvironment(dir, "DatabaseVersion", "1");
        }
        ScriptedUser user;
        user.expectMessage(std::string(kVersionText) + VK_CONTACT_EMAIL, mtError,
                           TMsgDlgButtons{mbOK}, 0)
            .answer(mrOk);
        ExpectOpenError(user, dir);
        Open(dir);
        user.verifyAllConsumed();
        EXPECT_TRUE(DatabaseDir.empty());
    }
}

// The lock files here are plain files that no session holds, so opening may clear them away.
TEST_F(DatabaseLayerTest, OpenRemovesStaleLockFilesAndMakesTheAnnexDirectory) {
    std::string dir = NewDatabase();
    for (const char* name : {"PDOXUSRS.NET", "PDOXUSRS.LCK", "PARADOX.LCK"})
        WriteFile(dir + "\\" + name, "stale");
    Open(dir);
    for (const char* name : {"PDOXUSRS.NET", "PDOXUSRS.LCK", "PARADOX.LCK"})
        EXPECT_FALSE(FileExists(dir + "\\" + name)) << name;
    EXPECT_TRUE(DirectoryExists(dir + "\\ANXFILES"));
    // AnnexDir ends in a backslash so that a file name can be appended directly, whereas
    // DatabaseDir has none.
    EXPECT_EQ(AnnexDir, dir + "\\ANXFILES\\");
    EXPECT_EQ(frm->lblDatabase->Caption(), "c:\\db\\");
    EXPECT_EQ(Session->NetFileDir(), dir);

    CloseDatabase(*frm);
    Open(dir); // the annex directory exists already: no error
    EXPECT_EQ(DatabaseDir, dir);
}

TEST_F(DatabaseLayerTest, KeyAndTitleLookups) {
    std::string dir = NewDatabase();
    int32_t folder = AddFolder(dir, "Recipes", 0);
    int32_t topic = AddTopic(dir, "Bread", folder);
    Open(dir);
    // Key 0 is the answer for the root under either name and also for a folder that is not found,
    // so a caller cannot tell these apart by the key alone.
    EXPECT_EQ(GetFolderKey(*frm, "ROOT"), 0);
    EXPECT_EQ(GetFolderKey(*frm, "RACINE"), 0);
    EXPECT_EQ(GetFolderKey(*frm, "Recipes"), folder);
    EXPECT_EQ(GetFolderKey(*frm, "Missing"), 0);
    EXPECT_EQ(GetTopicKey(*frm, "Bread"), topic);
    EXPECT_EQ(GetTopicKey(*frm, "Missing"), 0);
    EXPECT_EQ(GetTopicTitle(*frm, topic), "Bread");
    // A key beyond the only topic's gives an empty title, not an error.
    EXPECT_EQ(GetTopicTitle(*frm, topic + 100), "");

    // The index is cleared first, so a lookup that switches to another index must put this one
    // back while keeping the cursor on the row it found.
    frm->tbTopic->SetIndexName("");
    ASSERT_TRUE(FindTopicByTitle(*frm, "Bread"));
    EXPECT_EQ(frm->tbTopic->IndexName(), "");
    EXPECT_EQ(frm->tbTopic->FieldByName("TopicTitle").AsString(), "Bread");
    EXPECT_EQ(frm->tbAnnexe->IndexName(), "");
    // The result does not matter here, only that the index is restored.
    AnnexInternalNameExists(*frm, "C:\\X\\_1234567.TXT");
    EXPECT_EQ(frm->tbAnnexe->IndexName(), "");

    // Outline lookups ignore case and tell the kinds apart: a topic's title is no folder, and a
    // folder's title is no topic.
    EXPECT_TRUE(FolderExistsInOutline(*frm, "root"));
    EXPECT_TRUE(FolderExistsInOutline(*frm, "RECIPES"));
    EXPECT_FALSE(FolderExistsInOutline(*frm, "Bread"));
    EXPECT_TRUE(TopicExistsInOutline(*frm, "bread"));
    EXPECT_FALSE(TopicExistsInOutline(*frm, "Recipes"));
}

// The text of the placeholder is reported as an existing topic, whatever its case.
TEST_F(DatabaseLayerTest, PlaceholderCountsAsATopicTitle) {
    Open(NewDatabase());
    EXPECT_TRUE(TopicExistsInOutline(*frm, "< NO TOPIC >"));
}

TEST_F(DatabaseLayerTest, AnnexNamesAreSevenDigitsAndTheSourceExtension) {
    std::string dir = NewDatabase();
    int32_t topic = AddTopic(dir, "Bread", 0);
    AddAnnex(dir, topic, "_1234567.TXT");
    Open(dir);
    EXPECT_TRUE(AnnexInternalNameExists(*frm, "_1234567.TXT"));
    // Only the last part of a path is compared with the stored names.
    EXPECT_TRUE(AnnexInternalNameExists(*frm, "C:\\ANY\\_1234567.TXT"));
    EXPECT_FALSE(AnnexInternalNameExists(*frm, "_7654321.TXT"));

    // A dot in a directory name is not an extension, so C:\DOCS.OLD\README gets none. An extension
    // is cut to three characters: underscore, seven digits, dot and doc make 12, where docx would
    // make 13.
    struct Case {
        const char* source;
        const char* pattern;
    } cases[] = {
        {"C:\\DOCS\\PLAN.TXT", "_[0-9]{7}\\.TXT"},
        {"C:\\DOCS\\README", "_[0-9]{7}"},
        {"C:\\DOCS.OLD\\README", "_[0-9]{7}"},
        {"Z:\\home\\me\\report.docx", "_[0-9]{7}\\.doc"}, // still fits the 12 of the row
    };
    for (const Case& c : cases) {
        // The digits vary, so each source is tried twenty times.
        for (int i = 0; i < 20; ++i) {
            std::string name = MakeAnnexInternalName(*frm, c.source);
            // The result is a full path in the annex directory, which is cut off before the name
            // is matched.
            ASSERT_EQ(name.substr(0, AnnexDir.size()), AnnexDir);
            std::string file = name.substr(AnnexDir.size());
            EXPECT_TRUE(std::regex_match(file, std::regex(c.pattern))) << file;
            // The name already in the table must not be given out again.
            EXPECT_NE(file, "_1234567.TXT");
        }
    }
}

// Keep has the keyword flour as well, which shows that rows are removed by topic key and not by
// keyword text. The annex without a file does not stop the deletion.
TEST_F(DatabaseLayerTest, DeleteTopicTakesItsKeywordsAnnexesAndFiles) {
    std::string dir = NewDatabase();
    int32_t keep = AddTopic(dir, "Keep", 0);
    int32_t topic = AddTopic(dir, "Bread", 0);
    for (const char* k : {"flour", "water", "salt"})
        AddKeyword(dir, topic, k);
    AddKeyword(dir, keep, "flour");
    AddAnnex(dir, topic, "_1000001.TXT");
    AddAnnex(dir, topic, "_1000002.TXT"); // its file is missing
    AddAnnex(dir, keep, "_1000003.TXT");
    Open(dir);
    WriteFile(AnnexDir + "_1000001.TXT", "one");
    WriteFile(AnnexDir + "_1000003.TXT", "three");

    EXPECT_TRUE(DeleteTopic(*frm, FindOutlineItem(*frm, "Bread")));
    EXPECT_EQ(RowCount(dir, "TOPIC"), 1);
    EXPECT_EQ(RowCount(dir, "KEYWORD"), 1);
    EXPECT_EQ(RowCount(dir, "ANNEX"), 1);
    EXPECT_FALSE(FileExists(AnnexDir + "_1000001.TXT"));
    EXPECT_TRUE(FileExists(AnnexDir + "_1000003.TXT"));
    // Deleting must leave the indexes of both tables as they were.
    EXPECT_EQ(frm->tbKeyword->IndexName(), "");
    EXPECT_EQ(frm->tbAnnexe->IndexName(), "");
    // The node stays: removing it is the caller's part.
    EXPECT_EQ(frm->Outline->Items(FindOutlineItem(*frm, "Bread")).Text(), "Bread");
}

TEST_F(DatabaseLayerTest, DeleteTopicNeverDeletesOutsideTheAnnexDirectory) {
    std::string dir = NewDatabase();
    int32_t topic = AddTopic(dir, "Bread", 0);
    // Appended to the annex directory this would lead to KEEP.TXT one level up. The row has to go
    // while that file stays.
    AddAnnex(dir, topic, "..\\KEEP.TXT");
    Open(dir);
    WriteFile(dir + "\\KEEP.TXT", "precious");
    EXPECT_TRUE(DeleteTopic(*frm, FindOutlineItem(*frm, "Bread")));
    EXPECT_TRUE(FileExists(dir + "\\KEEP.TXT"));
    EXPECT_EQ(RowCount(dir, "ANNEX"), 0);
}

TEST_F(DatabaseLayerTest, DeleteTopicWithoutItsRowSaysSo) {
    Open(NewDatabase());
    // Added to the tree only, so the title has no TOPIC row.
    frm->Outline->AddChild(1, "Ghost");
    ScriptedUser user;
    user.expectMessage("Cannot access topic.", mtError, TMsgDlgButtons{mbOK, mbHelp}, 0)
        .answer(mrOk);
    EXPECT_FALSE(DeleteTopic(*frm, FindOutlineItem(*frm, "Ghost")));
    user.verifyAllConsumed();
}

// Child was all that Parent held, so the placeholder must take its place. The rows below Child go
// with it, down to the keyword of its topic.
TEST_F(DatabaseLayerTest, DeleteFolderTreeOfTheOnlySubFolderLeavesAPlaceholder) {
    std::string dir = NewDatabase();
    int32_t parent = AddFolder(dir, "Parent", 0);
    int32_t child = AddFolder(dir, "Child", parent);
    int32_t topic = AddTopic(dir, "Inside", child);
    AddKeyword(dir, topic, "deep");
    Open(dir);
    EXPECT_TRUE(DeleteFolderTree(*frm, FindOutlineItem(*frm, "Child")));
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\tParent", "\t\t< no topic >"}));
    EXPECT_EQ(RowCount(dir, "FOLDER"), 1);
    EXPECT_EQ(RowCount(dir, "TOPIC"), 0);
    EXPECT_EQ(RowCount(dir, "KEYWORD"), 0);
}

TEST_F(DatabaseLayerTest, DeleteFolderTreeTakesAFolderWithoutItsRowForATopic) {
    std::string dir = NewDatabase();
    int32_t parent = AddFolder(dir, "Parent", 0);
    AddTopic(dir, "Inside", parent);
    Open(dir);
    // "Ghost" has no FOLDER row (another copy deleted it).
    int32_t ghost = frm->Outline->Insert(FindOutlineItem(*frm, "Inside"), "Ghost");
    // Inside is looked up again because the insertion put Ghost at its old index and moved it
    // down.
    frm->Outline->Items(FindOutlineItem(*frm, "Inside")).MoveTo(ghost, oaAddChild);
    ASSERT_EQ(Tree(), (Lines{"ROOT", "\tParent", "\t\tGhost", "\t\t\tInside"}));
    ScriptedUser user;
    // One message for Ghost, which is tried as a topic and not found. The deletion carries on past
    // it and still returns true.
    user.expectMessage("Cannot access topic.", mtError, TMsgDlgButtons{mbOK, mbHelp}, 0)
        .answer(mrOk);
    EXPECT_TRUE(DeleteFolderTree(*frm, FindOutlineItem(*frm, "Parent")));
    user.verifyAllConsumed();
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\t< no topic >"}));
    EXPECT_EQ(RowCount(dir, "FOLDER"), 0);
    EXPECT_EQ(RowCount(dir, "TOPIC"), 0);
}

// Covers nested folders, an empty folder and a topic directly under the root. The root item itself
// stays and gets a placeholder.
TEST_F(DatabaseLayerTest, DeleteFolderTreeOfTheRootEmptiesTheDatabase) {
    std::string dir = NewDatabase();
    int32_t a = AddFolder(dir, "A", 0);
    int32_t b = AddFolder(dir, "B", a);
    AddFolder(dir, "Empty", 0);
    int32_t t1 = AddTopic(dir, "T1", b), t2 = AddTopic(dir, "T2", 0);
    AddKeyword(dir, t1, "k1");
    AddKeyword(dir, t2, "k2");
    AddAnnex(dir, t2, "_2000000.BMP");
    Open(dir);
    WriteFile(AnnexDir + "_2000000.BMP", "bits");
    // Opening filled the list from the two keyword rows, so the 0 at the end is a real change.
    ASSERT_EQ(frm->lstKeyword->Count(), 2);
    EXPECT_TRUE(DeleteFolderTree(*frm, 1));
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\t< no topic >"}));
    for (const char* table : {"FOLDER", "TOPIC", "KEYWORD", "ANNEX"})
        EXPECT_EQ(RowCount(dir, table), 0) << table;
    EXPECT_FALSE(FileExists(AnnexDir + "_2000000.BMP"));
    EXPECT_EQ(frm->lstKeyword->Count(), 0);
}

TEST_F(DatabaseLayerTest, CloseLeavesNothingOpen) {
    Open(NewDatabase());
    CloseDatabase(*frm);
    CloseDatabase(*frm); // harmless twice
    EXPECT_TRUE(DatabaseDir.empty());
    EXPECT_EQ(KnownUpdateCount, 0);
    EXPECT_EQ(frm->lblDatabase->Caption(), "");
    EXPECT_FALSE(frm->tbEnvirnmt->Active());
    // The root and its placeholder.
    EXPECT_EQ(frm->Outline->ItemCount(), 2); // the tree stays until the next open
}
