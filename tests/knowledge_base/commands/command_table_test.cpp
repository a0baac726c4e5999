// The whole command table of the main window against the design: every item of both menus
// and every button of both bars with its caption or hint, shortcut, handler and place, and
// the enabling of every item in each state of the window.

#include "startup_fixture.h"

#include "knowledge_base/commands/dbcommands.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/continuesearchtext.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/startsearchtext.h"

#include "dbe/dbtables.h"
#include "vcl/buttons.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "win16/files.h"
#include "win16/paths.h"

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Handler = void (TfrmMain::*)(TObject*);

// CheckMenu compares row i with the i-th item that Walk collects, so a row's position is as much
// part of the expectation as its contents. A new menu item needs its row at the place where it
// shows.
struct ItemRow {
    const char* name;
    // Null leaves the caption uncompared, as in the rows from mnuLB1Nom1 to mnuLB1Nom5; name,
    // shortcut and handler are still checked for them.
    const char* caption;
    // Zero expects an item without a shortcut; the value is compared for separators and titles
    // too.
    TShortCut shortCut;
    Handler handler; // null: no handler (separators, submenu titles without one)
};

// The character code serves directly as the virtual key code, which works for digits and capital
// letters only: 'C' is 67, the code of the C key, while 'c' is 99, a key of the numeric pad.
TShortCut Ctrl(char key) {
    return ShortCut(Word(key), ssCtrl);
}
// For keys that have no character, given as VK_ constants; the 0 means that no Ctrl, Shift or Alt
// is held.
TShortCut Key(Word key) {
    return ShortCut(key, 0);
}

