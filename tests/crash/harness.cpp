/*
 * RunKillHarness prepares one machine root and database, then loops: Spawn starts an editing copy,
 * ReadFor collects its output for a random time, SIGKILL ends it, and a second copy checks what is
 * left. The database is made once, before the loop, so each kill lands on the state the earlier
 * ones left. Every started child goes to Finish, which reaps it and closes its pipe.
 */
#include "harness.h"

#include "knowledge_base/commands/dbcommands.h"
#include "knowledge_base/globals.h"

#include "vcl/forms.h"
#include "vcl/sysutils.h"
#include "win16/files.h"
#include "win16/paths.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to each child, so VKWIN_ROOT and QT_QPA_PLATFORM, set here with setenv, reach the copies
// too.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "C:\\KILL";

} // namespace

Child Spawn(const char* self, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // These pointers borrow from self and args, which outlive the posix_spawn call; the list must
    // end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(self)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, self, &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    // The parent's write end is closed next; while it stayed open, read would not report end of
    // file after the child's exit.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    child.out = fds[0];
    return child;
}

namespace {

// What the child printed within the time given (-1: until it closes its output), or until
// it printed the line `until`.
std::string ReadFor(int fd, int milliseconds, const std::string& until = std::string()) {
    std::string text;
    // The deadline is fixed once, so a child that keeps printing cannot extend it. With 0
    // milliseconds nothing is read and the result is empty.
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        int wait = -1;
        if (milliseconds >= 0) {
            wait = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            if (wait <= 0) break;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0) break;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        // The whole text is searched, not just the last chunk, because a line may arrive split
        // over two reads. Whatever came after `until` in the same read is kept in the result.
        if (!until.empty() && text.find(until + "\n") != std::string::npos) break;
    }
    return text;
}

size_t CountLines(const std::string& text, const std::string& line) {
    size_t count = 0;
    // The newline is part of the match, so a last line cut short by the kill is not counted:
    // "done\ndone\ndo" gives 2.
    for (size_t at = text.find(line + "\n"); at != std::string::npos;
         at = text.find(line + "\n", at + 1))
        ++count;
    return count;
}

} // namespace

int Finish(Child& child) {
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.out);
    return status;
}

namespace {

// Set only when PrepareMachine made the directory itself, so that a root named by the caller is
// not deleted.
bool madeRoot = false;

} // namespace

void RemoveMadeRoot() {
    if (madeRoot) std::filesystem::remove_all(std::getenv("VKWIN_ROOT"));
}

bool PrepareMachine(const char* database) {
    if (!std::getenv("VKWIN_ROOT")) {
        // An array and not a pointer to a literal, since mkdtemp writes the final name over the
        // X's.
        char root[] = "/tmp/vk-kill-XXXXXX";
        if (!::mkdtemp(root)) return false;
        setenv("VKWIN_ROOT", root, 1);
        madeRoot = true;
    }
    std::printf("machine root: %s\n", std::getenv("VKWIN_ROOT"));
    ProgramDir = "C:\\PROG\\";
    CreateDir("C:\\PROG");
    if (win16::CopyFile(win16::DosPath(VK_PROGRAM_DIR) + "\\DB.BIN", ProgramDir + "DB.BIN",
                        false) != 0)
        return false;
    CreateDir("C:\\SRC");
    for (const char* name : {"A", "B", "C"}) {
        std::ofstream file(win16::HostPath(std::string("C:\\SRC\\") + name + ".TXT"));
        // File A gets "Annex A ", 2000 times the letter A and a newline, 2009 bytes, so each
        // source can be told from the others by its content.
        file << "Annex " << name << " " << std::string(2000, name[0]) << "\n";
    }
    CreateDir(database);
    return CreateDatabaseFiles(database);
}

int RunKillHarness(const char* self, int kills, unsigned seed) {
    // The last argument 0 keeps a platform the caller has already chosen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char* argv[] = {const_cast<char*>(self), nullptr};
    Application->Initialize(argc, argv);
    if (RunProgramBlock([] { return PrepareMachine(kDatabase) ? 0 : 1; }) != 0) {
        std::fprintf(stderr, "kill harness: the database could not be made\n");
        return 2;
    }
    std::mt19937 random(seed);
    size_t commands = 0;
    int inconsistent = 0, copyFailures = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        // Each round gives its copy another seed, derived from the run's: seed 1 and kill 3 give
        // 7922.
        Child copy = Spawn(self, {"run", kDatabase, std::to_string(seed * 7919u + kill),
                                  std::to_string(kill)});
        if (copy.pid < 0) return 2;
        std::string out;
        // Some copies die while starting (and mending), most in the middle of their commands.
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
            out = ReadFor(copy.out, std::uniform_int_distribution<int>(0, 400)(random));
        } else {
            // The random delay starts only after "ready" or a minute's wait, so slow starting does
            // not use it up. Both parts are joined because "done" lines may already have come with
            // the first.
            out = ReadFor(copy.out, 60000, "ready");
            out += ReadFor(copy.out, std::uniform_int_distribution<int>(0, 1200)(random));
        }
        ::kill(copy.pid, SIGKILL);
        const int status = Finish(copy);
        commands += CountLines(out, "done");
        // SIGKILL is the only end expected here; an exit or another signal means the copy stopped
        // before the harness killed it.
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
            ++copyFailures;
            std::printf("kill %d: the copy ended by itself (status %d)\n", kill, status);
        }
        Child check = Spawn(self, {"check", kDatabase});
        const std::string found = ReadFor(check.out, 120000);
        ::kill(check.pid, SIGKILL); // a check that hangs counts as failed
        const int checked = Finish(check);
        if (!WIFEXITED(checked) || WEXITSTATUS(checked) != 0) {
            ++inconsistent;
            std::printf("kill %d: after %zu commands in all, the open found:\n%s", kill,
                        commands, found.c_str());
        }
    }
    std::printf("kills: %d, commands completed: %zu, inconsistent opens: %d, copies that "
                "failed on their own: %d\n",
                kills, commands, inconsistent, copyFailures);
    // After a failed run the root stays on disk, with the database as the last check left it.
    const bool passed = inconsistent == 0 && copyFailures == 0;
    if (passed) RemoveMadeRoot();
    return passed ? 0 : 1;
}
