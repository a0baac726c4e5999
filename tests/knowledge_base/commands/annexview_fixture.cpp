/*
 * Adds five more forms to the editing fixture and a sample database whose topics have annexes.
 * OpenAnnexSample replaces the inherited database, writes all rows before opening the new one, and
 * keeps the topic id and bitmap bytes that tests use to add further annexes. InViewer queues the
 * work for the modal viewer, runs the command on a topic and checks that the script was used up.
 */
#include "annexview_fixture.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/forms/bmpedit.h"
#include "knowledge_base/forms/confirmtxtprint.h"
#include "knowledge_base/forms/gestannexe.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/pathcopy.h"
#include "knowledge_base/forms/waitendapp.h"
#include "knowledge_base/globals.h"

#include "components/tablist.h"
#include "vcl/buttons.h"
#include "vcl/graphics.h"
#include "vcl/stdctrls.h"
#include "vcl/testmain.h"
#include "vcl/private/widgets.h"

#include <QImage>

void AnnexViewTest::SetUp() {
    EditingTest::SetUp();
    frmWaitEndApp.reset(NewForm<TfrmWaitEndApp>(Application));
    frmConfirmTxtPrint.reset(NewForm<TfrmConfirmTxtPrint>(Application));
    frmGestAnnexe.reset(NewForm<TfrmGestAnnexe>(Application));
    BmpEdit.reset(NewForm<TBmpEdit>(Application));
    frmPathCopy.reset(NewForm<TfrmPathCopy>(Application));
}

void AnnexViewTest::TearDown() {
    // The reverse of the order of creation, and before the base class takes down what it set up
    // first.
    frmPathCopy.reset();
    BmpEdit.reset();
    frmGestAnnexe.reset();
    frmConfirmTxtPrint.reset();
    frmWaitEndApp.reset();
    EditingTest::TearDown();
}

void AnnexViewTest::OpenAnnexSample() {
    CloseDatabase(*frm);
    dir = NewDatabase("DB");
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    TBitmap bitmap;
    SetImageOf(bitmap, image);
    bitmap.SaveToFile("C:\\PICTURE.BMP");
    // Read back from the saved file, so the annex holds exactly the bytes that TBitmap writes.
    beachBmp = ReadFile("C:\\PICTURE.BMP");
    photos = AddTopic(dir, "Photos", 0, "Pictures of the trip", true);
    AddAnnexRow(photos, "_0000001.BMP", "beach.bmp", "The beach", beachBmp);
    AddAnnexRow(photos, "_0000002.TXT", "notes.txt", "Trip notes", "line one\r\nline two\r\n");
    AddAnnexRow(photos, "_0000003.TXT", "notes.txt", "Older notes", "older\r\n");
    AddTopic(dir, "Plain", 0, "No annex");
    AddTopic(dir, "Marked", 0, "Marked without rows", true);
    const int32_t trips = AddFolder(dir, "Trips", 0);
    AddTopic(dir, "Paris", trips, "");
    AddFolder(dir, "Empty", 0);
    Open(dir);
    ASSERT_FALSE(DatabaseDir.empty());
}

std::string AnnexViewTest::AnnexPath(const std::string& internal) const {
    return dir + "\\ANXFILES\\" + internal;
}

void AnnexViewTest::InViewer(const std::string& topic,
                             const std::function<void(TfrmGestAnnexe&)>& act) {
    Select(topic);
    // The command disables the button on items without annexes, so it is enabled again for each
    // use.
    frm->btnAnnexe->SetEnabled(true);
    // Queued before the click, which returns only once the viewer is closed. `act` must leave the
    // viewer open, as Close is pressed after it.
    user.onModal<TfrmGestAnnexe>([act](TfrmGestAnnexe& d) {
        act(d);
        d.btnFermer->Click();
    });
    frm->btnAnnexeClick(nullptr);
    user.verifyAllConsumed();
}

void AnnexViewTest::SelectOnly(TfrmGestAnnexe& d, int i) {
    for (int j = 0; j < d.lstAnnexe->Items().Count(); ++j)
        d.lstAnnexe->SetSelected(j, j == i);
    // Selection and focus are separate in a multi-select list, and View and Execute go by the
    // focus.
    d.lstAnnexe->SetItemIndex(i);
}
