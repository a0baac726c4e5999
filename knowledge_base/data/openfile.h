#pragma once
// Opening an annex file with the program associated with its type, and the names and
// messages that go with it.

#include <string>

// Opens or runs the file and returns when the started program has ended, or after the
// message telling why the file cannot be opened or started.
void OpenFileWithApplication(const std::string& path);

// Name of the temporary copy of a file: "~" before its base name, cut to eight characters,
// extension (from the first dot of the name) kept.
std::string MakeTempViewName(const std::string& path);

// "Cannot access file:" with the path in upper case.
void ShowCannotAccessFile(const std::string& path);

// The extension that decides what is started: after the last "." of the file name, folded
// to upper case (a-z), at most three characters.
std::string OpenFileExtension(const std::string& path);