// Both menus in the order they show, titles before their items.
const std::vector<ItemRow>& MainMenuRows() {
    // Built on the first call and then shared by reference. Items may expect a handler named after
    // another control: mnuOpenDb runs mnuOpenDb2Click and mnuAnnexe runs btnAnnexeClick. Nesting
    // is not recorded, so the two items under mnuPolice simply follow it. A title such as
    // mnuPolice may have a null handler because CheckMenu demands one only of items without
    // children.
    static const std::vector<ItemRow> rows = {
        {"mnuFichier", "&File", 0, nullptr},
        {"mnuOpenDb", "&Open database...", 0, &TfrmMain::mnuOpenDb2Click},
        {"mnuCreerDatabase", "C&reate database...", 0, &TfrmMain::mnuCreerDatabase2Click},
        {"mnuCloseDatabase", "&Close database", 0, &TfrmMain::mnuCloseDatabaseClick},
        {"N1", "-", 0, nullptr},
        {"mnuQuitter", "&Quit", 0, &TfrmMain::mnuQuitterClick},
        {"mnuLB1Tiret", "-", 0, nullptr},
        {"mnuLB1Nom1", nullptr, 0, &TfrmMain::mnuLB1Nom1Click},
        {"mnuLB1Nom2", nullptr, 0, &TfrmMain::mnuLB1Nom2Click},
        {"mnuLB1Nom3", nullptr, 0, &TfrmMain::mnuLB1Nom3Click},
        {"mnuLB1Nom4", nullptr, 0, &TfrmMain::mnuLB1Nom4Click},
        {"mnuLB1Nom5", nullptr, 0, &TfrmMain::mnuLB1Nom5Click},
        {"mnuEdition", "&Edit", 0, &TfrmMain::mnuEditionClick},
        {"mnuCopier", "&Copy", Ctrl('C'), &TfrmMain::mnuCopierClick},
        {"mnuSelectAll", "&Select all", 0, &TfrmMain::mnuSelectAllClick},
        {"mnuAffichage", "&Display", 0, &TfrmMain::mnuAffichageClick},
        {"mnuRefresh", "Refres&h", Key(VK_F5), &TfrmMain::mnuRefreshClick},
        {"N14", "-", 0, nullptr},
        {"mnuDevelopperTout", "&Expand all", 0, &TfrmMain::mnuDevelopperToutClick},
        {"mnuDevelopperdossiers", "Expand &folders", 0, &TfrmMain::btnDevelopperDossierClick},
        {"mnuDossierparent", "P&arent folder", 0, &TfrmMain::btnDossierParentClick},
        {"mnuReduire", "&Collapse", 0, &TfrmMain::mnuReduireClick},
        {"N12", "-", 0, nullptr},
        {"mnuFenetreParDefaut", "&Default window", 0, &TfrmMain::mnuFenetreParDefautClick},
        {"N16", "-", 0, nullptr},
        {"mnuPolice", "Fo&nt", 0, nullptr},
        {"mnuModifierPolice", "&Change...", 0, &TfrmMain::mnuModifierPoliceClick},
        {"mnuPoliceParDefaut", "&Default font", 0, &TfrmMain::mnuPoliceParDefautClick},
        {"N4", "-", 0, nullptr},
        {"mnuLeftPanel", "&Outline only", Ctrl('1'), &TfrmMain::mnuLeftPanelClick},
        {"mnuBothPanel", "O&utline and topic", Ctrl('2'), &TfrmMain::mnuBothPanelClick},
        {"mnuRightPanel", "Topic onl&y", Ctrl('3'), &TfrmMain::mnuRightPanelClick},
        {"mnuDossier", "F&older", 0, &TfrmMain::mnuDossierClick},
        {"mnuAddFolder", "&Add...", 0, &TfrmMain::mnuAddFolderClick},
        {"mnuModifyFolder", "&Modify...", 0, &TfrmMain::mnuModifyFolderClick},
        {"mnuSupprimerDossier", "&Delete", 0, &TfrmMain::mnuSupprimerDossierClick},
        {"N6", "-", 0, nullptr},
        {"mnuDeplacerDossier", "M&ove...", 0, &TfrmMain::mnuDeplacerDossierClick},
        {"mnuArticle", "&Topic", 0, &TfrmMain::mnuArticleClick},
        {"mnuRechercher", "Search topic using &keyword...", Ctrl('K'),
         &TfrmMain::mnuRechercherClick},
        {"N9", "-", 0, nullptr},
        {"mnuSearchText", "&Search first topic containing text...", Ctrl('T'),
         &TfrmMain::btnSearchTextClick},
        {"mnuSearchTextNext", "Search next topic containing &text", Key(VK_F3),
         &TfrmMain::btnSearchTextNextClick},
        {"N15", "-", 0, nullptr},
        {"mnuCreerArticle", "&Add...", Ctrl('A'), &TfrmMain::mnuCreerArticleClick},
        {"mnuModifierArticle", "&Modify...", 0, &TfrmMain::mnuModifierArticleClick},
        {"mnuSupprimerArticle", "&Delete", 0, &TfrmMain::mnuSupprimerArticleClick},
        {"N7", "-", 0, nullptr},
        {"mnuDeplacerArticle", "M&ove...", 0, &TfrmMain::mnuDeplacerArticleClick},
        {"N8", "-", 0, nullptr},
        {"mnuAnnexe", "&View annex", 0, &TfrmMain::btnAnnexeClick},
        {"mnuOutils", "Too&ls", 0, nullptr},
        {"mnuListeFichiers", "&Annex files list...", 0, &TfrmMain::mnuListeFichiersClick},
        {"mnuListeRubriques", "&Item list...", 0, &TfrmMain::mnuListeRubriquesClick},
        {"N10", "-", 0, nullptr},
        {"mnuExporterDossier", "E&xport folder...", 0, &TfrmMain::mnuExporterDossierClick},
        {"N13", "-", 0, nullptr},
        {"mnuEnvironnement", "&Environment...", 0, &TfrmMain::mnuEnvironnementClick},
        {"N11", "-", 0, nullptr},
        {"mnuSaveConfigNow", "&Save configuration now", 0, &TfrmMain::mnuSaveConfigNowClick},
        {"mnuHelp", "&?", 0, nullptr},
        {"mnuHelpIndex", "&Contents", Key(VK_F1), &TfrmMain::mnuHelpIndexClick},
        {"N3", "-", 0, nullptr},
        {"mnuAbout", "&About VELKARO...", 0, &TfrmMain::mnuAboutClick},
    };
    return rows;
}

