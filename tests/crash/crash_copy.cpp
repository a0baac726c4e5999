// A copy of VELKARO that dies in the middle of its changes, and the judge of what it leaves:
//   crash_copy run <dir> <seed> <run>        random editing commands until it is killed
//   crash_copy once <dir> <command> <step>   one command, killed at a step of its change
//   crash_copy check <dir>                   opens dir; prints every disagreement of tree,
//                                            tables and annex files (exit 1 when any)
//   crash_copy harness <kills> <seed>        runs and kills copies at random instants, each
//                                            time followed by a check; prints the tally
// Commands are run through the program's own handlers, their dialogs answered by the
// scripted user.

#include "consistency.h"
#include "editing_forms.h"
#include "harness.h"

#include "knowledge_base/data/cachefile.h"
#include "knowledge_base/data/dblayer.h"
#include "knowledge_base/data/edit_support.h"
#include "knowledge_base/data/move.h"
#include "knowledge_base/data/navigation.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "components/tablist.h"
#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"

#include <QComboBox>
#include <QLineEdit>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <unistd.h>

namespace {

const char* const kSources[] = {"C:\\SRC\\A.TXT", "C:\\SRC\\B.TXT", "C:\\SRC\\C.TXT"};

void OpenProgram(const std::string& dir) {
    ProgramDir = "C:\\PROG\\";
    TempDir = "C:\\WINDOWS\\TEMP\\";
    frmMain = new TfrmMain(Application);
    CreateEditingForms();
    ConfirmDelTopic = ConfirmDelFolder = ConfirmMoveItem = false;
    DatabaseDir = dir;
    OpenDatabase(*frmMain);
}

// The dialogs of one command, answered as a person would.
class Commands {
public:
    Commands(unsigned seed, const std::string& run) : random_(seed), run_(run) {}

    void AddTopic(TfrmMain& frm) {
        Select(frm, Pick(Items(frm, [](TOutline&, int32_t) { return true; })));
        const std::string title = NewTitle("T");
        const int keywords = Below(3), annexes = Below(3);
        user_.onModal<TfrmGestArticle>([this, title, keywords, annexes](TfrmGestArticle& d) {
            d.txtItemTitle->SetText(title);
            d.MemoItem->SetText("Text of " + title);
            for (int i = 0; i < keywords; ++i)
                AddKeyword(d);
            for (int i = 0; i < annexes; ++i)
                AddAnnex(d);
            d.btnOK->Click();
        });
        frm.mnuCreerArticleClick(nullptr);
    }

    void ModifyTopic(TfrmMain& frm) {
        if (!Select(frm, Pick(Items(frm, IsTopicItem)))) return;
        const bool rename = Below(2) == 0;
        const std::string title = rename ? NewTitle("T") : std::string();
        const int what = Below(4);
        user_.onModal<TfrmGestArticle>([this, title, what](TfrmGestArticle& d) {
            if (!title.empty()) d.txtItemTitle->SetText(title);
            if (what == 0 && d.lstAnnexe->Items().Count() > 0) {
                d.lstAnnexe->SetItemIndex(Below(d.lstAnnexe->Items().Count()));
                d.lstAnnexe->Click();
                d.btnDelAnnexe->Click();
            }
            if (what == 1) AddAnnex(d);
            if (what == 2 && d.lstCurKeyword->Items().Count() > 0) {
                d.lstCurKeyword->SetItemIndex(Below(d.lstCurKeyword->Items().Count()));
                d.lstCurKeyword->Click();
                d.btnDelKeyword->Click();
            }
            if (what == 3) AddKeyword(d);
            d.btnOK->Click();
        });
        frm.mnuModifierArticleClick(nullptr);
    }

    void DeleteTopic(TfrmMain& frm) {
        if (Select(frm, Pick(Items(frm, IsTopicItem)))) frm.mnuSupprimerArticleClick(nullptr);
    }

    void AddFolder(TfrmMain& frm) {
        Select(frm, Pick(Items(frm, IsFolder)));
        const std::string title = NewTitle("F");
        user_.onModal<TfrmGestFolder>([title](TfrmGestFolder& d) {
            d.txtTitle->SetText(title);
            d.btnOK->Click();
        });
        frm.mnuAddFolderClick(nullptr);
    }

    void ModifyFolder(TfrmMain& frm) {
        if (!Select(frm, Pick(Items(frm, IsInnerFolder)))) return;
        const std::string title = NewTitle("F");
        user_.onModal<TfrmGestFolder>([title](TfrmGestFolder& d) {
            d.txtTitle->SetText(title);
            d.btnOK->Click();
        });
        frm.mnuModifyFolderClick(nullptr);
    }

