#include "vcl/dialogs.h"
#include "vcl/ansi.h"
#include "vcl/sysbridge.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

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

int RealMessageBox(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) {
    QMessageBox box(IconOf(type), AnsiToQString(MessageDlgCaption(type)), AnsiToQString(msg));
    std::vector<std::pair<QAbstractButton*, const ButtonInfo*>> made;
    for (const ButtonInfo& info : kButtons)
        if (buttons.Contains(info.button))
            made.emplace_back(box.addButton(AnsiToQString(info.caption), info.role), &info);
    if (made.empty()) made.emplace_back(box.addButton("OK", QMessageBox::AcceptRole), &kButtons[2]);
    for (auto& [b, info] : made)
        if (info->button == mbCancel || (info->button == mbNo && !buttons.Contains(mbCancel)))
            box.setEscapeButton(b);
    for (;;) {
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        for (auto& [b, info] : made) {
            if (b != clicked) continue;
            if (info->button != mbHelp) return info->result;
            Application->HelpContext(helpContext);
        }
        if (!clicked) return mrCancel;
    }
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
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        int i = std::clamp(filterIndex_, 1, static_cast<int>(filters.size())) - 1;
        dlg.selectNameFilter(filters[i]);
    }
    std::string start = !fileName_.empty() && !ExtractFilePath(fileName_).empty()
                            ? ExtractFilePath(fileName_)
                            : initialDir_;
    if (!start.empty()) dlg.setDirectory(AnsiToQString(vcl_detail::HostPath(start)));
    if (!fileName_.empty()) dlg.selectFile(AnsiToQString(ExtractFileName(fileName_)));
    if (!defaultExt_.empty()) dlg.setDefaultSuffix(AnsiToQString(defaultExt_));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    files_.Clear();
    for (const QString& f : dlg.selectedFiles())
        files_.Add(vcl_detail::DosPath(QStringToAnsi(f)));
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
    auto* fonts = new QFontDialog(font_.ToQFont(), &dialog);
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
    font_.SetFromQFont(fonts->currentFont());
    // The dialog shows the installed stand-in of a design face; choosing it keeps the face.
    if (SameText(font_.Name(), TFont::HostFace(face))) font_.SetName(face);
    font_.SetColor(color);
    return true;
}
