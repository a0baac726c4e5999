/*
 * Runs print jobs on one shared printer object, and lets a program print through it as if writing
 * a text file. A job exists exactly while job_ is set: BeginDoc settles where the output goes,
 * StartJob opens device and painter and hooks the canvas to them, and EndDoc or Abort unhooks the
 * canvas before closing both. The text side uses the same printer: what is written passes through
 * a layout, which calls back through a sink to draw on the canvas or turn the page.
 */
#include "vcl/printers.h"

#include "vcl/printers_layout.h"
#include "vcl/private/ansi.h"
#include "vcl/private/printers_target.h"
#include "vcl/sysutils.h"
#include "vcl/private/widgets.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

std::unique_ptr<TPrinter>& ThePrinter() {
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

} // namespace

// The painter is declared after the device so that it is destroyed first; a QPainter must not
// outlive the device it paints on.
struct TPrinter::Job {
    std::unique_ptr<QPagedPaintDevice> device;
    QPainter painter;
    std::string pdfFile; // empty for a host printer
};

TPrinter::TPrinter() : printers_(std::make_unique<TStringList>()) {
    for (const auto& name : vcl_print::HostPrinterNames())
        printers_->Add(name);
    // Must stay the last entry: PrinterIndex falls back to Count() - 1 and takes that to be the
    // PDF printer.
    printers_->Add(PdfPrinterName);
}

TPrinter::~TPrinter() {
    // Abort raises when no job runs, and an exception must not leave a destructor.
    if (Printing()) Abort();
}

TStrings& TPrinter::Printers() {
    return *printers_;
}

int TPrinter::PrinterIndex() const {
    // index_ stays -1 until a choice is made, so the default is looked up afresh on each call.
    // With two host printers the list has 3 entries: a default found at 1 gives 1, while a name
    // not found (-1) gives 2, the PDF entry.
    if (index_ >= 0) return index_;
    int host = printers_->IndexOf(vcl_print::DefaultHostPrinterName());
    return host >= 0 && host < printers_->Count() - 1 ? host : printers_->Count() - 1;
}

void TPrinter::SetPrinterIndex(int index) {
    CheckPrinting(false);
    if (index < -1 || index >= printers_->Count()) throw EPrinter("Printer selected is not valid");
    index_ = index;
}

bool TPrinter::Printing() const {
    return job_ != nullptr;
}

void TPrinter::CheckPrinting(bool printing) const {
    if (Printing() != printing)
        throw EPrinter(printing ? "Printer is not currently printing" : "Printing in progress");
}

void TPrinter::BeginDoc() {
    CheckPrinting(false);
    std::string name = printers_->Strings(PrinterIndex());
    bool pdf = name == PdfPrinterName;
    // An empty name tells StartJob to use a host printer. ChoosePdfFile can raise when the user
    // cancels; no job exists yet, so the printer's state is unchanged.
    StartJob(pdf ? vcl_print::ChoosePdfFile(title_) : std::string());
}

void TPrinter::StartJob(const std::string& pdfFile) {
    auto job = std::make_unique<Job>();
    job->pdfFile = pdfFile;
    if (pdfFile.empty())
        job->device = vcl_print::OpenHostPrinter(printers_->Strings(PrinterIndex()), title_);
    else
        job->device = vcl_print::OpenPdfFile(pdfFile, title_);
    // Until this succeeds the job is only a local: a failure destroys it and leaves job_, the
    // canvas and the page number as they were.
    if (!job->device || !job->painter.begin(job->device.get())) {
        if (pdfFile.empty()) throw EPrinter("Printer selected is not valid");
        throw EPrinter("Cannot create the PDF file " + pdfFile + ".");
    }
    job_ = std::move(job);
    aborted_ = false;
    pageNumber_ = 1;
    SetDeviceOf(canvas_, job_->device.get());
    SetPainterOf(canvas_, &job_->painter);
    if (!pdfFile.empty()) lastPdfFile_ = pdfFile;
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    // Taking the job out of job_ first means Printing() is false even when the check below raises,
    // so a new job can be started after a failed one.
    std::unique_ptr<Job> job = std::move(job_);
    SetPainterOf(canvas_, nullptr);
    SetDeviceOf(canvas_, nullptr);
    // The order matters: the painter ends while its device still exists, and the PDF file is
    // examined only once the device has closed it.
    bool ended = job->painter.end();
    job->device.reset(); // closes the output file
    if (!ended || (!job->pdfFile.empty() && !vcl_print::IsCompletePdf(job->pdfFile)))
        throw EPrinter("The print job could not be completed.");
}

void TPrinter::Abort() {
    CheckPrinting(true);
    std::unique_ptr<Job> job = std::move(job_);
    SetPainterOf(canvas_, nullptr);
    SetDeviceOf(canvas_, nullptr);
    job->painter.end();
    job->device.reset();
    // Only after the device is gone, so that nothing is still writing to the file being removed.
    if (!job->pdfFile.empty()) vcl_print::RemoveFile(job->pdfFile);
    aborted_ = true;
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    // On failure the job stays open with its page number unchanged; the caller still has to end or
    // abort it.
    if (!job_->device->newPage()) throw EPrinter("The print job could not be completed.");
    ++pageNumber_;
}

