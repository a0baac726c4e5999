#pragma once
// The printer dialogs: printer setup (chooses the current printer) and print.

#include "vcl/dialogs.h"

#include <string>

// Shows the printers; OK makes the chosen one the current printer of Printer().
class TPrinterSetupDialog : public TCommonDialog {
public:
    explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
    bool RunDialog() override;
};

// The print dialog: the printer and the number of copies.
class TPrintDialog : public TCommonDialog {
public:
    explicit TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
    int Copies() const { return copies_; }
    void SetCopies(int copies) { copies_ = copies; }
    bool RunDialog() override;

private:
    int copies_ = 1;
};

// Asks for the file a job of the "PDF file" printer goes to (a save dialog, which the scripted
// user answers like any other); false when the user cancels. `chosen` is a DOS path.
bool AskPdfFileName(const std::string& title, std::string& chosen);
