// Blank lines of a text survive the ways text reaches the text window.
#include "knowledge_base/forms/textedit.h"
#include "string_lists.h"
#include "vcl/buttons.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"
#include "win16/paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Each case reaches a memo by three routes: set directly, copied into the modal read-only window,
// and loaded from a file through the open dialog. A line break ends a line and does not start
// another, so "a\r\n\r\nb\r\n" gives three lines, and a lone "\r\n" gives one empty line.
TEST(BlankLines, SurviveSettingLoadingAndCopyingTheText) {
    if (textEdit == nullptr) Application->CreateForm(textEdit);
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n\r\nb", {"", "", "b"}},
    };
    TForm host(nullptr);
    TMemo topic(&host);
    topic.SetParent(&host);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        topic.Lines().SetText(c.text);
        EXPECT_EQ(LinesOf(topic.Lines()), c.lines);

        ScriptedUser user;
        user.onModal<TtextEdit>([&](TtextEdit& w) {
            EXPECT_EQ(LinesOf(w.Memo->Lines()), c.lines);
            w.btnFermer->Click();
        });
        ShowTopicTextReadOnly(topic);
        user.verifyAllConsumed();

        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the dialog names it. Binary mode keeps the \r\n pairs as written.
        std::ofstream(win16::HostPath("C:\\IN.TXT"), std::ios::binary) << c.text;
        user.onDialog<TOpenDialog>([](TOpenDialog& d) {
            d.SetFileName("C:\\IN.TXT");
            return true;
        });
        textEdit->btnOpenClick(nullptr);
        user.verifyAllConsumed();
        EXPECT_EQ(LinesOf(textEdit->Memo->Lines()), c.lines);
    }
}

} // namespace
