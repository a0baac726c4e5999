#pragma once
// The scripted user: a test states, in order, the modal forms, message boxes, common dialogs
// and help requests it expects, and how the user answers each; ShowModal, MessageDlg, Execute
// and HelpContext then run the script instead of waiting for a person. Anything unexpected, or
// expected but never seen, fails the test.
//
//   ScriptedUser user;
//   user.onModal<TfrmGestFolder>([](TfrmGestFolder& d) {
//       d.txtTitle->SetText("Recipes");
//       d.btnOK->Click();
//   });
//   user.expectMessage("Folder already exists.", mtError, {mbOK, mbHelp}, 5010).answer(mrOk);
//   frmMain->mnuAddFolderClick(nullptr);
//   user.verifyAllConsumed();
//
// Expectations added while a handler runs (inside an onModal handler, say) come next, before
// the ones the test added earlier.

#include "vcl/dialogs.h"
#include "vcl/forms.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class ScriptedUser : public TUiDriver {
public:
    struct Step;

    class MessageStep {
    public:
        explicit MessageStep(Step* step) : step_(step) {}
        // The button the user presses (a modal result: mrOk, mrYes, mrNo, mrCancel...).
        MessageStep& answer(int modalResult);
        // The user first presses Help (a help request for the box's context is then expected).
        MessageStep& pressHelp();

    private:
        Step* step_;
    };

    struct ShownMessage {
        std::string text;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        int helpContext;
    };

    ScriptedUser();
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // The next modal form is an F; the handler acts on it as a person would and must leave it
    // closed (a button with a modal result, Close(), ...).
    template <class F> ScriptedUser& onModal(std::function<void(F&)> handler) {
        return addModal(
            typeid(F).name(), [](TForm& f) { return dynamic_cast<F*>(&f) != nullptr; },
            [h = std::move(handler)](TForm& f) { h(dynamic_cast<F&>(f)); });
    }
    template <class F, class H> ScriptedUser& onModal(H handler) {
        return onModal<F>(std::function<void(F&)>(std::move(handler)));
    }
    // The next modal form is an F that closes itself (timer, child process): its real loop
    // runs until it closes or the time is up (a failure).
    template <class F>
    ScriptedUser& letRun(std::chrono::milliseconds timeLimit = std::chrono::seconds(10),
                         std::function<void(F&)> beforeRun = nullptr) {
        return addSelfClosing(
            typeid(F).name(), [](TForm& f) { return dynamic_cast<F*>(&f) != nullptr; },
            [h = std::move(beforeRun)](TForm& f) {
                if (h) h(dynamic_cast<F&>(f));
            },
            timeLimit);
    }

    // The next message box: its text, type, buttons and help context must be these.
    MessageStep expectMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                              int helpContext);

    // The next common dialog is a D; the handler sets its fields and returns what Execute
    // returns (true: the user confirmed).
    template <class D> ScriptedUser& onDialog(std::function<bool(D&)> handler) {
        return addDialog(
            typeid(D).name(), [](TCommonDialog& d) { return dynamic_cast<D*>(&d) != nullptr; },
            [h = std::move(handler)](TCommonDialog& d) { return h(dynamic_cast<D&>(d)); });
    }
    template <class D, class H> ScriptedUser& onDialog(H handler) {
        return onDialog<D>(std::function<bool(D&)>(std::move(handler)));
    }

    // The next request is for help at this context number.
    ScriptedUser& expectHelp(int context);

    // A message box that may come in place of the next step (what another copy did meanwhile,
    // say): it is recorded and answered so, and the step it came before stays pending.
    ScriptedUser& tolerate(const std::string& text, int modalResult);
    // Drops what is still expected, without a failure: the caller has judged the other way the
    // program went.
    void forgetPending();

    // Fails the test for every expectation not yet met (also done at destruction).
    void verifyAllConsumed();
    bool allConsumed() const;

    const std::vector<ShownMessage>& messages() const { return shown_; }
    const std::vector<int>& helpRequests() const { return help_; }

    // TUiDriver
    void DriveModal(TForm& form) override;
    int Message(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                int helpContext) override;
    bool CommonDialog(TCommonDialog& dialog) override;
    bool Help(const std::string& helpFile, int context) override;

private:
    ScriptedUser& addModal(std::string what, std::function<bool(TForm&)> match,
                           std::function<void(TForm&)> act);
    ScriptedUser& addSelfClosing(std::string what, std::function<bool(TForm&)> match,
                                 std::function<void(TForm&)> act, std::chrono::milliseconds limit);
    ScriptedUser& addDialog(std::string what, std::function<bool(TCommonDialog&)> match,
                            std::function<bool(TCommonDialog&)> act);
    Step* insert(std::unique_ptr<Step> step);
    // The next step if it is of the kind; null (and a failure) otherwise.
    std::unique_ptr<Step> take(int kind, const std::string& actual);
    std::string pending() const;

    TUiDriver* previous_;
    std::vector<std::unique_ptr<Step>> steps_;
    size_t insertAt_ = 0;
    int running_ = 0;
    std::vector<ShownMessage> shown_;
    std::vector<int> help_;
    std::vector<std::pair<std::string, int>> tolerated_;
    bool verified_ = false;
};
