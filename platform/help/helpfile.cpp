/*
 * Turns help source text into topics, topics into a byte form and back, and topic bodies into
 * pieces of text and links. Compile hands its lines to one SourceReader, which gathers topics,
 * errors and link targets, and checks the targets only after the last line, so a link may point
 * forward. Serialize and Parse walk the same fields in the same order and must change together.
 * Paragraphs later splits a stored body with the same LinkReader that checked the source, so both
 * agree on what a link is.
 */
#include "help/helpfile.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace help {

namespace {

const std::string Magic("VKHLP1\r\n\x1a", 9);

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

std::string TrimLeft(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return s.substr(i);
}

// The digits must use up the whole string: "10x", " 10", "-1", an empty string and a number too
// large for 32 bits all give nothing. Zero is refused too, since startTopic stores it for a topic
// without a valid number.
std::optional<std::uint32_t> ToContext(const std::string& s) {
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || value == 0)
        return std::nullopt;
    return value;
}

// Reads the links "{text|context}" of one text from left to right. The next "}", the last "|"
// before it and the next line end are each found once for all the braces before them, so a
// text full of unmatched braces costs one pass, not one pass per brace.
class LinkReader {
public:
    explicit LinkReader(const std::string& text) : text_(text) {}

    // The link at pos (on a '{') and the position after it.
    std::optional<std::pair<Span, std::size_t>> At(std::size_t pos) {
        // Positions must rise from call to call, as the cached close_ is renewed only once pos has
        // reached it. When no '}' is left, close_ stays npos and later calls return without
        // searching.
        if (!closeKnown_ || (close_ != npos && close_ <= pos)) FindClose(pos);
        if (close_ == npos) return std::nullopt;
        if (newline_ != npos && newline_ <= pos) newline_ = text_.find('\n', pos);
        // In "{Open|20}" at pos 0, bar_ is 5 and close_ is 8, giving the text "Open", context 20
        // and the next position 9. A bar right after the brace means an empty text and is refused,
        // as is a link that runs over a line end.
        if (newline_ < close_ || bar_ == npos || bar_ <= pos + 1 || !context_)
            return std::nullopt;
        return std::make_pair(Span{text_.substr(pos + 1, bar_ - pos - 1), context_}, close_ + 1);
    }

private:
    static constexpr std::size_t npos = std::string::npos;

    void FindClose(std::size_t pos) {
        closeKnown_ = true;
        close_ = text_.find('}', pos);
        bar_ = npos;
        context_.reset();
        if (close_ == npos) return;
        for (std::size_t i = close_; i > pos + 1; --i)
            if (text_[i - 1] == '|') {
                bar_ = i - 1;
                break;
            }
        if (bar_ != npos) context_ = ToContext(text_.substr(bar_ + 1, close_ - bar_ - 1));
    }

    const std::string& text_;
    bool closeKnown_ = false;
    std::size_t close_ = npos;
    std::size_t bar_ = npos; // the last '|' between the brace that found close_ and close_
    std::optional<std::uint32_t> context_;
    std::size_t newline_ = 0;
};

std::vector<Span> ParseParagraph(const std::string& text) {
    std::vector<Span> spans;
    std::string plain;
    auto flush = [&] {
        if (!plain.empty()) spans.push_back(Span{plain, std::nullopt});
        plain.clear();
    };
    LinkReader links(text);
    for (std::size_t i = 0; i < text.size();) {
        // The doubled brace is tested first, or its first half could be taken as the start of a
        // link. A single brace that opens no link falls through and stays as plain text.
        if (text.compare(i, 2, "{{") == 0) {
            plain += '{';
            i += 2;
        } else if (auto link = text[i] == '{' ? links.At(i) : std::nullopt) {
            flush();
            spans.push_back(link->first);
            i = link->second;
        } else {
            plain += text[i++];
        }
    }
    flush();
    return spans;
}

struct SourceReader {
    CompileResult result;
    bool inTopic = false;
    std::vector<int> topicLines;
    std::set<std::uint32_t> contexts;
    std::vector<std::pair<int, std::uint32_t>> links;
    std::vector<std::string> lines; // of the current topic, before paragraphs are formed

    void error(int line, std::string message) {
        result.errors.push_back(CompileError{line, std::move(message)});
    }

    // Joins the topic's lines into its body. Blank lines at the start and end vanish and a run of
    // them counts as one: "a", "", "", "b" becomes "a\n\nb", the separator Paragraphs splits on.
    void finishTopic() {
        if (!inTopic) return;
        std::string body;
        bool pendingBreak = false;
        for (const auto& l : lines) {
            if (l.empty()) {
                pendingBreak = !body.empty();
                continue;
            }
            if (!body.empty()) body += pendingBreak ? "\n\n" : "\n";
            body += l;
            pendingBreak = false;
        }
        result.file.topics.back().body = body;
        lines.clear();
    }

    void directive(int number, const std::string& line) {
        std::size_t space = line.find(' ');
        std::string name = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : TrimLeft(line.substr(space + 1));
        if (name == ".title") {
            result.file.title = rest;
        } else if (name == ".topic") {
            startTopic(number, rest);
        } else {
            error(number, "unknown directive " + name);
        }
    }

