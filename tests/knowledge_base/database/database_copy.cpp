// Another copy of the program on a database, for the tests of several copies:
//   database_copy <database directory> add-folders <count> <title prefix>
// adds the folders under the root one change at a time, as the folder command does.

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "copy_main.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void AddFolder(TfrmMain& frm, const std::string& title) {
    TreeChange change(frm);
    TOutline& outline = *frm.Outline;
    int32_t first = outline.Items(1).GetFirstChild();
    if (first != -1 && IsPlaceholderText(outline.Items(first).Text()) &&
        outline.Items(1).GetNextChild(first) == -1)
        outline.Delete(first);
    outline.AddChild(outline.AddChild(1, title), kNoTopicText);
    frm.TBFolder->Append();
    frm.TBFolder->FieldByName("FolderParent").SetAsInteger(0);
    frm.TBFolder->FieldByName("FolderTitle").SetAsString(title);
    frm.TBFolder->Post();
    change.Save();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[2]) != "add-folders") {
        std::fprintf(stderr, "usage: database_copy <dir> add-folders <count> <prefix>\n");
        return 2;
    }
    return RunCopyProgram(argc, argv, "database_copy", [&] {
        auto* frm = new TfrmMain(Application);
        DatabaseDir = argv[1];
        OpenDatabase(*frm);
        if (DatabaseDir.empty()) return 3;
        int count = std::atoi(argv[3]);
        for (int i = 1; i <= count; ++i)
            AddFolder(*frm, argv[4] + std::to_string(i));
        CloseDatabase(*frm);
        return 0;
    });
}
