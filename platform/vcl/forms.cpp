#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/private/ansi.h"
#include "vcl/private/appstate.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"
#include "win16/paths.h"

#include "win16/machine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
// The one owner of the application and the screen. Their forms are the toolkit's windows, so
// they go when the toolkit's application does, while it is still whole; the screen outlives
// the application, whose forms leave the screen as they go. A toolkit application still there
// when the program's statics go is never taken down, and neither are its windows: the process
// ends with them.
struct GlobalObjects {
    std::unique_ptr<TScreen> screen = std::make_unique<TScreen>();
    std::unique_ptr<TApplication> application = std::make_unique<TApplication>();
    ~GlobalObjects() {
        if (QCoreApplication::instance()) {
            static_cast<void>(application.release());
            static_cast<void>(screen.release());
            return;
        }
        Release();
    }
    void Release();
} gGlobals;
} // namespace

TApplication* Application = gGlobals.application.get();
TScreen* Screen = gGlobals.screen.get();

namespace {
void GlobalObjects::Release() {
    application.reset();
    Application = nullptr;
    screen.reset();
    Screen = nullptr;
}

void ReleaseGlobalObjects() {
    gGlobals.Release();
}

// The offscreen platform cannot raise windows (and says so on every call).
void RaiseWindow(QWidget* w) {
    if (QGuiApplication::platformName() == "offscreen") return;
    w->raise();
    w->activateWindow();
}

void QuitAllLoops() {
    for (QEventLoop* loop : AppState().loops)
        loop->quit();
}
} // namespace

TForm* TopModalForm() {
    if (!Application) return nullptr;
    const std::vector<TForm*>& stack = AppState().modalStack;
    return stack.empty() ? nullptr : stack.back();
}

void Halt(int exitCode) {
    throw EHalt{exitCode};
}

int RunProgramBlock(const std::function<int()>& block) {
    try {
        return block();
    } catch (const EHalt& halt) {
        return halt.ExitCode;
    }
}

// --- TApplication ---

TApplication::TApplication() : TComponent(nullptr), state_(std::make_unique<State>()) {}

TApplication::~TApplication() {
    // The forms go while the application they tell of their end is still whole.
    DestroyComponents();
}

