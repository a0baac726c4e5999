/*
 * Exercises WinHelp: opening topics, failure messages, navigation inside the viewer, the hook and
 * the search for a bare file name. A request goes to the hook if one is set and otherwise to the
 * viewer, whose state CurrentViewerState reports. Hook and viewer outlast a single call, so they
 * are reset after each test. Most tests read the fixture file directly from its host path.
 */
#include "help/winhelp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class WinHelpTest : public ::testing::Test {
protected:
    // A hook may refer to locals of the test that set it, so it must not stay installed once that
    // test has ended.
    void TearDown() override {
        help::SetHelpHook(nullptr);
        help::ResetViewer();
    }
};

TEST_F(WinHelpTest, ContextOpensItsTopic) {
    ASSERT_TRUE(help::WinHelp(FIXTURE_HLP, help::HELP_CONTEXT, 1020));
    auto s = help::CurrentViewerState();
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.context, 1020u);
    EXPECT_EQ(s.topicTitle, "Printing");
    EXPECT_EQ(s.message, "");

    // HELP_CONTENTS is passed 0 as data and still lands on context 10, the contents topic.
    ASSERT_TRUE(help::WinHelp(FIXTURE_HLP, help::HELP_CONTENTS, 0));
    EXPECT_EQ(help::CurrentViewerState().context, 10u);

    help::WinHelp(FIXTURE_HLP, help::HELP_QUIT, 0);
    EXPECT_FALSE(help::CurrentViewerState().visible);
}

TEST_F(WinHelpTest, MissingFileOrContextGivesTheViewersMessage) {
    // A directory of its own: other test runs on the machine must not touch these files.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string missing = dir.filePath("vk-no-such.hlp").toStdString();
    std::string notHelp = dir.filePath("vk-not-help.hlp").toStdString();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // WinHelp reads the file.
    std::ofstream(notHelp) << "plain text";
    struct Case {
        std::string file;
        std::uint32_t context;
        std::string message;
    } cases[] = {
        {FIXTURE_HLP, 4242, "Help topic does not exist."},
        {missing, 10, "Cannot find the help file " + missing + "."},
        {"NOSUCH.HLP", 10, "Cannot find the help file NOSUCH.HLP."},
        {notHelp, 10, notHelp + " is not a valid help file."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(help::WinHelp(c.file, help::HELP_CONTEXT, c.context)) << c.file;
        EXPECT_EQ(help::CurrentViewerState().message, c.message);
        bool boxShown = false;
        // WinHelp has already returned while its box is still on the screen, so the box does not
        // hold up the caller. It is found among the top-level widgets and compared by its text.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                boxShown = box->text() == QString::fromStdString(c.message);
        EXPECT_TRUE(boxShown) << c.message;
    }
}

// Returns the first child of type W in any top-level window, or null. The caption is read through
// Qt's "text" property, so the template compiles for widget types that have no text() method. An
// empty text matches any widget of the type.
template <class W> W* ViewerChild(const QString& text = QString()) {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (W* w : top->findChildren<W*>())
            if (text.isEmpty() || w->property("text").toString() == text) return w;
    return nullptr;
}

// The contexts run 10, 1030, back to 10, 1020, contents 10, back to 1020. The last step shows that
// the Contents button adds to the history instead of clearing it.
TEST_F(WinHelpTest, LinksContentsAndBackNavigate) {
    ASSERT_TRUE(help::WinHelp(FIXTURE_HLP, help::HELP_CONTENTS, 0));
    auto* browser = ViewerChild<QTextBrowser>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toHtml().contains("vkhelp:1020"));
    // Emitting the signal follows the link without needing its position on the screen.
    emit browser->anchorClicked(QUrl("vkhelp:1030"));
    EXPECT_EQ(help::CurrentViewerState().context, 1030u);
    EXPECT_TRUE(browser->toPlainText().contains("Braces are written { like this."));
    ViewerChild<QPushButton>("&Back")->click();
    EXPECT_EQ(help::CurrentViewerState().context, 10u);
    emit browser->anchorClicked(QUrl("vkhelp:1020"));
    ViewerChild<QPushButton>("&Contents")->click();
    EXPECT_EQ(help::CurrentViewerState().context, 10u);
    ViewerChild<QPushButton>("&Back")->click();
    EXPECT_EQ(help::CurrentViewerState().context, 1020u);
}

// Neither an unknown context nor an unknown file may replace the topic on display, although both
// requests return false.
TEST_F(WinHelpTest, FailedRequestLeavesTheShownTopic) {
    ASSERT_TRUE(help::WinHelp(FIXTURE_HLP, help::HELP_CONTEXT, 1020));
    EXPECT_FALSE(help::WinHelp(FIXTURE_HLP, help::HELP_CONTEXT, 4242));
    EXPECT_FALSE(help::WinHelp("NOSUCH.HLP", help::HELP_CONTEXT, 10));
    auto s = help::CurrentViewerState();
    EXPECT_EQ(s.context, 1020u);
    EXPECT_EQ(s.topicTitle, "Printing");
}

TEST_F(WinHelpTest, HookReceivesRequestsInsteadOfAWindow) {
    std::vector<std::pair<unsigned, std::uint32_t>> seen;
    help::SetHelpHook([&](const std::string& file, unsigned cmd, std::uint32_t data) {
        // The hook receives the file name as the caller wrote it.
        EXPECT_EQ(file, "VELKARO.HLP");
        seen.emplace_back(cmd, data);
        return true;
    });
    EXPECT_TRUE(help::WinHelp("VELKARO.HLP", help::HELP_CONTEXT, 1120));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(help::HELP_CONTEXT, std::uint32_t(1120)));
    EXPECT_FALSE(help::CurrentViewerState().visible);
}

TEST_F(WinHelpTest, BareNameIsFoundBesideTheProgramWithoutRegardToCase) {
    auto dir = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    // Overwriting lets the test run again if an interrupted run left its copy here, where a plain
    // copy_file would throw.
    std::filesystem::copy_file(FIXTURE_HLP, dir / "VKFIXTURE.HLP",
                               std::filesystem::copy_options::overwrite_existing);
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(help::ResolveHelpFile("vkfixture.hlp"), (dir / "VKFIXTURE.HLP").string());
    EXPECT_TRUE(help::WinHelp("VkFixture.hlp", help::HELP_CONTEXT, 1030));
    // The program's directory is shared by the whole test run, so the copy is taken away again.
    std::filesystem::remove(dir / "VKFIXTURE.HLP");
}

} // namespace
