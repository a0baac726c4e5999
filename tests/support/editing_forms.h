#pragma once
// The forms that the editing commands show, made under Application as the program makes
// them at start-up, for tests and for the copies that tests run.

#include "knowledge_base/forms/addannexe.h"
#include "knowledge_base/forms/addkeyword.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/forms/modannexe.h"
#include "knowledge_base/forms/moveitem.h"
#include "knowledge_base/forms/textedit.h"

#include "vcl/forms.h"

inline void CreateEditingForms() {
    frmGestFolder.reset(NewForm<TfrmGestFolder>(Application));
    frmGestArticle.reset(NewForm<TfrmGestArticle>(Application));
    frmAddKeyword.reset(NewForm<TfrmAddKeyword>(Application));
    frmAddAnnexe.reset(NewForm<TfrmAddAnnexe>(Application));
    frmModAnnexe.reset(NewForm<TfrmModAnnexe>(Application));
    textEdit.reset(NewForm<TtextEdit>(Application));
    frmMoveItem.reset(NewForm<TfrmMoveItem>(Application));
}
