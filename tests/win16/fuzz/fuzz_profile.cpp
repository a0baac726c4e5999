// Any bytes as a profile file: parsing, lookups and edits must neither crash nor change what
// the untouched entries read, and an edit must read back as written.
#include "win16/profile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using win16::ProfileText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ProfileText ini(text);
    const auto sections = ini.Sections();
    for (const auto& s : sections)
        for (const auto& k : ini.Keys(s))
            if (!ini.Find(s, k)) std::abort();

    // Re-reading what the parser writes back must give the same entries.
    ProfileText again(ini.Text());
    if (again.Sections() != sections) std::abort();
    for (const auto& s : sections)
        for (const auto& k : ini.Keys(s))
            if (!again.Find(s, k) || *again.Find(s, k) != *ini.Find(s, k)) std::abort();

    again.Set("Fuzz", "Key", "value");
    if (!again.Find("fuzz", "KEY") || *again.Find("fuzz", "KEY") != "value") std::abort();
    return 0;
}
