#pragma once
// Test support: started programs that record what they were given (see recorder.cpp).

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace shelltest {

struct Record {
    pid_t pid = 0;
    std::string cwd;
    std::string show;
    std::vector<std::string> args; // argv[1..]
};

// A folder for records (VK_RECORD_DIR points at it while the object lives); installs the
// recorder program at DOS paths of the current machine root; ends every recorder left.
class Recorders {
public:
    Recorders();
    ~Recorders();
    Recorders(const Recorders&) = delete;
    Recorders& operator=(const Recorders&) = delete;

    // Copies the recorder to the host file of a DOS path (made executable).
    void InstallAt(const std::string& dos) const;
    // Copies it to a host path.
    void InstallAtHost(const std::string& host) const;

    // Waits until `count` records exist (in all), then yields them in order of appearance.
    std::vector<Record> WaitFor(size_t count,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The records present now.
    std::vector<Record> Current();
    // Tells a recorder to end (it exits at once) and waits until it has gone.
    void Stop(pid_t pid);
    void StopAll();

    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    std::vector<std::string> order_;
    std::map<std::string, Record> seen_;
};

} // namespace shelltest
