/*
 * Links the printer object to Qt's devices: it lists and opens host printers, opens PDF files, and
 * decides where a PDF job is written. Size and resolution queries build their answer from the same
 * settings as the open functions, so that a page measured before a job matches the one printed in
 * it.
 */
#include "vcl/private/printers_target.h"

#include "vcl/printers.h"
#include "vcl/printers_dialog.h"
#include "vcl/private/ansi.h"
#include "vcl/sysutils.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vcl_print {

namespace {

constexpr int PdfResolution = 300;

// Used both for the writer and for measuring. A4 is about 2480 pixels wide at 300 dots per inch;
// two margins of 75 leave about 2330.
QPageLayout PdfLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

bool IsPdf(const std::string& printerName) {
    return printerName == PdfPrinterName;
}

QString HostName(const std::string& ansiName) {
    return AnsiToQString(ansiName);
}

// A directory gets a fresh numbered file; anything else is the file itself.
std::string FileFor(const QString& target) {
    QFileInfo info(target);
    if (!info.isDir()) return target.toStdString();
    QDir dir(target);
    // Takes the lowest free number, so a gap left by a deleted file is filled again. Three digits
    // are a minimum: 7 gives print-007.pdf, 1000 gives print-1000.pdf.
    for (int n = 1;; ++n) {
        QString name = QString("print-%1.pdf").arg(n, 3, 10, QChar('0'));
        if (!dir.exists(name)) return dir.filePath(name).toStdString();
    }
}

} // namespace

std::vector<std::string> HostPrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(QStringToAnsi(name));
    return names;
}

std::string DefaultHostPrinterName() {
    return QStringToAnsi(QPrinterInfo::defaultPrinterName());
}

std::unique_ptr<QPagedPaintDevice> OpenHostPrinter(const std::string& name,
                                                   const std::string& title) {
    QPrinterInfo info = QPrinterInfo::printerInfo(HostName(name));
    // A null result makes StartJob raise EPrinter; so does an invalid printer below.
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(AnsiToQString(title));
    if (!printer->isValid()) return nullptr;
    return printer;
}

std::unique_ptr<QPagedPaintDevice> OpenPdfFile(const std::string& hostFile,
                                               const std::string& title) {
    // Never null: a file that cannot be written shows only when StartJob begins painting.
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(hostFile));
    writer->setResolution(PdfResolution);
    writer->setPageLayout(PdfLayout());
    writer->setTitle(AnsiToQString(title));
    writer->setCreator("VELKARO");
    return writer;
}

std::string ChoosePdfFile(const std::string& title) {
    QString fromEnvironment = qEnvironmentVariable("VK_PDF_OUTPUT");
    // An empty value counts as not set, and the search goes on to WIN.INI.
    if (!fromEnvironment.isEmpty()) return FileFor(fromEnvironment);
    std::string fromWinIni =
        win16::GetPrivateProfileString(PdfPrinterName, "Output", "", "WIN.INI");
    if (!fromWinIni.empty()) return FileFor(QString::fromStdString(win16::HostPath(fromWinIni)));
    std::string chosen;
    // Raises, so the line below runs only with a name the user chose. That name is taken as it is,
    // without the directory numbering of FileFor.
    if (!AskPdfFileName(title, chosen)) ::Abort();
    return win16::HostPath(chosen);
}

QRect PrintableArea(const std::string& printerName) {
    if (IsPdf(printerName)) return PdfLayout().paintRectPixels(PdfResolution);
    // The same HighResolution mode as in OpenHostPrinter; another mode could give other pixel
    // counts than the job's device.
    QPrinter printer(QPrinterInfo::printerInfo(HostName(printerName)), QPrinter::HighResolution);
    return printer.pageLayout().paintRectPixels(printer.resolution());
}

int PrinterResolution(const std::string& printerName) {
    if (IsPdf(printerName)) return PdfResolution;
    QPrinter printer(QPrinterInfo::printerInfo(HostName(printerName)), QPrinter::HighResolution);
    return printer.resolution();
}

bool IsCompletePdf(const std::string& hostFile) {
    QFile file(QString::fromStdString(hostFile));
    // The end marker has 5 characters, so the last 8 bytes leave room for up to 3 after it, such
    // as a line end. Shorter files are refused first, which keeps the seek offset from going
    // negative.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8) return false;
    file.seek(file.size() - 8);
    return file.read(8).contains("%%EOF");
}

void RemoveFile(const std::string& hostFile) {
    QFile::remove(QString::fromStdString(hostFile));
}

} // namespace vcl_print
