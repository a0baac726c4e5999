// Another copy of VELKARO editing a database, for the tests of two copies:
//   editing_copy <database directory> <count> <prefix>
// adds topics <prefix>1..<prefix><count> under the root through the Add Topic command, each
// with the keyword <prefix>, renames every second one to <prefix><n>x through Modify topic,
// then adds the topic <prefix>-end and prints its tree (one line per item, TABs for levels).

#include "editing_forms.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/addannexe.h"
#include "knowledge_base/forms/addkeyword.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/modannexe.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/globals.h"

#include "copy_main.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void AddTopic(ScriptedUser& user, const std::string& title, const std::string& keyword) {
    frmMain->Outline->SetSelectedItem(1);
    user.onModal<TfrmGestArticle>([&user, title, keyword](TfrmGestArticle& d) {
        d.txtItemTitle->SetText(title);
        d.MemoItem->SetText("Written by " + keyword);
        user.onModal<TfrmAddKeyword>([keyword](TfrmAddKeyword& k) {
            ComboOf(k.cmbKW)->lineEdit()->setText(QString::fromStdString(keyword));
            k.btnOK->Click();
        });
        d.btnAddKeyword->Click();
        d.btnOK->Click();
    });
    frmMain->mnuCreerArticleClick(nullptr);
}

void Rename(ScriptedUser& user, const std::string& title, const std::string& newTitle) {
    frmMain->Outline->SetSelectedItem(FindOutlineItem(*frmMain, title));
    user.onModal<TfrmGestArticle>([newTitle](TfrmGestArticle& d) {
        d.txtItemTitle->SetText(newTitle);
        d.btnOK->Click();
    });
    frmMain->mnuModifierArticleClick(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: editing_copy <dir> <count> <prefix>\n");
        return 2;
    }
    return RunCopyProgram(argc, argv, "editing_copy", [&] {
        ProgramDir = "C:\\PROG\\";
        TempDir = "C:\\WINDOWS\\TEMP\\";
        frmMain.reset(new TfrmMain(Application));
        CreateEditingForms();
        DatabaseDir = argv[1];
        OpenDatabase(*frmMain);
        if (DatabaseDir.empty()) return 3;
        ScriptedUser user;
        const int count = std::atoi(argv[2]);
        const std::string prefix = argv[3];
        for (int i = 1; i <= count; ++i) {
            AddTopic(user, prefix + std::to_string(i), prefix);
            if (i % 2 == 0)
                Rename(user, prefix + std::to_string(i), prefix + std::to_string(i) + "x");
        }
        AddTopic(user, prefix + "-end", prefix);
        if (!user.allConsumed()) return 4;
        std::fputs(frmMain->Outline->SaveToText().c_str(), stdout);
        CloseDatabase(*frmMain);
        return 0;
    });
}
