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
    frmGestFolder = NewForm<TfrmGestFolder>(Application);
    frmGestArticle = NewForm<TfrmGestArticle>(Application);
    frmAddKeyword = NewForm<TfrmAddKeyword>(Application);
    frmAddAnnexe = NewForm<TfrmAddAnnexe>(Application);
    frmModAnnexe = NewForm<TfrmModAnnexe>(Application);
    textEdit = NewForm<TtextEdit>(Application);
    frmMoveItem = NewForm<TfrmMoveItem>(Application);
}
