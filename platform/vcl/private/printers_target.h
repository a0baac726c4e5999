#pragma once
// The printer's host side: the host's printers, PDF files, and where a PDF job goes.

#include <QRect>

#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace vcl_print {

std::vector<std::string> HostPrinterNames(); // ANSI names
std::string DefaultHostPrinterName();        // empty when the host has none

// Null when the device cannot be made; painting on it may still fail to begin.
std::unique_ptr<QPagedPaintDevice> OpenHostPrinter(const std::string& name,
                                                   const std::string& title);
std::unique_ptr<QPagedPaintDevice> OpenPdfFile(const std::string& hostFile,
                                               const std::string& title);

// The host file of the next PDF job (see printers.h for the order of the choices); EAbort when
// the user cancels the choice.
std::string ChoosePdfFile(const std::string& title);

// Printable area, in pixels of the printer, and its resolution in dots per inch.
QRect PrintableArea(const std::string& printerName);
int PrinterResolution(const std::string& printerName);

bool IsCompletePdf(const std::string& hostFile);
void RemoveFile(const std::string& hostFile);

} // namespace vcl_print
