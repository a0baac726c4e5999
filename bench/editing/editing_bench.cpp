// Editing commands on generated databases of 1,000, 10,000 and 100,000 topics (folders =
// topics/10, two keywords a topic): add, modify and delete a topic, add and delete a folder,
// move a topic, each run through its handler with the dialog answered as a user would. Beside
// them, in the same run and directory, the raw durable minimum of one change: one SQLite
// transaction over the same table files and a durable rewrite of the whole cache.
// Medians of several runs, with their spread, beside the goals.
//   editing_bench [topics...]

#include "bench_report.h"
#include "dbgen.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/move.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "vcl/testing/scripted_user.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 9;

using bench::Figure;

// A command and the raw minimum beside it, timed in turns so that the disk's load of the
// moment weighs on both alike.
struct Timed {
    Figure command, raw;
};

// One change at the disk's speed: the rows of an added topic and the counter in one
// transaction over the five attached table files, then the cache rewritten durably
// (temporary file, data synced, renamed, directory synced).
class RawMinimum {
public:
    explicit RawMinimum(const std::string& hostDir) : dir_(hostDir) {
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const char* name : {"FOLDER", "TOPIC", "KEYWORD", "ANNEX", "ENVIRNMT"})
            Exec("ATTACH DATABASE '" + dir_ + "/" + name + ".DB' AS " + name);
        for (const char* name : {"FOLDER", "TOPIC", "KEYWORD", "ANNEX", "ENVIRNMT"}) {
            Exec(std::string("PRAGMA ") + name + ".journal_mode=DELETE");
            Exec(std::string("PRAGMA ") + name + ".synchronous=FULL");
        }
    }
    ~RawMinimum() { sqlite3_close(db_); }

    void Change(int n) {
        const std::string title = "Raw topic " + std::to_string(n);
        Exec("BEGIN IMMEDIATE");
        Exec("INSERT INTO TOPIC.TOPIC (TopicFolderKey, TopicTitle, TopicMemo) VALUES (1, '" +
             title + "', 'Line one')");
        Exec("INSERT INTO KEYWORD.KEYWORD VALUES (last_insert_rowid(), 'Keyword 00001')");
        Exec("UPDATE ENVIRNMT.ENVIRNMT SET UpdateCount = UpdateCount + 1");
        Exec("COMMIT");
        WriteDurably(dir_ + "/OUTLINE.VKO", bench::ReadHostFile(dir_ + "/OUTLINE.VKO"));
    }

private:
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "editing_bench: %s: %s\n", sql.c_str(), error);
            std::exit(1);
        }
    }
    void WriteDurably(const std::string& path, const std::string& bytes) {
        const std::string temp = dir_ + "/~RAWBENCH.TMP";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            std::exit(1);
        ::fdatasync(fd);
        ::close(fd);
        ::rename(temp.c_str(), path.c_str());
        const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dirFd);
        ::close(dirFd);
    }

    std::string dir_;
    sqlite3* db_ = nullptr;
};

void Select(TfrmMain& frm, const std::string& title) {
    const int32_t index = FindOutlineItem(frm, title);
    if (index <= 0) {
        std::fprintf(stderr, "editing_bench: no item %s\n", title.c_str());
        std::exit(1);
    }
    frm.Outline->SetSelectedItem(index);
    frm.OutlineClick(nullptr);
}

struct Figures {
    int topics;
    Timed add, modify, remove, addFolder, removeFolder, move;
};

