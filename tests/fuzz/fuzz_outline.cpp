// The outline's text form and the tree rebuild. Any bytes read in chunks of any sizes give
// the same items and the same error as one read; what a load gives saves to a text that loads
// back to itself. Any FOLDER and TOPIC rows, cycles and missing parents included, come out of
// the rebuild's ordering as a plain recursive walk orders them; and the cache comparison says
// two texts agree exactly when their lines, stably sorted as the sorted lists sort them, match.
#include "fuzz_support.h"

#include "knowledge_base/database/outline_rebuild.h"
#include "vcl/outline_model.h"
#include "vcl/sysutils.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using fuzz::Check;

namespace {

struct Loaded {
    std::string text;  // SaveToText of what was read
    std::string error; // the load's error message, or empty
};

Loaded Load(const std::function<void(TOutlineModel&)>& load) {
    TOutlineModel model;
    Loaded out;
    try {
        load(model);
    } catch (const EOutlineError& e) {
        out.error = e.Message();
    }
    out.text = model.SaveToText();
    return out;
}

void CheckTextForm(FuzzedDataProvider& in) {
    std::vector<size_t> chunks;
    for (int n = in.ConsumeIntegralInRange(1, 8); n > 0; --n)
        chunks.push_back(in.ConsumeIntegralInRange<size_t>(1, 5000));
    const std::string text = in.ConsumeRemainingBytesAsString();

    const Loaded whole = Load([&](TOutlineModel& m) { m.LoadFromText(text); });
    size_t offset = 0, turn = 0;
    const Loaded pieces = Load([&](TOutlineModel& m) {
        m.LoadFromReader([&](char* buffer, size_t size) {
            const size_t n = std::min({size, chunks[turn++ % chunks.size()], text.size() - offset});
            std::memcpy(buffer, text.data() + offset, n);
            offset += n;
            return n;
        });
    });
    Check(pieces.text == whole.text && pieces.error == whole.error,
          "a read in chunks gives another outline");

    const Loaded again = Load([&](TOutlineModel& m) { m.LoadFromText(whole.text); });
    Check(again.error.empty(), "a saved outline does not load: " + again.error);
    Check(again.text == whole.text, "a saved outline loads as another one");
}

// The rebuild's order, the plain way: under a parent its topics, then each folder followed by
// what lies below it, both in table order.
void Walk(const std::vector<NodeRow>& rows, int32_t parent, int32_t depth, OrderedRows& out) {
    for (const NodeRow& r : rows)
        if (r.parent == parent && r.kind == kKindTopic) {
            out.rows.push_back(r);
            out.depths.push_back(depth);
        }
    for (const NodeRow& r : rows)
        if (r.parent == parent && r.kind == kKindFolder) {
            out.rows.push_back(r);
            out.depths.push_back(depth);
            Walk(rows, r.key, depth + 1, out);
        }
}

void CheckOrder(FuzzedDataProvider& in) {
    // Folder keys are unique and not the root's, as the table's keys are; parents may be
    // missing or form cycles, and a kind may be neither folder nor topic.
    std::vector<NodeRow> rows;
    std::set<int32_t> folders;
    for (int n = in.ConsumeIntegralInRange(0, 40); n > 0; --n) {
        NodeRow r;
        r.kind = in.ConsumeProbability<float>() < 0.05f ? in.ConsumeIntegral<int32_t>()
                                                        : in.ConsumeIntegralInRange(0, 1);
        r.key = in.ConsumeIntegralInRange(1, 24);
        r.parent = in.ConsumeIntegralInRange(0, 24);
        if (r.kind == kKindFolder && !folders.insert(r.key).second) continue;
        rows.push_back(r);
    }
    OrderedRows expected;
    Walk(rows, 0, 1, expected);
    const OrderedRows got = OrderChildren(rows, 0);
    Check(got.rows == expected.rows && got.depths == expected.depths,
          "rebuild order differs from the plain walk");
}

std::vector<std::string> PlainLines(std::string text) {
    text = text.substr(0, text.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> SortedAsTheListSorts(std::vector<std::string> lines) {
    auto key = [](const std::string& s) {
        std::string k = s;
        for (char& c : k)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return k;
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    return lines;
}

void CheckComparison(FuzzedDataProvider& in) {
    const std::string current = in.ConsumeRandomLengthString(400);
    std::string cached;
    if (in.ConsumeBool()) {
        // Mostly the same lines in another order, now and then one letter's case changed, so
        // that agreeing pairs are common.
        std::vector<std::string> lines = PlainLines(current);
        for (size_t i = lines.size(); i > 1; --i)
            std::swap(lines[i - 1], lines[in.ConsumeIntegralInRange<size_t>(0, i - 1)]);
        if (!lines.empty() && in.ConsumeBool()) {
            std::string& l = lines[in.ConsumeIntegralInRange<size_t>(0, lines.size() - 1)];
            if (!l.empty()) l[in.ConsumeIntegralInRange<size_t>(0, l.size() - 1)] ^= 0x20;
        }
        for (const auto& l : lines)
            cached += l + (in.ConsumeBool() ? "\r\n" : "\n");
    } else {
        cached = in.ConsumeRemainingBytesAsString();
    }
    const auto a = PlainLines(current), b = PlainLines(cached);
    Check(SplitTextLines(current) == a, "lines split otherwise than the plain split");
    const bool agree = SortedAsTheListSorts(a) == SortedAsTheListSorts(b);
    Check(OutlineTextsAgree(current, cached) == agree, "text comparison disagrees");
    Check(OutlineLinesAgree(a, b) == agree, "line comparison disagrees");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        CheckTextForm(in);
        break;
    case 1:
        CheckOrder(in);
        break;
    default:
        CheckComparison(in);
    }
    return 0;
}
