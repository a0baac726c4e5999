// Search first topic containing text and search next: starting points, one hit per line,
// letter case, the selection in the memo, no wrap-around, collapsed folders.

#include "search_fixture.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/commands/textsearch.h"
#include "knowledge_base/forms/continuesearchtext.h"
#include "knowledge_base/forms/startsearchtext.h"

#include "vcl/buttons.h"
#include "vcl/gauges.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "win16/machine.h"

namespace {

enum Start { FirstItem, CurrentItem };

// Where a run left the selection and the memo's selected text.
struct Shown {
    std::string topic;
    int selStart;
    std::string selText;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.topic << " @" << s.selStart << " '" << s.selText << "'";
}

const std::string kLongLine = std::string(290, '-') + "needle"; // beyond a short string

} // namespace

class TextSearch : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        // Lines of 10 and 5 characters, then the text twice in one line, then once more.
        AddTopic(dir, "Notes", 0, "0123456789\r\nabcde\r\nxxneedle needle\r\nneedle again");
        const int32_t recipes = AddFolder(dir, "Recipes", 0);
        AddTopic(dir, "Soup", recipes, "Hot water");
        AddTopic(dir, "Bread", recipes, "Flour and NEEDLE");
        AddFolder(dir, "Empty", 0);
        AddTopic(dir, "Caf\xE9", 0, "Caf\xC9 TOPIC");
        AddTopic(dir, "Signs", 0, "axb 100 percent\r\n100% sure in C:\\VK_DB\\ with 'quotes'");
        Reopen();
        ForgetLastHit();
    }

    // The search command with the options filled as given; expects the progress window and,
    // when nothing is found, the beep and "Search failed.".
    Shown Search(const std::string& text, Start start, bool ignoreCase = true, bool found = true) {
        user.onModal<TfrmStartSearchText>([=](TfrmStartSearchText& d) {
            d.txtText->SetText(text);
            d.chkIgnoreMajMin->SetChecked(ignoreCase);
            (start == FirstItem ? d.RadioButton1 : d.RadioButton2)->SetChecked(true);
            d.btnOK->Click();
        });
        return Run(found, [this] { frm->btnSearchTextClick(nullptr); });
    }
    // Search next (F3).
    Shown Next(bool found = true) {
        return Run(found, [this] { frm->mnuSearchTextNext->Click(); });
    }

    Shown Run(bool found, const std::function<void()>& command) {
        user.letRun<TfrmContinueSearchText>();
        if (!found) user.expectMessage("Search failed.", mtWarning, {mbOK}, 0).answer(mrOk);
        const unsigned beeps = win16::MessageBeepCount();
        command();
        user.verifyAllConsumed();
        EXPECT_EQ(SearchFound, found);
        EXPECT_EQ(win16::MessageBeepCount() - beeps, found ? 0u : 1u);
        return {SelectedText(), frm->Memo->SelStart(), frm->Memo->SelText()};
    }
};

