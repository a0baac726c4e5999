#pragma once
// The run-time library's exceptions and string/number/file routines, on ANSI strings.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

using Word = std::uint16_t;
using Byte = std::uint8_t;
using LongInt = std::int32_t;

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    void SetMessage(const std::string& message) { message_ = message; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    int helpContext_ = 0;
};

#define VCL_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

VCL_EXCEPTION(EAbort, Exception)
VCL_EXCEPTION(EConvertError, Exception)
VCL_EXCEPTION(EStreamError, Exception)
VCL_EXCEPTION(EFCreateError, EStreamError)
VCL_EXCEPTION(EFOpenError, EStreamError)
VCL_EXCEPTION(EFilerError, EStreamError)
VCL_EXCEPTION(EReadError, EFilerError)
VCL_EXCEPTION(EWriteError, EFilerError)
VCL_EXCEPTION(EListError, Exception)
VCL_EXCEPTION(EStringListError, Exception)
VCL_EXCEPTION(EInvalidOperation, Exception)
VCL_EXCEPTION(EInvalidGraphic, Exception)
VCL_EXCEPTION(EOutlineError, Exception)
VCL_EXCEPTION(EDatabaseError, Exception)
VCL_EXCEPTION(EPrinter, Exception)
VCL_EXCEPTION(EMenuError, Exception)
#undef VCL_EXCEPTION

// A failed file operation of the run time; ErrorCode is the DOS error code.
class EInOutError : public Exception {
public:
    EInOutError(std::string message, int errorCode)
        : Exception(std::move(message)), errorCode_(errorCode) {}
    explicit EInOutError(int errorCode);
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

// Silent exception: ends the current handler without a message box.
[[noreturn]] void Abort();

// --- strings (1-based positions where the run time uses them) ---
std::string IntToStr(long long value);
std::string IntToHex(long long value, int digits);
long StrToInt(const std::string& s); // EConvertError "'x' is not a valid integer value"
long StrToIntDef(const std::string& s, long defaultValue);
// Decimal, "$" hexadecimal; optional sign; no blanks. False on anything else or overflow.
bool TryStrToInt(const std::string& s, long& value);
std::string UpperCase(const std::string& s);                 // folds a-z only
std::string LowerCase(const std::string& s);                 // folds A-Z only
int CompareText(const std::string& a, const std::string& b); // a-z folded, byte order
int CompareStr(const std::string& a, const std::string& b);
bool SameText(const std::string& a, const std::string& b);
std::string Trim(const std::string& s); // drops control characters and blanks, as the run time
std::string TrimLeft(const std::string& s);
std::string TrimRight(const std::string& s);
int Pos(const std::string& sub, const std::string& s);        // 1-based, 0 when absent
std::string Copy(const std::string& s, int index, int count); // 1-based, clipped
std::string StringOfChar(char c, int count);

namespace vcl_detail {
template <class T> auto FormatArg(const T& v) {
    if constexpr (std::is_same_v<std::decay_t<T>, std::string>)
        return v.c_str();
    else
        return v;
}
} // namespace vcl_detail

// printf-style formatting; std::string arguments are passed as their text.
template <class... Args> std::string Format(const char* fmt, const Args&... args) {
    int n = std::snprintf(nullptr, 0, fmt, vcl_detail::FormatArg(args)...);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, vcl_detail::FormatArg(args)...);
    out.resize(static_cast<size_t>(n));
    return out;
}

// --- file names (DOS paths) ---
std::string ExtractFilePath(const std::string& fileName); // up to and with the last "\" or ":"
std::string ExtractFileName(const std::string& fileName);
std::string ExtractFileExt(const std::string& fileName); // with the dot; "" when none
std::string ChangeFileExt(const std::string& fileName, const std::string& ext);
std::string ExpandFileName(const std::string& fileName);

// --- files (DOS paths, through the system layer) ---
bool FileExists(const std::string& fileName); // a directory is not a file
bool DirectoryExists(const std::string& dir);
bool DeleteFile(const std::string& fileName);
bool RenameFile(const std::string& oldName, const std::string& newName);
bool CreateDir(const std::string& dir);
bool RemoveDir(const std::string& dir);
long FileAge(const std::string& fileName);              // packed DOS date-time, -1 when missing
int FileSetDate(const std::string& fileName, long age); // 0 or DOS error code
std::string GetCurrentDir();
// Run-time style directory procedures: raise EInOutError on failure.
void MkDir(const std::string& dir);
void RmDir(const std::string& dir);
void ChDir(const std::string& dir);

constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

struct TSearchState;
struct TSearchRec {
    long Time = 0; // packed DOS date-time
    long Size = 0;
    int Attr = 0;
    std::string Name;
    int ExcludeAttr = 0;
    std::shared_ptr<TSearchState> FindHandle;
};
// 0 on a match, else a DOS error code (18: no more files).
int FindFirst(const std::string& path, int attr, TSearchRec& f);
int FindNext(TSearchRec& f);
void FindClose(TSearchRec& f);
