/*
 * Puts up the printer choice shared by the setup and print dialogs, and the save dialog that names
 * a PDF file. The first works directly on the shared printer object, reading its list and storing
 * the choice there on OK; the second only hands back a name.
 */
#include "vcl/printers_dialog.h"

#include "vcl/printers.h"
#include "vcl/private/ansi.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

// The real dialog of both printer dialogs; copies is null for printer setup.
bool ChoosePrinter(const char* caption, int* copies) {
    QDialog dialog;
    dialog.setWindowTitle(caption);
    auto* layout = new QFormLayout(&dialog);
    auto* printers = new QComboBox(&dialog);
    TStrings& names = Printer()->Printers();
    for (int i = 0; i < names.Count(); ++i)
        printers->addItem(AnsiToQString(names.Strings(i)));
    // The rows are added in the order of Printers(), so a row number is also a printer index, here
    // and when the choice is stored.
    printers->setCurrentIndex(Printer()->PrinterIndex());
    layout->addRow("&Printer:", printers);
    QSpinBox* count = nullptr;
    if (copies) {
        count = new QSpinBox(&dialog);
        count->setRange(1, 999);
        // The spin box clamps to its range: a count of 0 shows as 1, and OK then writes 1 back.
        count->setValue(*copies);
        layout->addRow("&Copies:", count);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // Cancel leaves before anything is stored, so the printer and the caller's copies keep their
    // values.
    if (dialog.exec() != QDialog::Accepted) return false;
    Printer()->SetPrinterIndex(printers->currentIndex());
    if (copies) *copies = count->value();
    return true;
}

} // namespace

bool TPrinterSetupDialog::RunDialog() {
    return ChoosePrinter("Printer Setup", nullptr);
}

bool TPrintDialog::RunDialog() {
    return ChoosePrinter("Print", &copies_);
}

bool AskPdfFileName(const std::string& title, std::string& chosen) {
    TSaveDialog dialog(nullptr);
    dialog.SetTitle(title.empty() ? "Print to PDF file" : "Print " + title + " to PDF file");
    dialog.SetFilter("PDF files (*.pdf)|*.pdf|All files (*.*)|*.*");
    dialog.SetDefaultExt("pdf");
    dialog.SetOptions(ofOverwritePrompt | ofHideReadOnly | ofNoChangeDir | ofPathMustExist);
    if (!dialog.Execute()) return false;
    chosen = dialog.FileName();
    return true;
}
