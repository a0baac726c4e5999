/*
 * Turns a text of percentages into list box tab stops. SetTabPercentages parses the text into
 * TabValues, and SetTabStops converts these with the current width; SetBounds and Resized repeat
 * the conversion when the width changes.
 */
#include "components/tablist.h"

#include "vcl/tabstops.h"

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string Strip(const std::string& s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsBlankOrControl(s[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

std::array<std::int16_t, 10> ParseTabPercentages(const std::string& text) {
    std::array<std::int16_t, 10> values{};
    std::string rest = text;
    // Starting at -1 lets the first value be 0.
    long previous = -1;
    bool last = false;
    for (std::size_t i = 0; !last && i < values.size(); ++i) {
        rest = Strip(rest);
        // A comma is looked for before a blank, so "20, 40" splits at the comma: 20 is stored, "
        // 40" is stripped and 40 ends the loop.
        std::size_t separator = rest.find(',');
        if (separator == std::string::npos) separator = rest.find(' ');
        long value;
        if (separator != std::string::npos) {
            value = StrToInt(Strip(rest.substr(0, separator)).substr(0, 15));
            rest.erase(0, separator + 1);
        } else {
            value = StrToInt(rest);
            last = true;
        }
        if (value < 0 || value > 200)
            throw EOrderException("Tab percentage values must be between 0 and 200");
        values[i] = static_cast<std::int16_t>(value);
        if (value <= previous)
            throw EOrderException("Tab percentage values must be in increasing order");
        previous = value;
    }
    return values;
}

} // namespace

TTabListBox::TTabListBox(TComponent* AOwner) : TListBox(AOwner) {
    SetTabStops();
}

std::string TTabListBox::TabPercentages() const {
    std::string text = std::to_string(TabValues[0]);
    for (std::size_t i = 1; i < TabValues.size() && TabValues[i] != 0; ++i)
        text += ", " + std::to_string(TabValues[i]);
    return text;
}

void TTabListBox::SetTabPercentages(const std::string& text) {
    // The parser fills a local array, so an exception leaves TabValues untouched.
    TabValues = ParseTabPercentages(text);
    SetTabStops();
}

void TTabListBox::SetBounds(int left, int top, int width, int height) {
    int former = Width();
    TListBox::SetBounds(left, top, width, height);
    if (width != former) SetTabStops();
}

void TTabListBox::Resized() {
    TListBox::Resized();
    if (Width() != stopsWidth_) SetTabStops();
}

// Percentages of the width expressed in dialog units, which is what the list box takes.
void TTabListBox::SetTabStops() {
    // The low word is the horizontal base unit, and four dialog units span it. Width 400, value 20
    // and base 8 give 400 * 20 / 8 / 25 = 40 units, which is 80 pixels or 20 percent.
    std::int32_t base = GetDialogBaseUnits() & 0xFFFF;
    std::vector<int> stops;
    for (std::int16_t value : TabValues) {
        if (value <= 0) break;
        stops.push_back(std::int32_t(Width()) * value / base / 25);
    }
    tabStops_ = stops;
    stopsWidth_ = Width();
    SetListBoxTabStops(*this, stops);
    Invalidate();
}