// The raw minimum works on a copy of the tables and the cache in a directory of its own, on
// the same disk: its changes must not look to the open database like another copy's.
std::string CopyForRaw(const std::string& dir) {
    const std::string rawDir = dir + "RAW";
    win16::CreateDirectory(rawDir);
    for (const char* name :
         {"FOLDER.DB", "TOPIC.DB", "KEYWORD.DB", "ANNEX.DB", "ENVIRNMT.DB", "OUTLINE.VKO"})
        std::filesystem::copy_file(win16::HostPath(dir) + "/" + name,
                                   win16::HostPath(rawDir) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    return win16::HostPath(rawDir);
}

Figures RunSize(int topics) {
    Figures f{};
    f.topics = topics;
    const std::string dir = "C:\\BENCH" + std::to_string(topics);
    win16::CreateDirectory(dir);
    GeneratedDatabase plan;
    plan.topics = topics;
    plan.folders = std::max(1, topics / 10);
    GenerateDatabase(dir, plan);
    TfrmMain& frm = *frmMain;
    DatabaseDir = dir;
    OpenDatabase(frm);
    SaveOutlineCache(frm); // a cache of the whole tree, as after any change
    RawMinimum raw(CopyForRaw(dir));
    int rawRuns = 0;
    auto Measure = [&](const std::function<void(int)>& prepare,
                       const std::function<void(int)>& work) {
        const auto [command, minimum] = bench::TimePair(
            kRuns, work, [&](int) { raw.Change(rawRuns++); }, prepare);
        return Timed{command, minimum};
    };

    ScriptedUser user;
    const std::string folder = GeneratedFolderTitle(1);
    auto topicDialog = [&](const std::string& title, const std::string& memo) {
        user.onModal<TfrmGestArticle>([title, memo](TfrmGestArticle& d) {
            if (!title.empty()) d.txtItemTitle->SetText(title);
            d.MemoItem->SetText(memo);
            d.btnOK->Click();
        });
    };
    auto name = [](const char* what, int run) { return std::string(what) + std::to_string(run); };

    f.add = Measure(
        [&](int run) {
            Select(frm, folder);
            topicDialog(name("Bench topic ", run), "Line one\r\nLine two");
        },
        [&](int) { frm.mnuCreerArticleClick(nullptr); });
    f.modify = Measure(
        [&](int run) {
            Select(frm, name("Bench topic ", run));
            topicDialog("", "Changed text " + std::to_string(run));
        },
        [&](int) { frm.mnuModifierArticleClick(nullptr); });
    f.move = Measure([&](int) {},
                     [&](int run) {
                         MoveOutlineItem(frm, FindOutlineItem(frm, name("Bench topic ", run)),
                                         FindOutlineItem(frm, GeneratedFolderTitle(2)));
                     });
    f.remove = Measure([&](int run) { Select(frm, name("Bench topic ", run)); },
                       [&](int) { frm.mnuSupprimerArticleClick(nullptr); });
    f.addFolder = Measure(
        [&](int run) {
            Select(frm, folder);
            user.onModal<TfrmGestFolder>([run, &name](TfrmGestFolder& d) {
                d.txtTitle->SetText(name("Bench folder ", run));
                d.btnOK->Click();
            });
        },
        [&](int) { frm.mnuAddFolderClick(nullptr); });
    f.removeFolder = Measure([&](int run) { Select(frm, name("Bench folder ", run)); },
                             [&](int) { frm.mnuSupprimerDossierClick(nullptr); });
    user.verifyAllConsumed();
    CloseDatabase(frm);
    return f;
}

// At 100,000 topics the goal is a ratio to the raw minimum, at 1,000 a time; in between the
// ratio is shown alone.
void Print(const char* what, const Timed& timed, int topics) {
    const std::string label = std::string("  ") + what;
    bench::ReportRatio(label.c_str(), timed.command, timed.raw, topics >= 100000 ? 1.5 : 0,
                       topics <= 1000 ? 5.0 : 0);
}

} // namespace

int main(int argc, char** argv) {
    win16::ScopedMachineRoot root;
    StartBenchmark(argc, argv, VK_PROGRAM_DIR);
    IniFileName = "VELKARO.INI";
    ConfirmDelTopic = ConfirmDelFolder = ConfirmMoveItem = false;
    frmMain.reset(new TfrmMain(Application));
    frmGestFolder.reset(NewForm<TfrmGestFolder>(Application));
    frmGestArticle.reset(NewForm<TfrmGestArticle>(Application));

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(10, std::atoi(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    for (int topics : sizes) {
        const Figures f = RunSize(topics);
        std::printf("%d topics, %d folders; each command beside the raw durable minimum "
                    "(one transaction, the whole cache rewritten durably) timed in turns with it\n",
                    topics, std::max(1, topics / 10));
        Print("add topic", f.add, topics);
        Print("modify topic", f.modify, topics);
        Print("delete topic", f.remove, topics);
        Print("add folder", f.addFolder, topics);
        Print("delete folder", f.removeFolder, topics);
        Print("move topic", f.move, topics);
        std::fflush(stdout);
    }
    return 0;
}