const std::vector<ItemRow>& SecondMenuRows() {
    // The handlers here are those of the main menu's counterparts, so both menus run the same
    // code. The exception is mnuCloseDatabase2, which expects none and which CheckMenu exempts by
    // name.
    static const std::vector<ItemRow> rows = {
        {"mnuFichier2", "&File", 0, nullptr},
        {"mnuOpenDb2", "&Open database...", 0, &TfrmMain::mnuOpenDb2Click},
        {"mnuCreerDatabase2", "C&reate database...", 0, &TfrmMain::mnuCreerDatabase2Click},
        {"mnuCloseDatabase2", "&Close database", 0, nullptr},
        {"N2", "-", 0, nullptr},
        {"mnuQuitter2", "&Quit", 0, &TfrmMain::mnuQuitterClick},
        {"mnuLB2Tiret", "-", 0, nullptr},
        {"mnuLB2Nom1", nullptr, 0, &TfrmMain::mnuLB1Nom1Click},
        {"mnuLB2Nom2", nullptr, 0, &TfrmMain::mnuLB1Nom2Click},
        {"mnuLB2Nom3", nullptr, 0, &TfrmMain::mnuLB1Nom3Click},
        {"mnuLB2Nom4", nullptr, 0, &TfrmMain::mnuLB1Nom4Click},
        {"mnuLB2Nom5", nullptr, 0, &TfrmMain::mnuLB1Nom5Click},
        {"mnuHelp2", "&?", 0, nullptr},
        {"mnuHelpIndex2", "&Contents", Key(VK_F1), &TfrmMain::mnuHelpIndexClick},
        {"N5", "-", 0, nullptr},
        {"mnuAbout2", "&About VELKARO...", 0, &TfrmMain::mnuAboutClick},
    };
    return rows;
}

// Holds only what differs between buttons; the top and the size are the same for both bars and
// stand in CheckBar. Buttons are found by name, so the order of these rows is not tested.
struct ButtonRow {
    const char* name;
    // Counted from the parent bar's left edge. Neighbours within a group are 24 apart and a new
    // group starts after 32: 8, then 40, 64, 88, then 120. With a width of 25, neighbours in a
    // group overlap by one pixel column.
    int left;
    const char* hint;
    Handler handler;
};

const std::vector<ButtonRow>& ToolBarRows() {
    static const std::vector<ButtonRow> rows = {
        {"btnRefresh", 8, "Refresh outline", &TfrmMain::mnuRefreshClick},
        {"btnLeftPanel", 40, "Show outline only", &TfrmMain::btnLeftPanelClick},
        {"btnBothPanel", 64, "Show both outline and topic", &TfrmMain::btnBothPanelClick},
        {"btnRightPanel", 88, "Show topic only", &TfrmMain::btnRightPanelClick},
        {"btnDevelopperTout", 120, "Expand all", &TfrmMain::mnuDevelopperToutClick},
        {"btnReduire", 144, "Collapse outline", &TfrmMain::mnuReduireClick},
        {"btnDevelopperDossier", 168, "Expand folders", &TfrmMain::btnDevelopperDossierClick},
        {"btnDossierParent", 192, "Parent folder", &TfrmMain::btnDossierParentClick},
        {"btnChercher", 224, "Find topic using keyword", &TfrmMain::mnuRechercherClick},
        {"btnSearchText", 248, "Search first topic containing text",
         &TfrmMain::btnSearchTextClick},
        {"btnSearchTextNext", 272, "Search next topic containing text",
         &TfrmMain::btnSearchTextNextClick},
        {"btnCreerDossier", 304, "Add folder", &TfrmMain::mnuAddFolderClick},
        {"btnCreerArticle", 328, "Add topic", &TfrmMain::mnuCreerArticleClick},
    };
    return rows;
}

const std::vector<ButtonRow>& TopicBarRows() {
    // Positions start again at 8 because these buttons sit on a bar of their own.
    static const std::vector<ButtonRow> rows = {
        {"btnAnnexe", 8, "View annex", &TfrmMain::btnAnnexeClick},
        {"btnSelectAll", 40, "Select all", &TfrmMain::btnSelectAllClick},
        {"btnCopier", 64, "Copy", &TfrmMain::btnCopierClick},
        {"btnEdit", 88, "Edit", &TfrmMain::btnEditClick},
        {"btnFirst", 120, "First item", &TfrmMain::btnFirstClick},
        {"btnPrevious", 144, "Previous item", &TfrmMain::btnPreviousClick},
        {"btnNext", 168, "Next item", &TfrmMain::btnNextClick},
        {"btnLast", 192, "Last item", &TfrmMain::btnLastClick},
    };
    return rows;
}

