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

// The name under which a saved annex is handed to a program: its internal name, but with the
// original extension in full where the 8.3 internal name had to cut it, so that the file is
// taken for what it is ("_4202097.tex" of "notes.text" becomes "_4202097.text").
std::string AnnexNameForOpening(const std::string& internalName, const std::string& originalName);

// Opens the saved annex at annexPath (named originalName when it was attached). An annex whose
// internal name cut its extension goes to its program as a temporary copy under the full
// extension, removed once the program has ended; any other annex goes as it is.
void OpenSavedAnnex(const std::string& annexPath, const std::string& originalName);
