/*
 * Sets up a small installation below the test's machine root and lets tests drive the program's
 * real forms in it. SetUp places the template and the program name; a test then writes settings,
 * calls Start and inspects the main form, and TearDown frees the forms. The program's globals
 * outlive a single test, so both ends reset what they share.
 */
#include "startup_fixture.h"

#include "knowledge_base/forms/presenta.h"
#include "knowledge_base/program.h"

#include "knowledge_base/commands/dbcommands.h"

#include "host_files.h"
#include "vcl/outline.h"
#include "win16/files.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <fstream>
#include <sstream>

namespace {

constexpr const char* MissingValue = "<missing>";

} // namespace

void StartupTest::SetUp() {
    DatabaseDir.clear();
    // The program lies in C:\PROG of the test's machine root, with the built template, so
    // that its recent list stays inside the test.
    win16::CreateDirectory("C:\\PROG");
    ASSERT_EQ(
        win16::CopyFile(win16::DosPath(VK_PROGRAM_DIR) + "\\DB.BIN", "C:\\PROG\\DB.BIN", false), 0);
    Application->SetExeNameForTest("C:\\PROG\\VELKARO");
}

std::string StartupTest::NewDatabase(const std::string& dir) {
    // ProgramDir names the folder with the copied DB.BIN only while the files are created. EXPECT
    // does not leave the function on failure, so the old value is still put back.
    std::string saved = ProgramDir;
    ProgramDir = "C:\\PROG\\";
    win16::CreateDirectory(dir);
    EXPECT_TRUE(CreateDatabaseFiles(dir));
    ProgramDir = saved;
    return dir;
}

void StartupTest::TearDown() {
    FreeSplashWindow();
    FreeForms();
    Starting = false;
    DatabaseDir.clear();
}

void StartupTest::RegisterBde() {
    win16::WriteProfileString("IDAPI", "DLLPATH", "C:\\IDAPI");
}

void StartupTest::WriteSetting(const std::string& key, const std::string& value,
                               const std::string& section) {
    win16::WritePrivateProfileString(section, key, value, "VELKARO.INI");
}

std::string StartupTest::ReadSetting(const std::string& key, const std::string& section) {
    return win16::GetPrivateProfileString(section, key, MissingValue, "VELKARO.INI");
}

bool StartupTest::SettingsFileExists() {
    return std::ifstream(win16::ProfileFilePath("VELKARO.INI")).good();
}

std::string StartupTest::SettingsFileBytes() {
    return HostFileBytes(win16::ProfileFilePath("VELKARO.INI"));
}

void StartupTest::Start() {
    CreateForms();
    FreeSplashWindow();
}

void StartupTest::FillOutline() {
    TOutline& outline = *frmMain->Outline;
    outline.Clear();
    // Items are added in top-to-bottom order, so the indexes kept for parents stay right even if
    // an index is a position in the tree.
    int root = outline.Add(0, "ROOT");
    int recipes = outline.AddChild(root, "Recipes");
    outline.AddChild(recipes, "Soup");
    outline.AddChild(recipes, "Bread");
    int empty = outline.AddChild(root, "Empty");
    outline.AddChild(empty, "< no topic >");
    outline.AddChild(root, "Notes");
    outline.FullExpand();
}

int StartupTest::ItemIndex(const std::string& text) {
    TOutline& outline = *frmMain->Outline;
    // Outline items count from 1, which leaves 0 free to mean not found. With duplicate texts the
    // first one wins.
    for (int i = 1; i <= outline.ItemCount(); ++i)
        if (outline.Items(i).Text() == text) return i;
    ADD_FAILURE() << "no outline item " << text;
    return 0;
}
