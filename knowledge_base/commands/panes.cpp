#include "knowledge_base/commands/panes.h"

#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"

namespace {

constexpr int MinPaneWidth = 40;

enum Layout : int16_t { OutlineOnly = 0, Both = 1, TopicOnly = 2 };

void CheckLayoutItem(TfrmMain& frm, Layout layout) {
    frm.mnuLeftPanel->SetChecked(layout == OutlineOnly);
    frm.mnuBothPanel->SetChecked(layout == Both);
    frm.mnuRightPanel->SetChecked(layout == TopicOnly);
    SplitType = layout;
}

} // namespace

WindowRect DefaultWindowRect(int screenWidth, int screenHeight) {
    WindowRect r;
    r.Width = static_cast<int16_t>(screenWidth / 1.3);
    r.Height = static_cast<int16_t>(screenHeight / 1.2);
    r.Top = static_cast<int16_t>((screenHeight - r.Height) / 2.0);
    r.Left = static_cast<int16_t>((screenWidth - r.Width) / 2.0);
    return r;
}

void ComputeDefaultWindowRect() {
    WindowRect r = DefaultWindowRect(Screen->Width(), Screen->Height());
    DefaultWidth = r.Width;
    DefaultHeight = r.Height;
    DefaultTop = r.Top;
    DefaultLeft = r.Left;
}

void ApplyDefaultWindow(TfrmMain& frm) {
    frm.SetWindowState(wsNormal);
    frm.SetTop(DefaultTop);
    frm.SetLeft(DefaultLeft);
    frm.SetWidth(DefaultWidth);
    frm.SetHeight(DefaultHeight);
}

void ResetOutlineWidth(TfrmMain& frm) {
    OutlineWidth = static_cast<int16_t>(frm.Width() / 3);
    frm.PanelLeft->SetWidth(OutlineWidth);
}

int ClampOutlineWidth(int barLeft, int windowWidth) {
    if (barLeft < MinPaneWidth) return MinPaneWidth;
    if (barLeft > windowWidth - MinPaneWidth) return windowWidth - MinPaneWidth;
    return barLeft;
}

void TfrmMain::FormResize(TObject*) {
    if (Starting || WindowState() == wsMinimized) return;
    if (WindowState() == wsMaximized) {
        ::WindowState = 1;
        return;
    }
    ::WindowState = 0;
    WindowLeft = static_cast<int16_t>(Left());
    WindowTop = static_cast<int16_t>(Top());
    WindowWidth = static_cast<int16_t>(Width());
    WindowHeight = static_cast<int16_t>(Height());
}

void TfrmMain::PanelSplitMouseDown(TObject*, TMouseButton, TShiftState, int X, int) {
    SplitterDragging = true;
    PanelBarre->SetHeight(PanelSplit->Height());
    PanelBarre->SetTop(PanelSplit->Top() + PanelTool->Height());
    PanelBarre->SetLeft(PanelSplit->Left() + X);
    PanelBarre->SetVisible(true);
    PanelBarre->BringToFront();
}

void TfrmMain::PanelSplitMouseMove(TObject*, TShiftState, int X, int) {
    if (SplitterDragging) PanelBarre->SetLeft(PanelSplit->Left() + X);
}

void TfrmMain::PanelSplitMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    SplitterDragging = false;
    PanelBarre->SetVisible(false);
    int w = ClampOutlineWidth(PanelBarre->Left(), Width());
    PanelLeft->SetWidth(w);
    OutlineWidth = static_cast<int16_t>(w);
}

void TfrmMain::btnLeftPanelClick(TObject*) {
    PanelRight->SetVisible(false);
    PanelSplit->SetVisible(false);
    PanelLeft->SetVisible(true);
    PanelLeft->SetAlign(alClient);
    CheckLayoutItem(*this, OutlineOnly);
}

void TfrmMain::btnBothPanelClick(TObject*) {
    PanelLeft->SetAlign(alLeft);
    PanelLeft->SetWidth(OutlineWidth);
    PanelLeft->SetVisible(true);
    PanelSplit->SetVisible(true);
    PanelRight->SetVisible(true);
    CheckLayoutItem(*this, Both);
}

void TfrmMain::btnRightPanelClick(TObject*) {
    PanelLeft->SetVisible(false);
    PanelRight->SetVisible(true);
    CheckLayoutItem(*this, TopicOnly);
}

void TfrmMain::mnuLeftPanelClick(TObject* Sender) {
    btnLeftPanel->SetDown(true);
    btnLeftPanelClick(Sender);
}

void TfrmMain::mnuBothPanelClick(TObject* Sender) {
    btnBothPanel->SetDown(true);
    btnBothPanelClick(Sender);
}

void TfrmMain::mnuRightPanelClick(TObject* Sender) {
    btnRightPanel->SetDown(true);
    btnRightPanelClick(Sender);
}

void TfrmMain::mnuFenetreParDefautClick(TObject* Sender) {
    ApplyDefaultWindow(*this);
    ResetOutlineWidth(*this);
    btnBothPanel->SetDown(true);
    btnBothPanelClick(Sender);
}