void TApplication::Initialize(int& argc, char** argv) {
    if (!QApplication::instance()) {
        new QApplication(argc, argv);
        ownsQApp_ = true;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // What Qt draws selected itself (list boxes, edits) takes the system's selection colours,
    // as the controls that draw their own selection do, with or without the focus.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, ToQColor(clHighlight));
    palette.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    QApplication::setPalette(palette);
    static bool releaseRegistered = false;
    if (!releaseRegistered) qAddPostRoutine(ReleaseGlobalObjects);
    releaseRegistered = true;
    win16::SetMessageBeepHandler([](unsigned) { QApplication::beep(); });
}

void TApplication::SetTitle(const std::string& title) {
    // Kept for the program only: as Qt's display name it would be appended to every caption.
    title_ = title;
}

bool TApplication::HelpContext(int context) {
    if (TUiDriver* driver = UiDriver()) return driver->Help(helpFile_, context);
    return helpHook_ ? helpHook_(helpFile_, context) : false;
}

std::string TApplication::ExeName() const {
    if (!exeNameForTest_.empty()) return exeNameForTest_;
    QString path = QApplication::instance() ? QApplication::applicationFilePath() : QString();
    // DosPath takes the host path as UTF-8, which is what Qt gives.
    return win16::DosPath(path.toStdString());
}

void TApplication::FormCreated(TForm* form) {
    if (!mainForm_) mainForm_ = form;
    form->DoCreate();
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
}

int TApplication::Run() {
    if (mainForm_ && !terminated_) {
        Dispatch([this] { mainForm_->Show(); });
    }
    if (!terminated_) {
        QEventLoop loop;
        state_->loops.push_back(&loop);
        loop.exec();
        state_->loops.pop_back();
    }
    return exitCode_;
}

// The messages handled here arrive as the user's own, even from inside a handler: each
// handler they run starts at the outermost level, so its error is shown and never crosses the
// toolkit's event delivery.
void TApplication::ProcessMessages() {
    DispatchLevelReset outermost;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage() {
    DispatchLevelReset outermost;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::Terminate() {
    terminated_ = true;
    QuitAllLoops();
}

void TApplication::HaltRequested(int exitCode) {
    exitCode_ = exitCode;
    state_->haltPending = true;
    state_->haltCode = exitCode;
    Terminate();
}

void TApplication::HandleException(TObject* sender, const std::exception& e) {
    if (dynamic_cast<const EAbort*>(&e)) return;
    if (OnException) {
        if (auto* ex = dynamic_cast<const Exception*>(&e)) {
            OnException(sender, *ex);
            return;
        }
    }
    ShowException(e);
}

void TApplication::ShowException(const std::exception& e) {
    std::string msg = e.what();
    // The class library ends the shown message with a full stop.
    if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
    if (TUiDriver* driver = UiDriver()) {
        driver->Message(msg, mtError, {mbOK}, 0);
        return;
    }
    QMessageBox box(QMessageBox::Critical, AnsiToQString(title_), AnsiToQString(msg),
                    QMessageBox::Ok);
    box.exec();
}

void TApplication::Minimize() {
    if (mainForm_) mainForm_->SetWindowState(wsMinimized);
}
void TApplication::Restore() {
    if (mainForm_) mainForm_->SetWindowState(wsNormal);
}
void TApplication::BringToFront() {
    if (mainForm_) mainForm_->Show();
}

// --- TScreen ---

TScreen::TScreen() : TComponent(nullptr) {}

void TScreen::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (!QApplication::instance()) return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (cursor == crHourGlass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (cursor != crDefault)
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

int TScreen::Width() const {
    QScreen* s = QApplication::primaryScreen();
    return s ? s->geometry().width() : 640;
}

int TScreen::Height() const {
    QScreen* s = QApplication::primaryScreen();
    return s ? s->geometry().height() : 480;
}

TWinControl* TScreen::ActiveControl() const {
    return activeForm_ ? activeForm_->ActiveControl() : nullptr;
}

TStrings& TScreen::Fonts() {
    if (fonts_.Count() == 0) {
        fonts_.SetSorted(true);
        fonts_.SetDuplicates(dupIgnore);
        for (const char* face :
             {"Arial", "Courier New", "MS Sans Serif", "System", "Times New Roman"})
            fonts_.Add(face);
        for (const QString& family : QFontDatabase::families())
            fonts_.Add(QStringToAnsi(family));
    }
    return fonts_;
}

void TScreen::AddForm(TForm* form) {
    forms_.push_back(form);
}

void TScreen::RemoveForm(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (activeForm_ == form) activeForm_ = nullptr;
}

void TScreen::SetActiveForm(TForm* form) {
    if (form == activeForm_) return;
    TForm* old = activeForm_;
    activeForm_ = form;
    if (old) old->Deactivated();
    if (form && activeForm_ == form) form->Activated();
}

// --- TForm ---

struct TForm::Impl {
    QWidget* client = nullptr;
    QPointer<QMenuBar> bar;
    QEventLoop* loop = nullptr;
    std::vector<TForm*> previous; // forms to reactivate after a modal run
};

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner, new QWidget(nullptr, Qt::Window)), d_(std::make_unique<Impl>()) {
    visible_ = false;
    d_->client = new QWidget(WidgetOf(this));
    d_->client->show();
    SetColor(clBtnFace);
    WidgetOf(this)->resize(435, 300);
    ApplyWindowFlags();
    Screen->AddForm(this);
}

TForm::~TForm() {
    if (OnDestroy) Dispatch([this] { OnDestroy(this); });
    NotifyFreeing(); // from here on the form is going: its own parts do not lay it out again
    std::vector<TForm*>& modal = AppState().modalStack;
    modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
    Screen->RemoveForm(this);
    Application->FormDestroyed(this);
    DestroyComponents();
}

vcl_detail::NativeWidget TForm::ClientWidget() const {
    return d_->client;
}

// An error of the creation handler is shown and the form goes on to exist, as the class
// library does; only a halt ends the creation.
void TForm::DoCreate() {
    if (!OnCreate) return;
    try {
        OnCreate(this);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Application->HandleException(this, e);
    }
}

void TForm::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    WidgetOf(this)->setWindowTitle(AnsiToQString(caption));
}

int TForm::ClientWidth() const {
    return WidgetOf(this)->width();
}
int TForm::ClientHeight() const {
    return d_->client->height();
}
// A form without a sizing border keeps its size fixed for the user; the program may still
// change it.
void TForm::ResizeWindow(int width, int height) {
    QWidget* w = WidgetOf(this);
    if (w->minimumSize() == w->maximumSize())
        w->setFixedSize(width, height);
    else
        w->resize(width, height);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    WidgetOf(this)->move(left, top);
    ResizeWindow(std::max(0, width), std::max(0, height));
}

void TForm::SetClientWidth(int v) {
    ResizeWindow(v, WidgetOf(this)->height());
}
void TForm::SetClientHeight(int v) {
    int bar = d_->bar && d_->bar->isVisible() ? d_->bar->sizeHint().height() : 0;
    ResizeWindow(WidgetOf(this)->width(), v + bar);
}

void TForm::Resized() {
    int barHeight = 0;
    if (d_->bar && menu_) {
        barHeight = d_->bar->sizeHint().height();
        d_->bar->setGeometry(0, 0, WidgetOf(this)->width(), barHeight);
    }
    d_->client->setGeometry(0, barHeight, WidgetOf(this)->width(),
                            std::max(0, WidgetOf(this)->height() - barHeight));
    TWinControl::Resized();
}

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == bsDialog) flags = Qt::Dialog;
    if (borderStyle_ == bsNone) flags |= Qt::FramelessWindowHint;
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) flags = Qt::Tool;
    if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_ & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderStyle_ != bsDialog && (borderIcons_ & biSystemMenu)) {
        if (borderIcons_ & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_ & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (borderIcons_ & biHelp) flags |= Qt::WindowContextHelpButtonHint;
    bool shown = WidgetOf(this)->isVisible();
    WidgetOf(this)->setWindowFlags(flags);
    if (shown) WidgetOf(this)->show();
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
}
void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}
void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    ApplyWindowFlags();
}
void TForm::SetPosition(TPosition position) {
    position_ = position;
}

