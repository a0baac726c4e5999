#pragma once
// Program Manager's DDE command interface: the commands of an execute string, carried out on
// groups kept in the Windows directory and mirrored as desktop entries of the host.
//
// Store: C:\WINDOWS\PROGMAN.INI [Groups] GroupN=<group file>; each group file (".GRP" in the
// Windows directory) holds "Name=<group>" and, per item, "Caption=..." and "Command=...".

#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct Command {
    std::string name;
    std::vector<std::string> args;
};

// Splits an execute string into its bracketed commands: [Name(arg,arg)] [Name] ..., blanks
// and line ends between them; an argument is quoted ("...", taken as it stands) or bare
// (trimmed of blanks). False, with nothing kept, when the text is not of that form or holds a
// control character inside a command.
bool ParseCommands(std::string_view text, std::vector<Command>& commands);

struct Item {
    std::string caption;
    std::string command; // the item's command line, as given to AddItem
};

// The groups of the store in their order, and the items of one (empty when none).
std::vector<std::string> GroupNames();
std::vector<Item> GroupItems(const std::string& group);

// One conversation with Program Manager: the group that CreateGroup made or found is the one
// that AddItem and DeleteItem work on, until the conversation ends.
class Session {
public:
    // True when every command was understood and carried out: CreateGroup(name[,file]),
    // AddItem(command[,caption,...]), DeleteItem(caption). Commands run in order and stop at
    // the first refusal. Deleting an item that is not there is no refusal.
    bool Execute(std::string_view text);
    const std::string& ActiveGroup() const { return activeGroup_; }

private:
    bool Run(const Command& command);
    bool CreateGroup(const std::string& name);
    bool AddItem(const std::string& command, const std::string& caption);
    bool DeleteItem(const std::string& caption);
    std::string activeGroup_;
};

} // namespace progman
