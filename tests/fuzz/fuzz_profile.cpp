// A profile file of any bytes, then writes, key deletes and section erases on it through the
// file API: what is written reads back, an erased key or section reads as missing, every
// other entry reads as before, and a refused write leaves the file's bytes alone. The
// parser alone must also read its own output back to the same entries.
#include "fuzz_support.h"

#include "win16/ansi.h"
#include "win16/errors.h"
#include "win16/hostfs.h"
#include "win16/paths.h"
#include "win16/profile.h"
#include "win16/testing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

using fuzz::Check;
using win16::ProfileText;

namespace {

const char* const kFile = "C:\\FUZZ.INI";

std::string HostFile() {
    static win16::ScopedMachineRoot root;
    static const std::string host = win16::HostPath(kFile);
    return host;
}

std::string ReadHost() {
    std::string text;
    win16::host::ReadWholeFile(HostFile(), text);
    return text;
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Every entry the file shows, by folded section and key names.
using Entries = std::map<std::pair<std::string, std::string>, std::string>;

Entries Visible(const std::string& text) {
    ProfileText ini(text);
    Entries out;
    for (const auto& s : ini.Sections())
        for (const auto& k : ini.Keys(s))
            out[{win16::LowerAscii(s), win16::LowerAscii(k)}] = *ini.Find(s, k);
    return out;
}

bool SameSection(const std::pair<std::string, std::string>& entry, const std::string& section) {
    return entry.first == win16::LowerAscii(Trim(section));
}

void CheckParserRoundTrip(const std::string& text) {
    ProfileText ini(text);
    ProfileText again(ini.Text());
    Check(again.Sections() == ini.Sections(), "sections change when the text is written back");
    Check(Visible(ini.Text()) == Visible(text), "entries change when the text is written back");
}

// Entries of `before` that the edit must not have touched, against those of `after`.
template <typename Touched>
void CheckOthersKept(const Entries& before, const Entries& after, Touched touched) {
    Entries a, b;
    for (const auto& [k, v] : before)
        if (!touched(k)) b[k] = v;
    for (const auto& [k, v] : after)
        if (!touched(k)) a[k] = v;
    Check(a == b, "an entry the edit did not name changed");
}

std::string Name(FuzzedDataProvider& in) {
    // Mostly short names from a small alphabet, so that edits meet the file's own names.
    if (in.ConsumeBool()) {
        static const char* const kNames[] = {"a", "A", " a ", "b", "[a", "a]", "k=v", ";a", ""};
        return kNames[in.ConsumeIntegralInRange<size_t>(0, std::size(kNames) - 1)];
    }
    return in.ConsumeRandomLengthString(12);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string initial = in.ConsumeRandomLengthString(512);
    CheckParserRoundTrip(initial);
    Check(win16::host::WriteFileAtomic(HostFile(), initial) == 0, "cannot write the file");

    for (int step = 0; step < 4 && in.remaining_bytes() > 0; ++step) {
        const std::string before = ReadHost();
        const Entries old = Visible(before);
        const int op = in.ConsumeIntegralInRange(0, 2);
        const std::string section = Name(in);
        if (op == 0) {
            const std::string key = Name(in);
            const std::string value = in.ConsumeRandomLengthString(16);
            const bool written = win16::WritePrivateProfileString(section, key, value, kFile);
            const std::string now = ReadHost();
            if (!written) {
                Check(win16::GetLastDosError() == win16::ERROR_INVALID_PARAMETER,
                      "a write failed for another reason than its text");
                Check(now == before, "a refused write changed the file");
                continue;
            }
            const std::string read = win16::GetPrivateProfileString(section, key, "\x01", kFile);
            Check(read == Unquote(Trim(value)), "[" + section + "] " + key + "=" + value +
                                                     " reads back as " + read + " from:\n" + now);
            const std::pair<std::string, std::string> id{win16::LowerAscii(Trim(section)),
                                                         win16::LowerAscii(Trim(key))};
            CheckOthersKept(old, Visible(now), [&](const auto& e) { return e == id; });
        } else if (op == 1) {
            const std::string key = Name(in);
            Check(win16::DeletePrivateProfileKey(section, key, kFile), "a delete failed");
            Check(win16::GetPrivateProfileString(section, key, "\x01", kFile) == "\x01",
                  "a deleted key still reads");
            const std::pair<std::string, std::string> id{win16::LowerAscii(Trim(section)),
                                                         win16::LowerAscii(Trim(key))};
            CheckOthersKept(old, Visible(ReadHost()), [&](const auto& e) { return e == id; });
        } else {
            Check(win16::ErasePrivateProfileSection(section, kFile), "an erase failed");
            Check(!win16::PrivateProfileSectionExists(section, kFile),
                  "an erased section still exists");
            CheckOthersKept(old, Visible(ReadHost()),
                            [&](const auto& e) { return SameSection(e, section); });
        }
    }
    return 0;
}