TWindowState TForm::WindowState() const {
    Qt::WindowStates s = WidgetOf(this)->windowState();
    if (s & Qt::WindowMinimized) return wsMinimized;
    if (s & Qt::WindowMaximized) return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    Qt::WindowState s = state == wsMinimized   ? Qt::WindowMinimized
                        : state == wsMaximized ? Qt::WindowMaximized
                                               : Qt::WindowNoState;
    WidgetOf(this)->setWindowState(s);
}

void TForm::SetMenu(TMainMenu* menu) {
    if (d_->bar) d_->bar->hide();
    menu_ = menu;
    FreeNotification(menu);
    d_->bar = menu ? MenuBarOf(menu, WidgetOf(this)) : nullptr;
    if (d_->bar) d_->bar->show();
    Resized();
}

void TForm::MenuChanged() {
    Resized();
}

TWinControl* TForm::ActiveControl() const {
    return activeControl_;
}

void TForm::SetActiveControl(TWinControl* control) {
    TrackActiveControl(control);
    if (control && WidgetOf(this)->isVisible() && control->CanFocus())
        WidgetOf(control)->setFocus(Qt::OtherFocusReason);
}

void TForm::TrackActiveControl(TWinControl* control) {
    activeControl_ = control;
    FreeNotification(control);
}

// A freed menu takes its bar with it; a freed active control leaves the form without one.
void TForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == activeControl_) activeControl_ = nullptr;
    if (component == menu_) {
        menu_ = nullptr;
        if (d_->bar) d_->bar->hide();
        d_->bar = nullptr;
        if (!Destroying()) Resized();
    }
}

void TForm::SetIcon(const TBitmap& icon) {
    icon_.Bitmap() = icon;
    WidgetOf(this)->setWindowIcon(QIcon(QPixmap::fromImage(ImageOf(icon))));
}

