// The annex file list with its sort dialog, and the item list, end to end from their menu
// items; what the copy buttons put on the clipboard.

#include "export_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/frmxport.h"
#include "knowledge_base/forms/listfile.h"
#include "knowledge_base/forms/listrubr.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/sortfile.h"

#include "knowledge_base/database/dblayer.h"

#include "components/tablist.h"
#include "dbe/dbtables.h"
#include "string_lists.h"

#include "vcl/clipbrd.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

namespace {

std::string JoinedByCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// Presses a copy button, answering its message; what the clipboard holds then.
std::string CopiedBy(ScriptedUser& user, TButton& copy, const std::string& message) {
    user.expectMessage(message, mtInformation, {mbOK}, 0).answer(mrOk);
    copy.Click();
    return Clipboard()->AsText();
}

} // namespace

class AnnexFileList : public ExportTest {
protected:
    // The sort dialog answered with `choice` (its item index) and OK; the list as shown, the
    // list copied with its message, and closed.
    void ShowList(int choice, std::vector<std::string>& shown, std::string& copied) {
        user.onModal<TfrmSortFiles>([choice](TfrmSortFiles& d) {
            d.RadioTypeSort->Buttons(choice)->Click();
            d.btnOK->Click();
        });
        user.onModal<TfrmListFiles>([&](TfrmListFiles& d) {
            shown = LinesOf(d.lstFiles->Items());
            shown.insert(shown.begin(), d.lblCol1->Caption() + "|" + d.lblCol2->Caption() + "|" +
                                            d.lblCol3->Caption());
            copied = CopiedBy(user, *d.btnCopier, "File list has been copied to the clipboard.");
            d.btnFermer->Click();
        });
        frm->mnuListeFichiers->Click();
        user.verifyAllConsumed();
        EXPECT_EQ(frmListFiles->lstFiles->Items().Count(), 0); // emptied on deactivation
    }
};

TEST_F(AnnexFileList, EveryAnnexRowSortedOnTheChosenName) {
    // A row of a topic that no longer exists is listed too.
    AddAnnexRow(999, "_0000003.DOC", "ALONE.DOC", "Orphan");
    struct Case {
        int choice;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {0,
         {"Original name|Internal name|Title", "ALONE.DOC\t_0000003.DOC\tOrphan",
          "LIST.TXT\t_0000002.TXT\tShopping, weekly", "PIC.BMP\t_0000001.BMP\tPicture"}},
        {1,
         {"Internal name|Original name|Title", "_0000001.BMP\tPIC.BMP\tPicture",
          "_0000002.TXT\tLIST.TXT\tShopping, weekly", "_0000003.DOC\tALONE.DOC\tOrphan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        std::vector<std::string> shown;
        std::string copied;
        ShowList(c.choice, shown, copied);
        EXPECT_EQ(FileListOrder, c.choice);
        EXPECT_EQ(shown, c.shown);
        // TABs between the columns, CR LF between the lines.
        EXPECT_EQ(copied, JoinedByCrLf({c.shown.begin() + 1, c.shown.end()}));
    }
    EXPECT_EQ(frmListFiles->lstFiles->TabPercentages(), "20, 40");
    EXPECT_EQ(frm->tbAnnexe->IndexName(), "");
}

TEST_F(AnnexFileList, SortDialogKeepsItsChoiceAndCancelKeepsTheOrder) {
    std::vector<std::string> shown;
    std::string copied;
    ShowList(1, shown, copied);
    // Cancel after choosing the other name: no list, the order stays.
    user.onModal<TfrmSortFiles>([](TfrmSortFiles& d) {
        EXPECT_EQ(d.RadioTypeSort->ItemIndex(), 1);
        d.RadioTypeSort->Buttons(0)->Click();
        d.btnAnnuler->Click();
    });
    frm->mnuListeFichiers->Click();
    user.verifyAllConsumed();
    EXPECT_EQ(FileListOrder, 1);
}

TEST_F(AnnexFileList, DatabaseWithoutAnnexesStillCopies) {
    CloseDatabase(*frm);
    dir = NewDatabase("BARE");
    AddTopic(dir, "Alone", 0);
    Open(dir);
    std::vector<std::string> shown;
    std::string copied = "before";
    Clipboard()->SetAsText("before");
    ShowList(0, shown, copied);
    EXPECT_EQ(shown, std::vector<std::string>{"Original name|Internal name|Title"});
    EXPECT_EQ(copied, "");
}

TEST_F(ExportTest, ItemListIsTheOutlineInItsOrder) {
    auto show = [this](std::vector<std::string>& shown, std::string& copied) {
        user.onModal<TfrmListeRubriques>([&](TfrmListeRubriques& d) {
            shown = LinesOf(d.MemoRubrique->Lines());
            copied = CopiedBy(user, *d.btnCopier, "Item list has been copied to the clipboard.");
            d.btnFermer->Click();
        });
        frm->mnuListeRubriques->Click();
        user.verifyAllConsumed();
        EXPECT_EQ(frmListeRubriques->MemoRubrique->Lines().Count(), 0);
    };
    std::vector<std::string> shown;
    std::string copied;
    show(shown, copied);
    ASSERT_GE(shown.size(), 8u);
    // The root without a TAB, the outline's order (topics before the folders, not
    // alphabetical), the empty folder's placeholder.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 8),
              (std::vector<std::string>{"ROOT", "\tDesserts", "\tNotes", "\tRecipes", "\t\tSoup",
                                        "\t\tBread", "\t\tDesserts", "\t\t\tCake"}));
    EXPECT_EQ(shown, Tree());
    EXPECT_EQ(copied, JoinedByCrLf(Tree()));

    // Shown again: built anew from the outline as it is now.
    frm->Outline->AddChild(1, "Late");
    show(shown, copied);
    EXPECT_EQ(shown.back(), "\tLate");
}

TEST_F(ExportTest, HelpButtonsOpenTheirContexts) {
    user.onModal<TfrmSortFiles>([this](TfrmSortFiles& d) {
        user.expectHelp(hcSortFile);
        d.btnAide->Click();
        d.btnOK->Click();
    });
    user.onModal<TfrmListFiles>([this](TfrmListFiles& d) {
        user.expectHelp(hcFileList);
        d.btnAide->Click();
        d.btnFermer->Click();
    });
    frm->mnuListeFichiers->Click();
    user.onModal<TfrmListeRubriques>([this](TfrmListeRubriques& d) {
        user.expectHelp(hcItemList);
        d.btnAide->Click();
        d.btnFermer->Click();
    });
    frm->mnuListeRubriques->Click();
    user.onModal<TfrmExporterDossier>([this](TfrmExporterDossier& d) {
        user.expectHelp(hcExport);
        d.btnAide->Click();
        d.btnAnnuler->Click();
    });
    frm->mnuExporterDossier->Click();
    user.verifyAllConsumed();
}
