// TabPercentages of the tab list box. Numbers given one by one, joined by commas or blanks:
// EOrderException exactly when one of the first ten is above 200 or not above the one before
// it, and otherwise the values read back up to the first 0. Any text: only EOrderException
// or EConvertError, either leaving the values as they were, and what reads back sets the
// same values again.
#include "fuzz_support.h"

#include "components/tablist.h"
#include "vcl/forms.h"

#include <QApplication>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using fuzz::Check;

namespace {

TTabListBox* List() {
    static TTabListBox* list = new TTabListBox(Application);
    return list;
}

// What the values should read back as: the first always, then each one up to the first 0.
std::string Expected(const std::vector<long>& values) {
    std::string text = std::to_string(values.empty() ? 0 : values[0]);
    for (size_t i = 1; i < values.size() && values[i] != 0; ++i)
        text += ", " + std::to_string(values[i]);
    return text;
}

void Numbers(FuzzedDataProvider& in) {
    std::vector<long> values;
    std::string text;
    // One separator throughout: a comma is looked for before a blank in the whole rest, so
    // "1 2, 3" takes "1 2" for one number.
    const std::string separator = in.ConsumeBool() ? ", " : " ";
    for (int n = in.ConsumeIntegralInRange(1, 12); n > 0; --n) {
        const long v = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 220)
                                        : in.ConsumeIntegralInRange(-1000000, 1000000);
        if (!text.empty()) text += separator;
        text += std::to_string(v);
        values.push_back(v);
    }
    bool refused = false;
    for (size_t i = 0; i < values.size() && i < 10; ++i)
        if (values[i] < 0 || values[i] > 200 || (i > 0 && values[i] <= values[i - 1])) {
            refused = true;
            break;
        }
    const std::string before = List()->TabPercentages();
    try {
        List()->SetTabPercentages(text);
        Check(!refused, "values taken: " + text);
        if (values.size() > 10) values.resize(10);
        Check(List()->TabPercentages() == Expected(values), "values read back otherwise: " + text);
    } catch (const EOrderException&) {
        Check(refused, "values refused: " + text);
        Check(List()->TabPercentages() == before, "a refusal changed the values");
    }
}

void AnyText(const std::string& text) {
    const std::string before = List()->TabPercentages();
    try {
        List()->SetTabPercentages(text);
    } catch (const EOrderException&) {
        Check(List()->TabPercentages() == before, "a refusal changed the values");
        return;
    } catch (const EConvertError&) {
        Check(List()->TabPercentages() == before, "a refusal changed the values");
        return;
    }
    const std::string now = List()->TabPercentages();
    List()->SetTabPercentages(now);
    Check(List()->TabPercentages() == now, "values read back set other values: " + now);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    Application->Initialize(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        Numbers(in);
    else
        AnyText(in.ConsumeRemainingBytesAsString());
    return 0;
}