bool TForm::Active() const {
    return Screen->ActiveForm() == this;
}

void TForm::PlaceOnScreen() {
    if (placed_) return;
    placed_ = true;
    if (position_ == poScreenCenter)
        WidgetOf(this)->move((Screen->Width() - WidgetOf(this)->width()) / 2,
                             (Screen->Height() - WidgetOf(this)->height()) / 2);
}

void TForm::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        PlaceOnScreen();
        if (borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsNone)
            WidgetOf(this)->setFixedSize(WidgetOf(this)->size());
        WidgetOf(this)->show();
        // The control with the focus is always marked, not only once the user has pressed Tab
        // as Qt's styles would have it: a dialog shows at once which button Enter presses.
        // (Showing a window clears the mark, so it comes after.)
        WidgetOf(this)->setAttribute(Qt::WA_KeyboardFocusChange);
        RaiseWindow(WidgetOf(this));
        if (OnShow) DispatchMessageHandler([this] { OnShow(this); });
        if (!TopModalForm() || TopModalForm() == this) Screen->SetActiveForm(this);
        return;
    }
    WidgetOf(this)->hide();
    if (OnHide) DispatchMessageHandler([this] { OnHide(this); });
    if (Screen->ActiveForm() == this) {
        TForm* next = nullptr;
        for (int i = Screen->FormCount() - 1; i >= 0 && !next; --i)
            if (Screen->Forms(i) != this && Screen->Forms(i)->Visible()) next = Screen->Forms(i);
        Screen->SetActiveForm(next);
    }
}

void TForm::Show() {
    SetVisible(true);
    RaiseWindow(WidgetOf(this));
}

void TForm::Hide() {
    SetVisible(false);
}

