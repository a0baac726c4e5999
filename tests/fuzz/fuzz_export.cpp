// The export file's date, from the short-date pattern of WIN.INI (outside input): any pattern
// ends; one cut between two tokens formats as its two halves one after the other; a pattern
// of no date letters and no quotes comes out as it is; and the numeric fields read as the
// date's own day, month and year.
#include "fuzz_support.h"

#include "knowledge_base/database/export.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

using fuzz::Check;

namespace {

bool DateLetter(char c) {
    c = static_cast<char>(c | 0x20);
    return c == 'd' || c == 'm' || c == 'y';
}

// Whether a pattern leaves no quote open.
bool QuotesClosed(const std::string& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] == '\'' || p[i] == '"') {
            const size_t close = p.find(p[i], i + 1);
            if (close == std::string::npos) return false;
            i = close;
        }
    return true;
}

std::string Number(const char* format, int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // DOS file dates: 1980 to 2107.
    const std::time_t when = in.ConsumeIntegralInRange<int64_t>(315532800, 4354819199);
    std::tm date{};
    localtime_r(&when, &date);
    const std::string a = in.ConsumeRandomLengthString(40);
    const std::string b = in.ConsumeRemainingBytesAsString();
    const std::string whole = FormatShortDate(a + b, when);

    const bool cutBetweenTokens =
        QuotesClosed(a) && !(!a.empty() && !b.empty() && DateLetter(a.back()) &&
                             (a.back() | 0x20) == (b.front() | 0x20));
    if (cutBetweenTokens)
        Check(whole == FormatShortDate(a, when) + FormatShortDate(b, when),
              "pattern formats otherwise than its halves: " + a + "|" + b);
    if ((a + b).find_first_of("dDmMyY'\"") == std::string::npos)
        Check(whole == a + b, "a pattern without date letters changed: " + a + b);

    Check(FormatShortDate("yyyy", when) == std::to_string(date.tm_year + 1900), "yyyy");
    Check(FormatShortDate("yy", when) == Number("%02d", date.tm_year % 100), "yy");
    Check(FormatShortDate("M/d", when) ==
              std::to_string(date.tm_mon + 1) + "/" + std::to_string(date.tm_mday),
          "m/d");
    Check(FormatShortDate("DD.mm", when) ==
              Number("%02d", date.tm_mday) + "." + Number("%02d", date.tm_mon + 1),
          "dd.mm");
    return 0;
}