TEST_F(TextSearch, FirstItemSearchesTheWholeTreeCurrentItemStartsAtTheSelection) {
    const struct {
        const char* selected;
        Start start;
        Shown shown;
    } cases[] = {
        {"Bread", FirstItem, {"Notes", 21, "needle"}},
        {"Bread", CurrentItem, {"Bread", 10, "NEEDLE"}}, // the selected topic is searched too
        {"Soup", CurrentItem, {"Bread", 10, "NEEDLE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        Select("ROOT"); // another item shown in between forgets the last hit
        Select(c.selected);
        EXPECT_EQ(Search("needle", c.start), c.shown);
    }
}

TEST_F(TextSearch, SearchNextFindsOneHitPerLineAndNeverWrapsAround) {
    EXPECT_FALSE(frm->mnuSearchTextNext->Enabled());
    EXPECT_FALSE(frm->btnSearchTextNext->Enabled());
    Select("Bread");
    // After lines of 10 and 5 characters, position 3 of line 2: 10+2+5+2+3-1 = 21.
    EXPECT_EQ(Search("needle", FirstItem), (Shown{"Notes", 21, "needle"}));
    EXPECT_EQ(LastHitItem, 2);
    EXPECT_EQ(LastHitLine, 2);
    EXPECT_EQ(LastHitPos, 3);
    EXPECT_TRUE(frm->mnuSearchTextNext->Enabled());
    EXPECT_TRUE(frm->btnSearchTextNext->Enabled());
    // The second "needle" of line 2 is passed over: the next line's comes next.
    EXPECT_EQ(Next(), (Shown{"Notes", 36, "needle"}));
    EXPECT_EQ(Next(), (Shown{"Bread", 10, "NEEDLE"}));
    // Nothing below Bread; the hits above are not found again, and the selection stays.
    EXPECT_EQ(Next(false), (Shown{"Bread", 10, "NEEDLE"}));
    const int32_t bread = FindOutlineItem(*frm, "Bread");
    EXPECT_EQ(LastHitItem, bread);
    EXPECT_EQ(Next(false), (Shown{"Bread", 10, "NEEDLE"}));
    // One gauge step per item from the selection to the last one.
    EXPECT_EQ(frmContinueSearchText->Gauge1->MaxValue(), frm->Outline->ItemCount() - bread + 1);
    EXPECT_EQ(frmContinueSearchText->Gauge1->Progress(), frmContinueSearchText->Gauge1->MaxValue());
    EXPECT_EQ(frmContinueSearchText->lblText->Caption(), "needle");
}

TEST_F(TextSearch, IgnoringCaseFoldsOnlyAToZAndTheEnginesWildcardsAreCharacters) {
    const struct {
        const char* text;
        bool ignoreCase;
        bool found;
    } cases[] = {
        {"topic", true, true},      {"topic", false, false},      {"TOPIC", false, true},
        {"caf\xC9", true, true},    {"CAF\xE9", true, false},     {"caf\xE9", true, false},
        {"Caf\xC9 T", false, true}, {"needle again", true, true}, {"zzz", true, false},
        {"a_b", true, false},                             // not "axb"
        {"a_b", false, false},      {"1%0", true, false}, // not "100"
        {"100%", true, true},       {"c:\\vk_db\\", true, true},  {"'quotes'", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Select("ROOT");
        Search(c.text, FirstItem, c.ignoreCase, c.found);
    }
}

TEST_F(TextSearch, BlanksAroundTheTextAreRemovedAndAnEmptyTextIsRefused) {
    user.onModal<TfrmStartSearchText>([this](TfrmStartSearchText& d) {
        EXPECT_EQ(d.Caption(), "Search text in topics");
        EXPECT_TRUE(d.chkIgnoreMajMin->Checked());
        EXPECT_TRUE(d.RadioButton1->Checked());
        d.txtText->SetText("   ");
        user.expectMessage("Text is mandatory.", mtError, {mbOK}, 0).answer(mrOk);
        d.btnOK->Click();
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_EQ(d.txtText->Text(), "");
        EXPECT_TRUE(d.txtText->Focused());
        d.btnCancel->Click();
    });
    frm->btnSearchTextClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_FALSE(frm->mnuSearchTextNext->Enabled()); // Cancel: nothing has changed

    EXPECT_EQ(Search("  again  ", FirstItem), (Shown{"Notes", 43, "again"}));
    EXPECT_EQ(frmStartSearchText->txtText->Text(), "again");
    EXPECT_EQ(SearchText, "again");
    // The dialog keeps the text and selects it for the next search.
    user.onModal<TfrmStartSearchText>([](TfrmStartSearchText& d) {
        EXPECT_EQ(d.txtText->SelText(), "again");
        d.btnCancel->Click();
    });
    frm->btnSearchTextClick(nullptr);
    user.verifyAllConsumed();
}

TEST_F(TextSearch, ANewSearchFromTheLastHitGoesOnAfterIt) {
    EXPECT_EQ(Search("needle", FirstItem), (Shown{"Notes", 21, "needle"}));
    // "need" lies at the remembered line and position too: skipped, though the text is new.
    EXPECT_EQ(Search("need", CurrentItem), (Shown{"Notes", 36, "need"}));
    // Further on in the line of the last hit.
    EXPECT_EQ(Search("again", CurrentItem), (Shown{"Notes", 43, "again"}));
    // Line 2 lies before the last hit: search next never goes back within the topic.
    EXPECT_EQ(Search("xxneedle", CurrentItem, true, false), (Shown{"Notes", 43, "again"}));
    // Showing another item forgets the hit: line 2 is found again.
    Select("Soup");
    Select("Notes");
    EXPECT_EQ(Search("xxneedle", CurrentItem), (Shown{"Notes", 19, "xxneedle"}));
}

TEST_F(TextSearch, AHitInACollapsedFolderExpandsTheOutlineAndFocusesTheMemo) {
    frm->Show();
    frm->Outline->FullCollapse();
    Select("ROOT");
    EXPECT_EQ(Search("flour", FirstItem), (Shown{"Bread", 0, "Flour"}));
    for (int32_t i = 1; i <= frm->Outline->ItemCount(); ++i)
        EXPECT_TRUE(frm->Outline->Items(i).IsVisible()) << i;
    EXPECT_EQ(frm->lblMemo->Caption(), "Bread");
    EXPECT_TRUE(frm->Memo->Focused());
}

TEST_F(TextSearch, AHitWhileOnlyTheOutlineIsShownSelectsTheTopic) {
    frm->Show();
    frm->btnLeftPanel->Click(); // the memo is hidden and cannot take the focus
    EXPECT_EQ(Search("flour", FirstItem), (Shown{"Bread", 0, "Flour"}));
    EXPECT_TRUE(user.messages().empty());
    EXPECT_FALSE(frm->Memo->Focused());
}

TEST_F(TextSearch, LongLinesAreSearchedWhole) {
    CloseDatabase(*frm);
    dir = NewDatabase("LONG");
    AddTopic(dir, "Long", 0, kLongLine + "\r\n" + kLongLine + " needle");
    Reopen();
    EXPECT_EQ(Search("needle", FirstItem), (Shown{"Long", 290, "needle"}));
    EXPECT_EQ(LastHitPos, 291);
    const int second = static_cast<int>(kLongLine.size()) + 2 + 290;
    EXPECT_EQ(Next(), (Shown{"Long", second, "needle"}));
    EXPECT_EQ(Next(false), (Shown{"Long", second, "needle"}));
}

TEST_F(TextSearch, PlaceholdersAndItemsWithoutRowsArePassedOver) {
    // A row titled as the placeholder, written behind the program, and an item without row.
    CloseDatabase(*frm);
    dir = NewDatabase("GHOST");
    AddTopic(dir, "< no topic >", AddFolder(dir, "Box", 0), "needle");
    AddTopic(dir, "Real", AddFolder(dir, "Crate", 0), "a needle");
    Reopen();
    frm->Outline->Insert(FindOutlineItem(*frm, "Real"), "Ghost");
    ASSERT_EQ(Tree(), (std::vector<std::string>{"ROOT", "\tBox", "\t\t< no topic >", "\tCrate",
                                                "\t\tGhost", "\t\tReal"}));
    EXPECT_EQ(Search("needle", FirstItem), (Shown{"Real", 2, "needle"}));
}

TEST_F(TextSearch, TheMenuItemsAndToolButtonsRunTheCommands) {
    EXPECT_EQ(frm->mnuSearchText->ShortCut(), ShortCut('T', ssCtrl));
    EXPECT_EQ(frm->mnuSearchTextNext->ShortCut(), ShortCut(VK_F3, 0));
    user.onModal<TfrmStartSearchText>([](TfrmStartSearchText& d) { d.btnCancel->Click(); });
    frm->mnuSearchText->Click();
    user.onModal<TfrmStartSearchText>([](TfrmStartSearchText& d) {
        d.txtText->SetText("water");
        d.btnOK->Click();
    });
    user.letRun<TfrmContinueSearchText>();
    frm->btnSearchText->Click();
    user.verifyAllConsumed();
    EXPECT_EQ(SelectedText(), "Soup");
    user.letRun<TfrmContinueSearchText>();
    user.expectMessage("Search failed.", mtWarning, {mbOK}, 0).answer(mrOk);
    frm->btnSearchTextNext->Click();
    user.verifyAllConsumed();
}
