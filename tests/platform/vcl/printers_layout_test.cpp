/*
 * Sends text through the printer layout and compares the page breaks and placed pieces that come
 * out with lists worked out by hand. Recorder takes the place of the page, and Fixed supplies
 * metrics that make the sums easy. Lay passes its writes to a single layout, so the position
 * carries over from one write to the next.
 */
#include "vcl/printers_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character 10 pixels wide, lines 20 pixels apart, TAB stops every 8 x 5 = 40 pixels, on
// a page 100 pixels wide with room for three lines.
class Recorder : public vcl_print::TextPageSink {
public:
    // Page breaks go into the same list as the text, so their order relative to the pieces is
    // checked too.
    void NewPage() override { ops.push_back("page"); }
    void Text(int x, int y, const std::string& s) override {
        ops.push_back(std::to_string(x) + "," + std::to_string(y) + " " + s);
    }
    std::vector<std::string> ops;
};

vcl_print::TextMetrics Fixed() {
    vcl_print::TextMetrics m;
    m.lineHeight = 20;
    m.averageCharWidth = 5;
    m.textWidth = [](const std::string& s) { return int(s.size()) * 10; };
    return m;
}

std::vector<std::string> Lay(const std::vector<std::string>& writes) {
    Recorder r;
    vcl_print::PrinterTextLayout layout(100, 60, r);
    auto m = Fixed();
    for (const auto& w : writes)
        layout.Write(w, m);
    return r.ops;
}

TEST(PrinterTextLayout, PlacesWrapsTabsAndPages) {
    struct Case {
        const char* name;
        std::vector<std::string> writes;
        std::vector<std::string> ops;
    } cases[] = {
        {"lines one below the other", {"abc\r\n", "de\r\n"}, {"0,0 abc", "0,20 de"}},
        {"pieces of one line follow each other", {"ab", "cd"}, {"0,0 ab", "20,0 cd"}},
        {"a line wider than the page continues below",
         {"abcdefghijkl"},
         {"0,0 abcdefghij", "0,20 kl"}},
        {"a line exactly as wide as the page stays whole", {"abcdefghij\n"}, {"0,0 abcdefghij"}},
        {"tab to the next multiple of eight average widths", {"a\tb"}, {"0,0 a", "40,0 b"}},
        {"tab from a stop goes to the next one", {"abcd\tb"}, {"0,0 abcd", "80,0 b"}},
        {"leading tab", {"\t\tx"}, {"80,0 x"}},
        {"tab past the right edge continues below", {"abcdefghi\tz"}, {"0,0 abcdefghi", "0,20 z"}},
        {"a fourth line starts a new page",
         {"1\n2\n3\n4\n"},
         {"0,0 1", "0,20 2", "0,40 3", "page", "0,0 4"}},
        {"no page is started after the last line", {"1\n2\n3\n"}, {"0,0 1", "0,20 2", "0,40 3"}},
        {"blank lines take their room", {"1\n\n\n\n5"}, {"0,0 1", "page", "0,20 5"}},
        {"wrapping onto a new page",
         {"1\n2\nabcdefghijkl"},
         {"0,0 1", "0,20 2", "0,40 abcdefghij", "page", "0,0 kl"}},
        {"nothing written, nothing drawn", {}, {}},
    };
    // "abcd" ends at 40, itself a stop, so the TAB goes on to 80. After "abcdefghi" at 90 the next
    // stop is 120, beyond the page, so z starts a new line. In "1\n\n\n\n5" the third blank line
    // is the first of page two, which puts 5 at 20.
    for (const auto& c : cases)
        EXPECT_EQ(Lay(c.writes), c.ops) << c.name;
}

TEST(PrinterTextLayout, FontChangeBetweenWritesTakesEffect) {
    Recorder r;
    vcl_print::PrinterTextLayout layout(100, 1000, r);
    auto small = Fixed();
    auto big = Fixed();
    big.lineHeight = 50;
    big.averageCharWidth = 10;
    big.textWidth = [](const std::string& s) { return int(s.size()) * 20; };
    // The metrics come with each write. The small line moves down 20 and the big one 50, so the
    // third write starts at 70. The big stops are 8 x 10 = 80 apart, and 100 / 20 lets five
    // characters fit.
    layout.Write("ab\n", small);
    layout.Write("a\tx\n", big);
    layout.Write("abcdef", big);
    EXPECT_EQ(r.ops,
              (std::vector<std::string>{"0,0 ab", "0,20 a", "80,20 x", "0,70 abcde", "0,120 f"}));
}

} // namespace
