// The empty-database template. Any bytes as DB.BIN unpacked by CreateDatabaseFiles: only the
// designed errors, nothing written, changed or removed outside the target directory, no file
// in it larger than the template, and when the build tool's reader takes the same bytes,
// every entry's file holds its content. Entries packed by the build tool read back as they
// were and unpack to their files.
#include "fuzz_support.h"

#include "knowledge_base/commands/dbcommands.h"
#include "knowledge_base/globals.h"
#include "pack.h"
#include "vcl/forms.h"
#include "vcl/sysutils.h"
#include "win16/ansi.h"
#include "win16/hostfs.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <QApplication>
#include <fuzzer/FuzzedDataProvider.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using fuzz::Check;
namespace fs = std::filesystem;

namespace {

const char* const kTarget = "C:\\DB";

win16::ScopedMachineRoot* root;
std::string targetHost;

// Every entry of the machine root outside the target directory, with its size and time.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Outside() {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> out;
    for (auto it = fs::recursive_directory_iterator(root->Path());
         it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == targetHost) {
            it.disable_recursion_pending();
            continue;
        }
        const bool file = it->is_regular_file();
        out[it->path().string()] = {file ? it->file_size() : 0, it->last_write_time()};
    }
    return out;
}

// The plain files of the target directory and their bytes, each checked to be one.
std::vector<std::string> Unpacked() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(targetHost)) {
        Check(e.is_regular_file(), "not a plain file in the target: " + e.path().string());
        std::string bytes;
        win16::host::ReadWholeFile(e.path().string(), bytes);
        out.push_back(bytes);
    }
    return out;
}

// Whether the target holds exactly the entries' files (by DOS name, the last content of a
// name winning, names alike but for the case of a-z naming one file).
bool HoldsEntries(const std::vector<dbbin::PackEntry>& entries) {
    std::map<std::string, std::string> expected;
    for (const auto& e : entries) {
        // An entry clears what a crashed copy's journal beside its table would be.
        for (const char* companion : {"-journal", "-wal", "-shm"})
            expected.erase(win16::LowerAscii(e.name + companion));
        expected[win16::LowerAscii(e.name)] = e.content;
    }
    if (Unpacked().size() != expected.size()) return false;
    for (const auto& [name, content] : expected) {
        std::string bytes;
        if (win16::host::ReadWholeFile(win16::HostPath(std::string(kTarget) + "\\" + name),
                                       bytes) != 0 ||
            bytes != content)
            return false;
    }
    return true;
}

// Unpacks `pack`; empty when it was taken, else the message of the designed refusal.
std::string Unpack(const std::string& pack) {
    fs::remove_all(targetHost);
    fs::create_directory(targetHost);
    Check(win16::host::WriteFileAtomic(win16::HostPath(ProgramDir + "DB.BIN"), pack) == 0,
          "cannot write the template");
    const auto before = Outside();
    std::string refused;
    try {
        Check(CreateDatabaseFiles(kTarget), "CreateDatabaseFiles returned false");
    } catch (const EInOutError& e) {
        refused = "EInOutError " + e.Message();
    } catch (const EConvertError& e) {
        refused = "EConvertError " + e.Message();
    }
    Check(Outside() == before, "something outside the target directory changed");
    for (const auto& bytes : Unpacked())
        Check(bytes.size() <= pack.size(), "a file larger than its template");
    return refused;
}

std::string Name(FuzzedDataProvider& in) {
    static const char* const kNames[] = {"TOPIC.DB", "topic.db", "...", "A.B.C", "CON", "NUL.DAT",
                                         "LONGER-THAN-EIGHT.NAME", "x-journal", "A B", "A."};
    if (in.ConsumeBool()) return kNames[in.ConsumeIntegralInRange<size_t>(0, std::size(kNames) - 1)];
    // Otherwise a name of the characters a schema file name may hold.
    static const std::string kChars = "ABCXYZabcxyz0189.-_$~ ";
    std::string name;
    for (int n = in.ConsumeIntegralInRange(1, 14); n > 0; --n)
        name += kChars[in.ConsumeIntegralInRange<size_t>(0, kChars.size() - 1)];
    return name;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    Application->Initialize(*argc, *argv);
    // Static, so that the machine root goes when the run ends.
    static win16::ScopedMachineRoot machine;
    root = &machine;
    for (const char* dir : {"/drive_c/PROG", "/drive_c/DB", "/drive_c/SIBLING"})
        fs::create_directories(root->Path() + dir);
    targetHost = win16::HostPath(kTarget);
    ProgramDir = "C:\\PROG\\";
    // A runaway write fails at 16 MB instead of filling the disk; the run passes
    // -handle_xfsz=0 so that libFuzzer leaves the signal ignored.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16 << 20, 16 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        const std::string pack = in.ConsumeRemainingBytesAsString();
        const bool taken = Unpack(pack).empty();
        std::vector<dbbin::PackEntry> entries;
        try {
            entries = dbbin::ReadPack(pack);
        } catch (const std::runtime_error&) {
            return 0;
        }
        if (taken) Check(HoldsEntries(entries), "unpacked files differ from the pack");
        return 0;
    }
    std::vector<dbbin::PackEntry> entries;
    for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
        std::string name = Name(in);
        entries.push_back({name, in.ConsumeRandomLengthString(64)});
    }
    std::string pack;
    try {
        pack = dbbin::WritePack(entries);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const auto back = dbbin::ReadPack(pack);
    Check(back.size() == entries.size(), "packed entries read back otherwise");
    for (size_t i = 0; i < entries.size(); ++i)
        Check(back[i].name == entries[i].name && back[i].content == entries[i].content,
              "packed entry read back otherwise: " + entries[i].name);
    std::string names;
    for (const auto& e : entries)
        names += " \"" + e.name + "\"";
    const std::string refused = Unpack(pack);
    Check(refused.empty(), "a pack of the build tool is refused (" + refused + "):" + names);
    Check(HoldsEntries(entries), "unpacked files differ from the entries:" + names);
    return 0;
}
