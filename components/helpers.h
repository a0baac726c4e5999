#pragma once

#include <cstdint>
#include <string>

class TStrings;

// Small routines both programs share. Strings are short strings: a result longer than 255
// characters is cut at 255. Failures of the platform beneath reach the caller as the class
// library's exceptions; none of these routines shows a message.

// Every message is written as a pair, French then English; the English one is shown.
std::string PickText(const std::string& french, const std::string& english);

// Hourglass (crHourGlass) when busy, else the normal cursor; the last call decides.
void SetBusyCursor(bool busy);

// S without its last character when that is "\" (one only).
std::string RemoveTrailingBackslash(const std::string& s);

// Full path of a new, empty, uniquely named file "~" + prefix + hex + ".TMP" in Windows'
// temporary directory.
std::string MakeTempFileName(const std::string& prefix);

// Windows' temporary directory, ending with "\".
std::string GetTempDirectory();

// The default system sound.
void Beep();

// S without its leading and trailing blanks (character 32 only).
std::string TrimBlanks(const std::string& s);

// Padded with blanks or cut to exactly 12 / 100 characters.
std::string PadTo12(const std::string& s);
std::string PadTo100(const std::string& s);

// N blanks.
std::string Spaces(uint8_t n);

// The printer object's current printer name.
std::string CurrentPrinterName();

// Lets the application handle every waiting message, then returns.
void ProcessPendingMessages();

// Copies the bytes of Source into Destination (created or emptied).
void CopyFileContents(const std::string& source, const std::string& destination);

// Replaces Destination's lines with Source's, by way of a temporary file.
void CopyLinesViaTempFile(TStrings& source, TStrings& destination);

// True when WIN.INI [IDAPI] holds the key DLLPATH (even empty).
bool IsBdeInstalled();

// Windows' system and own directories, without a trailing backslash.
std::string GetSystemDir();
std::string GetWindowsDir();
