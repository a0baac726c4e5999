#include "soak.h"

#include "commands.h"
#include "consistency.h"
#include "harness.h"
#include "soak_judge.h"

#include "knowledge_base/database/cachefile.h"
#include "knowledge_base/database/edit_support.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/db.h"
#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "win16/paths.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <poll.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "C:\\SOAK";
const char* const kStopFile = "C:\\OUT\\STOP";   // made when the copies are to stop
const char* const kCheckFile = "C:\\OUT\\CHECK"; // made when all have stopped
const auto kHangLimit = std::chrono::seconds(60);

bool Exists(const char* dosFile) {
    return ::access(win16::HostPath(dosFile).c_str(), F_OK) == 0;
}

void Touch(const char* dosFile) {
    std::ofstream(win16::HostPath(dosFile)) << "\n";
}

// ---- One copy ----

// The copy's own tally, printed at its end as "stats <commands> <commits> <lock waits>
// <lock timeouts> <errors>".
struct Tally {
    long commands = 0, commits = 0, lockWaits = 0, lockTimeouts = 0, errors = 0;
    long goneAlready = 0; // annex files or topics another copy had removed first
    std::map<std::string, long> kinds; // commands run, by kind
};

Commands* running = nullptr;
std::ofstream* stepLog = nullptr;
std::string copyName;
Tally tally;

void LogCommit(const char* step) {
    if (std::string(step) != "committed" || !running) return;
    ++tally.commits;
    SoakStep s{KnownUpdateCount, copyName, running->last().kind, running->last().titles,
               ShownEdges(*frmMain)};
    *stepLog << StepLine(s) << "\n" << std::flush;
}

void Error(const std::string& what) {
    ++tally.errors;
    std::printf("error: %s\n", what.c_str());
    std::fflush(stdout);
}

// The record-locked error that ends the designed wait for another copy's lock.
bool IsLockError(const std::string& text) {
    return text.find("locked by another user") != std::string::npos;
}

// The warning of an annex file that could not be deleted, when another copy removed that
// annex (row and file) between the opening of this copy's topic dialog and its OK: what the
// user wanted gone is gone, and nothing else is touched.
bool GoneAlready(const std::string& text) {
    const std::string head = "Cannot delete file:\r\n\r\n";
    if (text.rfind(head, 0) != 0) return false;
    const std::string path = text.substr(head.size());
    if (FileExists(path)) return false;
    TTable annexes(nullptr);
    annexes.SetDatabaseName(DatabaseDir);
    annexes.SetTableName("ANNEX");
    annexes.SetIndexName("ixInternal");
    annexes.Open();
    return !annexes.FindKey({path.substr(path.rfind('\\') + 1)});
}

// The TOPIC table on its title index, as the tables hold it now.
void OpenTopicsByTitle(TTable& topics) {
    topics.SetDatabaseName(DatabaseDir);
    topics.SetTableName("TOPIC");
    topics.SetIndexName("ixTopicTitle");
    topics.Open();
}

// The annex viewer does not reload the tree, so a topic that another copy deleted or renamed
// meanwhile is "Topic inaccessible.", as designed.
bool TopicGoneAlready(const std::vector<std::string>& titles) {
    if (titles.empty()) return false;
    TTable topics(nullptr);
    OpenTopicsByTitle(topics);
    return !topics.FindKey({titles.front()});
}

// The annex viewer opens only for a topic whose row says it has annexes; another copy may have
// removed the last of them since this copy showed the topic with its annex button enabled.
bool AnnexesGoneAlready(const std::vector<std::string>& titles) {
    if (titles.empty()) return false;
    TTable topics(nullptr);
    OpenTopicsByTitle(topics);
    return topics.FindKey({titles.front()}) && !topics.FieldByName("TopicHasAnnex").AsBoolean();
}

// The text search walks the tree as this copy last loaded it and reads the texts from the
// tables; when another copy has deleted or renamed every topic of that tree meanwhile, it
// finds nothing, as designed.
bool TopicsGoneAlready(TfrmMain& frm) {
    TTable topics(nullptr);
    OpenTopicsByTitle(topics);
    TOutline& outline = *frm.Outline;
    for (int32_t i = 1; i <= outline.ItemCount(); ++i)
        if (IsTopicItem(outline, i) && topics.FindKey({outline.Items(i).Text()})) return false;
    return true;
}

