// A small program for the single-instance tests, run as real processes.
//
//   instance_probe first [minimized]
//       the first copy: a main form (minimised if asked) and a second form in front of it;
//       prints "ready", then "minimized=0|1" and "active=<caption>" whenever they change.
//   instance_probe second [activate] [message] [text=...] [keep]
//       a later copy with a TOneInstance of those settings; prints what it sees and,
//       when it goes on running, "continued cursor=<n>".

#include "components/oneinstance.h"

#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/instance.h"
#include "vcl/private/widgets.h"
#include "vcl/uidriver.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

bool HasArg(int argc, char** argv, const char* arg) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], arg) == 0) return true;
    return false;
}

std::string ArgValue(int argc, char** argv, const char* prefix) {
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return argv[i] + std::strlen(prefix);
    return "";
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Answers message boxes by printing them.
class PrintingDriver : public TUiDriver {
public:
    void DriveModal(TForm&) override {}
    int Message(const std::string& text, TMsgDlgType, TMsgDlgButtons, int) override {
        Say("message: " + text);
        return mrOk;
    }
    bool CommonDialog(TCommonDialog&) override { return false; }
    bool Help(const std::string&, int) override { return false; }
};

int RunFirst(int argc, char** argv) {
    if (winuser::HPrevInst() != 0) {
        Say("not first");
        return 3;
    }
    TForm* main = new TForm(Application);
    main->SetCaption("main");
    Application->SetMainForm(main);
    main->Show();
    TForm* other = new TForm(Application);
    other->SetCaption("other");
    other->Show();
    if (HasArg(argc, argv, "minimized"))
        main->SetWindowState(wsMinimized);
    else
        WidgetOf(other)->activateWindow();

    QTimer timer;
    int lastMinimized = -1;
    std::string lastActive = "?";
    QObject::connect(&timer, &QTimer::timeout, [&] {
        int minimized = main->WindowState() == wsMinimized ? 1 : 0;
        QWidget* active = QApplication::activeWindow();
        std::string caption = active == WidgetOf(main)    ? "main"
                              : active == WidgetOf(other) ? "other"
                                                          : "none";
        if (minimized != lastMinimized) Say("minimized=" + std::to_string(minimized));
        if (caption != lastActive) Say("active=" + caption);
        lastMinimized = minimized;
        lastActive = caption;
    });
    timer.start(10);
    // The test closes our input to end us normally, so the lock and the socket go with us.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char c;
        if (read(0, &c, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::exit(0);
        }
    });
    QTimer::singleShot(100, [] { Say("ready"); });
    QTimer::singleShot(30000, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}

int RunSecond(int argc, char** argv) {
    PrintingDriver driver;
    SetUiDriver(&driver);
    Screen->SetCursor(crHourGlass);
    TForm host(Application);
    TOneInstance guard(&host);
    guard.SetActivatePrevious(HasArg(argc, argv, "activate"));
    guard.SetDisplayMessage(HasArg(argc, argv, "message"));
    guard.SetDuplicateMessage(ArgValue(argc, argv, "text="));
    bool keep = HasArg(argc, argv, "keep");
    guard.OnSecondInst = [&](TObject* Sender, bool& AbortInst) {
        Say(std::string("handler abort=") + (AbortInst ? "1" : "0") +
            (Sender == &guard ? " sender=guard" : " sender=?"));
        if (keep) AbortInst = false;
    };
    try {
        guard.Loaded();
    } catch (const EHalt& halt) {
        Say("halted " + std::to_string(halt.ExitCode));
        return halt.ExitCode;
    }
    Say("continued cursor=" + std::to_string(Screen->Cursor()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Application->Initialize(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "first") == 0) return RunFirst(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "second") == 0) return RunSecond(argc, argv);
    return 2;
}
