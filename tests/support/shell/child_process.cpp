/*
 * Puts a recorder program where a test expects some other program, and gathers the records that
 * started copies leave in a temporary directory. The constructor exports that directory in the
 * environment, which children inherit, so a Recorders object must exist before anything is
 * started. WaitFor polls Current until enough records are there, and StopAll ends the processes
 * they name.
 */
#include "child_process.h"

#include "win16/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace shelltest {
namespace {

// The file is named after the process: "1234.rec" gives pid 1234. Only the first "=" splits a
// line, so "arg=a=b" yields the argument "a=b". Lines with other keys are skipped.
Record ReadRecord(const fs::path& file) {
    Record r;
    r.pid = static_cast<pid_t>(std::stol(file.stem().string()));
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "cwd")
            r.cwd = value;
        else if (key == "show")
            r.show = value;
        else if (key == "arg")
            r.args.push_back(value);
    }
    if (!r.args.empty()) r.args.erase(r.args.begin()); // argv[0]
    return r;
}

// Signal 0 only probes. A failure other than ESRCH, such as a lack of permission, still means that
// the process exists.
bool Alive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

Recorders::Recorders() {
    // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
    char pattern[] = "/tmp/vk-records-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    ::setenv("VK_RECORD_DIR", dir_.c_str(), 1);
}

Recorders::~Recorders() {
    StopAll();
    ::unsetenv("VK_RECORD_DIR");
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void Recorders::InstallAtHost(const std::string& host) const {
    fs::create_directories(fs::path(host).parent_path());
    fs::copy_file(VK_RECORDER_PATH, host, fs::copy_options::overwrite_existing);
    // The owner needs the execute bit to start the copy.
    fs::permissions(host, fs::perms::owner_all, fs::perm_options::add);
}

void Recorders::InstallAt(const std::string& dos) const {
    const std::string host = win16::HostPath(dos);
    ASSERT_FALSE(host.empty()) << dos;
    InstallAtHost(host);
}

// Each record is read once and kept, so a file must be complete when it gets the ending ".rec".
// New records are sorted by write time and put after the known ones, whose places never change.
std::vector<Record> Recorders::Current() {
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().extension() == ".rec" && !seen_.count(e.path().stem().string()))
            files.emplace_back(e.last_write_time(), e.path());
    std::sort(files.begin(), files.end());
    for (const auto& [time, path] : files) {
        order_.push_back(path.stem().string());
        seen_[path.stem().string()] = ReadRecord(path);
    }
    std::vector<Record> out;
    for (const auto& key : order_)
        out.push_back(seen_[key]);
    return out;
}

std::vector<Record> Recorders::WaitFor(size_t count, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    auto records = Current();
    while (records.size() < count && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        records = Current();
    }
    // This does not end the test, so callers may get fewer records than count.
    EXPECT_GE(records.size(), count) << "started programs did not report in time";
    return records;
}

void Recorders::Stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The launcher reaps its children; until then a finished child stays a zombie, which
    // kill(0) still finds, so a zombie's record marks it as ended.
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string all;
        std::getline(stat, all);
        // The name in parentheses may itself hold spaces or ")", so the last ")" is sought: in "42
        // (a b) Z 1" it is at 7 and the state at 9.
        const auto close = all.rfind(')');
        if (!Alive(pid) || all.empty() ||
            (close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'Z'))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << "recorder " << pid << " did not end";
}

// Current also lists programs that have already ended; for those Stop returns on its first look.
void Recorders::StopAll() {
    for (const auto& r : Current())
        Stop(r.pid);
}

} // namespace shelltest
