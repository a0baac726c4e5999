#include "help/winhelp.h"

#include "help/helpfile.h"
#include "win16/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace help {

namespace {

QString Q(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString ToHtml(const Topic& topic) {
    QString html = "<h3>" + Q(topic.title).toHtmlEscaped() + "</h3>";
    for (const auto& paragraph : Paragraphs(topic.body)) {
        html += "<p>";
        for (const auto& span : paragraph) {
            QString text = Q(span.text).toHtmlEscaped().replace('\n', "<br>");
            if (span.link)
                html += QString("<a href=\"vkhelp:%1\">%2</a>").arg(*span.link).arg(text);
            else
                html += text;
        }
        html += "</p>";
    }
    return html;
}

class HelpViewer : public QWidget {
public:
    HelpViewer() {
        setWindowTitle("Help");
        setAttribute(Qt::WA_QuitOnClose, false); // an open help window never keeps the program
        resize(560, 480);
        browser_ = new QTextBrowser(this);
        browser_->setOpenLinks(false);
        auto* contents = new QPushButton("&Contents", this);
        back_ = new QPushButton("&Back", this);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(contents);
        buttons->addWidget(back_);
        buttons->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(browser_);
        connect(contents, &QPushButton::clicked, this, [this] { jump(ContentsContext); });
        connect(back_, &QPushButton::clicked, this, [this] { goBack(); });
        connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            if (url.scheme() == "vkhelp") jump(url.path().toUInt());
        });
    }

    ~HelpViewer() override { closeMessage(); }

    bool open(const std::string& name, std::uint32_t context) {
        closeMessage();
        std::string host = ResolveHelpFile(name);
        std::ifstream in(host, std::ios::binary);
        if (host.empty() || !in) {
            return fail("Cannot find the help file " + name + ".");
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        auto parsed = Parse(bytes.str());
        if (!parsed) return fail(name + " is not a valid help file.");
        // What is shown stays as it was when the request cannot be served.
        if (!parsed->find(context)) return fail("Help topic does not exist.");
        file_ = std::move(*parsed);
        current_ = nullptr;
        context_ = 0;
        history_.clear();
        setWindowTitle(file_.title.empty() ? QString("Help") : Q(file_.title));
        show(context);
        QWidget::show();
        if (QWindow* own = windowHandle(); own && own != watchedWindow_) {
            own->installEventFilter(this);
            watchedWindow_ = own;
        }
        followModal();
        raise();
        activateWindow();
        return true;
    }

    void quit() {
        closeMessage();
        hide();
    }

    ViewerState state() const {
        return ViewerState{isVisible(), context_, current_ ? current_->title : "", message_};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A modal window has just been shown: once the toolkit has done blocking, the viewer
        // joins that window (queued, since the toolkit is still walking its windows).
        if (watched == windowHandle() && e->type() == QEvent::WindowBlocked) queueFollow();
        return QWidget::eventFilter(watched, e);
    }

private:
    // The viewer is a program of its own beside the application in the system it stands for,
    // so a modal form or message box of the application must not block it. The toolkit
    // blocks every window but the modal one and those transient for it; the viewer makes
    // itself transient for the topmost modal window, and for none when none is open.
    void followModal() {
        QWindow* own = windowHandle();
        if (!own || !isVisible()) return;
        QWindow* modal = QGuiApplication::modalWindow();
        if (modal == own || (box_ && modal == box_->windowHandle())) return;
        // A message box opened while the viewer was the active window has been made
        // transient for it; it belongs to the application, beside the viewer, not to it.
        for (QWindow* w = modal; w; w = w->transientParent())
            if (w->transientParent() == own) {
                w->setTransientParent(own->transientParent());
                break;
            }
        if (own->transientParent() != modal) own->setTransientParent(modal);
        // When that window closes, another one (or none) is on top.
        disconnect(modalWatch_);
        if (modal) modalWatch_ = connect(modal, &QWindow::visibleChanged, this, [this] { queueFollow(); });
    }

    void queueFollow() {
        QMetaObject::invokeMethod(this, [this] { followModal(); }, Qt::QueuedConnection);
    }

    bool fail(const std::string& message) {
        message_ = message;
        box_ = std::make_unique<QMessageBox>(QMessageBox::Warning, "Help", Q(message),
                                             QMessageBox::Ok, isVisible() ? this : nullptr);
        box_->open();
        return false;
    }

    void closeMessage() {
        message_.clear();
        box_.reset();
    }

    void jump(std::uint32_t context) {
        if (!file_.find(context)) {
            fail("Help topic does not exist.");
            return;
        }
        if (context_ != 0) history_.push_back(context_);
        show(context);
    }

    void goBack() {
        if (history_.empty()) return;
        std::uint32_t context = history_.back();
        history_.pop_back();
        show(context);
    }

    void show(std::uint32_t context) {
        current_ = file_.find(context);
        context_ = context;
        browser_->setHtml(ToHtml(*current_));
        back_->setEnabled(!history_.empty());
    }

    QTextBrowser* browser_;
    QPushButton* back_;
    HelpFile file_;
    const Topic* current_ = nullptr;
    std::uint32_t context_ = 0;
    std::vector<std::uint32_t> history_;
    std::string message_;
    std::unique_ptr<QMessageBox> box_;
    QMetaObject::Connection modalWatch_;
    QWindow* watchedWindow_ = nullptr;
};

// Held by a plain pointer on purpose: a window must not be deleted after the application
// object has gone, which a static owner would do at exit.
HelpViewer*& TheViewer() {
    static HelpViewer* viewer = nullptr;
    return viewer;
}

HelpViewer& Viewer() {
    auto& viewer = TheViewer();
    if (!viewer) viewer = new HelpViewer;
    return *viewer;
}

HelpHook& Hook() {
    static HelpHook hook;
    return hook;
}

// Host file systems are case-sensitive; DOS names are not.
QString FindIgnoringCase(const QDir& dir, const QString& name) {
    if (dir.exists(name)) return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

} // namespace

std::string ResolveHelpFile(const std::string& helpFile) {
    QString name = Q(helpFile);
    if (name.isEmpty()) return {};
    if (QFileInfo(name).isAbsolute()) return QFileInfo(name).isFile() ? helpFile : std::string();
    if (name.contains('\\') || name.contains(':') || name.contains('/')) {
        // A DOS path of the program's machine.
        std::string host = win16::HostPath(helpFile);
        return !host.empty() && QFileInfo(QString::fromStdString(host)).isFile() ? host
                                                                                 : std::string();
    }
    QString found = FindIgnoringCase(QDir(QCoreApplication::applicationDirPath()), name);
    return found.toStdString();
}

bool WinHelp(const std::string& helpFile, unsigned command, std::uint32_t data) {
    if (Hook()) return Hook()(helpFile, command, data);
    switch (command) {
    case HELP_CONTEXT:
        return Viewer().open(helpFile, data);
    case HELP_CONTENTS:
        return Viewer().open(helpFile, ContentsContext);
    case HELP_QUIT:
        if (TheViewer()) TheViewer()->quit();
        return true;
    default:
        return false;
    }
}

HelpHook SetHelpHook(HelpHook hook) {
    HelpHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

ViewerState CurrentViewerState() {
    return TheViewer() ? TheViewer()->state() : ViewerState{};
}

void ResetViewer() {
    delete TheViewer();
    TheViewer() = nullptr;
}

} // namespace help
