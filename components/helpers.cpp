#include "components/helpers.h"

#include "vcl/classes.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/inifiles.h"
#include "vcl/printers.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/tempfile.h"

#include <algorithm>

namespace {

constexpr size_t kShortString = 255;

std::string Short(std::string s) {
    if (s.size() > kShortString) s.resize(kShortString);
    return s;
}

// Copies a result of the system through a buffer of 255 characters, as the program reads it.
std::string FromBuffer(const std::string& s) {
    return RemoveTrailingBackslash(Short(s));
}

std::string PadTo(const std::string& s, size_t width) {
    std::string out = s.substr(0, width);
    out.resize(width, ' ');
    return out;
}

} // namespace

std::string PickText(const std::string&, const std::string& english) {
    return Short(english);
}

std::string RemoveTrailingBackslash(const std::string& s) {
    if (!s.empty() && s.back() == '\\') return Short(s.substr(0, s.size() - 1));
    return Short(s);
}

std::string MakeTempFileName(const std::string& prefix) {
    // Drive "0" without the force-drive flag: Windows chooses its temporary directory. The
    // result is not examined: on failure the name formed is used as it stands.
    std::string name;
    win16::GetTempFileName('0', prefix.substr(0, 3), 0, name);
    return Short(name);
}

std::string GetTempDirectory() {
    const std::string name = MakeTempFileName("XXX");
    win16::DeleteFile(name);
    const size_t cut = name.find_last_of('\\') != std::string::npos ? name.find_last_of('\\')
                                                                    : name.find_last_of(':');
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

void Beep() {
    win16::MessageBeep(0);
}

std::string TrimBlanks(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = s.find_last_not_of(' ');
    return Short(s.substr(first, last - first + 1));
}

std::string PadTo12(const std::string& s) {
    return PadTo(s, 12);
}
std::string PadTo100(const std::string& s) {
    return PadTo(s, 100);
}
std::string Spaces(uint8_t n) {
    return std::string(n, ' ');
}

std::string GetSystemDir() {
    return FromBuffer(win16::GetSystemDirectory());
}
std::string GetWindowsDir() {
    return FromBuffer(win16::GetWindowsDirectory());
}

void SetBusyCursor(bool busy) {
    Screen->SetCursor(busy ? crHourGlass : crDefault);
}

std::string CurrentPrinterName() {
    TPrinter* printer = Printer();
    return Short(printer->Printers()[printer->PrinterIndex()]);
}

void ProcessPendingMessages() {
    Application->ProcessMessages();
}

void CopyFileContents(const std::string& source, const std::string& destination) {
    // Source first: a missing source creates nothing. Both streams close on every path,
    // the destination first.
    TFileStream in(source, fmOpenRead | fmShareCompat);
    // Creating the destination would empty a source that is the same file.
    if (win16::IsSameFile(source, destination)) return;
    TFileStream out(destination, fmCreate);
    const long size = in.Size();
    if (size > 0) out.CopyFrom(in, size);
}

void CopyLinesViaTempFile(TStrings& source, TStrings& destination) {
    // On an error the temporary file stays: the exception reaches the caller first.
    const std::string name = MakeTempFileName("XXX");
    source.SaveToFile(name);
    destination.LoadFromFile(name);
    win16::DeleteFile(name);
}

bool IsBdeInstalled() {
    const TIniFile winIni("WIN.INI");
    return winIni.ReadString("IDAPI", "DLLPATH", "$$$$$") != "$$$$$";
}
