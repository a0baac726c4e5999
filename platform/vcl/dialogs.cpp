#include "vcl/dialogs.h"
#include "vcl/private/ansi.h"
#include "vcl/sysutils.h"
#include "vcl/private/widgets.h"
#include "win16/ansi.h"
#include "win16/machine.h"
#include "win16/paths.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct ButtonInfo {
    TMsgDlgBtn button;
    const char* caption;
    int result;
    QMessageBox::ButtonRole role;
};
const ButtonInfo kButtons[] = {
    {mbYes, "&Yes", mrYes, QMessageBox::YesRole},
    {mbNo, "&No", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Cancel", mrCancel, QMessageBox::RejectRole},
    {mbAbort, "&Abort", mrAbort, QMessageBox::RejectRole},
    {mbRetry, "&Retry", mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, "&Ignore", mrIgnore, QMessageBox::AcceptRole},
    {mbAll, "&All", mrAll, QMessageBox::AcceptRole},
    {mbHelp, "&Help", mrNone, QMessageBox::HelpRole},
};

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// A message box whose Help button and F1 open its help context while the box stays open where
// it is; Qt's box would close on any of its buttons, so the Help button is kept from it.
class HelpMessageBox : public QMessageBox {
public:
    HelpMessageBox(TMsgDlgType type, const std::string& msg, int helpContext)
        : QMessageBox(IconOf(type), AnsiToQString(MessageDlgCaption(type)), AnsiToQString(msg)),
          helpContext_(helpContext) {}
    void SetHelpButton(QAbstractButton* b) {
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        connect(b, &QAbstractButton::clicked, this, [this] { OpenHelp(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F1 && !(event->modifiers() & ~Qt::KeypadModifier)) {
            if (helpContext_ != 0) OpenHelp();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    // The box sizes itself from its layout whenever that changes, so the least width goes into
    // the layout, through the row of buttons that spans it.
    void showEvent(QShowEvent* event) override {
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            const QMargins outer = contentsMargins() + layout()->contentsMargins();
            buttons->setMinimumWidth(CaptionWidth() - outer.left() - outer.right());
        }
        QMessageBox::showEvent(event);
    }

private:
    // A Windows message box is never narrower than its caption. Window managers put an icon
    // and the minimize, maximize and close boxes on the title bar of every dialog, some
    // whatever the window asks for, so the caption is given room beside four of them.
    int CaptionWidth() const {
        QFont title = font();
        title.setBold(true);
        const QFontMetrics metrics(title);
        constexpr int kTitleBarBoxes = 4;
        return metrics.horizontalAdvance(windowTitle()) +
               (2 * kTitleBarBoxes + 2) * metrics.height();
    }
    void OpenHelp() {
        const int context = helpContext_;
        Dispatch([context] { Application->HelpContext(context); });
    }
    int helpContext_;
};

int RealMessageBox(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) {
    HelpMessageBox box(type, msg, helpContext);
    std::vector<std::pair<QAbstractButton*, const ButtonInfo*>> made;
    for (const ButtonInfo& info : kButtons)
        if (buttons.Contains(info.button))
            made.emplace_back(box.addButton(AnsiToQString(info.caption), info.role), &info);
    if (made.empty()) made.emplace_back(box.addButton("OK", QMessageBox::AcceptRole), &kButtons[2]);
    const ButtonInfo* escape = nullptr;
    for (auto& [b, info] : made) {
        if (info->button == mbHelp) box.SetHelpButton(b);
        if (info->button == mbCancel || (info->button == mbNo && !buttons.Contains(mbCancel))) {
            box.setEscapeButton(b);
            escape = info;
        }
    }
    box.exec();
    for (auto& [b, info] : made)
        if (b == box.clickedButton()) return info->result;
    return escape ? escape->result : mrCancel;
}

} // namespace

std::string MessageDlgCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    default:
        return Application->Title();
    }
}

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
    if (TUiDriver* driver = UiDriver()) return driver->Message(msg, type, buttons, helpContext);
    return RealMessageBox(msg, type, buttons, helpContext);
}

void ShowMessage(const std::string& msg) {
    MessageDlg(msg, mtCustom, {mbOK}, 0);
}

bool TCommonDialog::Execute() {
    if (TUiDriver* driver = UiDriver()) return driver->CommonDialog(*this);
    return RunDialog();
}

// --- open and save ---

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

std::vector<std::pair<std::string, std::string>> TOpenDialog::FilterPairs() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t pos = 0;
    while (pos < filter_.size()) {
        size_t bar = filter_.find('|', pos);
        std::string name = filter_.substr(pos, bar - pos);
        if (bar == std::string::npos) {
            pairs.emplace_back(name, name);
            break;
        }
        size_t next = filter_.find('|', bar + 1);
        pairs.emplace_back(name, filter_.substr(bar + 1, next - bar - 1));
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    return pairs;
}

std::string TOpenDialog::ValidateChoice(std::string& name) const {
    if (name.empty()) return "File name is empty.";
    if (!defaultExt_.empty() && ExtractFileExt(name).empty()) name += "." + defaultExt_;
    std::string dir = ExtractFilePath(name);
    if ((options_ & (ofPathMustExist | ofFileMustExist)) && !dir.empty() && !DirectoryExists(dir))
        return name + "\r\nPath does not exist.";
    if ((options_ & ofFileMustExist) && !FileExists(name)) return name + "\r\nFile not found.";
    return std::string();
}

