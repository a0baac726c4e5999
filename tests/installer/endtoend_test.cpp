// From the built installation set to a database: the setup sequence installs into a fresh
// machine root (the engine's own setup program from the set registers the engine), then the
// installed VELKARO is started from its desktop entry's command line on a display of the
// test's own and, driven by keys, creates a database.

#include "setup_fixture.h"

#include "installer/bdeabsen.h"
#include "installer/getpath.h"
#include "installer/program.h"

#include "host_files.h"
#include "progman/desktop.h"
#include "vcl/buttons.h"
#include "vcl/stdctrls.h"
#include "vcl/testmain.h"
#include "win16/files.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const std::string kSetDir = VK_INSTALLSET_DIR;

// The argument vector of an Exec value, read as a desktop environment reads it: the
// string escapes first, then double-quoted arguments with their backslash escapes, then "%%".
std::vector<std::string> ExecArguments(const std::string& value) {
    // The two passes must stay apart, since a backslash in a quoted argument is escaped twice:
    // four in the file become two here and one in the argument. An escape outside s, n, t and r
    // gives the character itself, and a lone backslash at the very end is kept.
    std::string line;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char e = value[++i];
            line += e == 's' ? ' ' : e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        } else {
            line += value[i];
        }
    }
    // inArg tells an empty quoted argument from no argument at all: a "" b gives three arguments,
    // while a run of blanks between two words adds none.
    std::vector<std::string> args;
    std::string arg;
    bool inArg = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                arg += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                arg += c;
            }
        } else if (c == ' ') {
            if (inArg) args.push_back(arg);
            arg.clear();
            inArg = false;
        } else {
            inArg = true;
            // A quote may open in the middle of a word, so x"y z" is the one argument xy z.
            // Outside quotes a doubled percent sign gives one, and a single one stays, so a field
            // code such as %f would show in the result.
            if (c == '"') quoted = true;
            else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') arg += line[++i];
            else arg += c;
        }
    }
    // The last argument has no blank after it to push it.
    if (inArg) args.push_back(arg);
    return args;
}

