#pragma once
// Where the printer text device puts what is written to it. Measuring is left to the caller,
// so the rules can be exercised without a printer.

#include <functional>
#include <string>

namespace vcl_print {

struct TextMetrics {
    int lineHeight = 0;
    int averageCharWidth = 0;
    std::function<int(const std::string& ansi)> textWidth;
};

class TextPageSink {
public:
    virtual ~TextPageSink() = default;
    virtual void NewPage() = 0;
    virtual void Text(int x, int y, const std::string& ansi) = 0;
};

// Lines start at the left edge, one below the other; a line wider than the page continues on
// the next line; a TAB moves to the next multiple of eight average character widths; a line
// that would not fit below the last one starts a new page. CR is ignored, LF ends a line.
class PrinterTextLayout {
public:
    PrinterTextLayout(int pageWidth, int pageHeight, TextPageSink& sink);

    void Write(const std::string& ansi, const TextMetrics& metrics);
    // Draws what is pending on the current line.
    void Flush();

private:
    void Put(char c);
    void Tab();
    void LineEnd();
    void StartOutput();

    int pageWidth_;
    int pageHeight_;
    TextPageSink& sink_;
    const TextMetrics* metrics_ = nullptr;
    int x_ = 0; // where the pending run starts
    int y_ = 0;
    std::string run_;
    bool pageDue_ = false; // the next output belongs on a new page
};

} // namespace vcl_print
