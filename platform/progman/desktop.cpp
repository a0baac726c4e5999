#include "progman/desktop.h"

#include "win16/ansi.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/shell.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace progman {

namespace {

std::string Slug(const std::string& s) {
    std::string out;
    for (char c : s) {
        char l = win16::LowerAscii(c);
        bool keep = (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9');
        if (keep) {
            out += l;
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out.empty() ? "item" : out;
}

bool IsProgram(const std::string& dosPath) {
    const std::string ext = win16::ShellExtension(dosPath);
    return ext == "EXE" || ext == "COM" || ext == "BAT";
}

// The characters for which a desktop entry's Exec value must quote an argument.
bool NeedsQuotes(const std::string& arg) {
    if (arg.empty()) return true;
    for (char c : arg)
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos)
            return true;
    return false;
}

std::string QuoteArgument(const std::string& arg) {
    std::string out;
    if (NeedsQuotes(arg)) {
        out += '"';
        for (char c : arg) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    } else {
        out = arg;
    }
    std::string percent;
    for (char c : out) {
        percent += c;
        if (c == '%') percent += '%';
    }
    return percent;
}

// The string escapes of a desktop-entry value.
std::string EscapeValue(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string DesktopEntryDirectory() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
        return std::string(x) + "/applications";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/applications";
}

std::string DesktopEntryFileName(const std::string& group, const std::string& caption) {
    return "vkwin-" + Slug(group) + "-" + Slug(caption) + ".desktop";
}

std::vector<std::string> ItemCommand(const std::string& dosCommandLine) {
    std::vector<std::string> words = win16::SplitCommandLine(dosCommandLine);
    if (words.empty()) return {};
    std::string host = win16::HostPath(words[0]);
    if (host.empty()) return {};
    std::vector<std::string> argv;
    if (const char* root = std::getenv("VKWIN_ROOT"); root && *root) {
        std::error_code ec;
        fs::path absolute = fs::absolute(win16::MachineRoot(), ec);
        argv = {"env", "VKWIN_ROOT=" + (ec ? win16::MachineRoot() : absolute.string())};
    }
    if (IsProgram(words[0])) {
        // env takes a leading word with "=" for an assignment, not for the program: such a
        // path goes through the shell's exec as an argument, never as part of the script.
        if (!argv.empty() && host.find('=') != std::string::npos)
            argv.insert(argv.end(), {"/bin/sh", "-c", "exec \"$0\" \"$@\""});
        argv.push_back(host);
        for (size_t i = 1; i < words.size(); ++i)
            argv.push_back(win16::AnsiToUtf8(words[i]));
    } else {
        argv.push_back("xdg-open");
        argv.push_back(host);
    }
    return argv;
}

std::string ExecValue(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) {
        if (!line.empty()) line += ' ';
        line += QuoteArgument(arg);
    }
    return EscapeValue(line);
}

bool WriteDesktopEntry(const std::string& group, const std::string& caption,
                       const std::vector<std::string>& command) {
    std::error_code ec;
    const fs::path dir = DesktopEntryDirectory();
    fs::create_directories(dir, ec);
    const fs::path file = dir / DesktopEntryFileName(group, caption);
    const fs::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "[Desktop Entry]\n"
            << "Type=Application\n"
            << "Name=" << EscapeValue(win16::AnsiToUtf8(caption)) << "\n"
            << "Comment=" << EscapeValue(win16::AnsiToUtf8(group)) << "\n"
            << "Exec=" << ExecValue(command) << "\n"
            << "Terminal=false\n"
            << "Categories=Office;\n";
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (!ec) return true;
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
}

void RemoveDesktopEntry(const std::string& group, const std::string& caption) {
    std::error_code ec;
    fs::remove(fs::path(DesktopEntryDirectory()) / DesktopEntryFileName(group, caption), ec);
}

} // namespace progman
