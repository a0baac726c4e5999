// Program Manager's command interface: the command parser, the group store in the Windows
// directory, the desktop entries that mirror the items, and the DDE conversation.

#include "progman/ddeman.h"
#include "progman/desktop.h"
#include "progman/progman.h"

#include "host_files.h"
#include "vcl/testmain.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Points XDG_DATA_HOME into the test's machine root, so the desktop entries written by the
// commands land there and not in the user's own application menu. The helpers then find and read
// those entries.
class ProgmanTest : public ::testing::Test {
protected:
    void SetUp() override {
        xdg_ = vcl_test::MachineRoot() + "/xdg";
        setenv("XDG_DATA_HOME", xdg_.c_str(), 1);
    }
    // Asks the program for the file name, so the tests follow its naming scheme; one test below
    // pins the scheme itself with a literal name.
    std::string EntryPath(const std::string& group, const std::string& caption) const {
        return xdg_ + "/applications/" + progman::DesktopEntryFileName(group, caption);
    }
    // The value of one key of a desktop entry; "<missing>" when absent.
    std::string EntryKey(const std::string& file, const std::string& key) const {
        // A file that cannot be opened yields no lines and so also gives "<missing>". The key has
        // to start the line and be followed directly by "=", and the first match wins.
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        return "<missing>";
    }
    std::string xdg_;
};

struct ParseCase {
    const char* text;
    bool ok;
    std::vector<progman::Command> commands;
};

TEST(ProgmanParse, CommandsAndTheirArguments) {
    // Quotes protect commas and brackets, so "a,b" and "c)d" stay single arguments. A bare
    // argument loses its outer blanks and keeps the inner one, nothing between two commas is an
    // empty argument, and a command without parentheses has none. One bad part refuses the whole
    // text.
    const std::vector<ParseCase> cases = {
        {"[CreateGroup(\"Velkaro\")]\r\n", true, {{"CreateGroup", {"Velkaro"}}}},
        {"[AddItem(\"C:\\VELKARO\\VELKARO.EXE\",\"Velkaro\")]",
         true,
         {{"AddItem", {"C:\\VELKARO\\VELKARO.EXE", "Velkaro"}}}},
        {" [DeleteItem( Bare Name )] [Reload]",
         true,
         {{"DeleteItem", {"Bare Name"}}, {"Reload", {}}}},
        {"[AddItem(\"a,b\" , \"c)d\",,5)]", true, {{"AddItem", {"a,b", "c)d", "", "5"}}}},
        {"", false, {}},
        {"CreateGroup(\"X\")", false, {}},         // no brackets
        {"[CreateGroup(\"X\")", false, {}},        // unclosed bracket
        {"[CreateGroup(\"X)]", false, {}},         // unclosed quote
        {"[CreateGroup(\"X\"junk)]", false, {}},   // text after a quoted argument
        {"[Create Group(X)]", false, {}},          // blank inside the name
        {"[CreateGroup(\"A\x01\")]", false, {}},   // control character
        {"[CreateGroup(X)] trailing", false, {}},  // text outside brackets
    };
    for (const ParseCase& c : cases) {
        std::vector<progman::Command> got;
        ASSERT_EQ(progman::ParseCommands(c.text, got), c.ok) << c.text;
        // For refused text the result's contents are left unchecked.
        if (!c.ok) continue;
        ASSERT_EQ(got.size(), c.commands.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.commands[i].name) << c.text;
            EXPECT_EQ(got[i].args, c.commands[i].args) << c.text;
        }
    }
}

