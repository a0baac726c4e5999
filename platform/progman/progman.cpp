#include "progman/progman.h"

#include "progman/desktop.h"

#include "win16/ansi.h"
#include "win16/atomicfile.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"
#include "win16/shell.h"

#include <fstream>
#include <sstream>

namespace progman {

namespace {

constexpr const char* kIniFile = "PROGMAN.INI";
constexpr const char* kGroupsSection = "Groups";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}

// Reads the arguments between "(" and ")"; pos is just after "(" and ends just after ")".
bool ParseArguments(std::string_view text, size_t& pos, std::vector<std::string>& args) {
    std::string bare;
    bool quoted = false;
    while (pos < text.size()) {
        char c = text[pos++];
        if (static_cast<unsigned char>(c) < 32 && c != '\t') return false;
        if (c == '"') {
            if (quoted || !Trim(bare).empty()) return false;
            size_t end = text.find('"', pos);
            if (end == std::string_view::npos) return false;
            bare = std::string(text.substr(pos, end - pos));
            for (char q : bare)
                if (static_cast<unsigned char>(q) < 32) return false;
            pos = end + 1;
            quoted = true;
        } else if (c == ',' || c == ')') {
            args.push_back(quoted ? bare : Trim(bare));
            bare.clear();
            quoted = false;
            if (c == ')') return true;
        } else if (quoted) {
            if (c != ' ' && c != '\t') return false;
        } else {
            bare += c;
        }
    }
    return false;
}

struct GroupFile {
    std::string name;
    std::vector<Item> items;
};

std::vector<std::string> GroupKeys() {
    return win16::GetPrivateProfileSectionKeys(kGroupsSection, kIniFile);
}

std::string GroupFilePath(const std::string& key) {
    return win16::GetPrivateProfileString(kGroupsSection, key, "", kIniFile);
}

bool ReadGroupFile(const std::string& dos, GroupFile& group) {
    std::ifstream in(win16::HostPath(dos), std::ios::binary);
    if (!in) return false;
    std::string line;
    group = GroupFile{};
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Name=", 0) == 0) {
            group.name = line.substr(5);
        } else if (line.rfind("Caption=", 0) == 0) {
            group.items.push_back({line.substr(8), ""});
        } else if (line.rfind("Command=", 0) == 0 && !group.items.empty()) {
            group.items.back().command = line.substr(8);
        }
    }
    return true;
}

bool WriteGroupFile(const std::string& dos, const GroupFile& group) {
    std::string text = "Name=" + group.name + "\r\n";
    for (const Item& item : group.items)
        text += "Caption=" + item.caption + "\r\nCommand=" + item.command + "\r\n";
    return win16::WriteFileAtomic(dos, text) == 0;
}

// The group file of a group, found by name without regard to case; empty when none.
std::string FindGroupFile(const std::string& name) {
    for (const std::string& key : GroupKeys()) {
        std::string dos = GroupFilePath(key);
        GroupFile group;
        if (ReadGroupFile(dos, group) && win16::SameTextAscii(group.name, name)) return dos;
    }
    return "";
}

// A file name of eight letters or digits at most, from the group's name, not yet taken.
std::string NewGroupFilePath(const std::string& name) {
    std::string stem;
    for (char c : win16::UpperAscii(name))
        if (((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && stem.size() < 8) stem += c;
    if (stem.empty()) stem = "GROUP";
    const std::string dir = win16::GetWindowsDirectory() + "\\";
    std::string candidate = dir + stem + ".GRP";
    for (int n = 1; win16::FileExists(candidate) || win16::DirectoryExists(candidate); ++n) {
        std::string number = std::to_string(n);
        candidate = dir + stem.substr(0, 8 - number.size()) + number + ".GRP";
    }
    return candidate;
}

} // namespace

bool ParseCommands(std::string_view text, std::vector<Command>& commands) {
    std::vector<Command> parsed;
    size_t pos = 0;
    for (;;) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (pos == text.size()) break;
        if (text[pos++] != '[') return false;
        Command command;
        while (pos < text.size() && text[pos] != '(' && text[pos] != ']')
            command.name += text[pos++];
        command.name = Trim(command.name);
        if (command.name.empty() || pos == text.size()) return false;
        for (char c : command.name)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
        if (text[pos] == '(') {
            ++pos;
            if (!ParseArguments(text, pos, command.args)) return false;
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
                ++pos;
        }
        if (pos == text.size() || text[pos++] != ']') return false;
        parsed.push_back(std::move(command));
    }
    if (parsed.empty()) return false;
    commands = std::move(parsed);
    return true;
}

