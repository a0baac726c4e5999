// The help file: any bytes that parse serialise back byte for byte, and the paragraphs of
// every topic read in one pass (the run's timeout catches a quadratic reader). Any source
// compiles to a file that serialises, parses and serialises again to the same bytes.
#include "fuzz_support.h"

#include "help/helpfile.h"

#include <cstdint>
#include <string>

using fuzz::Check;

namespace {

bool SameFile(const help::HelpFile& a, const help::HelpFile& b) {
    if (a.title != b.title || a.topics.size() != b.topics.size()) return false;
    for (size_t i = 0; i < a.topics.size(); ++i)
        if (a.topics[i].context != b.topics[i].context || a.topics[i].title != b.topics[i].title ||
            a.topics[i].body != b.topics[i].body)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        const auto file = help::Parse(bytes);
        if (!file) return 0;
        Check(help::Serialize(*file) == bytes, "a parsed file serialises otherwise");
        for (const auto& topic : file->topics)
            help::Paragraphs(topic.body);
        return 0;
    }
    const help::CompileResult compiled = help::Compile(bytes);
    const std::string serialised = help::Serialize(compiled.file);
    const auto parsed = help::Parse(serialised);
    Check(parsed.has_value(), "a compiled file does not parse");
    Check(SameFile(*parsed, compiled.file), "a compiled file parses as another");
    Check(help::Serialize(*parsed) == serialised, "a compiled file serialises otherwise");
    for (const auto& topic : parsed->topics)
        for (const auto& paragraph : help::Paragraphs(topic.body))
            for (const auto& span : paragraph)
                Check(!span.link || *span.link != 0, "a link to context 0");
    return 0;
}