TEST_F(ProgmanTest, GroupItemsLandInTheStoreAndTheApplicationMenu) {
    win16::CreateDirectory("C:\\VELKARO");
    progman::Session s;
    ASSERT_TRUE(s.Execute("[CreateGroup(\"Velkaro\")]\r\n"));
    // Deleting an item that does not exist succeeds, so a caller can send DeleteItem before
    // AddItem to replace an item without first asking whether it is there.
    ASSERT_TRUE(s.Execute("[DeleteItem(\"Velkaro\")]"));
    ASSERT_TRUE(s.Execute("[AddItem(\"C:\\VELKARO\\VELKARO.EXE\",\"Velkaro\")]"));
    ASSERT_TRUE(s.Execute("[AddItem(\"C:\\VELKARO\\README.TXT\",\"README.TXT\")]"));

    EXPECT_EQ(progman::GroupNames(), std::vector<std::string>{"Velkaro"});
    // The group was created as "Velkaro"; looking it up in capitals shows that case does not
    // matter.
    std::vector<progman::Item> items = progman::GroupItems("VELKARO");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].caption, "Velkaro");
    EXPECT_EQ(items[0].command, "C:\\VELKARO\\VELKARO.EXE");
    EXPECT_EQ(items[1].caption, "README.TXT");
    EXPECT_EQ(win16::GetPrivateProfileString("Groups", "Group1", "", "PROGMAN.INI"),
              "C:\\WINDOWS\\VELKARO.GRP");

    const std::string root = win16::MachineRoot();
    const std::string program = EntryPath("Velkaro", "Velkaro");
    EXPECT_EQ(fs::path(program).filename(), "vkwin-velkaro-velkaro.desktop");
    EXPECT_EQ(EntryKey(program, "Type"), "Application");
    EXPECT_EQ(EntryKey(program, "Name"), "Velkaro");
    // The entry carries VKWIN_ROOT itself, because a program started from the desktop does not
    // inherit this process's environment. The program is run directly, while the text file below
    // is handed to xdg-open.
    EXPECT_EQ(EntryKey(program, "Exec"),
              "env VKWIN_ROOT=" + root + " " + root + "/drive_c/VELKARO/VELKARO.EXE");
    EXPECT_EQ(EntryKey(EntryPath("Velkaro", "README.TXT"), "Exec"),
              "env VKWIN_ROOT=" + root + " xdg-open " + root + "/drive_c/VELKARO/README.TXT");

    // A second conversation finds the group again instead of making another.
    progman::Session again;
    // Two commands in one string run in order, so the deletion applies to the group that the first
    // one made active.
    ASSERT_TRUE(again.Execute("[CreateGroup(\"velkaro\")][DeleteItem(\"Velkaro\")]"));
    EXPECT_EQ(progman::GroupNames().size(), 1u);
    // The active group keeps the spelling it was stored with, not the one used in this request.
    EXPECT_EQ(again.ActiveGroup(), "Velkaro");
    ASSERT_EQ(progman::GroupItems("Velkaro").size(), 1u);
    // Deleting the item also removes its desktop entry, and the other item's entry stays.
    EXPECT_FALSE(fs::exists(program));
    EXPECT_TRUE(fs::exists(EntryPath("Velkaro", "README.TXT")));
}

TEST_F(ProgmanTest, RefusedCommandsAreNotDelivered) {
    progman::Session s;
    // Each session starts without an active group, so there is nowhere to put the item until
    // CreateGroup has succeeded.
    EXPECT_FALSE(s.Execute("[AddItem(\"C:\\X.EXE\",\"X\")]")) << "no active group";
    EXPECT_FALSE(s.Execute("[DeleteItem(\"X\")]")) << "no active group";
    EXPECT_FALSE(s.Execute("[CreateGroup()]"));
    EXPECT_FALSE(s.Execute("[ExitProgman(1)]"));
    EXPECT_FALSE(s.Execute("not a command"));
    ASSERT_TRUE(s.Execute("[CreateGroup(Tools)]"));
    EXPECT_TRUE(s.Execute("[DeleteItem(\"Never added\")]"));
    EXPECT_FALSE(s.Execute("[AddItem(\"Q:\\X.EXE\",\"X\")]")) << "drive Q: does not exist";
    EXPECT_FALSE(s.Execute("[DeleteItem(A,B)]"));
    // The refused AddItem must leave no trace in the store, even though it failed after the group
    // had become active.
    EXPECT_TRUE(progman::GroupItems("Tools").empty());
}

TEST_F(ProgmanTest, AStoreThatCannotBeWrittenRefusesTheGroup) {
    // A directory with the file's name makes PROGMAN.INI impossible to write, whatever rights the
    // test runs with.
    ASSERT_EQ(win16::CreateDirectory("C:\\WINDOWS\\PROGMAN.INI"), 0);
    progman::Session s;
    EXPECT_FALSE(s.Execute("[CreateGroup(Blocked)]"));
    // The failure must not leave a group file that no list mentions, nor, as the next line checks,
    // an active group.
    EXPECT_FALSE(win16::FileExists("C:\\WINDOWS\\BLOCKED.GRP"));
    EXPECT_FALSE(s.Execute("[AddItem(\"C:\\X.EXE\",\"X\")]"));
}