// Matches the key at the start of a line with its equals sign, so asking for Exec does not pick up
// a TryExec line. The first match wins, whatever group it stands in. The value keeps its escapes,
// as ExecArguments expects; a missing file or key gives an empty string.
std::string EntryValue(const std::string& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// The shell's own lookup decides, so the answer follows the PATH this test runs with.
bool HostHas(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The condition is tried before the deadline is looked at, so it runs at least once even for 0 ms.
// The sleep handles no Qt events: a condition that waits for an event of this thread would not
// come true here.
template <class Pred> bool WaitUntil(Pred pred, int ms) {
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    return true;
}

// An X display of the test's own, for as long as the object lives.
class OwnDisplay {
public:
    OwnDisplay() {
        // Standard output carries the display number, so the server's messages on standard error
        // must not be mixed into it.
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten",
                               "tcp"});
        // Leaves name_ empty, which the test checks before it uses the display.
        if (!server_.waitForStarted(5000)) return;
        QDeadlineTimer deadline(10000);
        // With -displayfd the server picks a free display itself and writes its number, here to
        // descriptor 1, once it takes connections. Waiting for a whole line keeps a half-written
        // number from being read; a line of 5 gives the name ":5".
        while (!server_.canReadLine() && !deadline.hasExpired())
            server_.waitForReadyRead(100);
        name_ = ":" + server_.readLine().trimmed().toStdString();
    }
    ~OwnDisplay() {
        // Asks first and forces after three seconds; the last wait collects the killed process
        // before the QProcess member goes.
        server_.terminate();
        if (!server_.waitForFinished(3000)) server_.kill();
        server_.waitForFinished(3000);
    }
    const std::string& Name() const { return name_; }
    // xdotool with the display's name; true when it succeeded.
    bool Tool(const QStringList& args, QString* out = nullptr) const {
        QProcess p;
        // Starts from the inherited environment so that PATH and the rest stay, and replaces
        // DISPLAY for the child alone.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(name_));
        p.setProcessEnvironment(env);
        p.start("xdotool", args);
        if (!p.waitForFinished(20000)) p.kill();
        if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    QProcess server_;
    std::string name_;
};

TEST_F(SetupTest, InstalledFromTheBuiltSetVelkaroStartsFromItsEntryAndCreatesADatabase) {
    ASSERT_TRUE(fs::exists(kSetDir + "/INSTALL.EXE")) << "the installation set is built first";
    Application->SetExeNameForTest(win16::DosPath(kSetDir + "/INSTALL.EXE"));
    AnswerPath();
    // Queued before Install() because the dialog runs inside that call; verifyAllConsumed() then
    // proves that it did come up.
    user.onModal<TfrmBdeAbsent>([](TfrmBdeAbsent& d) { d.btnInstall->Click(); });
    ASSERT_EQ(Install(), End::Closed);
    user.verifyAllConsumed();

    // The set's own engine setup registers the engine on this machine root.
    ASSERT_TRUE(WaitUntil([] { return !win16::GetProfileString("IDAPI", "DLLPATH", "").empty(); },
                          20000));
    // Compares with the build's own outputs, so packing into the set and expanding from it must
    // together lose no byte.
    EXPECT_EQ(HostBytes("C:\\VELKARO\\VELKARO.EXE"), HostFileBytes(VK_PROGRAM_DIR "/velkaro"));
    EXPECT_EQ(HostBytes("C:\\VELKARO\\DB.BIN"), HostFileBytes(VK_PROGRAM_DIR "/DB.BIN"));
    EXPECT_EQ(HostBytes("C:\\VELKARO\\VELKARO.HLP"), HostFileBytes(VK_PROGRAM_DIR "/VELKARO.HLP"));
    // TotalInstallSize is held against two sources: the decimal number the set states, and the
    // sizes of the installed files added up on the host. A file added to the set therefore also
    // belongs in the list below.
    EXPECT_EQ(std::stol(HostFileBytes(kSetDir + "/SIZE.DA_")), TotalInstallSize);
    long total = 0;
    for (const char* f : {"DB.BIN", "README.TXT", "FILE_ID.DIZ", "VELKARO.EXE", "VELKARO.HLP"})
        total += static_cast<long>(fs::file_size(win16::HostPath(std::string("C:\\VELKARO\\") + f)));
    EXPECT_EQ(total, TotalInstallSize);

    const std::string entry =
        xdg + "/applications/" + progman::DesktopEntryFileName("Velkaro", "Velkaro");
    const std::vector<std::string> argv = ExecArguments(EntryValue(entry, "Exec"));
    const std::string program = win16::HostPath("C:\\VELKARO\\VELKARO.EXE");
    // The entry itself must carry the machine root, because a desktop would start the program
    // without this test's environment. Comparing the whole vector also catches a path split or
    // left quoted.
    ASSERT_EQ(argv, (std::vector<std::string>{"env", "VKWIN_ROOT=" + vcl_test::MachineRoot(),
                                              program}));

    // Skipping this late lets the installation checks above run on a machine without these tools
    // too.
    if (!HostHas("Xvfb") || !HostHas("xdotool")) GTEST_SKIP() << "no Xvfb or xdotool";
    OwnDisplay display;
    ASSERT_FALSE(display.Name().empty());
    ASSERT_EQ(win16::CreateDirectory("C:\\NOTES"), 0);
    QProcess velkaro;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(display.Name()));
    // Overrides a platform inherited from the test run, such as offscreen, under which xdotool
    // would find no window.
    env.insert("QT_QPA_PLATFORM", "xcb");
    velkaro.setProcessEnvironment(env);
    // The directory dialog of Create database starts in the working directory.
    velkaro.setWorkingDirectory(QString::fromStdString(win16::HostPath("C:\\NOTES")));
    velkaro.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList args;
    for (size_t i = 1; i < argv.size(); ++i)
        args << QString::fromStdString(argv[i]);
    // argv[0] is env, which sets the root and then turns into the program within the same process,
    // so state() and terminate() below reach VELKARO itself.
    velkaro.start(QString::fromStdString(argv[0]), args);
    ASSERT_TRUE(velkaro.waitForStarted(5000));

    QString window;
    ASSERT_TRUE(display.Tool({"search", "--sync", "--onlyvisible", "--name", "^VELKARO"}, &window));
    // The search prints one window id per line, and the first is taken.
    window = window.section('\n', 0, 0);
    // No window manager runs on this display, so nothing else gives a new window the keyboard
    // focus the keys need.
    display.Tool({"windowfocus", "--sync", window});
    display.Tool({"key", "--clearmodifiers", "alt+f"});
    display.Tool({"key", "r"});
    QString dialog;
    ASSERT_TRUE(
        display.Tool({"search", "--sync", "--onlyvisible", "--name", "^Create database"}, &dialog));
    display.Tool({"windowfocus", "--sync", dialog.section('\n', 0, 0)});
    // Accepts the directory the dialog starts in, C:\NOTES, without typing a path.
    display.Tool({"key", "Return"});
    // The recent list is written once the new database is open, so its tables are whole.
    const bool created = WaitUntil(
        [this] {
            return win16::FileExists("C:\\VELKARO\\VELKARO.LSB") &&
                   HostBytes("C:\\VELKARO\\VELKARO.LSB").find("NOTES") != std::string::npos;
        },
        30000);
    // Not an ASSERT: a failure must still reach the lines below that end the program.
    EXPECT_TRUE(created) << "VELKARO made no database in C:\\NOTES";
    EXPECT_EQ(velkaro.state(), QProcess::Running);
    velkaro.terminate();
    if (!velkaro.waitForFinished(5000)) velkaro.kill();
    velkaro.waitForFinished(5000);
    for (const char* table : {"FOLDER.DB", "TOPIC.DB", "KEYWORD.DB", "ANNEX.DB", "ENVIRNMT.DB"})
        EXPECT_TRUE(win16::FileExists(std::string("C:\\NOTES\\") + table)) << table;
}

} // namespace