std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (const std::string& key : GroupKeys()) {
        GroupFile group;
        if (ReadGroupFile(GroupFilePath(key), group)) names.push_back(group.name);
    }
    return names;
}

std::vector<Item> GroupItems(const std::string& name) {
    GroupFile group;
    std::string dos = FindGroupFile(name);
    if (dos.empty() || !ReadGroupFile(dos, group)) return {};
    return group.items;
}

bool Session::Execute(std::string_view text) {
    std::vector<Command> commands;
    if (!ParseCommands(text, commands)) return false;
    for (const Command& command : commands)
        if (!Run(command)) return false;
    return true;
}

bool Session::Run(const Command& c) {
    const size_t n = c.args.size();
    if (win16::SameTextAscii(c.name, "CreateGroup") && (n == 1 || n == 2))
        return CreateGroup(c.args[0]);
    if (win16::SameTextAscii(c.name, "AddItem") && n >= 1 && n <= 10)
        return AddItem(c.args[0], n >= 2 ? c.args[1] : "");
    if (win16::SameTextAscii(c.name, "DeleteItem") && n == 1) return DeleteItem(c.args[0]);
    return false;
}

bool Session::CreateGroup(const std::string& name) {
    if (name.empty()) return false;
    if (std::string existing = FindGroupFile(name); !existing.empty()) {
        GroupFile group;
        if (!ReadGroupFile(existing, group)) return false;
        activeGroup_ = group.name;
        return true;
    }
    const std::string dos = NewGroupFilePath(name);
    if (!WriteGroupFile(dos, GroupFile{name, {}})) return false;
    int number = 1;
    while (!win16::GetPrivateProfileString(kGroupsSection, "Group" + std::to_string(number), "",
                                           kIniFile)
                .empty())
        ++number;
    if (!win16::WritePrivateProfileString(kGroupsSection, "Group" + std::to_string(number), dos,
                                          kIniFile)) {
        win16::DeleteFile(dos);
        return false;
    }
    activeGroup_ = name;
    return true;
}

bool Session::AddItem(const std::string& command, const std::string& caption) {
    if (activeGroup_.empty() || Trim(command).empty()) return false;
    const std::string dos = FindGroupFile(activeGroup_);
    GroupFile group;
    if (dos.empty() || !ReadGroupFile(dos, group)) return false;
    std::string title = caption;
    if (title.empty()) {
        std::vector<std::string> words = win16::SplitCommandLine(command);
        std::string file = words.empty() ? command : win16::ExtractFileName(words[0]);
        title = file.substr(0, file.find('.'));
    }
    std::vector<std::string> argv = ItemCommand(command);
    if (argv.empty()) return false;
    group.items.push_back({title, command});
    if (!WriteGroupFile(dos, group)) return false;
    return WriteDesktopEntry(group.name, title, argv);
}

bool Session::DeleteItem(const std::string& caption) {
    if (activeGroup_.empty()) return false;
    const std::string dos = FindGroupFile(activeGroup_);
    GroupFile group;
    if (dos.empty() || !ReadGroupFile(dos, group)) return false;
    bool found = false, another = false;
    for (auto it = group.items.begin(); it != group.items.end();) {
        if (win16::SameTextAscii(it->caption, caption)) {
            if (found) {
                another = true;
                ++it;
                continue;
            }
            it = group.items.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    if (!found) return true;
    if (!WriteGroupFile(dos, group)) return false;
    if (!another) RemoveDesktopEntry(group.name, caption);
    return true;
}

} // namespace progman
