/*
 * Adds the editing dialogs, a sample database and a scripted user to the database fixture.
 * OpenSample sets dir, which the row and file readers use, so it has to run before them. The
 * Script methods only register what the user will do in a dialog, so a test calls them before the
 * command that shows it. Afterwards the test compares rows, annex files or a whole Snapshot, all
 * read from the stored data and not from the window.
 */
#include "editing_fixture.h"
#include "editing_forms.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/forms/addannexe.h"
#include "knowledge_base/forms/addkeyword.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/modannexe.h"
#include "knowledge_base/forms/moveitem.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "win16/paths.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

const std::vector<TitleCase> kSharedTitleCases = {
    {"  ", TitleRule::Mandatory},
    {"< NO TOPIC >", TitleRule::Invalid},
    {"< No Topic >", TitleRule::Invalid},
    {"< Pas D'Article >", TitleRule::Invalid},
    {"< PAS D'ARTICLE >", TitleRule::Invalid},
    {"x < no topic >", TitleRule::Accepted},
    {"my < no topic > list", TitleRule::Accepted},
    {"\tLeading tab", TitleRule::Invalid}, // would move into the item before at the next open
    {"Line\rend", TitleRule::Invalid},
    {"Two\r\nlines", TitleRule::Invalid},
    {"Cut\x1a" "short", TitleRule::Invalid},
};

// The old text is cleared first, as the keys would otherwise add to it. Each Latin-1 byte becomes
// one character and is sent as its own key press.
void TypeText(TComboBox& box, const std::string& text) {
    ComboOf(&box)->lineEdit()->clear();
    QTest::keyClicks(ComboOf(&box)->lineEdit(), QString::fromLatin1(text.c_str()));
}

// The base must run first because it makes frm. The confirmation switches are globals, so they are
// turned on again for each test in case an earlier one changed them.
void EditingTest::SetUp() {
    DatabaseTest::SetUp();
    frmMain.reset(frm); // held as the program holds it (DatabaseTest frees it there)
    CreateEditingForms();
    ConfirmDelTopic = ConfirmDelFolder = ConfirmMoveItem = true;
}

// The dialogs go in the reverse order of their making, and before the base closes the database and
// frees the window.
void EditingTest::TearDown() {
    frmMoveItem.reset();
    textEdit.reset();
    frmModAnnexe.reset();
    frmAddAnnexe.reset();
    frmAddKeyword.reset();
    frmGestArticle.reset();
    frmGestFolder.reset();
    DatabaseTest::TearDown();
}

// All rows are written before Open, so the window meets them as existing data. Folder key 0 stands
// for the root, and the key of Recipes must be known before its two topics can be added.
void EditingTest::OpenSample(const std::string& name) {
    CloseDatabase(*frm);
    dir = NewDatabase(name);
    AddTopic(dir, "Notes", 0, "Some notes");
    const int32_t recipes = AddFolder(dir, "Recipes", 0);
    AddTopic(dir, "Soup", recipes, "Hot water");
    AddTopic(dir, "Bread", recipes, "Flour");
    AddFolder(dir, "Empty", 0);
    Open(dir);
    // Open has just stored dir in this global, so it can be empty here only if opening the
    // database cleared it.
    ASSERT_FALSE(DatabaseDir.empty());
}

// Soup's TopicHasAnnex is not changed by this, only the KEYWORD and ANNEX rows and the annex file
// are added.
int32_t EditingTest::AddSoupKeywordAndAnnex() {
    const int32_t soup = TopicKey("Soup");
    AddKeyword(dir, soup, "hot");
    AddAnnexRow(soup, "_1000001.TXT", "A.TXT", "First", "first annex");
    return soup;
}

// Unlike AddAnnex, this also takes the original name and title and writes the file, so that row
// and file agree.
void EditingTest::AddAnnexRow(int32_t topic, const std::string& internal,
                              const std::string& original, const std::string& title,
                              const std::string& bytes) {
    TTable t(nullptr);
    t.SetDatabaseName(dir);
    t.SetTableName("ANNEX");
    t.Open();
    t.Append();
    t.FieldByName("AnnexTopicKey").SetAsInteger(topic);
    t.FieldByName("AnnexInternalName").SetAsString(internal);
    t.FieldByName("AnnexOriginalName").SetAsString(original);
    t.FieldByName("AnnexTitle").SetAsString(title);
    t.Post();
    MakeFile(dir + "\\ANXFILES\\" + internal, bytes);
}

void EditingTest::Reopen() {
    CloseDatabase(*frm);
    Open(dir);
}

// WriteFile cannot make directories, so the missing parents are created first; those that exist
// are left as they are.
void EditingTest::MakeFile(const std::string& dos, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(Host(dos)).parent_path());
    WriteFile(dos, bytes);
}

// FindKey searches by the index in use, so index must be one that starts with the title. Only the
// row found is deleted; others with the same title stay.
bool EditingTest::DeleteRowBehind(const char* table, const char* index, const std::string& title) {
    TTable t(nullptr);
    t.SetDatabaseName(dir);
    t.SetTableName(table);
    t.SetIndexName(index);
    t.Open();
    if (!t.FindKey({title})) return false;
    t.Delete();
    return true;
}