TCanvas* TPrinter::Canvas() {
    return &canvas_;
}

int TPrinter::PageWidth() const {
    // A running job answers from its own device; otherwise the size is worked out from the
    // printer's name without starting a job.
    if (job_) return job_->device->width();
    return vcl_print::PrintableArea(printers_->Strings(PrinterIndex())).width();
}

int TPrinter::PageHeight() const {
    if (job_) return job_->device->height();
    return vcl_print::PrintableArea(printers_->Strings(PrinterIndex())).height();
}

int TPrinter::Resolution() const {
    if (job_) return job_->device->logicalDpiY();
    return vcl_print::PrinterResolution(printers_->Strings(PrinterIndex()));
}

TPrinter* Printer() {
    auto& printer = ThePrinter();
    if (!printer) printer = std::make_unique<TPrinter>();
    return printer.get();
}

TPrinter* SetPrinter(TPrinter* printer) {
    // Released rather than reset, so the former printer is not deleted. Passing null makes the
    // next Printer() call build a new one.
    TPrinter* former = ThePrinter().release();
    ThePrinter().reset(printer);
    return former;
}

// --- the printer as a text file ---

namespace {

constexpr int ErrorWriteFault = 101;
constexpr int ErrorFileNotOpen = 103;

class CanvasSink : public vcl_print::TextPageSink {
public:
    void NewPage() override { Printer()->NewPage(); }
    void Text(int x, int y, const std::string& ansi) override {
        Printer()->Canvas()->TextOut(x, y, ansi);
    }
};

vcl_print::TextMetrics MetricsOf(TCanvas& canvas, QPaintDevice* device) {
    // Measured against the print device, so that widths are in its pixels. The shared pointer
    // keeps the metrics alive inside textWidth after this function returns, and makes the lambda
    // copyable, as std::function requires.
    auto metrics = std::make_shared<QFontMetrics>(DeviceFontOf(canvas), device);
    vcl_print::TextMetrics m;
    m.lineHeight = metrics->lineSpacing();
    m.averageCharWidth = metrics->averageCharWidth();
    m.textWidth = [metrics](const std::string& ansi) {
        return metrics->horizontalAdvance(AnsiToQString(ansi));
    };
    return m;
}

} // namespace

struct TPrinterText::Impl {
    CanvasSink sink;
    std::unique_ptr<vcl_print::PrinterTextLayout> layout;

    // Writing needs both a layout and a running job: one ended directly on the printer leaves the
    // layout set, and this then raises.
    void Check() const {
        if (!layout || !Printer()->Printing()) throw EInOutError("File not open", ErrorFileNotOpen);
    }
};

TPrinterText::TPrinterText() : d_(std::make_unique<Impl>()) {}

TPrinterText::~TPrinterText() {
    // A text never closed is discarded, not delivered. Printing() is tested as well because Abort
    // would raise without a job.
    if (IsOpen() && Printer()->Printing()) Printer()->Abort();
}

bool TPrinterText::IsOpen() const {
    return d_->layout != nullptr;
}

void TPrinterText::Rewrite() {
    if (IsOpen()) Close();
    TPrinter* printer = Printer();
    try {
        // Only EPrinter is translated; the exception of a cancelled save dialog passes through
        // unchanged.
        printer->BeginDoc();
    } catch (const EPrinter& e) {
        throw EInOutError(e.Message(), ErrorWriteFault);
    }
    // Made after BeginDoc, so the page size comes from the started device and IsOpen() stays false
    // if the start failed.
    d_->layout = std::make_unique<vcl_print::PrinterTextLayout>(printer->PageWidth(),
                                                                printer->PageHeight(), d_->sink);
}

void TPrinterText::Write(const std::string& text) {
    d_->Check();
    TCanvas& canvas = *Printer()->Canvas();
    try {
        // Metrics are built for each write, so a canvas font changed between two writes takes
        // effect, while the layout keeps its position on the page.
        d_->layout->Write(text, MetricsOf(canvas, PainterOf(canvas)->device()));
    } catch (const EPrinter& e) {
        throw EInOutError(e.Message(), ErrorWriteFault);
    }
}

void TPrinterText::Writeln(const std::string& text) {
    Write(text + "\r\n");
}

void TPrinterText::Close() {
    d_->Check();
    // Dropped before EndDoc so that the text counts as closed even if ending the job fails. No
    // output is lost, since the layout flushes at the end of each Write.
    d_->layout.reset();
    try {
        Printer()->EndDoc();
    } catch (const EPrinter& e) {
        throw EInOutError(e.Message(), ErrorWriteFault);
    }
}