    void startTopic(int number, const std::string& rest) {
        // The topic before must be finished first, because finishTopic writes to topics.back().
        finishTopic();
        std::size_t space = rest.find(' ');
        auto context = ToContext(rest.substr(0, space));
        std::string title = space == std::string::npos ? "" : TrimLeft(rest.substr(space + 1));
        if (!context)
            error(number, "a topic needs a context number above 0");
        else if (!contexts.insert(*context).second)
            error(number, "context " + std::to_string(*context) + " is defined twice");
        if (title.empty()) error(number, "a topic needs a title");
        // Stored even after an error, with context 0 if need be, so the lines that follow are not
        // reported as text before the first topic.
        result.file.topics.push_back(Topic{context.value_or(0), title, ""});
        inTopic = true;
    }

    void text(int number, const std::string& line) {
        if (!inTopic) {
            if (!line.empty()) error(number, "text before the first topic");
            return;
        }
        checkLinks(number, line);
        lines.push_back(line);
    }

    void checkLinks(int number, const std::string& line) {
        LinkReader reader(line);
        for (std::size_t i = 0; i < line.size();) {
            if (line.compare(i, 2, "{{") == 0) {
                i += 2;
            } else if (line[i] == '{') {
                auto link = reader.At(i);
                if (!link) {
                    error(number, "a link is written {text|context}; a literal brace is {{");
                    // One link error a line: the rest is not scanned, so links after the bad one
                    // are not recorded.
                    return;
                }
                links.emplace_back(number, *link->first.link);
                i = link->second;
            } else {
                ++i;
            }
        }
    }

    void finish() {
        finishTopic();
        if (!contexts.count(ContentsContext))
            error(0, "the contents topic (context 10) is missing");
        for (auto [number, context] : links)
            if (!contexts.count(context))
                error(number, "link to unknown context " + std::to_string(context));
    }
};

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

struct ByteReader {
    const std::string& bytes;
    std::size_t pos = 0;

    std::optional<std::uint32_t> u32() {
        if (bytes.size() - pos < 4) return std::nullopt;
        std::uint32_t v = 0;
        // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the
        // higher bits.
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
        pos += 4;
        return v;
    }

    std::optional<std::string> text() {
        auto n = u32();
        // pos never exceeds the size, so the subtraction cannot wrap, while pos plus a length read
        // from the file could where size_t has 32 bits.
        if (!n || bytes.size() - pos < *n) return std::nullopt;
        std::string s = bytes.substr(pos, *n);
        pos += *n;
        return s;
    }
};

} // namespace

// The pointer leads into topics and is good only until that vector changes. If a context is stored
// twice, the first one is found.
const Topic* HelpFile::find(std::uint32_t context) const {
    auto it = std::find_if(topics.begin(), topics.end(),
                           [&](const Topic& t) { return t.context == context; });
    return it == topics.end() ? nullptr : &*it;
}

// The file comes back even when there are errors, so the caller must look at errors before using
// it.
CompileResult Compile(const std::string& source) {
    SourceReader reader;
    std::size_t start = 0;
    for (int number = 1; start <= source.size(); ++number) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        std::string line = TrimRight(source.substr(start, end - start));
        start = end + 1;
        // A ';' line is skipped but still counted, and does not break a paragraph as a blank line
        // would.
        if (!line.empty() && line[0] == ';') continue;
        if (!line.empty() && line[0] == '.')
            reader.directive(number, line);
        else
            reader.text(number, line);
    }
    reader.finish();
    return reader.result;
}

std::string Serialize(const HelpFile& file) {
    std::string out = Magic;
    PutText(out, file.title);
    PutU32(out, static_cast<std::uint32_t>(file.topics.size()));
    for (const auto& t : file.topics) {
        PutU32(out, t.context);
        PutText(out, t.title);
        PutText(out, t.body);
    }
    return out;
}

std::optional<HelpFile> Parse(const std::string& bytes) {
    if (bytes.compare(0, Magic.size(), Magic) != 0) return std::nullopt;
    ByteReader in{bytes, Magic.size()};
    HelpFile file;
    auto title = in.text();
    auto count = in.u32();
    if (!title || !count) return std::nullopt;
    file.title = *title;
    // The count sizes nothing in advance: one larger than the data fails at the first topic that
    // cannot be read.
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto context = in.u32();
        auto topicTitle = context ? in.text() : std::nullopt;
        auto body = topicTitle ? in.text() : std::nullopt;
        if (!body) return std::nullopt;
        file.topics.push_back(Topic{*context, *topicTitle, *body});
    }
    if (in.pos != bytes.size()) return std::nullopt;
    return file;
}

std::vector<std::vector<Span>> Paragraphs(const std::string& body) {
    std::vector<std::vector<Span>> out;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find("\n\n", start);
        if (end == std::string::npos) end = body.size();
        out.push_back(ParseParagraph(body.substr(start, end - start)));
        // Steps over both line ends: for "a\n\nb" end is 1 and the next start is 3. After the last
        // paragraph start lies past the body and the loop ends.
        start = end + 2;
    }
    return out;
}

} // namespace help