void TForm::SetFocus() {
    if (!Visible()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    WidgetOf(this)->activateWindow();
    Screen->SetActiveForm(this);
}

void TForm::Activated() {
    if (activeControl_ && activeControl_->CanFocus())
        WidgetOf(activeControl_)->setFocus(Qt::ActiveWindowFocusReason);
    if (OnActivate) DispatchMessageHandler([this] { OnActivate(this); });
}

void TForm::Deactivated() {
    if (OnDeactivate) DispatchMessageHandler([this] { OnDeactivate(this); });
}

bool TForm::CloseQuery() {
    bool canClose = true;
    Fire(OnCloseQuery, this, canClose);
    return canClose;
}

bool TForm::DoClose(TCloseAction& action) {
    if (!CloseQuery()) return false;
    Fire(OnClose, this, action);
    return action != caNone;
}

void TForm::Close() {
    if (modal_) {
        modalResult_ = mrCancel;
        if (DispatchDepth() == 0) CheckModalClose();
        return;
    }
    TCloseAction action = Application->MainForm() == this ? caFree : caHide;
    if (!DoClose(action)) return;
    if (Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else if (action == caFree)
        Release();
}

void TForm::SystemClose() {
    if (modal_) {
        modalResult_ = mrCancel;
        Dispatch([] {}); // the closing check runs after the event, as for any other
        return;
    }
    Dispatch([this] { Close(); });
}

void TForm::Release() {
    Hide();
    QTimer::singleShot(0, [form = QPointer<QWidget>(WidgetOf(this)), self = this] {
        if (form) delete self;
    });
}

void TForm::CheckModalClose() {
    if (!modal_ || modalClosed_ || modalResult_ == mrNone || closing_) return;
    closing_ = true;
    TCloseAction action = caHide;
    bool closes = DoClose(action);
    closing_ = false;
    if (!closes) {
        modalResult_ = mrNone;
        return;
    }
    modalClosed_ = true;
    if (d_->loop) d_->loop->quit();
}

void TForm::RunModalLoop() {
    QEventLoop loop;
    d_->loop = &loop;
    AppState().loops.push_back(&loop);
    if (!modalClosed_ && !Application->Terminated()) loop.exec();
    AppState().loops.pop_back();
    d_->loop = nullptr;
}

namespace {

// A window that closes as soon as it is shown (a progress window) may be gone before the
// window manager activates it; the activation then arrives afterwards, Qt takes the hidden
// window for the active one, and every key goes to it until the user clicks. So a modal
// window that real events drive is given a moment to become active before it goes.
void AwaitActivation(TForm& form) {
    QWidget* window = WidgetOf(&form);
    if (UiDriver() || !window->isVisible() || window->isActiveWindow()) return;
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(250);
    while (timeout.isActive() && !window->isActiveWindow())
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

int TForm::ShowModal() {
    if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    TForm* previous = Screen->ActiveForm();
    modal_ = true;
    modalClosed_ = false;
    modalResult_ = mrNone;
    AppState().modalStack.push_back(this);
    WidgetOf(this)->setWindowModality(Qt::ApplicationModal);
    struct Cleanup {
        TForm* self;
        TForm* previous;
        ~Cleanup() {
            std::vector<TForm*>& modal = AppState().modalStack;
            modal.erase(std::remove(modal.begin(), modal.end(), self), modal.end());
            try {
                AwaitActivation(*self);
            } catch (...) {
                // Handlers that ran meanwhile have shown their own errors.
            }
            // Hidden first: Qt forgets a modal window only while it is still modal.
            self->SetVisible(false);
            WidgetOf(self)->setWindowModality(Qt::NonModal);
            self->modal_ = false;
            if (previous && previous->Visible()) Screen->SetActiveForm(previous);
        }
    } cleanup{this, previous};
    SetVisible(true);
    {
        DispatchLevelReset asTheUser;
        if (TUiDriver* driver = UiDriver()) {
            driver->DriveModal(*this);
        } else {
            RunModalLoop();
        }
    }
    if (!modalClosed_) {
        modalResult_ = modalResult_ == mrNone ? mrCancel : modalResult_;
        modalClosed_ = true;
    }
    if (AppState().haltPending && Application->Terminated()) throw EHalt{AppState().haltCode};
    return modalResult_;
}

namespace {
bool TakesNoCharacters(const TWinControl* control) {
    return dynamic_cast<const TButton*>(control) || dynamic_cast<const TCheckBox*>(control) ||
           dynamic_cast<const TRadioButton*>(control);
}
} // namespace

bool FormKey(TForm& form, int qtKey, unsigned mods) {
    Word vk = VirtualKeyOf(qtKey);
    if (vk && form.Menu() &&
        (mods & (Qt::ControlModifier | Qt::AltModifier) || (vk >= VK_F1 && vk <= VK_F12) ||
         vk == VK_DELETE || vk == VK_INSERT)) {
        if (TMenuItem* item = form.Menu()->FindShortCut(ShortCut(vk, ShiftStateOf(mods)))) {
            item->Click();
            return true;
        }
    }
    const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    // Accelerators the window system did not take (it takes them only in the active window).
    if ((mods & ~Qt::KeypadModifier) == Qt::AltModifier && letter)
        return RunAccelerator(&form, static_cast<char>(vk));
    // On a control that takes no characters (a button, a check box, a radio button) a letter
    // alone is an accelerator, as in the system's dialogs.
    if ((mods & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0 && letter &&
        TakesNoCharacters(form.ActiveControl()))
        return RunAccelerator(&form, static_cast<char>(vk));
    if (mods & ~Qt::KeypadModifier) return false;
    if (qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter && qtKey != Qt::Key_Escape) return false;
    bool enter = qtKey != Qt::Key_Escape;
    if (enter) {
        if (auto* b = dynamic_cast<TButton*>(form.ActiveControl())) {
            b->Click();
            return true;
        }
        if (auto* m = dynamic_cast<TMemo*>(form.ActiveControl()); m && m->WantReturns())
            return false;
    }
    TButton* target = TButton::FindDefaultOrCancel(&form, enter);
    if (!target) return false;
    target->Click();
    return true;
}

bool TForm::WidgetEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    switch (event->type()) {
    case QEvent::Close:
        event->ignore();
        SystemClose();
        return true;
    case QEvent::WindowActivate:
        if (visible_ && (!TopModalForm() || TopModalForm() == this)) Screen->SetActiveForm(this);
        return false;
    default:
        return TWinControl::WidgetEvent(event);
    }
}
