#pragma once
// A database whose topics have annexes, under the main window with the annex viewer, the
// path-copy dialog, the bitmap window and the text window.

#include "editing_fixture.h"

#include <functional>
#include <string>

class TfrmGestAnnexe;

class AnnexViewTest : public EditingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // ROOT holds Photos (three annexes: beach.bmp, notes.txt "Trip notes", notes.txt
    // "Older notes"), Plain (no annex), Marked (marked, without ANNEX rows), the folder Trips
    // with Paris, and the empty folder Empty.
    void OpenAnnexSample();
    // The annex path of an internal name.
    std::string AnnexPath(const std::string& internal) const;
    // Selects the topic, runs "View annex" and lets `act` work in the viewer, which is then
    // closed with Close.
    void InViewer(const std::string& topic, const std::function<void(TfrmGestAnnexe&)>& act);
    // Only entry i selected and current.
    static void SelectOnly(TfrmGestAnnexe& d, int i);

    int32_t photos = 0;
    std::string beachBmp; // the bytes of beach.bmp, 4 by 3 pixels
};
