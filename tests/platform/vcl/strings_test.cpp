/*
 * Pins down the list and text helpers that the rest of the VCL layer builds on: ordering, lookup
 * and duplicates in TStringList, then number parsing, case folding, substrings, DOS file names and
 * Format. Most list checks compare LinesOf(list) with an expected vector. The long-list test
 * instead applies the same changes to a list and to a reference vector, using ListBoxCompare as
 * the shared order.
 */
#include "string_lists.h"
#include "vcl/classes.h"
#include "vcl/sysutils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

TEST(StringList, SortedOrderIsCaseInsensitiveWithStableTies) {
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"beta", "Alpha", "alpha", "ALPHA", "Zulu", "_x", "\xE9t\xE9", "a"})
        list.Add(s);
    // Ties keep the order of arrival; only a-z fold, so "é" (0xE9) sorts after every letter.
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"_x", "a", "Alpha", "alpha", "ALPHA", "beta",
                                                       "Zulu", "\xE9t\xE9"}));
}

TEST(StringList, SortingAnExistingListKeepsTiesInTheirOrder) {
    TStringList list;
    for (const char* s : {"b", "B", "a", "b2", "A"})
        list.Add(s);
    // Turning sorting on reorders what is already there, and from then on the position belongs to
    // the list, so Insert at a chosen index raises.
    list.SetSorted(true);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "A", "b", "B", "b2"}));
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
}

TEST(StringList, FindAndIndexOfIgnoreCase) {
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"Kiwi", "apple", "Mango"})
        list.Add(s);
    int index = -1;
    EXPECT_TRUE(list.Find("MANGO", index));
    EXPECT_EQ(index, 2);
    // On a miss Find still sets index to the insertion point: "banana" belongs between "apple" at
    // 0 and "Kiwi", hence 1. Callers must look at the result before they treat index as a hit.
    EXPECT_FALSE(list.Find("banana", index));
    EXPECT_EQ(index, 1); // where it would go
    EXPECT_EQ(list.IndexOf("kiwi"), 1);
    EXPECT_EQ(list.IndexOf("pear"), -1);
}

// Long lists are stored in blocks; a reference vector checks every kind of change across
// block boundaries.
TEST(StringList, LongListsMatchAPlainVector) {
    TStringList sorted, plain;
    sorted.SetSorted(true);
    std::vector<std::string> refSorted, refPlain;
    // The fixed seed and the wrapping unsigned arithmetic give the same sequence on each run, so a
    // failure can be reproduced.
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 5000; ++i) {
        // 5000 rounds draw from at most 700 numbers, so equal keys are certain to occur and the
        // handling of ties is really exercised.
        std::string s = "k" + std::to_string(next() % 700);
        if (next() % 2) s[0] = 'K';
        // upper_bound gives the place after the last equal entry, which is where Add must put a
        // newcomer and the index it must return.
        auto at = std::upper_bound(refSorted.begin(), refSorted.end(), s,
                                   [](auto& a, auto& b) { return ListBoxCompare(a, b) < 0; });
        EXPECT_EQ(sorted.Add(s), at - refSorted.begin());
        refSorted.insert(at, s);
        // The modulus is size + 1, so pos may equal the size, which means appending at the end.
        int pos = static_cast<int>(next() % (refPlain.size() + 1));
        plain.Insert(pos, s);
        refPlain.insert(refPlain.begin() + pos, s);
        if (next() % 3 == 0) {
            // Both vectors have just received an entry, so neither modulus can be zero.
            int del = static_cast<int>(next() % refPlain.size());
            plain.Delete(del);
            refPlain.erase(refPlain.begin() + del);
            del = static_cast<int>(next() % refSorted.size());
            sorted.Delete(del);
            refSorted.erase(refSorted.begin() + del);
        }
    }
    EXPECT_EQ(LinesOf(sorted), refSorted);
    EXPECT_EQ(LinesOf(plain), refPlain);
    int index = -1;
    // Roughly one round in three deletes, which leaves about 3300 entries, so index 2500 exists.
    ASSERT_TRUE(sorted.Find(refSorted[2500], index));
    EXPECT_EQ(sorted[index], refSorted[2500]);
    // Among equal entries Find must report the first, so the one before it, if there is one, has
    // to be strictly smaller.
    EXPECT_TRUE(index == 0 || ListBoxCompare(sorted[index - 1], refSorted[2500]) < 0);
    plain.SetSorted(true);
    std::stable_sort(refPlain.begin(), refPlain.end(),
                     [](auto& a, auto& b) { return ListBoxCompare(a, b) < 0; });
    EXPECT_EQ(LinesOf(plain), refPlain);
}

