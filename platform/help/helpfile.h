#pragma once
// The help file: topics keyed by context number, one of them the contents topic.
//
// Compiled form (all integers little-endian, texts UTF-8):
//   "VKHLP1\r\n\x1a"            magic, 9 bytes
//   u32 length, bytes         the help file's title
//   u32 count                 number of topics
//   count times: u32 context, u32 length + title bytes, u32 length + body bytes
// A body is the topic's paragraphs separated by "\n\n"; a link is "{text|context}".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace help {

inline constexpr std::uint32_t ContentsContext = 10;

struct Topic {
    std::uint32_t context = 0;
    std::string title;
    std::string body;
};

struct HelpFile {
    std::string title;
    std::vector<Topic> topics;

    const Topic* find(std::uint32_t context) const;
};

struct CompileError {
    int line = 0;
    std::string message;
};

// Source text -> help file; errors are collected for every line that has one.
struct CompileResult {
    HelpFile file;
    std::vector<CompileError> errors;
};
CompileResult Compile(const std::string& source);

std::string Serialize(const HelpFile& file);
// Empty when the bytes are not a well-formed help file.
std::optional<HelpFile> Parse(const std::string& bytes);

// One piece of a paragraph: plain text, or a link to another topic.
struct Span {
    std::string text;
    std::optional<std::uint32_t> link;
};
std::vector<std::vector<Span>> Paragraphs(const std::string& body);

} // namespace help
