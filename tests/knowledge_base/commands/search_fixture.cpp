/*
 * Sets up the main window with the search dialogs and the other forms the search commands need,
 * and frees them again. SetUp creates an empty database but leaves it closed, so a test first adds
 * its rows and then calls Reopen.
 */
#include "search_fixture.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/forms/continuesearchtext.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/rechercher.h"
#include "knowledge_base/forms/startsearchtext.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/globals.h"

#include "vcl/stdctrls.h"

std::vector<std::string> Entries(TListBox& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Items().Count(); ++i)
        entries.push_back(list.Items()[i]);
    return entries;
}

void SearchTest::SetUp() {
    DatabaseTest::SetUp();
    frmMain.reset(frm); // held as the program holds it (DatabaseTest frees it there)
    frmRechercher.reset(NewForm<TfrmRechercher>(Application));
    frmStartSearchText.reset(NewForm<TfrmStartSearchText>(Application));
    frmContinueSearchText.reset(NewForm<TfrmContinueSearchText>(Application));
    // The main window's activation sets the text font of these two.
    textEdit.reset(NewForm<TtextEdit>(Application));
    frmGestArticle.reset(NewForm<TfrmGestArticle>(Application));
    dir = NewDatabase();
}

// The main window is hidden first and the forms go in reverse order of creation, all before the
// base class frees the main window.
void SearchTest::TearDown() {
    frm->Hide();
    frmGestArticle.reset();
    textEdit.reset();
    frmContinueSearchText.reset();
    frmStartSearchText.reset();
    frmRechercher.reset();
    DatabaseTest::TearDown();
}

void SearchTest::Reopen() {
    CloseDatabase(*frm);
    Open(dir);
    // A failed assertion leaves only this method, not the calling test, which goes on.
    ASSERT_FALSE(DatabaseDir.empty());
}
