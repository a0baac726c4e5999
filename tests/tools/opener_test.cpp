/*
 * Checks the document opener at two levels: its lookup and command-line functions are called
 * directly, and the built program is run as a real process. In the process tests a recorder takes
 * the place of the viewer, so its record shows the arguments passed on and stopping it plays the
 * user closing the document. Fixture tests have their own machine root and desktop, which child
 * processes find through the inherited environment.
 */
#include "child_process.h"
#include "desktop_open.h"
#include "fake_desktop.h"

#include "win16/paths.h"
#include "win16/profile.h"
#include "win16/shell.h"
#include "win16/testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
namespace fs = std::filesystem;

namespace {

class OpenerTest : public ::testing::Test {
protected:
    // The root must be declared before the desktop, whose base path comes from it. Destruction
    // runs the other way round, so the XDG variables are restored before the root goes.
    win16::ScopedMachineRoot root;
    shelltest::FakeDesktop desktop{root.Path() + "/desktop"};
};

TEST_F(OpenerTest, DefaultApplicationFollowsTheAssociationFilesAndMimeAncestors) {
    desktop.Write("data/applications/rec.desktop", "[Desktop Entry]\nExec=rec %f\n");
    desktop.Write("data/applications/vendor/app.desktop", "[Desktop Entry]\nExec=app %f\n");
    // No file is written for gone.desktop, so the lookup has to pass over it and take the next
    // name in the list.
    desktop.Write("config/mimeapps.list", "[Default Applications]\n"
                                          "text/plain=gone.desktop;rec.desktop;\n"
                                          "image/png=vendor-app.desktop\n");
    desktop.Write("sysdata/applications/mimeinfo.cache",
                  "[MIME Cache]\napplication/pdf=rec.desktop;\n");

    EXPECT_EQ(vkopen::DefaultApplication("text/plain"), "rec.desktop");
    // No association names text/x-csrc; the answer comes from its ancestor text/plain, known from
    // the MIME database.
    EXPECT_EQ(vkopen::DefaultApplication("text/x-csrc"), "rec.desktop"); // a kind of text
    EXPECT_EQ(vkopen::DefaultApplication("image/png"), "vendor-app.desktop");
    // The dash in the id stands for a folder level: vendor-app.desktop is found as
    // vendor/app.desktop.
    EXPECT_EQ(vkopen::DesktopEntryPath("vendor-app.desktop"),
              QString::fromStdString(desktop.Path("data/applications/vendor/app.desktop")));
    EXPECT_EQ(vkopen::DefaultApplication("application/pdf"), "rec.desktop");
    EXPECT_EQ(vkopen::DefaultApplication("audio/x-wav"), "");
}

TEST(OpenerExec, FieldCodesAndQuotingOfExecLines) {
    // The blank in the path shows that the file stays a single argument without quotes around it.
    const QString f = "/tmp/a b.txt";
    // An Exec line without a file code gets the file appended, so "app" gives app and the path. In
    // the fifth case %i vanishes, %c becomes Name and %k the entry's path. An unclosed quote or an
    // empty line gives an empty list.
    struct Case {
        const char* exec;
        QStringList args;
    } cases[] = {
        {"app %f", {"app", f}},
        {"app --new %U", {"app", "--new", f}},
        {"\"/opt/my app/run\" %F", {"/opt/my app/run", f}},
        {"app", {"app", f}},
        {"app %i --name=%c %k", {"app", "--name=Name", "/e.desktop", f}},
        {"app 100%% --file=%f", {"app", "100%", "--file=" + f}},
        {"app \"say \\\"hi\\\"\" %u", {"app", "say \"hi\"", f}},
        {"\"unterminated %f", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vkopen::ExecArguments(c.exec, f, "Name", "/e.desktop"), c.args) << c.exec;
}

// The argv pointers refer to the strings in args, which live until the call returns. posix_spawn
// does not search PATH, so the first argument must be a path. The caller has to reap the child
// with waitpid.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

TEST_F(OpenerTest, OpensADosPathInTheDefaultApplicationAndWaitsForIt) {
    // Must exist before the opener is spawned, since the recorder learns its folder from the
    // inherited VK_RECORD_DIR.
    shelltest::Recorders recorders;
    const std::string app = root.Path() + "/bin/recorder";
    recorders.InstallAtHost(app);
    desktop.DefaultForText(app, "--view %f");
    fs::create_directories(root.DriveC() + "/DOCS");
    std::ofstream(root.DriveC() + "/DOCS/Note.txt") << "text";

    // The DOS name is in capitals while the host file is Note.txt; the record must show the host's
    // spelling.
    const pid_t opener = Spawn({VK_OPENER_PATH, "C:\\DOCS\\NOTE.TXT"});
    const auto recs = recorders.WaitFor(1);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].args, (std::vector<std::string>{"--view", root.DriveC() + "/DOCS/Note.txt"}));
    int status = 0;
    // The pause gives an opener that does not wait the time to exit. With WNOHANG, a result of 0
    // means the child is still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(::waitpid(opener, &status, WNOHANG), 0) << "the opener must wait for the viewer";
    recorders.Stop(recs[0].pid);
    ASSERT_EQ(::waitpid(opener, &status, 0), opener);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A fresh machine's WIN.INI sends common documents to the opener, found on the search path
// like any program named without a path; the launcher counts the opener while the desktop's
// application keeps the document open.
TEST_F(OpenerTest, FreshWinIniOpensCommonDocumentsThroughTheOpener) {
    for (const char* ext :
         {"txt", "ini", "log", "bmp", "png", "jpg", "pdf", "htm", "doc", "jpe", "tif", "tex"})
        EXPECT_EQ(win16::GetProfileString("Extensions", ext, ""),
                  std::string("vkopen.exe ^.") + ext);

    shelltest::Recorders recorders;
    const std::string app = root.Path() + "/bin/recorder";
    recorders.InstallAtHost(app);
    desktop.DefaultForText(app);
    std::ofstream(root.DriveC() + "/README.TXT") << "text";
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string openerDir = fs::path(VK_OPENER_PATH).parent_path().string();
    ::setenv("PATH", (openerDir + ":" + oldPath).c_str(), 1);

    const auto instance = win16::ShellExecute(0, "", "C:\\README.TXT", "", "", 1);
    ::setenv("PATH", oldPath.c_str(), 1);
    // As in Windows, results up to 32 are error codes and greater ones are instance handles.
    ASSERT_GT(instance, 32);
    const auto recs = recorders.WaitFor(1);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].args, (std::vector<std::string>{root.DriveC() + "/README.TXT"}));
    EXPECT_EQ(win16::GetModuleUsage(instance), 1);
    recorders.Stop(recs[0].pid);
    // The opener ends slightly after its viewer, so the count is polled for up to ten seconds; the
    // last check reports a timeout.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (win16::GetModuleUsage(instance) != 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(win16::GetModuleUsage(instance), 0);
}

TEST_F(OpenerTest, AMissingFileEndsTheOpenerWithAnError) {
    const pid_t opener = Spawn({VK_OPENER_PATH, "C:\\DOCS\\NONE.TXT"});
    int status = 0;
    ASSERT_EQ(::waitpid(opener, &status, 0), opener);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

} // namespace