// The table is opened anew for each call, so rows posted since the last call are seen.
std::vector<std::string> EditingTest::Rows(const char* table,
                                           const std::vector<std::string>& fields) {
    TTable t(nullptr);
    t.SetDatabaseName(dir);
    t.SetTableName(table);
    t.Open();
    std::vector<std::string> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        std::string row;
        for (const std::string& field : fields)
            row += (row.empty() ? "" : "|") + t.FieldByName(field).AsString();
        rows.push_back(row);
    }
    return rows;
}

// The title is asked for first so that the first bar ends it: "Soup|2" splits at 4 into "Soup" and
// key 2. A title looked up this way must not contain a bar. The answer is 0 when no row matches.
int32_t EditingTest::TopicKey(const std::string& title) {
    for (const std::string& row : Rows("TOPIC", {"TopicTitle", "TopicKey"}))
        if (row.substr(0, row.find('|')) == title) return std::stoi(row.substr(row.find('|') + 1));
    return 0;
}

// The 0 for a missing folder is also the parent value of items in the root, so a mistyped title
// can pass for the root.
int32_t EditingTest::FolderKey(const std::string& title) {
    for (const std::string& row : Rows("FOLDER", {"FolderTitle", "FolderKey"}))
        if (row.substr(0, row.find('|')) == title) return std::stoi(row.substr(row.find('|') + 1));
    return 0;
}

// Only the first bar separates, so bars within the field's value are kept. The text "<no row>"
// tells a missing topic from an empty field.
std::string EditingTest::TopicField(const std::string& title, const char* field) {
    for (const std::string& row : Rows("TOPIC", {"TopicTitle", field}))
        if (row.substr(0, row.find('|')) == title) return row.substr(row.find('|') + 1);
    return "<no row>";
}

// Keys are compared as text. Sorting makes the result independent of the order in which the
// keywords were added.
std::vector<std::string> EditingTest::KeywordsOf(const std::string& topic) {
    const std::string key = std::to_string(TopicKey(topic));
    std::vector<std::string> keywords;
    for (const std::string& row : Rows("KEYWORD", {"KeywordTopicKey", "KeywordTitle"}))
        if (row.substr(0, row.find('|')) == key) keywords.push_back(row.substr(row.find('|') + 1));
    std::sort(keywords.begin(), keywords.end());
    return keywords;
}

std::vector<std::string> EditingTest::AnnexFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(dir + "\\ANXFILES")))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to make lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string EditingTest::Snapshot() {
    std::ostringstream out;
    // A map keyed by const char* sorts by address, not by table name. The order holds within one
    // run, so compare snapshots with each other and not with a fixed text.
    const std::map<const char*, std::vector<std::string>> tables = {
        {"FOLDER", {"FolderKey", "FolderParent", "FolderTitle"}},
        {"TOPIC", {"TopicKey", "TopicFolderKey", "TopicTitle", "TopicMemo", "TopicHasAnnex"}},
        {"KEYWORD", {"KeywordTopicKey", "KeywordTitle"}},
        {"ANNEX", {"AnnexTopicKey", "AnnexInternalName", "AnnexOriginalName", "AnnexTitle"}},
        {"ENVIRNMT", {"ChangeDate", "UpdateCount"}}};
    for (const auto& [table, fields] : tables)
        for (const std::string& row : Rows(table, fields))
            out << table << ": " << row << "\n";
    for (const std::string& name : AnnexFiles())
        out << "file " << name << ": " << ReadFile(dir + "\\ANXFILES\\" + name) << "\n";
    // A missing cache file reads as "", the same as an empty one.
    out << "cache:\n" << ReadFile(dir + "\\OUTLINE.VKO");
    return out.str();
}

// The script runs after this method has returned, so fill is captured by copy. A dialog that
// refuses its input fails the expectation on ModalResult.
void EditingTest::ScriptTopicDialog(const std::function<void(TfrmGestArticle&)>& fill) {
    user.onModal<TfrmGestArticle>([fill](TfrmGestArticle& d) {
        fill(d);
        d.btnOK->Click();
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
}

// The keyword is typed, not set, so the combo box's change event runs. The result is not checked
// here, so a test may also script a keyword that is refused.
void EditingTest::ScriptKeyword(const std::string& keyword) {
    user.onModal<TfrmAddKeyword>([keyword](TfrmAddKeyword& d) {
        TypeText(*d.cmbKW, keyword);
        d.btnOK->Click();
    });
}

// As with the keyword, whether the dialog accepted is left for the test to check.
void EditingTest::ScriptAnnex(const std::string& title, const std::string& file) {
    user.onModal<TfrmAddAnnexe>([title, file](TfrmAddAnnexe& d) {
        d.txtAnnexTitle->SetText(title);
        d.txtFichier->SetText(file);
        d.btnOK->Click();
    });
}
