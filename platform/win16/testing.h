#pragma once

#include <string>

// For tests: a fresh machine root in a temporary directory for the object's lifetime.
namespace win16 {

class ScopedMachineRoot {
public:
    ScopedMachineRoot();  // sets VKWIN_ROOT and forgets the previous root
    ~ScopedMachineRoot(); // removes the directory and restores the previous VKWIN_ROOT
    ScopedMachineRoot(const ScopedMachineRoot&) = delete;
    ScopedMachineRoot& operator=(const ScopedMachineRoot&) = delete;

    const std::string& Path() const { return path_; }
    // Host path of the drive C: directory.
    std::string DriveC() const { return path_ + "/drive_c"; }

private:
    std::string path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

} // namespace win16
