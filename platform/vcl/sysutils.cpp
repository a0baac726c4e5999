#include "vcl/sysutils.h"

#include <cctype>
#include <climits>

namespace {
// The run time's texts for the errors it names; the others read "I/O error n".
std::string InOutMessage(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return Format("I/O error %d", code);
    }
}
} // namespace

EInOutError::EInOutError(int errorCode)
    : Exception(InOutMessage(errorCode)), errorCode_(errorCode) {}

void Abort() {
    throw EAbort("Operation aborted");
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}

std::string IntToHex(long long value, int digits) {
    return Format("%0*llX", digits, static_cast<unsigned long long>(value));
}

bool TryStrToInt(const std::string& s, long& value) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    if (i >= s.size()) return false;
    long long acc = 0;
    for (; i < s.size(); ++i) {
        int d;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && std::isxdigit(c))
            d = std::toupper(c) - 'A' + 10;
        else
            return false;
        acc = acc * base + d;
        // Hexadecimal spells the bit pattern, so it may fill the unsigned range.
        long long limit = base == 16 ? 0xFFFFFFFFLL : static_cast<long long>(INT32_MAX) + 1;
        if (acc > limit) return false;
    }
    if (base == 16 && acc > INT32_MAX)
        acc = static_cast<std::int32_t>(static_cast<std::uint32_t>(acc));
    if (negative) acc = -acc;
    if (acc > INT32_MAX || acc < INT32_MIN) return false;
    value = static_cast<long>(acc);
    return true;
}

long StrToInt(const std::string& s) {
    long v = 0;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

long StrToIntDef(const std::string& s, long defaultValue) {
    long v = 0;
    return TryStrToInt(s, v) ? v : defaultValue;
}

std::string UpperCase(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCase(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

int CompareStr(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
        if (d != 0) return d;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

namespace {
unsigned char UpperByte(char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}
} // namespace

// As CompareStr of the two upper-cased, without making the copies: the tree is searched by
// title on every command.
int CompareText(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d = UpperByte(a[i]) - UpperByte(b[i]);
        if (d != 0) return d;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperByte(a[i]) != UpperByte(b[i])) return false;
    return true;
}

namespace {
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

std::string TrimLeft(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.substr(i);
}

std::string TrimRight(const std::string& s) {
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    return s.substr(0, n);
}

std::string Trim(const std::string& s) {
    return TrimLeft(TrimRight(s));
}

int Pos(const std::string& sub, const std::string& s) {
    if (sub.empty()) return 0;
    size_t p = s.find(sub);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string Copy(const std::string& s, int index, int count) {
    if (index < 1) index = 1;
    if (count <= 0 || index > static_cast<int>(s.size())) return std::string();
    return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

std::string StringOfChar(char c, int count) {
    return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string();
}

namespace {
size_t LastDelimiter(const std::string& s, const char* delims) {
    size_t p = s.find_last_of(delims);
    return p;
}
} // namespace

std::string ExtractFilePath(const std::string& fileName) {
    size_t p = LastDelimiter(fileName, "\\:");
    return p == std::string::npos ? std::string() : fileName.substr(0, p + 1);
}

std::string ExtractFileName(const std::string& fileName) {
    size_t p = LastDelimiter(fileName, "\\:");
    return p == std::string::npos ? fileName : fileName.substr(p + 1);
}

std::string ExtractFileExt(const std::string& fileName) {
    size_t p = LastDelimiter(fileName, ".\\:");
    if (p == std::string::npos || fileName[p] != '.') return std::string();
    return fileName.substr(p);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& ext) {
    size_t p = LastDelimiter(fileName, ".\\:");
    if (p == std::string::npos || fileName[p] != '.') return fileName + ext;
    return fileName.substr(0, p) + ext;
}
