#pragma once
// The application object, the screen and forms.

#include "vcl/controls.h"
#include "vcl/uidriver.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMainMenu;
class TForm;
template <class T> class TFormHolder;

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
using THelpHook = std::function<bool(const std::string& helpFile, int context)>;

// Thrown by Halt: unwinds to the message loop, which ends the program with the code.
struct EHalt {
    int ExitCode;
};
[[noreturn]] void Halt(int exitCode = 0);
// Runs the program block (form creation and Application->Run()); a Halt inside it ends it with
// its exit code.
int RunProgramBlock(const std::function<int()>& block);

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Creates the toolkit's application when none exists (the program's first step).
    void Initialize(int& argc, char** argv);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(const std::string& file) { helpFile_ = file; }
    // Opens the help file at a context number (through the help hook or the scripted user).
    bool HelpContext(int context);
    // The help viewer installs itself here.
    void SetHelpHook(THelpHook hook) { helpHook_ = std::move(hook); }
    std::string ExeName() const; // DOS path of the program file
    // Tests: the program file the application reports (empty: the real one).
    void SetExeNameForTest(const std::string& dosPath) { exeNameForTest_ = dosPath; }

    // Forms are constructed, their reference set, then their OnCreate runs; the first becomes
    // the main form.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        FormCreated(form);
    }
    template <class T> void CreateForm(TFormHolder<T>& holder) {
        T* form = new T(this);
        holder.reset(form);
        FormCreated(form);
    }
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form) { mainForm_ = form; }
    void FormDestroyed(TForm* form);

    // Shows the main form and runs the message loop until the program ends; returns the exit
    // code (Halt's, else 0).
    int Run();
    void ProcessMessages();
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }
    int ExitCode() const { return exitCode_; }

    void HandleException(TObject* sender, const std::exception& e);
    void ShowException(const std::exception& e);
    TExceptionEvent OnException;

    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }
    void Minimize();
    void Restore();
    void BringToFront();

    // For the platform: Halt reached the loop.
    void HaltRequested(int exitCode);
    void ResetForTest();
    // Modal forms, message loops, a pending halt, a drag (vcl/private/appstate.h).
    struct State;
    State& PlatformState() { return *state_; }

private:
    void FormCreated(TForm* form);
    std::unique_ptr<State> state_;
    std::string title_;
    std::string helpFile_;
    THelpHook helpHook_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    int exitCode_ = 0;
    bool showHint_ = true;
    bool ownsQApp_ = false;
    std::string exeNameForTest_;
};

class TScreen : public TComponent {
public:
    TScreen();
    // Application-wide; the last call decides.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    int Width() const;
    int Height() const;
    int PixelsPerInch() const { return 96; }
    TForm* ActiveForm() const { return activeForm_; }
    TWinControl* ActiveControl() const;
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TForm* Forms(int index) const { return forms_.at(static_cast<size_t>(index)); }
    TStrings& Fonts();

    // For the platform: form registry and activation.
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);
    void SetActiveForm(TForm* form);

private:
    TCursor cursor_ = crDefault;
    TForm* activeForm_ = nullptr;
    std::vector<TForm*> forms_;
    TStringList fonts_;
};

extern TApplication* Application;
extern TScreen* Screen;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    void SetCaption(const std::string& caption) override;
    void SetVisible(bool visible) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int v) override;
    void SetClientHeight(int v) override;
    void SetBounds(int left, int top, int width, int height) override;
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    TPicture& Icon() { return icon_; }
    void SetIcon(const TBitmap& icon);

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Modal() const { return modal_; }
    bool Active() const;

    // Activation, the script or a nested loop until a modal result closes it, deactivation.
    virtual int ShowModal();
    void Show();
    void Hide();
    // A modal form gets mrCancel; another runs the close query and OnClose.
    void Close();
    bool CloseQuery();
    void SetFocus() override;
    void Release();
    // Runs OnCreate; CreateForm calls it once the form is constructed.
    void DoCreate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    // For the platform and the scripted user.
    // After an event has been handled: closes the modal form when a result was set.
    void CheckModalClose();
    bool ModalClosed() const { return modalClosed_; }
    // The window was asked to close by the system (close box, Alt+F4).
    void SystemClose();
    void Activated();
    void Deactivated();
    void MenuChanged();

protected:
    vcl_detail::NativeWidget ClientWidget() const override;
    bool WidgetEvent(vcl_detail::NativeEvent event) override;
    void Resized() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TWinControl;
    void TrackActiveControl(TWinControl* control);
    void ApplyWindowFlags();
    void ResizeWindow(int width, int height);
    void PlaceOnScreen();
    void RunModalLoop();
    bool DoClose(TCloseAction& action);

    struct Impl;
    std::unique_ptr<Impl> d_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    TFormStyle formStyle_ = fsNormal;
    TMainMenu* menu_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    bool keyPreview_ = false;
    TPicture icon_;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool modalClosed_ = false;
    bool closing_ = false;
    bool placed_ = false;
};

// The innermost form running ShowModal, or null.
TForm* TopModalForm();

// Forms made on demand: constructed, then OnCreate runs.
template <class T, class... A> T* NewForm(TComponent* owner, A&&... args) {
    T* form = new T(owner, std::forward<A>(args)...);
    form->DoCreate();
    return form;
}

// A form that the program reaches through a global of its unit (`frmMain->...`). The holder
// owns it: reset() frees it, and the next one it is given replaces it. A form that goes another
// way (with its owner, or by Release) is forgotten as it goes, so the holder never points at a
// freed form and never frees one twice. One still held when the program's statics go, after
// the toolkit has been taken down, is left to its owner and the process's end as the toolkit's
// windows are then.
template <class T> class TFormHolder {
public:
    TFormHolder() = default;
    ~TFormHolder() { static_cast<void>(form_.release()); }
    TFormHolder(const TFormHolder&) = delete;
    TFormHolder& operator=(const TFormHolder&) = delete;

    T* get() const { return form_.get(); }
    T* operator->() const { return form_.get(); }
    T& operator*() const { return *form_; }
    explicit operator bool() const { return form_ != nullptr; }
    bool operator==(std::nullptr_t) const { return form_ == nullptr; }

    // Holds form (null: none) and frees the one held before.
    void reset(T* form = nullptr) {
        if (form == form_.get()) return;
        std::unique_ptr<T> old(form_.release());
        form_.reset(form);
        watch_.Follow(form);
        old.reset();
    }

private:
    // Told by the held form when it goes.
    class Watch : public TComponent {
    public:
        explicit Watch(TFormHolder& holder) : TComponent(nullptr), holder_(holder) {}
        void Follow(TComponent* form) {
            followed_ = form;
            if (form) FreeNotification(form);
        }

    protected:
        void Notification(TComponent* component, TOperation operation) override {
            TComponent::Notification(component, operation);
            if (operation != opRemove || component != followed_) return;
            followed_ = nullptr;
            static_cast<void>(holder_.form_.release());
        }

    private:
        TFormHolder& holder_;
        TComponent* followed_ = nullptr; // the held form, as its notifications name it
    };

    std::unique_ptr<T> form_;
    Watch watch_{*this};
};
