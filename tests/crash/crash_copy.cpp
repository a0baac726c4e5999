// A copy of VELKARO that dies in the middle of its changes, and the judge of what it leaves:
//   crash_copy run <dir> <seed> <run>        random editing commands until it is killed
//   crash_copy once <dir> <command> <step>   one command, killed at a step of its change
//   crash_copy check <dir>                   opens dir; prints every disagreement of tree,
//                                            tables and annex files (exit 1 when any)
//   crash_copy harness <kills> <seed>        runs and kills copies at random instants, each
//                                            time followed by a check; prints the tally
//   crash_copy soak <copies> <seconds> <seed>  copies running commands of every kind on one
//                                            database; the judge of their logs (soak.h)
//   crash_copy soak-copy <dir> <seed> <run> <log>  one of those copies
// Commands are run through the program's own handlers, their dialogs answered by the
// scripted user.

#include "commands.h"
#include "consistency.h"
#include "editing_forms.h"
#include "harness.h"
#include "soak.h"

#include "knowledge_base/database/cachefile.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/edit_support.h"
#include "knowledge_base/commands/move.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "components/tablist.h"
#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

void OpenProgram(const std::string& dir) {
    ProgramDir = "C:\\PROG\\";
    TempDir = "C:\\WINDOWS\\TEMP\\";
    frmMain.reset(new TfrmMain(Application));
    CreateEditingForms();
    ConfirmDelTopic = ConfirmDelFolder = ConfirmMoveItem = false;
    DatabaseDir = dir;
    OpenDatabase(*frmMain);
}

namespace {

int Run(const std::string& dir, unsigned seed, const std::string& run) {
    OpenProgram(dir);
    if (DatabaseDir.empty()) return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    Commands commands(seed, run);
    for (;;) {
        if (!commands.RunOne(*frmMain)) {
            std::fprintf(stderr, "crash_copy: the script and the program disagreed\n");
            return 4;
        }
        std::printf("done\n");
        std::fflush(stdout);
    }
}

const char* stopStep = nullptr;

void DieAtStep(const char* step) {
    if (std::strcmp(step, stopStep) == 0) ::kill(::getpid(), SIGKILL);
}

// One command on the database of the kill tests (see crash_test.cpp), killed at step.
int Once(const std::string& dir, const std::string& command, const char* step) {
    OpenProgram(dir);
    if (DatabaseDir.empty()) return 3;
    stopStep = step;
    CommitStepHook = DieAtStep;
    ScriptedUser user;
    TfrmMain& frm = *frmMain;
    if (command == "add-topic") {
        frm.Outline->SetSelectedItem(1);
        user.onModal<TfrmGestArticle>([&user](TfrmGestArticle& d) {
            d.txtItemTitle->SetText("Stew");
            user.onModal<TfrmAddAnnexe>([](TfrmAddAnnexe& a) {
                a.txtAnnexTitle->SetText("Recipe card");
                a.txtFichier->SetText(kAnnexSources[0]);
                a.btnOK->Click();
            });
            d.btnAddAnnexe->Click();
            d.btnOK->Click();
        });
        frm.mnuCreerArticleClick(nullptr);
    } else if (command == "delete-topic") {
        frm.Outline->SetSelectedItem(FindOutlineItem(frm, "Soup"));
        frm.mnuSupprimerArticleClick(nullptr);
    } else if (command == "delete-folder") {
        frm.Outline->SetSelectedItem(FindOutlineItem(frm, "Recipes"));
        frm.mnuSupprimerDossierClick(nullptr);
    } else if (command == "remove-annex") {
        frm.Outline->SetSelectedItem(FindOutlineItem(frm, "Soup"));
        user.onModal<TfrmGestArticle>([](TfrmGestArticle& d) {
            d.lstAnnexe->SetItemIndex(0);
            d.lstAnnexe->Click();
            d.btnDelAnnexe->Click();
            d.btnOK->Click();
        });
        frm.mnuModifierArticleClick(nullptr);
    } else if (command == "move") {
        MoveOutlineItem(frm, FindOutlineItem(frm, "Soup"), FindOutlineItem(frm, "Empty"));
    } else {
        return 2;
    }
    return user.allConsumed() ? 0 : 4; // not reached when the step came
}

int Check(const std::string& dir) {
    OpenProgram(dir);
    if (DatabaseDir.empty()) return 3;
    const std::vector<std::string> problems = Inconsistencies(*frmMain);
    for (const std::string& p : problems)
        std::printf("%s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "harness" && argc == 4)
        return RunKillHarness(argv[0], std::atoi(argv[2]), static_cast<unsigned>(std::atoi(argv[3])));
    if (mode == "soak" && argc == 5)
        return RunSoak(argv[0], std::atoi(argv[2]), std::atoi(argv[3]),
                       static_cast<unsigned>(std::atoi(argv[4])));
    const bool known = (mode == "run" && argc == 5) || (mode == "once" && argc == 5) ||
                       (mode == "check" && argc == 3) || (mode == "soak-copy" && argc == 6);
    if (!known) {
        std::fprintf(stderr, "usage: crash_copy run <dir> <seed> <run> | once <dir> <command> "
                             "<step> | check <dir> | harness <kills> <seed> | soak <copies> <seconds> "
                             "<seed> | soak-copy <dir> <seed> <run> <log>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize(argc, argv);
    return RunProgramBlock([&] {
        try {
            // Another copy may hold the lock for a moment; the tests are about losing nothing.
            Session->SetBusyTimeout(60000);
            if (mode == "run")
                return Run(argv[2], static_cast<unsigned>(std::atoi(argv[3])), argv[4]);
            if (mode == "once") return Once(argv[2], argv[3], argv[4]);
            if (mode == "soak-copy")
                return RunSoakCopy(argv[2], static_cast<unsigned>(std::atoi(argv[3])), argv[4],
                                   argv[5]);
            return Check(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "crash_copy: %s\n", e.what());
            return 1;
        }
    });
}
