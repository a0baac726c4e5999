#include "vcl/testing/scripted_user.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
enum Kind { kModal, kMessage, kDialog, kHelp };
const char* KindName(int k) {
    static const char* const names[] = {"modal form", "message box", "common dialog",
                                        "help request"};
    return names[k];
}

int FallbackAnswer(TMsgDlgButtons b) {
    return b.Contains(mbCancel) ? mrCancel : b.Contains(mbNo) ? mrNo : mrOk;
}

int DefaultAnswer(TMsgDlgButtons b) {
    for (auto [btn, result] : {std::pair{mbOK, mrOk},
                               {mbYes, mrYes},
                               {mbRetry, mrRetry},
                               {mbIgnore, mrIgnore},
                               {mbAll, mrAll},
                               {mbNo, mrNo},
                               {mbCancel, mrCancel},
                               {mbAbort, mrAbort}})
        if (b.Contains(btn)) return result;
    return mrOk;
}
} // namespace

struct ScriptedUser::Step {
    int kind = kModal;
    std::string what;
    std::function<bool(TForm&)> matchForm;
    std::function<void(TForm&)> actForm;
    bool selfClosing = false;
    std::chrono::milliseconds limit{0};
    std::function<bool(TCommonDialog&)> matchDialog;
    std::function<bool(TCommonDialog&)> actDialog;
    ShownMessage message;
    int answer = -1;
    bool pressHelp = false;
    int helpContext = 0;
};

ScriptedUser::MessageStep& ScriptedUser::MessageStep::answer(int modalResult) {
    step_->answer = modalResult;
    return *this;
}

ScriptedUser::MessageStep& ScriptedUser::MessageStep::pressHelp() {
    step_->pressHelp = true;
    return *this;
}

ScriptedUser::ScriptedUser() : previous_(UiDriver()) {
    SetUiDriver(this);
}

ScriptedUser::~ScriptedUser() {
    if (!verified_) verifyAllConsumed();
    SetUiDriver(previous_);
}

ScriptedUser::Step* ScriptedUser::insert(std::unique_ptr<Step> step) {
    Step* raw = step.get();
    if (running_ == 0) insertAt_ = steps_.size();
    steps_.insert(steps_.begin() + static_cast<long>(insertAt_), std::move(step));
    ++insertAt_;
    return raw;
}

ScriptedUser& ScriptedUser::addModal(std::string what, std::function<bool(TForm&)> match,
                                     std::function<void(TForm&)> act) {
    auto s = std::make_unique<Step>();
    s->kind = kModal;
    s->what = std::move(what);
    s->matchForm = std::move(match);
    s->actForm = std::move(act);
    insert(std::move(s));
    return *this;
}

ScriptedUser& ScriptedUser::addSelfClosing(std::string what, std::function<bool(TForm&)> match,
                                           std::function<void(TForm&)> act,
                                           std::chrono::milliseconds limit) {
    auto s = std::make_unique<Step>();
    s->kind = kModal;
    s->what = std::move(what);
    s->matchForm = std::move(match);
    s->actForm = std::move(act);
    s->selfClosing = true;
    s->limit = limit;
    insert(std::move(s));
    return *this;
}

ScriptedUser& ScriptedUser::addDialog(std::string what, std::function<bool(TCommonDialog&)> match,
                                      std::function<bool(TCommonDialog&)> act) {
    auto s = std::make_unique<Step>();
    s->kind = kDialog;
    s->what = std::move(what);
    s->matchDialog = std::move(match);
    s->actDialog = std::move(act);
    insert(std::move(s));
    return *this;
}

ScriptedUser::MessageStep ScriptedUser::expectMessage(const std::string& text, TMsgDlgType type,
                                                      TMsgDlgButtons buttons, int helpContext) {
    auto s = std::make_unique<Step>();
    s->kind = kMessage;
    s->message = ShownMessage{text, type, buttons, helpContext};
    s->what = "\"" + text + "\"";
    return MessageStep(insert(std::move(s)));
}

ScriptedUser& ScriptedUser::expectHelp(int context) {
    auto s = std::make_unique<Step>();
    s->kind = kHelp;
    s->helpContext = context;
    s->what = "context " + std::to_string(context);
    insert(std::move(s));
    return *this;
}

std::string ScriptedUser::pending() const {
    if (steps_.empty()) return "nothing";
    return std::string(KindName(steps_.front()->kind)) + " " + steps_.front()->what;
}

std::unique_ptr<ScriptedUser::Step> ScriptedUser::take(int kind, const std::string& actual) {
    if (steps_.empty() || steps_.front()->kind != kind) {
        ADD_FAILURE() << "Unexpected " << KindName(kind) << " " << actual
                      << "; the script expected " << pending();
        return nullptr;
    }
    std::unique_ptr<Step> s = std::move(steps_.front());
    steps_.erase(steps_.begin());
    insertAt_ = 0;
    return s;
}

