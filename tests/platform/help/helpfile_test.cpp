/*
 * Checks the help compiler, the splitter that turns a topic body into paragraphs and spans, and
 * the binary file format. Compile yields a file of topics plus a list of errors with line numbers.
 * Bodies keep their link markup as written, and Paragraphs interprets it later, so both have to
 * agree on what counts as a link. Serialize and Parse are tested as a pair, first on good data and
 * then on damaged bytes.
 */
#include "help/helpfile.h"

#include <gtest/gtest.h>

namespace {

using help::Compile;

TEST(HelpCompile, TopicsParagraphsAndLinks) {
    // The line starting with a semicolon is dropped, and the two blank lines after "line two"
    // shrink to one in the stored body.
    auto r = Compile(".title T\n; note\n.topic 10 Contents\nline one\nline two\n\n\n"
                     "see {Print|20}.\n.topic 20 Print\nbody\n");
    // The streamed message is evaluated only when the assertion fails, so errors[0] is not touched
    // on an empty list.
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].message;
    ASSERT_EQ(r.file.topics.size(), 2u);
    EXPECT_EQ(r.file.title, "T");
    const auto* contents = r.file.find(10);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->title, "Contents");
    EXPECT_EQ(contents->body, "line one\nline two\n\nsee {Print|20}.");
    auto paragraphs = help::Paragraphs(contents->body);
    ASSERT_EQ(paragraphs.size(), 2u);
    // The three spans are "see ", the link and the full stop.
    ASSERT_EQ(paragraphs[1].size(), 3u);
    EXPECT_EQ(paragraphs[1][1].text, "Print");
    EXPECT_EQ(paragraphs[1][1].link, 20u);
    EXPECT_EQ(paragraphs[1][2].text, ".");
    EXPECT_EQ(r.file.find(20)->body, "body");
    EXPECT_EQ(r.file.find(30), nullptr);
}

TEST(HelpCompile, LiteralBraceIsNotALink) {
    // The doubled brace becomes one literal brace, and the rest is plain text even though it then
    // reads like a link. The closing brace needs no doubling.
    auto r = Compile(".topic 10 C\na {{b|10} c\n");
    ASSERT_TRUE(r.errors.empty());
    auto p = help::Paragraphs(r.file.find(10)->body);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].size(), 1u);
    EXPECT_EQ(p[0][0].text, "a {b|10} c");
}

// One paragraph's spans written out: links as [text|context].
std::string SpansOf(const std::string& body) {
    std::string out;
    // Paragraphs are joined without a separator.
    for (const auto& paragraph : help::Paragraphs(body))
        for (const auto& span : paragraph)
            out += span.link ? "[" + span.text + "|" + std::to_string(*span.link) + "]" : span.text;
    return out;
}

TEST(HelpBody, LinksTakeTheFirstBraceTheNextCloseAndTheLastBar) {
    // A pair of braces is taken as a literal before a link is tried: "{{{a|10}" gives "{" and then
    // a link. In "{x|20 {y|30}" the first brace opens and the last bar splits, so the text is
    // "x|20 {y" and the context 30. An empty text, a context of 0, a non-number or a line break
    // inside makes it plain text, and scanning goes on behind it, as "{a} {b|20}" shows.
    const struct {
        const char* body;
        const char* spans;
    } cases[] = {
        {"see {Print|20}.", "see [Print|20]."},
        {"{a|b|10}", "[a|b|10]"},
        {"{|10}", "{|10}"},
        {"{x|0}", "{x|0}"},
        {"{x|}", "{x|}"},
        {"{x|1a}", "{x|1a}"},
        {"{a\nb|10}", "{a\nb|10}"},
        {"{a|10\n}", "{a|10\n}"},
        {"{a\n} {b|20}", "{a\n} [b|20]"},
        {"{{ {a|10}", "{ [a|10]"},
        {"{ {a|10}", "[ {a|10]"},
        {"{a} {b|20}", "{a} [b|20]"},
        {"{a {b|20}", "[a {b|20]"},
        {"{x|20 {y|30}", "[x|20 {y|30]"},
        {"{{{a|10}", "{[a|10]"},
        {"{|{a|10}", "[|{a|10]"},
        {"{{|10}", "{|10}"},
        {"{a|10", "{a|10"},
        {"{{{{", "{{"},
        {"{{{", "{{"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpansOf(c.body), c.spans) << c.body;
}

TEST(HelpCompile, ErrorsNameTheirLine) {
    struct Case {
        const char* source;
        int line;
        const char* message;
    } cases[] = {
        {"text\n.topic 10 C\n", 1, "text before the first topic"},
        {".topic 10 C\n.topic 10 D\n", 2, "context 10 is defined twice"},
        {".topic 10 C\n.topic 0 Z\n", 2, "a topic needs a context number above 0"},
        {".topic 10 C\n.topic x1 Z\n", 2, "a topic needs a context number above 0"},
        {".topic 10\n", 1, "a topic needs a title"},
        {".topic 20 C\n", 0, "the contents topic (context 10) is missing"},
        {".topic 10 C\nsee {x|99}\n", 2, "link to unknown context 99"},
        {".topic 10 C\nsee {x|abc}\n", 2,
         "a link is written {text|context}; a literal brace is {{"},
        {".topic 10 C\nsee {x|10\n", 2, "a link is written {text|context}; a literal brace is {{"},
        {".topic 10 C\n.bogus\n", 2, "unknown directive .bogus"},
    };
    for (const auto& c : cases) {
        auto r = Compile(c.source);
        ASSERT_EQ(r.errors.size(), 1u) << c.source;
        EXPECT_EQ(r.errors[0].line, c.line) << c.source;
        EXPECT_EQ(r.errors[0].message, c.message) << c.source;
    }
}

TEST(HelpFileFormat, RoundTripKeepsEveryByte) {
    // The length 3 is passed because a plain literal would end at the zero byte. The body must
    // come back with that byte inside.
    help::HelpFile f{"Title \xc3\xa9",
                     {{10, "Contents", "a\n\nb"}, {1020, "P", std::string("x\0y", 3)}}};
    auto back = help::Parse(help::Serialize(f));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, f.title);
    ASSERT_EQ(back->topics.size(), 2u);
    EXPECT_EQ(back->topics[1].context, 1020u);
    EXPECT_EQ(back->topics[1].body, f.topics[1].body);
}

TEST(HelpFileFormat, MalformedBytesAreRefused) {
    std::string good = help::Serialize({"T", {{10, "Contents", "body"}}});
    std::string huge = good;
    // The 9 signature bytes, 4 more and the one-byte title "T" come before the topic count, which
    // makes this a byte of the count.
    huge[9 + 4 + 1] = '\xff'; // topic count far beyond the data
    std::string cases[] = {
        "",
        "VKHLP1",
        "XKHLP1\r\n\x1a" + good.substr(9),
        good.substr(0, good.size() - 1), // body cut short
        good + "x",                      // trailing bytes
        huge,
    };
    for (const auto& bytes : cases)
        EXPECT_FALSE(help::Parse(bytes)) << bytes.size();
    // The undamaged bytes still parse, so the refusals above come from the damage.
    EXPECT_TRUE(help::Parse(good));
}

} // namespace
