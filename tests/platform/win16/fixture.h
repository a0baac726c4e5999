/*
 * Gives tests a private machine root plus helpers that touch its files through the host, bypassing
 * the DOS layer under test.
 */
#pragma once

#include "host_files.h"
#include "win16/testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>

// Each test gets a machine root of its own.
class MachineTest : public ::testing::Test {
protected:
    win16::ScopedMachineRoot root;

    std::string C(const std::string& rel) const { return root.DriveC() + "/" + rel; }

    static void WriteHost(const std::string& path, const std::string& data) {
        // The temporary stream closes at the end of this statement, so the data is in the file
        // before the next call reads it.
        std::ofstream(path, std::ios::binary) << data;
    }
    static std::string ReadHost(const std::string& path) { return HostFileBytes(path); }
    static void MakeHostDir(const std::string& path) { ::mkdir(path.c_str(), 0777); }
    static bool HostExists(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }
};