    void DeleteFolder(TfrmMain& frm) {
        // Now and then the whole database.
        const int32_t folder = Below(40) == 0 ? 1 : Pick(Items(frm, IsInnerFolder));
        if (Select(frm, folder)) frm.mnuSupprimerDossierClick(nullptr);
    }

    void Move(TfrmMain& frm) {
        const int32_t source = Pick(Items(frm, [](TOutline& o, int32_t i) {
            return i > 1 && !IsPlaceholderItem(o, i);
        }));
        const int32_t destination =
            Pick(Items(frm, [](TOutline& o, int32_t i) { return !IsPlaceholderItem(o, i); }));
        if (source > 1 && destination > 0) MoveOutlineItem(frm, source, destination);
    }

    // One command chosen at random; false when the script and the program disagreed.
    bool RunOne(TfrmMain& frm) {
        const int topics = static_cast<int>(Items(frm, IsTopicItem).size());
        const int crowded = topics > 120 ? 30 : 0; // deletions keep the tree from growing
        const int weights[] = {30, 20, 15 + crowded, 12, 5, 5 + crowded / 3, 13};
        int r = Below(std::accumulate(std::begin(weights), std::end(weights), 0));
        int which = 0;
        while (r >= weights[which])
            r -= weights[which++];
        switch (which) {
        case 0: AddTopic(frm); break;
        case 1: ModifyTopic(frm); break;
        case 2: DeleteTopic(frm); break;
        case 3: AddFolder(frm); break;
        case 4: ModifyFolder(frm); break;
        case 5: DeleteFolder(frm); break;
        default: Move(frm); break;
        }
        return user_.allConsumed() && user_.messages().empty(); // none is expected
    }

    ScriptedUser& user() { return user_; }

private:
    static bool IsFolder(TOutline& o, int32_t i) { return o.Items(i).HasItems(); }
    static bool IsInnerFolder(TOutline& o, int32_t i) { return i > 1 && IsFolder(o, i); }

    template <class Test> std::vector<int32_t> Items(TfrmMain& frm, Test test) {
        std::vector<int32_t> items;
        for (int32_t i = 1; i <= frm.Outline->ItemCount(); ++i)
            if (test(*frm.Outline, i)) items.push_back(i);
        return items;
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    int32_t Pick(const std::vector<int32_t>& items) {
        return items.empty() ? 0 : items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
    }
    static bool Select(TfrmMain& frm, int32_t item) {
        if (item == 0) return false;
        frm.Outline->SetSelectedItem(item);
        frm.OutlineClick(frm.Outline);
        return true;
    }
    std::string NewTitle(const char* kind) { return "R" + run_ + kind + std::to_string(++made_); }

    void AddKeyword(TfrmGestArticle& d) {
        const std::string keyword = "kw" + std::to_string(Below(8));
        for (int i = 0; i < d.lstCurKeyword->Items().Count(); ++i)
            if (d.lstCurKeyword->Items().Strings(i) == keyword) return;
        user_.onModal<TfrmAddKeyword>([keyword](TfrmAddKeyword& k) {
            k.cmbKW->Combo()->lineEdit()->setText(QString::fromStdString(keyword));
            k.btnOK->Click();
        });
        d.btnAddKeyword->Click();
    }
    void AddAnnex(TfrmGestArticle& d) {
        const std::string source = kSources[Below(3)];
        const std::string title = NewTitle("A");
        user_.onModal<TfrmAddAnnexe>([source, title](TfrmAddAnnexe& a) {
            a.txtAnnexTitle->SetText(title);
            a.txtFichier->SetText(source);
            a.btnOK->Click();
        });
        d.btnAddAnnexe->Click();
    }

    std::mt19937 random_;
    std::string run_;
    int made_ = 0;
    ScriptedUser user_;
};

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
                a.txtFichier->SetText(kSources[0]);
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
    const bool known = (mode == "run" && argc == 5) || (mode == "once" && argc == 5) ||
                       (mode == "check" && argc == 3);
    if (!known) {
        std::fprintf(stderr, "usage: crash_copy run <dir> <seed> <run> | once <dir> <command> "
                             "<step> | check <dir> | harness <kills> <seed>\n");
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
            return Check(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "crash_copy: %s\n", e.what());
            return 1;
        }
    });
}
