#pragma once
// Text files of the run time: AssignFile, Rewrite/Reset/Append, Write/Writeln/Readln, Eof,
// CloseFile. Every step that fails raises EInOutError with its code (2 file not found,
// 3 path not found, 5 access denied, 101 disk write error, 103 file not open, 104 not open
// for input, 105 not open for output).
//
// Files are written as ANSI with CR LF. Reading takes CR LF, LF or CR as a line end and stops
// at Ctrl-Z; a file that is valid UTF-8 holding non-ASCII characters is read as that text,
// converted to ANSI (characters outside it become "?").

#include "vcl/sysutils.h"

#include <string>

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

private:
    friend void AssignFile(TextFile&, const std::string&);
    friend void Rewrite(TextFile&);
    friend void Reset(TextFile&);
    friend void Append(TextFile&);
    friend void Write(TextFile&, const std::string&);
    friend void Writeln(TextFile&, const std::string&);
    friend void Readln(TextFile&, std::string&);
    friend bool Eof(TextFile&);
    friend void Flush(TextFile&);
    friend void CloseFile(TextFile&);
    enum Mode { Closed, Input, Output };
    void FlushBuffer();
    std::string name_;
    Mode mode_ = Closed;
    int handle_ = -1;
    std::string data_; // input: the whole text; output: what waits to be written
    size_t pos_ = 0;
};

void AssignFile(TextFile& f, const std::string& fileName);
void Rewrite(TextFile& f); // creates or empties the file, for output
void Reset(TextFile& f);   // opens an existing file for input
void Append(TextFile& f);  // opens an existing file for output at its end (before a Ctrl-Z)
void Write(TextFile& f, const std::string& s);
void Writeln(TextFile& f, const std::string& s = std::string());
void Readln(TextFile& f, std::string& line); // "" at the end of the file
bool Eof(TextFile& f);
void Flush(TextFile& f);
void CloseFile(TextFile& f);
