#pragma once
// A run of the setup program inside the test: an installation set of small files in D:\DISK1
// of the test's machine root (drive D: added to it), the desktop entries in the test's own
// XDG_DATA_HOME, and every Program Manager command recorded.

#include "installer/main.h"

#include "vcl/testing/scripted_user.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

class SetupTest : public ::testing::Test {
protected:
    // How a run ended.
    enum class End { Halted, Closed, Running };

    void SetUp() override;
    void TearDown() override;

    // The set's files and what they expand to; SIZE.DA_ holds their exact total.
    void WriteSet(bool withSetBde = true);
    // Replaces or adds one file of the set (host bytes as given).
    void WriteSetFile(const std::string& name, const std::string& bytes);
    void RegisterBde();
    // Creates the forms as the program block does; Halted when a start check ended the program.
    End Start();
    // The sequence of the first timer tick.
    End RunSequence();
    // Start, then the sequence when the start checks passed.
    End Install();
    // Ends the run's forms and state, so that the program can start again.
    void Restart();

    // The path dialog answered with a path (Continue), or with Quit.
    void AnswerPath(const std::string& path = "C:\\VELKARO");
    void QuitPathDialog();
    // The failure notice, its caption checked, closed with OK.
    void ExpectFailureNotice();
    void ExpectError(const std::string& text);

    long ExpandedTotal() const;
    std::string HostBytes(const std::string& dos) const;
    // Commands delivered (and refused) since the test began, in order.
    std::vector<std::string> commands;
    std::vector<std::string> refused;
    // The expanded bytes of each installed file, by target name.
    std::map<std::string, std::string> expanded;
    std::string xdg;
    ScriptedUser user;
};

// What the sequence sends for the default target directory, in order.
std::vector<std::string> GroupCommands(const std::string& targetDir = "C:\\VELKARO\\");