void ScriptedUser::DriveModal(TForm& form) {
    std::string actual = typeid(form).name() + std::string(" (\"") + form.Caption() + "\")";
    if (!steps_.empty() && steps_.front()->kind == kModal && !steps_.front()->matchForm(form)) {
        ADD_FAILURE() << "Unexpected modal form " << actual << "; the script expected "
                      << pending();
        form.SetModalResult(mrCancel);
        return;
    }
    std::unique_ptr<Step> step = take(kModal, actual);
    if (!step) {
        form.SetModalResult(mrCancel);
        return;
    }
    ++running_;
    step->actForm(form);
    if (step->selfClosing && !form.ModalClosed()) {
        // Real events until the form closes itself, within the time limit.
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (form.ModalClosed() || clock.elapsed() > step->limit.count() ||
                Application->Terminated())
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        // A halt ends every loop; the form goes with the program.
        if (!form.ModalClosed() && !Application->Terminated())
            ADD_FAILURE() << "The self-closing form " << actual << " was still open after "
                          << step->limit.count() << " ms";
    }
    --running_;
    if (!form.ModalClosed() && !Application->Terminated()) {
        ADD_FAILURE() << "The script left the modal form " << actual << " open";
        form.SetModalResult(mrCancel);
    }
}

int ScriptedUser::Message(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          int helpContext) {
    shown_.push_back(ShownMessage{text, type, buttons, helpContext});
    std::string actual = "\"" + text + "\" (" + MsgDlgTypeName(type) + ", " + buttons.ToString() +
                         ", help " + std::to_string(helpContext) + ")";
    const bool expected = !steps_.empty() && steps_.front()->kind == kMessage &&
                          steps_.front()->message.text == text;
    if (!expected)
        for (const auto& [tolerated, answer] : tolerated_)
            if (tolerated == text) return answer;
    std::unique_ptr<Step> step = take(kMessage, actual);
    if (!step) return FallbackAnswer(buttons);
    const ShownMessage& want = step->message;
    EXPECT_EQ(want.text, text) << "message box text";
    EXPECT_EQ(MsgDlgTypeName(want.type), std::string(MsgDlgTypeName(type)))
        << "type of message box " << actual;
    EXPECT_EQ(want.buttons.ToString(), buttons.ToString()) << "buttons of message box " << actual;
    EXPECT_EQ(want.helpContext, helpContext) << "help context of message box " << actual;
    if (step->pressHelp) {
        ++running_;
        Application->HelpContext(helpContext);
        --running_;
    }
    int answer = step->answer >= 0 ? step->answer : DefaultAnswer(buttons);
    return answer;
}

bool ScriptedUser::CommonDialog(TCommonDialog& dialog) {
    std::string actual = typeid(dialog).name();
    if (!steps_.empty() && steps_.front()->kind == kDialog &&
        !steps_.front()->matchDialog(dialog)) {
        ADD_FAILURE() << "Unexpected common dialog " << actual << "; the script expected "
                      << pending();
        return false;
    }
    std::unique_ptr<Step> step = take(kDialog, actual);
    if (!step) return false;
    ++running_;
    bool ok = step->actDialog(dialog);
    --running_;
    if (auto* open = dynamic_cast<TOpenDialog*>(&dialog); open && ok) {
        // What the real dialog does before it closes.
        std::string name = open->FileName();
        std::string problem = open->ValidateChoice(name);
        EXPECT_EQ("", problem) << "the real dialog would not accept " << open->FileName();
        open->SetFileName(name);
        if (open->Files().Count() == 0) open->Files().Add(name);
    }
    return ok;
}

bool ScriptedUser::Help(const std::string&, int context) {
    help_.push_back(context);
    std::unique_ptr<Step> step = take(kHelp, "for context " + std::to_string(context));
    if (!step) return false;
    EXPECT_EQ(step->helpContext, context) << "help context";
    return true;
}

ScriptedUser& ScriptedUser::tolerate(const std::string& text, int modalResult) {
    tolerated_.emplace_back(text, modalResult);
    return *this;
}

void ScriptedUser::forgetPending() {
    steps_.clear();
    insertAt_ = 0;
}

bool ScriptedUser::allConsumed() const {
    return steps_.empty();
}

void ScriptedUser::verifyAllConsumed() {
    verified_ = true;
    for (auto& s : steps_)
        ADD_FAILURE() << "The script expected a " << KindName(s->kind) << " " << s->what
                      << " that never came";
    steps_.clear();
    insertAt_ = 0;
}