TEST_F(ProgmanTest, ExecValuesQuoteReservedCharacters) {
    struct Case {
        std::vector<std::string> argv;
        const char* exec;
    };
    // Two layers of escaping apply. Inside double quotes the quote, backtick, dollar and backslash
    // each get a backslash, and the desktop file's string rules then double every backslash. So a
    // quote ends up behind two backslashes, and a single backslash becomes four. A percent sign is
    // doubled because it introduces a field code, which needs no quotes, and an empty argument
    // must be written as a pair of quotes to survive.
    const std::vector<Case> cases = {
        {{"/opt/vk/VELKARO.EXE"}, "/opt/vk/VELKARO.EXE"},
        {{"/a b/V.EXE", "x"}, "\"/a b/V.EXE\" x"},
        {{"/a\"b/V.EXE"}, "\"/a\\\\\"b/V.EXE\""},
        {{"/100%/V.EXE"}, "/100%%/V.EXE"},
        {{"/a$b/`c`"}, "\"/a\\\\$b/\\\\`c\\\\`\""},
        {{"/a\\b"}, "\"/a\\\\\\\\b\""},
        {{"/it's"}, "\"/it's\""},
        {{""}, "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progman::ExecValue(c.argv), c.exec) << c.argv[0];
}

TEST_F(ProgmanTest, DesktopEntryStartsTheProgramFromAnAwkwardMachineRoot) {
    if (std::system("command -v gio >/dev/null 2>&1") != 0) GTEST_SKIP() << "no gio launcher";
    const std::string top = vcl_test::MachineRoot();
    // The second root puts "=" into the program's path, which env would take for a setting.
    int run = 0;
    for (const std::string& base :
         {top + "/odd root 'q\" 100% $HOME \\x", top + "/key=value root"}) {
        setenv("VKWIN_ROOT", base.c_str(), 1);
        // The layer is reset after the variable changes, so that the calls below work under the
        // new root.
        vcl_test::ResetSystemLayer();
        ASSERT_EQ(win16::CreateDirectory("C:\\APP"), 0);
        // Each pass has its own dump file, so output from the first cannot satisfy the wait in the
        // second. It lies under top because the script puts the path in single quotes, and the
        // first base contains one.
        const std::string dump = top + "/argv" + std::to_string(++run) + ".txt";
        const std::string script = win16::HostPath("C:\\APP\\DUMP.EXE");
        {
            std::ofstream out(script);
            // The script writes its own path, the root it was given and its arguments, one to a
            // line, for the comparison at the end.
            out << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$VKWIN_ROOT\" \"$@\" > '" << dump << "'\n";
        }
        fs::permissions(script, fs::perms::owner_all);

        progman::Session s;
        // The command has an argument with a percent sign, which must reach the program as a
        // single character after the entry's escaping.
        ASSERT_TRUE(s.Execute("[CreateGroup(Odd)][AddItem(\"C:\\APP\\DUMP.EXE a%b\",Dump)]"));
        const std::string entry = EntryPath("Odd", "Dump");
        ASSERT_EQ(std::system(("gio launch '" + entry + "' >/dev/null 2>&1").c_str()), 0);
        // The launcher may return before the program has written its output, so the dump is polled
        // up to 100 times at 0.05 seconds, about 5 seconds in all.
        for (int i = 0; i < 100 && HostFileBytes(dump).empty(); ++i)
            std::system("sleep 0.05");
        EXPECT_EQ(HostFileBytes(dump), script + "\n" + base + "\na%b\n") << base;
    }
}

TEST_F(ProgmanTest, ConversationOnlyWithProgramManager) {
    std::vector<std::pair<std::string, bool>> seen;
    // The observer writes to a local vector, so it is removed again before the test ends.
    SetDdeExecuteObserver([&](const std::string& cmd, bool ok) { seen.push_back({cmd, ok}); });
    TDdeClientConv conv(nullptr);
    EXPECT_FALSE(conv.ExecuteMacro("[CreateGroup(\"A\")]", false)) << "no link yet";
    // The link is accepted for the service ProgMan with an empty topic; another service or topic
    // is refused.
    EXPECT_FALSE(conv.SetLink("Excel", ""));
    EXPECT_FALSE(conv.SetLink("ProgMan", "Sheet1"));
    // In manual mode SetLink stores the link without connecting, and OpenLink makes the
    // connection.
    conv.SetConnectMode(ddeManual);
    EXPECT_TRUE(conv.SetLink("ProgMan", ""));
    EXPECT_FALSE(conv.Connected());
    EXPECT_TRUE(conv.OpenLink());
    EXPECT_TRUE(conv.ExecuteMacro("[CreateGroup(\"A\")]", false));
    conv.CloseLink();
    EXPECT_FALSE(conv.ExecuteMacro("[CreateGroup(\"B\")]", false));
    SetDdeExecuteObserver(nullptr);
    // Attempts without a connection are reported too, with false, so the list has three entries
    // for one delivered command.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"[CreateGroup(\"A\")]", false},
                                                                {"[CreateGroup(\"A\")]", true},
                                                                {"[CreateGroup(\"B\")]", false}}));
    EXPECT_EQ(progman::GroupNames(), std::vector<std::string>{"A"});
}

} // namespace
