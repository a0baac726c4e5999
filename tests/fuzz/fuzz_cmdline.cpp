// The command-line splitter against the Windows quoting rule: any vector of arguments quoted
// as Windows programs quote them and joined by blanks and tabs splits back into the same
// vector; and any line, split, quoted and split again, gives the same arguments.
#include "fuzz_support.h"

#include "win16/shell.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

using fuzz::Check;

namespace {

// Quotes one argument so that a Windows C run time reads it back whole: in quotes when it is
// empty or holds a blank, tab or quote; backslashes doubled only before a quote.
std::string Quote(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string out = "\"";
    size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, '\\');
    return out + "\"";
}

std::string Join(const std::vector<std::string>& args, FuzzedDataProvider* in) {
    std::string line;
    for (const auto& arg : args) {
        if (!line.empty()) {
            line += in && in->ConsumeBool() ? "\t" : " ";
            if (in && in->ConsumeBool()) line += " ";
        }
        line += Quote(arg);
    }
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        std::vector<std::string> args;
        for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n)
            args.push_back(in.ConsumeRandomLengthString(24));
        const std::string line = Join(args, &in);
        Check(win16::SplitCommandLine(line) == args, "quoted arguments split otherwise: " + line);
    } else {
        const std::string line = in.ConsumeRemainingBytesAsString();
        const auto args = win16::SplitCommandLine(line);
        Check(win16::SplitCommandLine(Join(args, nullptr)) == args,
              "a split line quoted again splits otherwise: " + line);
    }
    return 0;
}