// Looks inside the event for a TfrmMainHandler and returns its method pointer, which can be
// compared with a row. An empty event and one holding another kind of callable both give null. The
// object that the event is bound to is not compared.
Handler HandlerOf(const TNotifyEvent& event) {
    const auto* bound = event.target<TfrmMainHandler>();
    return bound ? bound->method : nullptr;
}

// The menu's items in the order they show: each title, then its items, submenus inline.
void Walk(TMenuItem& item, std::vector<TMenuItem*>& out) {
    // Pushing an item before descending into it gives the order of the tables: mnuPolice, its two
    // items, then N4. The root passed in is not pushed itself, so the first entry is the File
    // title.
    for (int i = 0; i < item.Count(); ++i) {
        out.push_back(item.Items(i));
        Walk(*item.Items(i), out);
    }
}

void CheckMenu(TMenu& menu, const std::vector<ItemRow>& rows) {
    std::vector<TMenuItem*> items;
    Walk(menu.Items(), items);
    // Must come before the loop, which indexes items by the row number. A failure returns from
    // this function only, so the caller still goes on to its next menu.
    ASSERT_EQ(items.size(), rows.size()) << menu.Name();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ItemRow& row = rows[i];
        TMenuItem& item = *items[i];
        // The checks below share their lines for all rows, so only this trace tells which row
        // failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(item.Name(), row.name);
        if (row.caption) {
            EXPECT_EQ(item.Caption(), row.caption);
        }
        EXPECT_EQ(item.ShortCut(), row.shortCut);
        EXPECT_EQ(HandlerOf(item.OnClick), row.handler);
        // An item that does something is bound to a handler of the table.
        if (item.Caption() != "-" && item.Count() == 0 &&
            row.name != std::string("mnuCloseDatabase2")) {
            // The comparison above also passes when item and row both lack a handler, so a
            // childless item that is no separator has to be caught here.
            EXPECT_TRUE(row.handler != nullptr);
        }
    }
}

