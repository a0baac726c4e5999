#include "vcl/printers_layout.h"

namespace vcl_print {

PrinterTextLayout::PrinterTextLayout(int pageWidth, int pageHeight, TextPageSink& sink)
    : pageWidth_(pageWidth), pageHeight_(pageHeight), sink_(sink) {}

void PrinterTextLayout::Write(const std::string& ansi, const TextMetrics& metrics) {
    metrics_ = &metrics;
    for (char c : ansi) {
        if (c == '\n')
            LineEnd();
        else if (c == '\t')
            Tab();
        else if (c != '\r')
            Put(c);
    }
    Flush();
    metrics_ = nullptr;
}

void PrinterTextLayout::Flush() {
    if (run_.empty()) return;
    sink_.Text(x_, y_, run_);
    if (metrics_) x_ += metrics_->textWidth(run_);
    run_.clear();
}

// Blank lines count as lines too, so a page break is only taken once something (a character or
// a further line end) follows: a document never ends with an empty page of its own making.
void PrinterTextLayout::StartOutput() {
    if (!pageDue_) return;
    sink_.NewPage();
    y_ = 0;
    pageDue_ = false;
}

void PrinterTextLayout::LineEnd() {
    StartOutput();
    Flush();
    x_ = 0;
    y_ += metrics_->lineHeight;
    if (y_ + metrics_->lineHeight > pageHeight_) pageDue_ = true;
}

void PrinterTextLayout::Put(char c) {
    StartOutput();
    std::string candidate = run_ + c;
    bool lineHasText = !run_.empty() || x_ > 0;
    if (lineHasText && x_ + metrics_->textWidth(candidate) > pageWidth_) {
        LineEnd();
        StartOutput();
        run_ = std::string(1, c);
        return;
    }
    run_ = std::move(candidate);
}

void PrinterTextLayout::Tab() {
    StartOutput();
    Flush();
    int step = metrics_->averageCharWidth > 0 ? 8 * metrics_->averageCharWidth : 8;
    int next = (x_ / step + 1) * step;
    if (next > pageWidth_)
        LineEnd();
    else
        x_ = next;
}

} // namespace vcl_print
