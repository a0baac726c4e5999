// Times the outline at the size of a large knowledge base: 100,000 topics in 10,000 folders
// under the root. Every figure is the median of several runs with their spread, beside a
// baseline of the same run (reading the same text file into a vector of lines, timed in turns
// with the load). The single edits are timed with the rest of the outline's share of an editing
// command: the search of the tree by title and the text of the whole tree for the cache.
//
//   outline_bench [repetitions]

#include "bench_report.h"
#include "vcl/outline.h"
#include "vcl/private/widgets.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kFolders = 10000;
constexpr int kTopics = 100000;
constexpr int kItems = 1 + kFolders + kTopics;

// ROOT, top-level folders, each holding sub-folders two levels deep; the topics are spread
// over all folders so that the tree has exactly kFolders folders and kTopics topics.
std::string MakeTreeText() {
    std::string text = "ROOT\r\n";
    int folders = 0;
    int items = 1;
    const int topicsPerFolder = kTopics / kFolders;
    int extraTopics = kTopics % kFolders;
    auto addFolder = [&](int level) {
        text.append(level, '\t');
        text += "Folder " + std::to_string(++folders) + "\r\n";
        ++items;
        const int topics = topicsPerFolder + (extraTopics > 0 ? 1 : 0);
        extraTopics = std::max(0, extraTopics - 1);
        for (int t = 0; t < topics; ++t) {
            text.append(level + 1, '\t');
            text += "Topic " + std::to_string(items) + " of folder " + std::to_string(folders);
            text += "\r\n";
            ++items;
        }
    };
    while (folders < kFolders) {
        addFolder(1);
        for (int sub = 0; sub < 30 && folders < kFolders; ++sub) {
            addFolder(2);
            for (int subsub = 0; subsub < 32 && folders < kFolders; ++subsub)
                addFolder(3);
        }
    }
    return text;
}

using bench::Figure;

// `run` timed `repetitions` times; `prepare` runs untimed before each.
Figure Time(
    int repetitions, const std::function<void()>& run,
    const std::function<void()>& prepare = [] {}) {
    return bench::Time(
        repetitions, [&](int) { run(); }, [&](int) { prepare(); });
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

void LoadFile(TOutlineModel& outline, const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        std::perror("outline_bench");
        std::exit(1);
    }
    outline.LoadFromReader(
        [&](char* buffer, std::size_t size) { return std::fread(buffer, 1, size, file); });
    std::fclose(file);
}

bool SameTextA_Z(const std::string& a, const std::string& b) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return fold(x) == fold(y); });
}

Figure baseline;

// Beside the baseline; a limit above 0 is the goal in milliseconds.
void Report(const char* what, const Figure& measured, double limitMs = 0) {
    bench::ReportRatio(what, measured, baseline, 0, limitMs);
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const auto path = std::filesystem::temp_directory_path() /
                      ("outline_bench_" + std::to_string(::getpid()) + ".VKO");
    const std::string text = MakeTreeText();
    std::ofstream(path, std::ios::binary) << text;

    TOutline outline(nullptr);
    outline.SetBounds(0, 0, 300, 600);
    std::size_t lineCount = 0;
    Figure load;
    std::tie(load, baseline) = bench::TimePair(
        reps, [&](int) { LoadFile(outline, path); },
        [&](int) { lineCount = ReadLines(path).size(); });
    std::printf("tree: %d items (%d folders, %d topics), %zu lines in a %zu-byte file, median of "
                "%d runs\n\n",
                outline.ItemCount(), kFolders, kTopics, lineCount, text.size(), reps);
    bench::ReportRatio("load from text form", load, baseline, 3);

    Report("save to text form",
           Time(reps, [&] { std::ofstream(path, std::ios::binary) << outline.SaveToText(); }));
    Report("full expand",
           Time(
               reps, [&] { outline.FullExpand(); }, [&] { outline.FullCollapse(); }));
    outline.FullExpand();

    constexpr int kSelections = 10000;
    Report("select by index (10,000 selections)", Time(reps, [&] {
               for (int i = 0; i < kSelections; ++i)
                   outline.SetSelectedItem(1 + (i * 7919) % kItems);
           }));

    const std::string wanted = outline.Items(kItems - 1).Text();
    int found = 0;
    auto find = [&](const std::string& title) {
        for (found = 1; found <= outline.ItemCount(); ++found)
            if (SameTextA_Z(outline.Items(found).Text(), title)) break;
    };
    Report("find by text (item near the end)", Time(reps, [&] { find(wanted); }));

    // The outline's share of one editing command: the title looked for in the whole tree, the
    // edit, and the text of the whole tree for the cache. Each edit near the top follows an
    // edit at the bottom, the most distant one.
    auto command = [&](const std::function<void()>& edit) {
        find("a title that is not there");
        edit();
        volatile std::size_t size = outline.SaveToText().size();
        (void)size;
    };
    auto farAway = [&] { outline.AddChild(kItems / 2, "far away"); };
    Report("command share: insert near the top",
           Time(
               reps, [&] { command([&] { outline.Insert(3, "new topic"); }); }, farAway),
           5);
    Report("command share: delete near the top",
           Time(
               reps, [&] { command([&] { outline.Delete(3); }); }, farAway),
           5);
    const TOutlineNode& bottom = outline.Items(outline.Items(1).GetLastChild());
    Report(
        "command share: move a topic to the bottom",
        Time(reps, [&] { command([&] { outline.Items(3).MoveTo(bottom.Index(), oaAddChild); }); }),
        5);
    Report("command share: move a folder to the bottom",
           Time(reps,
                [&] {
                    command([&] {
                        const TOutlineNode& top = outline.Items(2);
                        int folder = top.GetFirstChild();
                        while (!outline.Items(folder).HasItems())
                            folder = top.GetNextChild(folder);
                        outline.Items(folder).MoveTo(bottom.Index(), oaAddChild);
                    });
                }),
           5);

    // The view: only the rows in view are drawn, after the rows of the whole tree are listed.
    Report("view: paint after full expand",
           Time(
               reps, [&] { WidgetOf(&outline)->grab(); }, [&] { outline.FullExpand(); }));
    outline.SetSelectedItem(outline.ItemCount());
    Report("view: paint scrolled to the last item",
           Time(reps, [&] { WidgetOf(&outline)->grab(); }));

    // The move and export dialogs copy the tree and delete every leaf while walking it.
    Report("delete every leaf while walking (100,000)", Time(
                                                            reps,
                                                            [&] {
                                                                for (int j = 1;
                                                                     j <= outline.ItemCount();) {
                                                                    if (outline.Items(j).HasItems())
                                                                        ++j;
                                                                    else
                                                                        outline.Delete(j);
                                                                }
                                                            },
                                                            [&] { LoadFile(outline, path); }));

    std::filesystem::remove(path);
    return 0;
}
