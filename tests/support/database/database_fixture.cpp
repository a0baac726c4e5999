/*
 * Gives each test a fresh main window and databases on the machine's C: drive, and takes them down
 * again. SetUp places the template and resets the program's globals before it makes the window. A
 * test then makes a database with NewDatabase, may write rows into it, and calls Open to show it
 * in the window. The row writers and counters open a table of their own for one call, so they work
 * with or without an open database.
 */
#include "database_fixture.h"

#include "knowledge_base/commands/dbcommands.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/getdb.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "host_files.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The table has no owner component, so the returned pointer alone decides how long it lives. The
// directory itself serves as the database name, and both names must be set before Open.
std::unique_ptr<TTable> Table(const std::string& dir, const char* name) {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(dir);
    table->SetTableName(name);
    table->Open();
    return table;
}

} // namespace

// Splits at "\r\n" and gives no empty last line for a closing break: "a\r\nb\r\n" yields "a" and
// "b", because start then equals the size, 6. Empty lines in between are kept, and an empty text
// yields no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void DatabaseTest::SetUp() {
    // The program directory of the test: the built template, and room for "VELKARO.LSB".
    ProgramDir = "C:\\PROG\\";
    CreateDir("C:\\PROG");
    ASSERT_EQ(
        win16::CopyFile(win16::DosPath(VK_PROGRAM_DIR) + "\\DB.BIN", ProgramDir + "DB.BIN", false),
        0);
    TempDir = win16::GetTempDirectory() + "\\";
    IniFileName = "VELKARO.INI";
    // These globals outlive a test, so what the test before left in them must go before the forms
    // are made.
    DatabaseDir.clear();
    KnownUpdateCount = 0;
    LastShownText.clear();
    Starting = false;
    frm = new TfrmMain(Application);
    frmGetDB.reset(NewForm<TfrmGetDB>(Application));
}

// The database is closed first because CloseDatabase needs the window. The window has one owner,
// either frmMain or this fixture, and freeing it through both would delete it twice.
void DatabaseTest::TearDown() {
    CloseDatabase(*frm);
    frmGetDB.reset();
    // A fixture that gave the window to frmMain, as the program holds it, frees it there.
    if (frmMain.get() == frm)
        frmMain.reset();
    else
        delete frm;
    frm = nullptr;
}

// The returned path has no closing backslash ("DB" gives "C:\DB"), unlike ProgramDir and TempDir.
std::string DatabaseTest::NewDatabase(const std::string& name) {
    std::string dir = "C:\\" + name;
    CreateDir(dir);
    CreateDatabaseFiles(dir);
    return dir;
}

// OpenDatabase is passed only the window, so the directory has to be in the global before the
// call.
void DatabaseTest::Open(const std::string& dir) {
    DatabaseDir = dir;
    OpenDatabase(*frm);
}

std::vector<std::string> DatabaseTest::Tree() const {
    return SplitLines(frm->Outline->SaveToText());
}

std::string DatabaseTest::SelectedText() const {
    return frm->Outline->Items(frm->Outline->SelectedItem()).Text();
}

int32_t DatabaseTest::Select(const std::string& title) {
    int32_t index = FindOutlineItem(*frm, title);
    frm->Outline->SetSelectedItem(index);
    return index;
}

int32_t DatabaseTest::AddFolder(const std::string& dir, const std::string& title, int32_t parent) {
    auto table = Table(dir, "FOLDER");
    table->Append();
    table->FieldByName("FolderParent").SetAsInteger(parent);
    table->FieldByName("FolderTitle").SetAsString(title);
    table->Post();
    // The key is not set above; it is read back from the posted row, which is still the current
    // one.
    return table->FieldByName("FolderKey").AsInteger();
}

// hasAnnex sets only the flag in the topic's row. A test that wants a matching ANNEX row must add
// it too.
int32_t DatabaseTest::AddTopic(const std::string& dir, const std::string& title, int32_t folder,
                               const std::string& memo, bool hasAnnex) {
    auto table = Table(dir, "TOPIC");
    table->Append();
    table->FieldByName("TopicFolderKey").SetAsInteger(folder);
    table->FieldByName("TopicTitle").SetAsString(title);
    table->FieldByName("TopicMemo").SetAsString(memo);
    table->FieldByName("TopicHasAnnex").SetAsBoolean(hasAnnex);
    table->Post();
    return table->FieldByName("TopicKey").AsInteger();
}

void DatabaseTest::AddKeyword(const std::string& dir, int32_t topic, const std::string& title) {
    auto table = Table(dir, "KEYWORD");
    table->Append();
    table->FieldByName("KeywordTopicKey").SetAsInteger(topic);
    table->FieldByName("KeywordTitle").SetAsString(title);
    table->Post();
}

// Writes the row only: no file is made and the topic's TopicHasAnnex is left alone.
void DatabaseTest::AddAnnex(const std::string& dir, int32_t topic,
                            const std::string& internalName) {
    auto table = Table(dir, "ANNEX");
    table->Append();
    table->FieldByName("AnnexTopicKey").SetAsInteger(topic);
    table->FieldByName("AnnexInternalName").SetAsString(internalName);
    table->FieldByName("AnnexOriginalName").SetAsString("ORIGINAL.TXT");
    table->FieldByName("AnnexTitle").SetAsString("An annex");
    table->Post();
}

int DatabaseTest::RowCount(const std::string& dir, const char* table) {
    return Table(dir, table)->RecordCount();
}

void DatabaseTest::SetEnvironment(const std::string& dir, const char* field,
                                  const std::string& value) {
    auto table = Table(dir, "ENVIRNMT");
    // Edit works on the row that is current after opening, so no search is made.
    table->Edit();
    table->FieldByName(field).SetAsString(value);
    table->Post();
}

int32_t DatabaseTest::UpdateCount(const std::string& dir) {
    return Table(dir, "ENVIRNMT")->FieldByName("UpdateCount").AsInteger();
}

std::string DatabaseTest::Host(const std::string& dos) {
    return win16::HostPath(dos);
}

// The directory must exist already, since a stream creates files but not directories.
void DatabaseTest::WriteFile(const std::string& dos, const std::string& bytes) {
    std::ofstream out(Host(dos), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file and an empty one both give "".
std::string DatabaseTest::ReadFile(const std::string& dos) {
    return HostFileBytes(Host(dos));
}
