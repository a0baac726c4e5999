// The single-instance guard with real processes: a first copy holds the instance, later
// copies find it, activate it and end (or go on, as their settings say).

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The directory macros must expand to plain string literals, since they are joined to the file
// name while compiling.
const QString Probe = QStringLiteral(VK_TEST_BINARY_DIR "/instance_probe");
const QString Velkaro = QStringLiteral(VK_PROGRAM_DIR "/velkaro");
const QString SetBde = QStringLiteral(VK_PROGRAM_DIR "/setbde");

// One child process with the lines of its standard output read so far. The constructor starts it
// and the destructor ends it, so the scope of a Copy is the lifetime of its process.
class Copy {
public:
    Copy(const QString& root, const QStringList& args, const QString& program = Probe) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The root decides which copies meet: processes given the same root find each other, those
        // with different roots do not.
        env.insert("VKWIN_ROOT", root);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(env);
        // Error output goes straight to the test's own error stream, so lines_ holds standard
        // output alone.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, args);
        // A program that could not start shows up later, when WaitFor or Finish returns false.
        process_.waitForStarted();
    }
    // Closing the input lets a "first" probe leave its event loop and exit normally. A process
    // that does not react within 2 seconds is killed, and then waited for so that it is gone
    // before the next step of the test.
    ~Copy() {
        process_.write("\n");
        process_.closeWriteChannel();
        process_.waitForBytesWritten(1000);
        if (!process_.waitForFinished(2000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // Reads lines until one equals line (true) or the time is up.
    bool WaitFor(const std::string& line, int ms = 10000) {
        // Lines read by earlier calls count as well, so waits need not follow the order of the
        // output. A minimised first copy prints "minimized=1" some 90 ms before "ready", yet a
        // test may wait for "ready" first.
        for (const std::string& l : lines_)
            if (l == line) return true;
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            // The loop gives up early when no line is buffered, 100 ms brought nothing and the
            // process has ended. Output left behind by an ended process is therefore still read
            // before the answer is false.
            if (!process_.canReadLine() && !process_.waitForReadyRead(100) &&
                process_.state() == QProcess::NotRunning)
                break;
            while (process_.canReadLine()) {
                lines_.push_back(process_.readLine().trimmed().toStdString());
                if (lines_.back() == line) return true;
            }
        }
        return false;
    }
    // Waits for the end of the process and then collects its remaining lines, so Lines() is
    // complete afterwards. The result is false when the time runs out.
    bool Finish(int ms = 10000) {
        bool done = process_.waitForFinished(ms);
        while (process_.canReadLine())
            lines_.push_back(process_.readLine().trimmed().toStdString());
        return done;
    }
    // Meaningful once the process has ended, so call Finish first.
    int ExitCode() const { return process_.exitCode(); }
    bool Running() const { return process_.state() == QProcess::Running; }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    QProcess process_;
    std::vector<std::string> lines_;
};

class SingleInstance : public ::testing::Test {
protected:
    // Each test gets a fresh root and so cannot meet copies of another test. The Copy objects are
    // locals of the test body and end before this directory is removed.
    QTemporaryDir root;
    QString Root() const { return root.path(); }
};

TEST_F(SingleInstance, SecondCopyRestoresMinimisedFirstAndEnds) {
    Copy first(Root(), {"first", "minimized"});
    ASSERT_TRUE(first.WaitFor("ready"));
    ASSERT_TRUE(first.WaitFor("minimized=1"));
    Copy second(Root(), {"second", "activate"});
    ASSERT_TRUE(second.Finish());
    EXPECT_EQ(second.ExitCode(), 0);
    // The handler receives the abort flag already set. Comparing the whole list also shows that no
    // message box appeared, as "message" was not asked for.
    EXPECT_EQ(second.Lines(),
              (std::vector<std::string>{"handler abort=1 sender=guard", "halted 0"}));
    EXPECT_TRUE(first.WaitFor("minimized=0"));
    EXPECT_TRUE(first.Running());
}

TEST_F(SingleInstance, SecondCopyBringsVisibleFirstToTopWithoutRestoring) {
    Copy first(Root(), {"first"});
    ASSERT_TRUE(first.WaitFor("ready"));
    // The second form has to be in front before the later copy starts, or "active=main" would say
    // nothing about that copy.
    ASSERT_TRUE(first.WaitFor("active=other"));
    Copy second(Root(), {"second", "activate"});
    ASSERT_TRUE(second.Finish());
    EXPECT_TRUE(first.WaitFor("active=main"));
    for (const std::string& line : first.Lines())
        EXPECT_NE(line, "minimized=1");
}

TEST_F(SingleInstance, MessageComesFirstAndHandlerCannotKeepCopyWhenActivating) {
    Copy first(Root(), {"first", "minimized"});
    ASSERT_TRUE(first.WaitFor("ready"));
    // No text is given here, so the guard's default message is expected. "keep" makes the handler
    // clear the abort flag, but with activation on the copy halts all the same; "abort=1" is
    // printed before the handler clears it.
    Copy second(Root(), {"second", "activate", "message", "keep"});
    ASSERT_TRUE(second.Finish());
    EXPECT_EQ(second.Lines(),
              (std::vector<std::string>{"message: This Application is already running!",
                                        "handler abort=1 sender=guard", "halted 0"}));
    EXPECT_TRUE(first.WaitFor("minimized=0"));
}

TEST_F(SingleInstance, HandlerKeepsCopyRunningWithItsCursorWhenNotActivating) {
    Copy first(Root(), {"first", "minimized"});
    ASSERT_TRUE(first.WaitFor("ready"));
    // Without "activate" the handler's answer counts and the copy goes on. The cursor -11 is
    // crHourGlass, which the probe set before loading the guard.
    Copy second(Root(), {"second", "message", "text=Already here", "keep"});
    ASSERT_TRUE(second.Finish());
    EXPECT_EQ(second.Lines(),
              (std::vector<std::string>{"message: Already here", "handler abort=1 sender=guard",
                                        "continued cursor=-11"}));
    for (const std::string& line : first.Lines())
        EXPECT_NE(line, "minimized=0");
}

TEST_F(SingleInstance, CopyAloneIsFirstAndOtherMachineRootsDoNotMeet) {
    QTemporaryDir otherRoot;
    Copy first(Root(), {"first"});
    ASSERT_TRUE(first.WaitFor("ready"));
    // A probe that found an earlier copy would print "not first" and exit with 3, so "ready"
    // proves that the other root has no first copy yet.
    Copy elsewhere(otherRoot.path(), {"first"});
    EXPECT_TRUE(elsewhere.WaitFor("ready"));
    Copy second(otherRoot.path(), {"second"});
    ASSERT_TRUE(second.Finish());
    EXPECT_EQ(second.Lines(),
              (std::vector<std::string>{"handler abort=1 sender=guard", "halted 0"}));
}

// The machine root named through a symbolic link or another spelling of its path is the same
// machine: the second copy meets the first.
TEST_F(SingleInstance, OtherSpellingsOfTheMachineRootMeetTheFirstCopy) {
    Copy first(Root(), {"first"});
    ASSERT_TRUE(first.WaitFor("ready"));
    QTemporaryDir links;
    const QString link = links.path() + "/root-link";
    ASSERT_TRUE(QFile::link(Root(), link));
    // The directory must exist for the spelling with "/sub/.." to resolve back to the root.
    ASSERT_TRUE(QDir().mkdir(Root() + "/sub"));
    for (const QString& spelling : {link, link + "/", Root() + "/sub/.."}) {
        SCOPED_TRACE(spelling.toStdString());
        Copy second(spelling, {"second"});
        ASSERT_TRUE(second.Finish());
        EXPECT_EQ(second.Lines(),
                  (std::vector<std::string>{"handler abort=1 sender=guard", "halted 0"}));
    }
}

TEST_F(SingleInstance, GuardDoesNothingInFirstCopy) {
    // With no earlier copy there is neither a message nor a call of the handler, although
    // "message" is set; the probe simply continues with its hourglass cursor.
    Copy alone(Root(), {"second", "message"});
    ASSERT_TRUE(alone.Finish());
    EXPECT_EQ(alone.Lines(), (std::vector<std::string>{"continued cursor=-11"}));
}

TEST_F(SingleInstance, AfterFirstCopyEndsNextCopyIsFirstAgain) {
    {
        // The inner block ends this process before the next one starts. In one scope the next copy
        // would still find it and print "not first".
        Copy first(Root(), {"first"});
        ASSERT_TRUE(first.WaitFor("ready"));
    }
    Copy next(Root(), {"first"});
    EXPECT_TRUE(next.WaitFor("ready"));
}

// VELKARO itself: the second copy ends at once, silently, and the first goes on.
TEST_F(SingleInstance, SecondVelkaroEndsAndFirstGoesOn) {
    Copy setbde(Root(), {"--quiet"}, SetBde);
    ASSERT_TRUE(setbde.Finish());
    ASSERT_EQ(setbde.ExitCode(), 0);
    Copy first(Root(), {}, Velkaro);
    // The first copy writes its settings file when its window is first activated.
    QString settings = Root() + "/drive_c/WINDOWS/VELKARO.INI";
    // The settings file serves as the sign that the first copy has come up, so it is polled for up
    // to 10 seconds.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(settings) && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(settings));
    // The file may appear before start-up is over; after this pause the first copy must still be
    // running.
    QThread::msleep(300);
    ASSERT_TRUE(first.Running()) << first.ExitCode();

    Copy second(Root(), {}, Velkaro);
    ASSERT_TRUE(second.Finish(10000));
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(second.Lines().empty());
    EXPECT_TRUE(first.Running()) << first.ExitCode();
}

} // namespace
