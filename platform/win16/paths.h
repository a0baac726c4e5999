#pragma once

#include <string>

// DOS paths <-> host paths. A DOS path is ANSI, "\" or "/" separated, with or without drive
// ("C:\A\B", "C:A\B" against C:'s current directory, "\A\B" on the current drive, "A\B"
// against the current directory). "." and ".." are resolved on the DOS side and ".." stops
// at the drive's root, so no DOS path reaches outside its drive's host directory.
namespace win16 {

// The absolute DOS form "C:\A\B" (drive root "C:\"), "." and ".." resolved, spelling kept.
// Empty when the path is empty, names no existing drive or holds a NUL.
std::string FullDosPath(const std::string& dos);

// Host path of a DOS path: each existing component is matched without regard to case (a-z
// only; an exact match wins), the rest keep the given spelling. Empty as FullDosPath is.
std::string HostPath(const std::string& dos);
// Same, with the reason when it fails: 15 unknown drive, 123 invalid name (NUL, empty).
int HostPath(const std::string& dos, std::string& host);

// DOS path of a host path (relative to the host's working directory when not absolute),
// through the drive whose host directory is the longest prefix. Empty when none.
std::string DosPath(const std::string& host);

// Path pieces in the DOS form.
std::string ExtractFileDrive(const std::string& dos); // "C:" or ""
std::string ExtractFileDir(const std::string& dos);   // up to, without, the last "\" or ":"
std::string ExtractFilePath(const std::string& dos);  // up to and including the last "\" or ":"
std::string ExtractFileName(const std::string& dos);  // after the last "\" or ":"
std::string ExtractFileExt(const std::string& dos);   // from the last "." of the name, or ""

// DOS wildcard match over the whole name, without regard to case (a-z): "*" any run, "?" one
// character (or none at the end of the name part, as 8.3 names are padded), a final ".*"
// also matches a name without extension, so "*.*" matches every name.
bool MatchDosWildcard(const std::string& pattern, const std::string& name);

} // namespace win16
