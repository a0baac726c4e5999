#pragma once

#include <string>

#include "lz/szdd.h" // CompressSzdd, for the builders of installation sets

// The LZ expansion library: files opened by DOS path, and a copy that expands SZDD
// files and copies any other file unchanged.
namespace lz {

constexpr unsigned OF_READ = 0x0000;
constexpr unsigned OF_WRITE = 0x0001;
constexpr unsigned OF_READWRITE = 0x0002;
constexpr unsigned OF_CREATE = 0x1000;

constexpr int LZERROR_BADINHANDLE = -1;
constexpr int LZERROR_BADOUTHANDLE = -2;
constexpr int LZERROR_READ = -3;
constexpr int LZERROR_WRITE = -4;
constexpr int LZERROR_GLOBALLOC = -5;
constexpr int LZERROR_GLOBLOCK = -6;
constexpr int LZERROR_BADVALUE = -7;
constexpr int LZERROR_UNKNOWNALG = -8;

// OF_READ opens for reading; OF_CREATE (with OF_WRITE) creates or empties the file for
// writing, except that a file an open handle reads is emptied only once LZCopy has read it,
// so that a file expanded onto itself is not lost. A handle >= 0, or a negative LZERROR_*
// value.
int LZOpenFile(const std::string& dosPath, unsigned style);

// Expands source into dest; the bytes written, or a negative LZERROR_* value. A write
// that fails part way leaves what was written.
long LZCopy(int source, int dest);

void LZClose(int handle);

} // namespace lz