namespace {

// Labels such as "Text files (*.txt)" name their patterns already; the dialog appends them
// itself, so a label's own copy is dropped to show them once.
QString FilterLabel(QString label, const QString& patterns) {
    label = label.trimmed();
    const qsizetype open = label.lastIndexOf('(');
    if (open < 0 || !label.endsWith(')')) return label;
    QString named = label.mid(open + 1, label.size() - open - 2);
    named.replace(';', ' ');
    return named.simplified() == patterns.simplified() ? label.left(open).trimmed() : label;
}

// Lists the files of the chosen filter as the system matches them ("*.*" is every name, with
// or without a dot; no pattern minds the case); Qt's own filters would take "*.*" literally.
class DosPatternProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetPatterns(const std::string& patterns) {
        patterns_.clear();
        for (std::size_t start = 0; start <= patterns.size();) {
            std::size_t end = std::min(patterns.find(';', start), patterns.size());
            std::string one = Trim(patterns.substr(start, end - start));
            if (!one.empty()) patterns_.push_back(one);
            start = end + 1;
        }
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files || patterns_.empty()) return true;
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index)) return true;
        const std::string name = QStringToAnsi(files->fileName(index));
        return std::any_of(patterns_.begin(), patterns_.end(),
                           [&](const std::string& p) { return win16::MatchDosWildcard(p, name); });
    }

private:
    std::vector<std::string> patterns_;
};

// Whether every host path has a DOS form: a letter outside the Windows character set would
// come back as "?", and another file of that spelling would be taken for the one chosen.
bool HaveDosForms(const QStringList& files) {
    for (const QString& f : files) {
        bool lost = false;
        win16::Utf8ToAnsi(f.toStdString(), &lost);
        if (lost) return false;
    }
    return true;
}

} // namespace

bool TOpenDialog::RunDialog() {
    QFileDialog dlg(nullptr,
                    AnsiToQString(title_.empty() ? (SaveMode() ? "Save As" : "Open") : title_));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(SaveMode() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode((options_ & ofFileMustExist) ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    if (options_ & ofAllowMultiSelect) dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !(options_ & ofOverwritePrompt));
    QStringList filters;
    for (auto& [label, patterns] : FilterPairs()) {
        QString p = AnsiToQString(patterns);
        p.replace(';', ' ');
        filters << FilterLabel(AnsiToQString(label), p) + " (" + p + ")";
    }
    const auto pairs = FilterPairs();
    auto* proxy = new DosPatternProxy(&dlg);
    dlg.setProxyModel(proxy);
    // Qt filters the names as well when a filter is chosen; only the proxy may.
    auto useFilter = [&](int i) {
        if (i < 0 || i >= static_cast<int>(pairs.size())) return;
        if (auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel()))
            files->setNameFilters(QStringList());
        proxy->SetPatterns(pairs[static_cast<std::size_t>(i)].second);
    };
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        int i = std::clamp(filterIndex_, 1, static_cast<int>(filters.size())) - 1;
        dlg.selectNameFilter(filters[i]);
        useFilter(i);
    }
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&](const QString& filter) {
        useFilter(static_cast<int>(filters.indexOf(filter)));
    });
    std::string start = !fileName_.empty() && !ExtractFilePath(fileName_).empty()
                            ? ExtractFilePath(fileName_)
                            : initialDir_;
    // Host paths are UTF-8, not ANSI.
    if (!start.empty()) dlg.setDirectory(QString::fromStdString(win16::HostPath(start)));
    if (!fileName_.empty()) dlg.selectFile(AnsiToQString(ExtractFileName(fileName_)));
    if (!defaultExt_.empty()) dlg.setDefaultSuffix(AnsiToQString(defaultExt_));
    for (;;) {
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        if (HaveDosForms(dlg.selectedFiles())) break;
        // Refused with a beep, as typing the letter would be; the dialog is shown again.
        win16::MessageBeep(0);
    }
    files_.Clear();
    for (const QString& f : dlg.selectedFiles())
        files_.Add(win16::DosPath(f.toStdString()));
    fileName_ = files_.Strings(0);
    filterIndex_ = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return true;
}

// --- font ---

namespace {

// The colours a font can take in the dialog's Effects box, in its order.
const struct {
    const char* name;
    TColor color;
} kFontColors[] = {
    {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},   {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},   {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite}};

QComboBox* FontColorBox(TColor current, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const auto& c : kFontColors) {
        QPixmap swatch(16, 12);
        swatch.fill(ToQColor(c.color));
        box->addItem(QIcon(swatch), c.name, static_cast<qlonglong>(c.color));
    }
    int index = box->findData(static_cast<qlonglong>(current));
    if (index < 0) {
        box->addItem("Custom", static_cast<qlonglong>(current));
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    return box;
}

} // namespace

bool TFontDialog::RunDialog() {
    QDialog dialog;
    dialog.setWindowTitle("Font");
    auto* fonts = new QFontDialog(QtFontOf(font_), &dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    QComboBox* colors = nullptr;
    if (options_ & fdEffects) {
        auto* row = new QHBoxLayout();
        auto* label = new QLabel("&Color:", &dialog);
        colors = FontColorBox(font_.Color(), &dialog);
        label->setBuddy(colors); // the label shows its accelerator only with a buddy
        row->addWidget(label);
        row->addWidget(colors, 1);
        layout->addLayout(row);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;

    TColor color = colors ? static_cast<TColor>(colors->currentData().toLongLong()) : font_.Color();
    const std::string face = font_.Name();
    SetFontFromQt(font_, fonts->currentFont());
    // The dialog shows the installed stand-in of a design face; choosing it keeps the face.
    if (SameText(font_.Name(), TFont::HostFace(face))) font_.SetName(face);
    font_.SetColor(color);
    return true;
}
