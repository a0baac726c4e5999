/*
 * One buffer, data_, serves both directions. Reset reads the whole file into it and closes the
 * handle at once, so Readln and Eof only move or test pos_ in memory. Rewrite and Append keep the
 * handle open, and Write collects text that goes out when the buffer fills, on Flush or in
 * CloseFile; the destructor closes the handle without writing. mode_ decides which calls are
 * accepted, and failures surface as EInOutError.
 */
#include "vcl/textfile.h"

#include "win16/ansi.h"
#include "win16/files.h"

namespace {

constexpr int kNotOpen = 103, kNotInput = 104, kNotOutput = 105, kDiskWrite = 101;

void Check(int rc) {
    if (rc != 0) throw EInOutError(rc);
}

// Lead bytes C2..F4 with the right number of continuation bytes; at least one such sequence.
bool IsUtf8WithNonAscii(const std::string& s) {
    bool nonAscii = false;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = c >= 0xC2 && c <= 0xDF   ? 1
                   : c >= 0xE0 && c <= 0xEF ? 2
                   : c >= 0xF0 && c <= 0xF4 ? 3
                                            : 0;
        // i + n is the index of the last continuation byte, so a sequence cut off by the end of
        // the text makes the whole text count as ANSI.
        if (n == 0 || i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        nonAscii = true;
        i += n + 1;
    }
    return nonAscii;
}

std::string ReadAll(int handle) {
    std::string data;
    char buf[65536];
    for (;;) {
        uint32_t n = 0;
        Check(win16::DosRead(handle, buf, sizeof buf, n));
        // A successful read of zero bytes marks the end of the file; a short read just leads to
        // another round.
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    return data;
}

} // namespace

TextFile::~TextFile() {
    if (handle_ >= 0) win16::DosClose(handle_);
}

void TextFile::FlushBuffer() {
    if (data_.empty()) return;
    uint32_t done = 0;
    int rc = win16::DosWrite(handle_, data_.data(), static_cast<uint32_t>(data_.size()), done);
    // A short write that reports success counts as a disk write error too, as does code 112. The
    // buffer is dropped before throwing, so a later flush does not send the same text again.
    if (rc != 0 || done != data_.size()) {
        data_.clear();
        throw EInOutError(rc == 112 || rc == 0 ? kDiskWrite : rc);
    }
    data_.clear();
}

void AssignFile(TextFile& f, const std::string& fileName) {
    // CloseFile raises 103 on a closed file, hence the test first. Closing comes before the new
    // name is set, and if it throws, the old name stays.
    if (f.mode_ != TextFile::Closed) CloseFile(f);
    f.name_ = fileName;
}

void Rewrite(TextFile& f) {
    if (f.mode_ != TextFile::Closed) CloseFile(f);
    Check(win16::DosCreate(f.name_, f.handle_));
    f.mode_ = TextFile::Output;
    f.data_.clear();
}

void Reset(TextFile& f) {
    if (f.mode_ != TextFile::Closed) CloseFile(f);
    int handle = -1;
    Check(win16::DosOpen(f.name_, win16::fmOpenRead, handle));
    std::string data;
    try {
        data = ReadAll(handle);
    } catch (...) {
        win16::DosClose(handle);
        throw;
    }
    win16::DosClose(handle);
    size_t eof = data.find('\x1A');
    if (eof != std::string::npos) data.resize(eof);
    if (IsUtf8WithNonAscii(data)) {
        // The mark EF BB BF is itself a non-ASCII sequence, so a marked file of plain ASCII also
        // gets here. Left in, it would turn into a leading "?".
        if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
        data = win16::Utf8ToAnsi(data);
    }
    f.data_ = std::move(data);
    f.pos_ = 0;
    f.mode_ = TextFile::Input;
}

void Append(TextFile& f) {
    if (f.mode_ != TextFile::Closed) CloseFile(f);
    Check(win16::DosOpen(f.name_, win16::fmOpenReadWrite, f.handle_));
    std::string existing;
    try {
        existing = ReadAll(f.handle_);
        size_t eof = existing.find('\x1A');
        int64_t pos = 0;
        // A Ctrl-Z that ends the text is overwritten.
        Check(win16::DosSeek(f.handle_,
                             eof == std::string::npos ? static_cast<int64_t>(existing.size())
                                                      : static_cast<int64_t>(eof),
                             0, pos));
        // Cutting at the Ctrl-Z also drops whatever followed it, so new text never runs into old
        // remains.
        if (eof != std::string::npos) Check(win16::DosTruncate(f.handle_));
    } catch (...) {
        win16::DosClose(f.handle_);
        f.handle_ = -1;
        throw;
    }
    f.mode_ = TextFile::Output;
    f.data_.clear();
}

void Write(TextFile& f, const std::string& s) {
    if (f.mode_ == TextFile::Closed) throw EInOutError(kNotOpen);
    if (f.mode_ != TextFile::Output) throw EInOutError(kNotOutput);
    f.data_ += s;
    if (f.data_.size() >= 65536) f.FlushBuffer();
}

void Writeln(TextFile& f, const std::string& s) {
    Write(f, s + "\r\n");
}

void Readln(TextFile& f, std::string& line) {
    if (f.mode_ == TextFile::Closed) throw EInOutError(kNotOpen);
    if (f.mode_ != TextFile::Input) throw EInOutError(kNotInput);
    size_t end = f.data_.find_first_of("\r\n", f.pos_);
    if (end == std::string::npos) end = f.data_.size();
    line = f.data_.substr(f.pos_, end - f.pos_);
    f.pos_ = end;
    // Takes one line end at most. In "a\r\nb" end is 1 and pos_ moves to 3; in "a\n\nb" it stops
    // at 2, so the second LF yields an empty line next time.
    if (f.pos_ < f.data_.size() && f.data_[f.pos_] == '\r') ++f.pos_;
    if (f.pos_ < f.data_.size() && f.data_[f.pos_] == '\n' &&
        (f.pos_ == end || f.data_[f.pos_ - 1] == '\r'))
        ++f.pos_;
}

bool Eof(TextFile& f) {
    if (f.mode_ == TextFile::Closed) throw EInOutError(kNotOpen);
    if (f.mode_ != TextFile::Input) return true;
    return f.pos_ >= f.data_.size();
}

void Flush(TextFile& f) {
    if (f.mode_ == TextFile::Closed) throw EInOutError(kNotOpen);
    if (f.mode_ == TextFile::Output) f.FlushBuffer();
}

void CloseFile(TextFile& f) {
    if (f.mode_ == TextFile::Closed) throw EInOutError(kNotOpen);
    TextFile::Mode mode = f.mode_;
    // The state is reset before anything can fail, so the object is already closed and reusable
    // when an error is thrown.
    f.mode_ = TextFile::Closed;
    f.pos_ = 0;
    if (mode == TextFile::Input) {
        f.data_.clear();
        return;
    }
    int handle = f.handle_;
    f.handle_ = -1;
    uint32_t done = 0;
    int rc = f.data_.empty() ? 0
                             : win16::DosWrite(handle, f.data_.data(),
                                               static_cast<uint32_t>(f.data_.size()), done);
    f.data_.clear();
    int closeRc = win16::DosClose(handle);
    // The handle is closed even after a failed write, and the write's error takes precedence over
    // the one from closing.
    if (rc == 0) rc = closeRc;
    if (rc != 0) throw EInOutError(rc == 112 ? kDiskWrite : rc);
}