bool Writes(const std::string& kind) {
    return kind.find("add") == 0 || kind.find("modify") == 0 || kind.find("rename") == 0 ||
           kind.find("delete") == 0 || kind == "move";
}

// Whether another copy holds the write lock now (a writer would wait for it).
class LockProbe {
public:
    explicit LockProbe(const std::string& hostFile) {
        if (sqlite3_open_v2(hostFile.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~LockProbe() { sqlite3_close(db_); }
    LockProbe(const LockProbe&) = delete;
    LockProbe& operator=(const LockProbe&) = delete;
    bool Held() {
        if (!db_) return false;
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return true;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

private:
    sqlite3* db_ = nullptr;
};

// One random command; what it showed and threw sorted into lock timeouts and errors.
void RunCommand(Commands& commands, LockProbe& probe) {
    ScriptedUser& user = commands.user();
    const size_t shownBefore = user.messages().size();
    const bool lockHeld = probe.Held();
    try {
        commands.RunOne(*frmMain);
    } catch (const EDBEngineError& e) {
        if (e.Kind() == TDbeError::RecordLocked)
            ++tally.lockTimeouts;
        else
            Error(commands.last().kind + " threw: " + e.what());
    } catch (const std::exception& e) {
        Error(commands.last().kind + " threw: " + e.what());
    }
    std::vector<std::string> expected = commands.last().expected;
    for (size_t i = shownBefore; i < user.messages().size(); ++i) {
        const std::string& text = user.messages()[i].text;
        if (!expected.empty() && text == expected.front())
            expected.erase(expected.begin());
        else if (IsLockError(text))
            ++tally.lockTimeouts;
        else if ((commands.last().kind == "modify-topic" ||
                  commands.last().kind == "rename-topic") &&
                 GoneAlready(text))
            ++tally.goneAlready;
        else if (commands.last().kind == "copy-out" && text == "Topic inaccessible." &&
                 TopicGoneAlready(commands.last().titles)) {
            ++tally.goneAlready;
            user.forgetPending(); // the viewer it was to answer never opens
        } else if (commands.last().kind == "text-search" && text == "Search failed." &&
                   TopicsGoneAlready(*frmMain)) {
            ++tally.goneAlready;
        } else
            Error(commands.last().kind + " showed \"" + text + "\"");
    }
    if (commands.last().kind == "copy-out" && !user.allConsumed() &&
        AnnexesGoneAlready(commands.last().titles)) {
        ++tally.goneAlready;
        user.forgetPending(); // the viewer it was to answer never opens
    }
    if (commands.last().kind == "bad copy") Error("a copied annex or export is not right");
    if (lockHeld && Writes(commands.last().kind)) ++tally.lockWaits;
    ++tally.commands;
    ++tally.kinds[commands.last().kind.empty() ? "nothing to pick" : commands.last().kind];
}

// After every copy has stopped: Refresh, then the tree against the tables and the annex files.
void FinalCheck(std::ofstream& log) {
    frmMain->mnuRefreshClick(nullptr);
    const std::vector<std::string> shown = ShownEdges(*frmMain), held = HeldEdges();
    if (shown != held) Error("after Refresh the tree is not the tree rebuilt from the tables");
    for (const std::string& problem : Inconsistencies(*frmMain, false))
        Error(problem);
    log << "F\t" << JoinEdges(held) << "\n" << std::flush;
}

// ---- The judge ----

struct RunningCopy {
    Child child;
    std::string name, log, pending, kinds;
    Tally tally;
    bool stopped = false, ended = false, hung = false;
    Clock::time_point progress = Clock::now();
};

// A line printed by a copy.
void Heard(RunningCopy& copy, const std::string& line) {
    copy.progress = Clock::now();
    if (line == "done" || line == "ready") return;
    if (line == "stopped") {
        copy.stopped = true;
        return;
    }
    Tally& t = copy.tally;
    if (std::sscanf(line.c_str(), "stats %ld %ld %ld %ld %ld %ld", &t.commands, &t.commits,
                    &t.lockWaits, &t.lockTimeouts, &t.errors, &t.goneAlready) == 6)
        return;
    if (line.rfind("kinds:", 0) == 0) {
        copy.kinds = line;
        return;
    }
    std::printf("copy %s: %s\n", copy.name.c_str(), line.c_str());
}

// Reads what the copies print for up to a second.
void Listen(std::vector<RunningCopy>& copies) {
    std::vector<pollfd> fds;
    for (RunningCopy& c : copies)
        fds.push_back({c.ended ? -1 : c.child.out, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), 1000) <= 0) return;
    for (size_t i = 0; i < copies.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
        char buf[4096];
        const ssize_t n = ::read(copies[i].child.out, buf, sizeof buf);
        if (n <= 0) {
            copies[i].ended = true;
            continue;
        }
        copies[i].pending.append(buf, static_cast<size_t>(n));
        for (size_t end; (end = copies[i].pending.find('\n')) != std::string::npos;) {
            Heard(copies[i], copies[i].pending.substr(0, end));
            copies[i].pending.erase(0, end + 1);
        }
    }
}

// Listens until every copy is past `phase` (or ended); a copy silent for a minute is killed.
template <class Past> void ListenUntil(std::vector<RunningCopy>& copies, Past past) {
    for (;;) {
        bool all = true;
        for (RunningCopy& c : copies) {
            if (c.ended || past(c)) continue;
            all = false;
            if (Clock::now() - c.progress > kHangLimit) {
                c.hung = true;
                std::printf("copy %s: no progress for %lld s, killed\n", c.name.c_str(),
                            static_cast<long long>(kHangLimit.count()));
                ::kill(c.child.pid, SIGKILL);
            }
        }
        if (all) return;
        Listen(copies);
    }
}

int32_t CounterNow() {
    TQuery query(nullptr);
    query.SetDatabaseName(kDatabase);
    query.SQL().Add("SELECT UpdateCount FROM ENVIRNMT");
    query.Open();
    const int32_t counter = query.Eof() ? 0 : query.Fields(0).AsInteger();
    query.Close();
    return counter;
}

// The steps of every copy's log, and the tables' tree the copies saw at the end.
std::vector<std::string> Judge(const std::vector<RunningCopy>& copies, int32_t counterBefore) {
    std::vector<SoakStep> steps;
    std::vector<std::string> problems, tablesAtEnd;
    bool haveEnd = false;
    for (const RunningCopy& c : copies) {
        std::ifstream log(c.log);
        for (std::string line; std::getline(log, line);) {
            SoakStep step;
            if (ParseStepLine(line, step)) {
                steps.push_back(step);
            } else if (line.rfind("F\t", 0) == 0) {
                const std::vector<std::string> end = SplitEdges(line.substr(2));
                if (haveEnd && end != tablesAtEnd)
                    problems.push_back("copy " + c.name + " saw other tables at the end");
                tablesAtEnd = end;
                haveEnd = true;
            }
        }
    }
    if (!haveEnd) problems.push_back("no copy checked the tables at the end");
    std::vector<std::string> replayed = JudgeSteps(steps, counterBefore, tablesAtEnd);
    problems.insert(problems.end(), replayed.begin(), replayed.end());
    std::printf("steps committed: %zu\n", steps.size());
    return problems;
}

} // namespace

int RunSoakCopy(const char* dir, unsigned seed, const char* run, const char* log) {
    OpenProgram(dir);
    CreateReaderForms();
    if (DatabaseDir.empty()) return 3;
    Session->SetBusyTimeout(10000); // the program's own wait for another copy's lock
    std::ofstream stepFile(log);
    Commands commands(seed, run, true);
    commands.user().tolerate("Topic inaccessible.", mrOk).tolerate("Search failed.", mrOk);
    running = &commands;
    stepLog = &stepFile;
    copyName = run;
    CommitStepHook = LogCommit;
    LockProbe probe(win16::HostPath(DatabaseDir + "\\ENVIRNMT.DB"));
    std::printf("ready\n");
    std::fflush(stdout);
    while (!Exists(kStopFile)) {
        RunCommand(commands, probe);
        if (!commands.user().allConsumed()) {
            Error("the script and the program disagreed after " + commands.last().kind);
            break; // the script's steps are out of step from here on
        }
        std::printf("done\n");
        std::fflush(stdout);
    }
    running = nullptr;
    std::printf("stopped\n");
    std::fflush(stdout);
    while (!Exists(kCheckFile))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    FinalCheck(stepFile);
    std::printf("stats %ld %ld %ld %ld %ld %ld\n", tally.commands, tally.commits,
                tally.lockWaits, tally.lockTimeouts, tally.errors, tally.goneAlready);
    std::string kinds = "kinds:";
    for (const auto& [kind, count] : tally.kinds)
        kinds += " " + kind + " " + std::to_string(count) + ",";
    kinds.pop_back();
    std::printf("%s\n", kinds.c_str());
    std::fflush(stdout);
    return tally.errors == 0 ? 0 : 1;
}

int RunSoak(const char* self, int copies, int seconds, unsigned seed) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char* argv[] = {const_cast<char*>(self), nullptr};
    Application->Initialize(argc, argv);
    int32_t counterBefore = 0;
    const int prepared = RunProgramBlock([&] {
        if (!PrepareMachine(kDatabase)) return 1;
        CreateDir("C:\\OUT");
        counterBefore = CounterNow();
        return 0;
    });
    if (prepared != 0) {
        std::fprintf(stderr, "soak: the database could not be made\n");
        return 2;
    }
    const auto start = Clock::now();
    std::vector<RunningCopy> all(static_cast<size_t>(copies));
    for (int i = 0; i < copies; ++i) {
        RunningCopy& c = all[static_cast<size_t>(i)];
        c.name = std::to_string(i + 1);
        c.log = win16::HostPath("C:\\OUT\\R" + c.name + ".LOG");
        c.child = Spawn(self, {"soak-copy", kDatabase, std::to_string(seed * 7919u + i), c.name,
                               c.log});
        if (c.child.pid < 0) return 2;
    }
    const auto end = start + std::chrono::seconds(seconds);
    ListenUntil(all, [&](RunningCopy&) { return Clock::now() >= end; });
    Touch(kStopFile);
    ListenUntil(all, [](RunningCopy& c) { return c.stopped; });
    Touch(kCheckFile);
    ListenUntil(all, [](RunningCopy&) { return false; });
    const double minutes =
        std::chrono::duration<double>(Clock::now() - start).count() / 60.0;

    bool failed = false;
    for (RunningCopy& c : all) {
        const int status = Finish(c.child);
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !c.hung;
        failed = failed || !ok;
        std::printf("copy %s: commands %ld, steps committed %ld, lock waits %ld, lock "
                    "timeouts %ld, errors %ld, annexes or topics removed first by another "
                    "copy %ld%s\n",
                    c.name.c_str(), c.tally.commands, c.tally.commits, c.tally.lockWaits,
                    c.tally.lockTimeouts, c.tally.errors, c.tally.goneAlready,
                    ok ? "" : c.hung ? " (hung)" : " (failed)");
        std::printf("  %s\n", c.kinds.c_str());
    }
    // And as the next copy to start finds the database.
    std::vector<RunningCopy> opener(1);
    opener[0].name = "opened afterwards";
    opener[0].child = Spawn(self, {"check", kDatabase});
    ListenUntil(opener, [](RunningCopy&) { return false; });
    const int opened = Finish(opener[0].child);
    if (!WIFEXITED(opened) || WEXITSTATUS(opened) != 0) {
        failed = true;
        std::printf("the open after the soak found the database inconsistent\n");
    }
    const std::vector<std::string> problems = Judge(all, counterBefore);
    for (const std::string& p : problems)
        std::printf("%s\n", p.c_str());
    failed = failed || !problems.empty();
    std::printf("soak of %d copies, %.1f minutes: %s\n", copies, minutes,
                failed ? "FAILED" : "passed");
    if (!failed) RemoveMadeRoot();
    return failed ? 1 : 0;
}
