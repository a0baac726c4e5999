#pragma once
// The printer: the host's printers plus the built-in "PDF file" printer, which is always there.
//
// Where "PDF file" writes, first that applies:
//   1. the environment variable VK_PDF_OUTPUT: a host path; a directory receives a new file
//      "print-NNN.pdf" for each job, anything else is the file itself (replaced);
//   2. WIN.INI, section [PDF file], key Output: a DOS path, a directory or a file as above;
//   3. otherwise the user chooses the file in a save dialog when the job starts; cancelling it
//      abandons the job silently (EAbort).
// Pages are A4 at 300 dots per inch, the printable area 1/4 inch in from every edge.

#include "vcl/classes.h"
#include "vcl/graphics.h"

#include <memory>
#include <string>

constexpr const char* PdfPrinterName = "PDF file";

class TPrinter : public TObject {
public:
    TPrinter();
    ~TPrinter() override;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The host's printers, then "PDF file".
    TStrings& Printers();
    // Index into Printers(); reading -1 never happens: with no choice made it is the host's
    // default printer, or "PDF file" when the host has none.
    int PrinterIndex() const;
    // -1 selects the default printer; another index outside the list raises EPrinter.
    void SetPrinterIndex(int index);

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Starts a job on the current printer (EPrinter when it cannot be started).
    void BeginDoc();
    // Ends the job and delivers it (EPrinter when the output cannot be completed).
    void EndDoc();
    void NewPage();
    // Ends the job and throws its output away.
    void Abort();
    bool Printing() const;
    bool Aborted() const { return aborted_; }
    int PageNumber() const { return pageNumber_; }

    // Draws on the current page while a job runs.
    TCanvas* Canvas();
    // Printable area of the current printer, in its pixels.
    int PageWidth() const;
    int PageHeight() const;
    // Dots per inch of the current printer.
    int Resolution() const;

    // The file the last job of "PDF file" went to (a host path; empty before any).
    const std::string& LastPdfFile() const { return lastPdfFile_; }

private:
    struct Job;
    void CheckPrinting(bool printing) const;
    void StartJob(const std::string& pdfFile);

    std::unique_ptr<TStringList> printers_;
    int index_ = -1;
    std::string title_;
    std::unique_ptr<Job> job_;
    TCanvas canvas_;
    int pageNumber_ = 0;
    bool aborted_ = false;
    std::string lastPdfFile_;
};

// The application's printer object, made on first use.
TPrinter* Printer();
// Replaces the printer object; yields the former one, which the caller now owns.
TPrinter* SetPrinter(TPrinter* printer);

// The printer as a text file (the run time's AssignPrn): Rewrite starts a job on the current
// printer, Write and Writeln lay text out in the canvas font (see printers_layout.h), Close ends
// the job. Every failure, and any use out of order, raises EInOutError.
class TPrinterText {
public:
    TPrinterText();
    ~TPrinterText();
    TPrinterText(const TPrinterText&) = delete;
    TPrinterText& operator=(const TPrinterText&) = delete;

    void Rewrite();
    void Write(const std::string& text);
    void Writeln(const std::string& text = std::string());
    void Close();
    bool IsOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
