#pragma once
// An open database under the main window with the three search dialogs and the scripted user.

#include "database_fixture.h"

#include "vcl/testing/scripted_user.h"

#include <string>
#include <vector>

class TListBox;

// The entries of a list box, in order.
std::vector<std::string> Entries(TListBox& list);

class SearchTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the database open before, if any, and opens dir.
    void Reopen();

    ScriptedUser user;
    std::string dir;
};