TEST(StringList, DuplicatesRules) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
    list.Add("One");
    // With dupIgnore, Add returns the index of the entry already present and leaves the count
    // alone; a difference in case alone still makes a duplicate.
    EXPECT_EQ(list.Add("ONE"), 0);
    EXPECT_EQ(list.Count(), 1);
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add("one"), EStringListError);
}

TEST(StringList, IndexOutOfBoundsRaises) {
    TStringList list;
    list.Add("x");
    // With one entry the only valid index is 0, so 1 is just past the end and -1 just before the
    // start.
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
}

TEST(StringList, SetTextSplitsAtEveryLineEnd) {
    // A line end closes a line and does not open another: "a\r\n" is one line, "\n" is one empty
    // line and empty text has none. CR LF counts as a single end.
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\n", {""}},
    };
    for (auto& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(LinesOf(list), c.lines) << "text " << ::testing::PrintToString(c.text);
    }
}

TEST(StringList, ObjectsTravelWithTheirStrings) {
    TStringList list;
    list.SetSorted(true);
    TObject a, b;
    list.AddObject("b", &b);
    list.AddObject("a", &a);
    // "b" arrived first at index 0 and moved to 1 when "a" was inserted before it; its object
    // pointer has to move with it.
    EXPECT_EQ(list.Objects(0), &a);
    EXPECT_EQ(list.Objects(1), &b);
    EXPECT_EQ(list.IndexOfObject(&b), 1);
}

TEST(Conversions, StrToIntAcceptsDecimalAndDollarHex) {
    // Hex may fill all 32 bits and is then read as signed, so $FFFFFFFF is -1, while decimal stops
    // at 2147483647. Blanks, a C-style 0x prefix and a lone sign or "$" are refused.
    struct Case {
        const char* text;
        bool ok;
        long value;
    } cases[] = {
        {"0", true, 0},           {"-12", true, -12},      {"+7", true, 7},
        {"$1F", true, 31},        {"$FFFFFFFF", true, -1}, {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"", false, 0},          {" 1", false, 0},
        {"1 ", false, 0},         {"0x10", false, 0},      {"12a", false, 0},
        {"-", false, 0},          {"$", false, 0},
    };
    for (auto& c : cases) {
        long v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_THROW(StrToInt("abc"), EConvertError);
    // The try block alone would pass if nothing were thrown; the EXPECT_THROW before it covers
    // that case.
    try {
        StrToInt("abc");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
    EXPECT_EQ(StrToIntDef("x", 42), 42);
}

TEST(Conversions, CaseFoldingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase("abc\xE9z"), "ABC\xE9Z");
    EXPECT_EQ(LowerCase("ABC\xC9Z"), "abc\xC9z");
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_NE(CompareText("\xE9", "\xC9"), 0);
    EXPECT_LT(CompareText("a", "B"), 0);
}

TEST(Conversions, CopyAndPosAreOneBased) {
    EXPECT_EQ(Copy("hello", 2, 3), "ell");
    // A count beyond the end is cut to what is left, a start just past the end gives an empty
    // string, and a start of 0 acts like 1.
    EXPECT_EQ(Copy("hello", 4, 100), "lo");
    EXPECT_EQ(Copy("hello", 6, 1), "");
    EXPECT_EQ(Copy("hello", 0, 2), "he");
    EXPECT_EQ(Pos("ll", "hello"), 3);
    // Positions begin at 1, which leaves 0 free to mean "not found".
    EXPECT_EQ(Pos("x", "hello"), 0);
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
}

TEST(FileNames, PartsOfDosPaths) {
    EXPECT_EQ(ExtractFilePath("C:\\VK_DB\\OUTLINE.VKO"), "C:\\VK_DB\\");
    EXPECT_EQ(ExtractFileName("C:\\VK_DB\\OUTLINE.VKO"), "OUTLINE.VKO");
    // Only a dot in the last path component starts an extension; the one in the directory A.B does
    // not count. ChangeFileExt follows the same rule below and appends to FILE.
    EXPECT_EQ(ExtractFileExt("C:\\A.B\\FILE"), "");
    EXPECT_EQ(ExtractFileExt("C:\\A\\FILE.TXT"), ".TXT");
    // A drive colon ends the path part just as a backslash does.
    EXPECT_EQ(ExtractFileName("C:FILE.TXT"), "FILE.TXT");
    EXPECT_EQ(ChangeFileExt("C:\\A.B\\FILE", ".BAK"), "C:\\A.B\\FILE.BAK");
    EXPECT_EQ(ChangeFileExt("FILE.TXT", ".BAK"), "FILE.BAK");
}

TEST(Format, StringArgumentsArePassedAsText) {
    std::string name = "TOPIC";
    EXPECT_EQ(Format("%s has %d rows", name, 3), "TOPIC has 3 rows");
}

} // namespace
