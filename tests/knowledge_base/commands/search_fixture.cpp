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

namespace {

template <class F> void Free(F*& form) {
    delete form;
    form = nullptr;
}

} // namespace

std::vector<std::string> Entries(TListBox& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Items().Count(); ++i)
        entries.push_back(list.Items()[i]);
    return entries;
}

void SearchTest::SetUp() {
    DatabaseTest::SetUp();
    frmMain = frm;
    frmRechercher = NewForm<TfrmRechercher>(Application);
    frmStartSearchText = NewForm<TfrmStartSearchText>(Application);
    frmContinueSearchText = NewForm<TfrmContinueSearchText>(Application);
    // The main window's activation sets the text font of these two.
    textEdit = NewForm<TtextEdit>(Application);
    frmGestArticle = NewForm<TfrmGestArticle>(Application);
    dir = NewDatabase();
}

void SearchTest::TearDown() {
    frm->Hide();
    Free(frmGestArticle);
    Free(textEdit);
    Free(frmContinueSearchText);
    Free(frmStartSearchText);
    Free(frmRechercher);
    DatabaseTest::TearDown();
    frmMain = nullptr;
}

void SearchTest::Reopen() {
    CloseDatabase(*frm);
    Open(dir);
    ASSERT_FALSE(DatabaseDir.empty());
}
