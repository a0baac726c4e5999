/*
 * Builds a small database, opens it in the main window and runs the Export folder command with
 * scripted answers for its dialogs. The answers are queued before the menu click, because the
 * dialogs come up inside that click, and each run ends by checking that the whole queue was used.
 * The forms of the lists are created before the database opens and freed before the base fixture
 * is torn down. Exported text is read back with its date masked, so that it compares equal on any
 * day.
 */
#include "export_fixture.h"

#include "knowledge_base/database/export.h"
#include "knowledge_base/forms/frmxport.h"
#include "knowledge_base/forms/listfile.h"
#include "knowledge_base/forms/listrubr.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/sortfile.h"

#include "knowledge_base/globals.h"

#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

#include <ctime>

// The halves differ, so a lost or swapped half changes the text.
const std::string ExportTest::kLongLine = std::string(150, 'a') + std::string(150, 'z');

namespace {
// Takes the first item from the top with this text; items count from 1. The click handler is
// called by hand so that the dialog reacts as it does to a user's choice.
void SelectFolder(TfrmExporterDossier& d, const std::string& folder) {
    TOutline& tree = *d.FolderOutline;
    for (int32_t i = 1; i <= tree.ItemCount(); ++i)
        if (tree.Items(i).Text() == folder) {
            tree.SetSelectedItem(i);
            d.FolderOutlineClick(&tree);
            return;
        }
    // This failure is not fatal: the caller goes on to click OK, so the dialog still closes and
    // the test is reported as failed.
    ADD_FAILURE() << "no folder " << folder << " in the export dialog";
}
} // namespace

void ExportTest::SetUp() {
    EditingTest::SetUp();
    frmSortFiles.reset(NewForm<TfrmSortFiles>(Application));
    frmListFiles.reset(NewForm<TfrmListFiles>(Application));
    frmListeRubriques.reset(NewForm<TfrmListeRubriques>(Application));
    FileListOrder = 0;

    dir = NewDatabase("DB");
    // Goes in before the folder of the same title, so a search from the top meets the topic first.
    AddTopic(dir, "Desserts", 0, "Not the folder");
    const int32_t notes = AddTopic(
        dir, "Notes", 0, "First line\r\n" + kLongLine + "\r\n\r\n@END_TOPIC\r\n@TEXT=as typed",
        true);
    AddKeyword(dir, notes, "paper");
    AddKeyword(dir, notes, "ink");
    // File 2 is added before file 1, so the order of the rows differs from the order of the names.
    AddAnnexRow(notes, "_0000002.TXT", "LIST.TXT", "Shopping, weekly");
    AddAnnexRow(notes, "_0000001.BMP", "PIC.BMP", "Picture");
    const int32_t recipes = AddFolder(dir, "Recipes", 0);
    const int32_t soup = AddTopic(dir, "Soup", recipes, "Hot water\r\nSalt");
    AddKeyword(dir, soup, "hot");
    AddTopic(dir, "Bread", recipes);
    const int32_t desserts = AddFolder(dir, "Desserts", recipes);
    AddTopic(dir, "Cake", desserts, "Flour\r\nSugar\r\n");
    AddFolder(dir, "Empty", recipes);
    int32_t parent = 0;
    // Each new key becomes the next parent, so after the loop parent is the key of Level 11, where
    // Bottom goes.
    for (int level = 1; level <= 11; ++level)
        parent = AddFolder(dir, "Level " + std::to_string(level), parent);
    AddTopic(dir, "Bottom", parent, "Deep down");
    const int32_t after = AddFolder(dir, "After", 0);
    AddTopic(dir, "Last", after, "The end");
    const int32_t quoted = AddTopic(dir, "Say \"hi\" \\ caf\xE9", after, "x");
    AddKeyword(dir, quoted, "quote\"d");
    // Opened only once all rows exist. A fatal failure on the next line keeps the test body from
    // running.
    Open(dir);
    ASSERT_FALSE(DatabaseDir.empty());
}

void ExportTest::TearDown() {
    frmListeRubriques.reset();
    frmListFiles.reset();
    frmSortFiles.reset();
    EditingTest::TearDown();
}

void ExportTest::RunExport(const std::string& folder, const std::string& fileTitle,
                           const std::string& fileName) {
    user.onModal<TfrmExporterDossier>([=](TfrmExporterDossier& d) {
        SelectFolder(d, folder);
        d.txtTitreDossier->SetText(fileTitle);
        d.btnOK->Click();
    });
    user.onDialog<TSaveDialog>([=](TSaveDialog& save) {
        EXPECT_EQ(save.FileName(), "EXPORT.VKX");
        save.SetFileName(fileName);
        return true;
    });
    user.expectMessage("Exportation: Normal termination.", mtInformation, {mbOK}, 0)
        .answer(mrOk);
    frm->mnuExporterDossier->Click();
    user.verifyAllConsumed();
}

void ExportTest::RunFailingExport(const std::string& fileName, const std::string& error,
                                  const std::function<void()>& beforeWriting) {
    user.onModal<TfrmExporterDossier>([](TfrmExporterDossier& d) {
        SelectFolder(d, "ROOT");
        d.txtTitreDossier->SetText("");
        d.btnOK->Click();
    });
    user.onDialog<TSaveDialog>([=](TSaveDialog& save) {
        save.SetFileName(fileName);
        // An empty std::function throws when called, hence the check.
        if (beforeWriting) beforeWriting();
        return true;
    });
    user.expectMessage(error, mtError, {mbOK}, 0).answer(mrOk);
    frm->mnuExporterDossier->Click();
    user.verifyAllConsumed();
}

std::string ExportTest::ExportedText(const std::string& fileName) {
    std::string text = ReadFile(fileName);
    const std::string today = FormatShortDate("m/d/yy", std::time(nullptr));
    // The leading line end makes the tag match only at the start of a line. In
    // "\r\n@FILE_DATE=3/7/26\r\n" value points at the 3 and end at the second line end, so just
    // "3/7/26" is replaced. A text without the tag is returned unchanged.
    const std::string tag = "\r\n@FILE_DATE=";
    const size_t at = text.find(tag);
    if (at == std::string::npos) return text;
    const size_t value = at + tag.size();
    const size_t end = text.find("\r\n", value);
    EXPECT_EQ(text.substr(value, end - value), today);
    return text.replace(value, end - value, "<date>");
}
