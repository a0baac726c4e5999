/*
 * Checks what a help request to the Application does once the help hook is installed. It opens the
 * viewer at the asked context, or, while a ScriptedUser is there, meets that user's expectation
 * and leaves the viewer hidden. The viewer and the hook outlive a test, so each test's end resets
 * them.
 */
#include "help/apphelp.h"
#include "help/winhelp.h"
#include "vcl/forms.h"
#include "vcl/testing/scripted_user.h"
#include "vcl/testmain.h"
#include "win16/machine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class AppHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetMachineRoot();
        std::filesystem::create_directories(vcl_test::MachineRoot() + "/drive_c/VK");
        std::filesystem::copy_file(FIXTURE_HLP, vcl_test::MachineRoot() + "/drive_c/VK/FIX.HLP");
        help::InstallApplicationHelp();
    }
    void TearDown() override {
        help::ResetViewer();
        Application->SetHelpHook(nullptr);
    }
};

TEST_F(AppHelpTest, HelpContextOpensTheViewerAtTheContext) {
    // The copy on disk is named FIX.HLP in capitals, so this lower-case path also needs a lookup
    // that ignores case.
    Application->SetHelpFile("c:\\vk\\fix.hlp");
    EXPECT_TRUE(Application->HelpContext(1030));
    auto state = help::CurrentViewerState();
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.context, 1030u);
    EXPECT_EQ(state.topicTitle, "Setup");

    EXPECT_FALSE(Application->HelpContext(999));
    EXPECT_EQ(help::CurrentViewerState().message, "Help topic does not exist.");
}

TEST_F(AppHelpTest, UnderTheScriptedUserTheRequestIsRecorded) {
    Application->SetHelpFile("C:\\VK\\FIX.HLP");
    ScriptedUser user;
    user.expectHelp(1020);
    Application->HelpContext(1020);
    user.verifyAllConsumed();
    EXPECT_FALSE(help::CurrentViewerState().visible);
}

} // namespace
