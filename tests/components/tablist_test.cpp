/*
 * Checks how TTabListBox turns a text of percentages into tab stops, keeps the stops in step with
 * its width and draws tabbed items at them. A stop is width x percentage div base unit div 25, in
 * dialog units of a quarter of the base unit: 417 x 30 div 8 div 25 = 62 units, or 124 pixels. The
 * tests go from parsing, through changing widths, to columns measured in a grabbed image. The
 * column arithmetic is also tested alone through TabbedPositions.
 */
#include "components/tablist.h"
#include "vcl/extctrls.h"
#include "vcl/private/widgets.h"
#include "vcl/tabstops.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QListView>
#include <QPixmap>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Range and Order arrive as the same exception class and are told apart by their message.
enum class Error { None, Range, Order, Convert };

struct Case {
    const char* text;
    Error error;
    const char* readBack;   // when accepted
    std::vector<int> stops; // at 417 pixels with the base unit 8
};

std::string Describe(const std::string& s) {
    return "\"" + s + "\"";
}

TEST(TabListBox, TabPercentagesCases) {
    // Accepted values lie between 0 and 200 and increase strictly. Reading ends after ten numbers,
    // so even "not a number" in eleventh place does no harm. A leading 0 gives no stops at all,
    // whatever follows it. The first number is cut to 15 characters: fourteen zeros and "30" read
    // as 3, while the same digits in second place read as 30. In "10, 300, 5" the range error is
    // met before the order error.
    const Case cases[] = {
        {"30", Error::None, "30", {62}},
        {"20, 40", Error::None, "20, 40", {41, 83}},
        {"20 40", Error::None, "20, 40", {41, 83}},
        {"  20 ,   40  ", Error::None, "20, 40", {41, 83}},
        {"200", Error::None, "200", {417}},
        {"0", Error::None, "0", {}},
        {"0, 30", Error::None, "0, 30", {}},
        {"1,2,3,4,5,6,7,8,9,10,11",
         Error::None,
         "1, 2, 3, 4, 5, 6, 7, 8, 9, 10",
         {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {"1,2,3,4,5,6,7,8,9,10,not a number",
         Error::None,
         "1, 2, 3, 4, 5, 6, 7, 8, 9, 10",
         {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {"0000000000000030, 40", Error::None, "3, 40", {6, 83}},
        {"5, 0000000000000030", Error::None, "5, 30", {10, 62}},
        {"40, 20", Error::Order, nullptr, {}},
        {"20, 20", Error::Order, nullptr, {}},
        {"30, 0", Error::Order, nullptr, {}},
        {"201", Error::Range, nullptr, {}},
        {"-5", Error::Range, nullptr, {}},
        {"10, 300, 5", Error::Range, nullptr, {}},
        {"", Error::Convert, nullptr, {}},
        {"20,", Error::Convert, nullptr, {}},
        {"20,,40", Error::Convert, nullptr, {}},
        {"20 30, 40", Error::Convert, nullptr, {}},
        {"20\t40", Error::Convert, nullptr, {}},
        {"99999999999", Error::Convert, nullptr, {}},
    };
    for (const auto& c : cases) {
        TTabListBox box(nullptr);
        box.SetBounds(0, 0, 417, 97);
        // An error must undo nothing and apply nothing, not even the valid numbers before the bad
        // one, so both the text and the stops are compared with this setting afterwards.
        box.SetTabPercentages("15, 25"); // what an error must leave in place
        std::vector<int> before = box.TabStops();
        Error got = Error::None;
        std::string message;
        try {
            box.SetTabPercentages(c.text);
        } catch (const EOrderException& e) {
            message = e.Message();
            // A message other than the range one is taken as an order error for now; the check
            // below fails if it is neither text.
            got = message == "Tab percentage values must be between 0 and 200" ? Error::Range
                                                                               : Error::Order;
            EXPECT_TRUE(got == Error::Range ||
                        message == "Tab percentage values must be in increasing order")
                << message;
        } catch (const EConvertError&) {
            got = Error::Convert;
        }
        EXPECT_EQ(got, c.error) << Describe(c.text) << " " << message;
        if (c.error == Error::None) {
            EXPECT_EQ(box.TabPercentages(), c.readBack) << Describe(c.text);
            EXPECT_EQ(box.TabStops(), c.stops) << Describe(c.text);
        } else {
            EXPECT_EQ(box.TabPercentages(), "15, 25") << Describe(c.text);
            EXPECT_EQ(box.TabStops(), before) << Describe(c.text);
        }
    }
}

// An untouched box reads back the same as one that was set to "0".
TEST(TabListBox, NewBoxHasNoStopsOfItsOwn) {
    TTabListBox box(nullptr);
    EXPECT_EQ(box.TabPercentages(), "0");
    EXPECT_TRUE(box.TabStops().empty());
}

TEST(TabListBox, StopsFollowTheWidth) {
    // The low word is the horizontal base unit. The expected stops in these tests are worked out
    // with 8.
    EXPECT_EQ(GetDialogBaseUnits() & 0xFFFF, 8);
    TTabListBox box(nullptr);
    box.SetBounds(0, 0, 417, 97);
    box.SetTabPercentages("30");
    EXPECT_EQ(box.TabStops(), std::vector<int>{62});
    box.SetBounds(50, 60, 417, 120); // moved and taller: same stops
    EXPECT_EQ(box.TabStops(), std::vector<int>{62});
    box.SetBounds(50, 60, 200, 120);
    EXPECT_EQ(box.TabStops(), std::vector<int>{30}); // 200 x 30 div 8 div 25
    // The width alone is changed here, without SetBounds: 834 x 30 div 8 div 25 = 125.
    box.SetWidth(834);
    EXPECT_EQ(box.TabStops(), std::vector<int>{125});
}

// Where dark pixels begin in the item row, from the left: the start of each column's text.
std::vector<int> InkStarts(const QImage& image, int row, int height) {
    // A pixel column counts as ink when one of its pixels in the row is darker than mid-grey. A
    // new start needs more than 8 light columns before it, so the space between the two stems of
    // an "H" does not count as a column break.
    std::vector<int> starts;
    bool inInk = false;
    int gap = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = row; y < row + height && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink && !inInk && (starts.empty() || gap > 8)) starts.push_back(x);
        // Counts the light pixel columns since the last ink.
        gap = ink ? 0 : gap + 1;
        inInk = ink;
    }
    return starts;
}

TEST(TabListBox, ItemsAreDrawnInColumnsAtTheStops) {
    TTabListBox box(nullptr);
    box.SetBounds(0, 0, 417, 60);
    box.SetTabPercentages("30");
    box.Items().Add("H\tH\tH");
    QRect item = ListViewOf(&box)->visualRect(ListViewOf(&box)->model()->index(0, 0));
    QImage image = WidgetOf(&box)->grab().toImage();
    // The item's rectangle is relative to the viewport, but the image shows the whole widget, so
    // the corner is translated before the row is scanned.
    QPoint origin = ListViewOf(&box)->viewport()->mapTo(WidgetOf(&box), item.topLeft());
    std::vector<int> starts = InkStarts(image, origin.y(), item.height());
    ASSERT_EQ(starts.size(), 3u);
    // The stop of 62 dialog units is 124 pixels, repeated.
    EXPECT_EQ(starts[1] - starts[0], 124);
    // Differences from the first column are compared, so the left margin of the text does not
    // matter.
    EXPECT_EQ(starts[2] - starts[0], 248);
}

TEST(TabListBox, ColumnsStartAtTheStops) {
    // Each text starts at the first stop beyond the end of the one before. A first text of 130
    // pixels has passed the stop at 124, so the second starts at 248. With stops at 82 and 166 the
    // third text ends at 176, no stop is left, and the fourth goes to 192, the next multiple of
    // 64.
    struct Column {
        std::vector<int> widths;
        std::vector<int> stops;
        std::vector<int> starts;
    } cases[] = {
        // One stop of 62 units (124 pixels) repeats.
        {{50, 30, 10}, {62}, {0, 124, 248}},
        {{130, 5}, {62}, {0, 248}},
        // Several stops in turn, then the default distance of 32 units (64 pixels).
        {{10, 10, 10, 10}, {41, 83}, {0, 82, 166, 192}},
        // No stops: the default distance.
        {{10, 70, 5}, {}, {0, 64, 192}},
        {{10}, {62}, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcl_detail::TabbedPositions(c.widths, c.stops, 8), c.starts);
}

} // namespace

// The list of the annex file list fills a resizable window: its columns must follow the width
// that the alignment gives it, not only widths set through SetBounds.
TEST(TabListBox, StopsFollowTheWidthThatAlignmentGives) {
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 417, 200);
    TTabListBox box(&parent);
    box.SetParent(&parent);
    box.SetTabPercentages("30");
    // From here the width comes from the panel; the box itself gets no SetBounds call.
    box.SetAlign(alClient);
    WidgetOf(&parent)->show();
    // The panel is shrunk and then widened, so stops left over from an earlier width would be
    // noticed.
    for (int width : {417, 200, 834}) {
        parent.SetBounds(0, 0, width, 200);
        // Pending events are handled first, so that layout work put off to the event loop is done
        // before measuring.
        QCoreApplication::processEvents();
        EXPECT_GT(box.Width(), width - 10); // the client area within the panel's border
        // The expected stop is worked out from the box's own width, as the panel's border takes
        // some pixels of the panel's.
        EXPECT_EQ(box.TabStops(), std::vector<int>{box.Width() * 30 / 8 / 25}) << width;
    }
}