void CheckBar(TfrmMain& frm, const std::vector<ButtonRow>& rows) {
    for (const ButtonRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The cast gives null both for a missing component and for one of another class. The
        // assertion after it has to stop the function, since the pointer is dereferenced next.
        auto* button = dynamic_cast<TSpeedButton*>(frm.FindComponent(row.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Left(), row.left);
        EXPECT_EQ(button->Top(), 3);
        EXPECT_EQ(button->Width(), 25);
        EXPECT_EQ(button->Height(), 25);
        EXPECT_EQ(button->Hint(), row.hint);
        EXPECT_EQ(HandlerOf(button->OnClick), row.handler);
    }
}

class CommandTable : public StartupTest {
protected:
    void SetUp() override {
        // The override replaces the base's SetUp, so it has to be called explicitly. Every
        // CommandTable test then begins with a started main window and no database open.
        StartupTest::SetUp();
        RegisterBde();
        Start();
    }

    // ROOT: Recipes (Soup with an annex, Bread), Empty (< no topic >), Notes.
    void OpenSample() {
        // Set before the first Append, which reaches its tables through this member.
        dir = NewDatabase("C:\\CMDDB");
        // The returned key links the topics to their folder. Parent 0 puts a folder directly under
        // ROOT, and "Empty" gets no topic so that the outline has a "< no topic >" line to select.
        const int32_t recipes = Append("FOLDER", {{"FolderParent", "0"}, {"FolderTitle", "Recipes"}});
        Append("FOLDER", {{"FolderParent", "0"}, {"FolderTitle", "Empty"}});
        // The only topic with both a memo and an annex. Its key is kept for the ANNEX record, and
        // its word "water" is what the search state later looks for.
        const int32_t soup = Append("TOPIC", {{"TopicFolderKey", std::to_string(recipes)},
                                              {"TopicTitle", "Soup"},
                                              {"TopicMemo", "Hot water"},
                                              {"TopicHasAnnex", "True"}});
        Append("TOPIC", {{"TopicFolderKey", std::to_string(recipes)}, {"TopicTitle", "Bread"}});
        Append("TOPIC", {{"TopicFolderKey", "0"}, {"TopicTitle", "Notes"}});
        Append("ANNEX", {{"AnnexTopicKey", std::to_string(soup)},
                         {"AnnexInternalName", "_0000001.TXT"},
                         {"AnnexOriginalName", "C:\\SOUP.TXT"},
                         {"AnnexTitle", "Recipe"}});
        win16::CreateDirectory(dir + "\\ANXFILES");
        // The file name repeats AnnexInternalName from the record. The unnamed stream is destroyed
        // at the end of the statement, so the text is written out before the database is opened.
        std::ofstream(win16::HostPath(dir + "\\ANXFILES\\_0000001.TXT")) << "water";
        // OpenDatabase gets only the form, so the directory has to be in this global before the
        // call. A value that is still not empty afterwards is taken as the sign that the opening
        // worked.
        DatabaseDir = dir;
        OpenDatabase(*frmMain);
        ASSERT_FALSE(DatabaseDir.empty());
        ShowDatabaseOpenedState(*frmMain);
        frmMain->Outline->FullExpand();
    }

    // Writes one record through a table object of its own and returns the record's key. The fields
    // go in by name order, as the map sorts them, which does not matter because nothing is stored
    // until Post.
    int32_t Append(const char* table, const std::map<std::string, std::string>& fields) {
        TTable t(nullptr);
        t.SetDatabaseName(dir);
        t.SetTableName(table);
        t.Open();
        t.Append();
        for (const auto& [name, value] : fields)
            t.FieldByName(name).SetAsString(value);
        t.Post();
        const std::string key = std::string(table) == "FOLDER" ? "FolderKey" : "TopicKey";
        // The callers pass no key, so it can be read only after Post. FindField gives null for an
        // unknown field where FieldByName would raise, so a table without the looked-up key yields
        // 0.
        return t.FindField(key) ? t.FieldByName(key).AsInteger() : 0;
    }

    // The click handler is called by hand after the selection is set, so the window reacts as it
    // does to a user's click and the buttons match the new item before a test reads them.
    void SelectItem(const std::string& title) {
        frmMain->Outline->SetSelectedItem(FindOutlineItem(*frmMain, title));
        frmMain->OutlineClick(nullptr);
    }

    // Clicking a title runs its OnClick, as dropping the menu down does. These four are the top
    // titles of the main menu that have a handler; File, Tools and ? have none.
    void DropDownEveryMenu() {
        for (TMenuItem* title : {frmMain->mnuEdition, frmMain->mnuAffichage, frmMain->mnuDossier,
                                 frmMain->mnuArticle})
            title->Click();
    }

    std::string dir;
};

TEST_F(CommandTable, MenusHoldTheDesignsItemsInOrderWithTheirHandlers) {
    CheckMenu(*frmMain->MainMenu, MainMenuRows());
    CheckMenu(*frmMain->SecondMenu, SecondMenuRows());
}

TEST_F(CommandTable, BarsHoldTheDesignsButtonsWithTheirHandlers) {
    CheckBar(*frmMain, ToolBarRows());
    CheckBar(*frmMain, TopicBarRows());
    // Speed buttons that share a parent and a group index other than 0 exclude each other, so
    // pressing one layout button releases the other two.
    EXPECT_EQ(frmMain->btnLeftPanel->GroupIndex(), 1);
    EXPECT_EQ(frmMain->btnBothPanel->GroupIndex(), 1);
    EXPECT_EQ(frmMain->btnRightPanel->GroupIndex(), 1);
}

TEST_F(CommandTable, WithoutADatabaseOnlyTheFileAndHelpCommandsAreOffered) {
    EXPECT_EQ(frmMain->Menu(), frmMain->SecondMenu);
    EXPECT_FALSE(frmMain->mnuCloseDatabase2->Enabled());
    for (TMenuItem* item : {frmMain->mnuOpenDb2, frmMain->mnuCreerDatabase2, frmMain->mnuQuitter2,
                            frmMain->mnuHelpIndex2, frmMain->mnuAbout2})
        EXPECT_TRUE(item->Enabled()) << item->Name();
    // A shortcut of the other menu is not reachable.
    EXPECT_EQ(frmMain->Menu()->FindShortCut(Ctrl('A')), nullptr);
    // F1 is bound in both menus, so the result must be the item of the menu now in use and not its
    // twin mnuHelpIndex.
    EXPECT_EQ(frmMain->Menu()->FindShortCut(Key(VK_F1)), frmMain->mnuHelpIndex2);
}

// The enabling of every item with a rule, in each state; the rest stay enabled.
TEST_F(CommandTable, EveryItemFollowsItsEnablingRuleInEachState) {
    OpenSample();
    // Opening the database must have switched menus, because the rules below are stated for the
    // items of MainMenu.
    ASSERT_EQ(frmMain->Menu(), frmMain->MainMenu);
    struct State {
        const char* name;
        std::function<void()> enter;
        // ROOT counts as a folder too, so its state sets both flags. Deleting needs folder alone
        // and is offered on ROOT, while modifying and moving need folder without root and are not.
        bool folder, root, topic, annex, searched;
    };
    // The states run in this order on one window with no reset between them. The search comes last
    // because the five before it expect Search next to be still disabled.
    const State states[] = {
        {"root", [&] { SelectItem("ROOT"); }, true, true, false, false, false},
        {"folder", [&] { SelectItem("Recipes"); }, true, false, false, false, false},
        {"placeholder", [&] { SelectItem("< no topic >"); }, false, false, false, false, false},
        {"topic without annex", [&] { SelectItem("Bread"); }, false, false, true, false, false},
        {"topic with annexes", [&] { SelectItem("Soup"); }, false, false, true, true, false},
        {"after a first search",
         [&] {
             // Starting from ROOT, which is no topic, shows that the search itself moved the
             // selection: "water" is in the memo of Soup, so the topic and annex flags both become
             // true.
             SelectItem("ROOT");
             // The answer to the dialog has to be registered before btnSearchTextClick, because a
             // modal dialog returns only once it has been closed.
             user.onModal<TfrmStartSearchText>([](TfrmStartSearchText& d) {
                 d.txtText->SetText("water");
                 d.RadioButton1->SetChecked(true);
                 d.btnOK->Click();
             });
             user.letRun<TfrmContinueSearchText>();
             frmMain->btnSearchTextClick(nullptr);
             user.verifyAllConsumed();
         },
         false, false, true, true, true},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.enter();
        DropDownEveryMenu();
        TfrmMain& m = *frmMain;
        // The first four rules compare an item with its tool button, the others with the state's
        // flags. The map is built after the menus were dropped down and is made anew for each
        // state, as the button values change.
        const std::map<TMenuItem*, bool> rules = {
            {m.mnuCopier, m.btnCopier->Enabled()},
            {m.mnuSelectAll, m.btnSelectAll->Enabled()},
            {m.mnuDossierparent, m.btnDossierParent->Enabled()},
            {m.mnuAddFolder, m.btnCreerDossier->Enabled()},
            {m.mnuModifyFolder, state.folder && !state.root},
            {m.mnuSupprimerDossier, state.folder},
            {m.mnuDeplacerDossier, state.folder && !state.root},
            {m.mnuModifierArticle, state.topic},
            {m.mnuSupprimerArticle, state.topic},
            {m.mnuDeplacerArticle, state.topic},
            {m.mnuAnnexe, state.annex},
            {m.mnuSearchTextNext, state.searched},
        };
        // The rule for mnuCopier only says that item and button agree, so the button is tied to
        // the state here; otherwise both could be wrong together.
        EXPECT_EQ(m.btnAnnexe->Enabled(), state.annex);
        EXPECT_EQ(m.btnSearchTextNext->Enabled(), state.searched);
        EXPECT_EQ(m.btnCopier->Enabled(), state.topic);
        std::vector<TMenuItem*> items;
        Walk(m.MainMenu->Items(), items);
        for (TMenuItem* item : items) {
            if (item->Caption() == "-") continue;
            auto rule = rules.find(item);
            // An item without a rule is expected to be enabled, so a command that gets a new
            // enabling condition fails here until it has a rule in the map.
            EXPECT_EQ(item->Enabled(), rule == rules.end() ? true : rule->second) << item->Name();
        }
    }
}

} // namespace
