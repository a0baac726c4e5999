#pragma once

#include <string>
#include <string_view>

// The program's character set: Windows-1252 bytes in std::string.
namespace win16 {

// Every byte becomes its Unicode character; the five bytes that 1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same value.
std::string AnsiToUtf8(std::string_view ansi);

// Characters outside Windows-1252 and malformed UTF-8 sequences become "?"; *lost (when
// given) tells whether that happened.
std::string Utf8ToAnsi(std::string_view utf8, bool* lost = nullptr);

// One Unicode code point <-> its 1252 byte; -1 when the code point has none.
char32_t AnsiCharToUnicode(unsigned char c);
int UnicodeToAnsiChar(char32_t cp);

// Case folding of the program folds only a-z.
char UpperAscii(char c);
char LowerAscii(char c);
std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);
bool SameTextAscii(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, after folding a-z.
int CompareTextAscii(std::string_view a, std::string_view b);

} // namespace win16
