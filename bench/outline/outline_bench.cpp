// Times the outline at the size of a large knowledge base: 100,000 items, 10,000 of them
// folders. Every figure is printed next to a baseline measured in the same run (reading the
// same text file into a vector of lines) and the ratio between the two.
//
//   outline_bench [repetitions]

#include "vcl/outline.h"
#include "vcl/private/widgets.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFolders = 10000;
constexpr int kItems = 100000;

// ROOT, ten top-level folders, each holding sub-folders two levels deep; the topics are spread
// over all folders so that the tree has exactly kItems items.
std::string MakeTreeText() {
    std::string text = "ROOT\r\n";
    int folders = 0;
    int items = 1;
    const int topicsPerFolder = (kItems - 1 - kFolders) / kFolders;
    int extraTopics = (kItems - 1 - kFolders) % kFolders;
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

// Median wall time of `run` in milliseconds; `prepare` runs untimed before each repetition.
double Median(
    int repetitions, const std::function<void()>& run,
    const std::function<void()>& prepare = [] {}) {
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
        prepare();
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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

void Report(const char* what, double ms, double baseline, const char* goal) {
    std::printf("%-44s %10.3f ms   baseline %8.3f ms   ratio %8.3f   %s\n", what, ms, baseline,
                ms / baseline, goal);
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

    std::size_t lineCount = 0;
    const double baseline = Median(reps, [&] { lineCount = ReadLines(path).size(); });

    TOutline outline(nullptr);
    outline.SetBounds(0, 0, 300, 600);
    const double load = Median(reps, [&] { LoadFile(outline, path); });
    std::printf("tree: %d items, %zu lines in a %zu-byte file, median of %d runs\n\n",
                outline.ItemCount(), lineCount, text.size(), reps);
    Report("load from text form", load, baseline, "goal: within 3 x baseline");

    const double save =
        Median(reps, [&] { std::ofstream(path, std::ios::binary) << outline.SaveToText(); });
    Report("save to text form", save, baseline, "");

    const double expand = Median(
        reps, [&] { outline.FullExpand(); }, [&] { outline.FullCollapse(); });
    Report("full expand", expand, baseline, "");
    outline.FullExpand();

    constexpr int kSelections = 10000;
    const double select = Median(reps, [&] {
        for (int i = 0; i < kSelections; ++i)
            outline.SetSelectedItem(1 + (i * 7919) % kItems);
    });
    Report("select by index (10,000 selections)", select, baseline, "");

    const std::string wanted = outline.Items(kItems - 1).Text();
    int found = 0;
    const double find = Median(reps, [&] {
        for (found = 1; found <= outline.ItemCount(); ++found)
            if (SameTextA_Z(outline.Items(found).Text(), wanted)) break;
    });
    Report("find by text (item near the end)", find, baseline, "");

    // Each edit near the top follows an edit at the bottom, the most distant one.
    const double insert = Median(
        reps, [&] { outline.Insert(3, "new topic"); },
        [&] { outline.AddChild(kItems / 2, "far away"); });
    Report("insert near the top (single)", insert, baseline, "goal: within 5 ms");
    const double remove = Median(
        reps, [&] { outline.Delete(3); }, [&] { outline.AddChild(kItems / 2, "far away"); });
    Report("delete near the top (single)", remove, baseline, "goal: within 5 ms");
    const TOutlineNode& bottom = outline.Items(outline.Items(1).GetLastChild());
    const double moveTopic =
        Median(reps, [&] { outline.Items(3).MoveTo(bottom.Index(), oaAddChild); });
    Report("move a topic from the top to the bottom", moveTopic, baseline, "goal: within 5 ms");
    const double moveFolder = Median(reps, [&] {
        const TOutlineNode& top = outline.Items(2);
        int folder = top.GetFirstChild();
        while (!outline.Items(folder).HasItems())
            folder = top.GetNextChild(folder);
        outline.Items(folder).MoveTo(bottom.Index(), oaAddChild);
    });
    Report("move a folder from the top to the bottom", moveFolder, baseline, "goal: within 5 ms");

    // The view: only the rows in view are drawn, after the rows of the whole tree are listed.
    const double paint = Median(
        reps, [&] { WidgetOf(&outline)->grab(); }, [&] { outline.FullExpand(); });
    Report("view: paint after full expand", paint, baseline, "");
    outline.SetSelectedItem(outline.ItemCount());
    const double paintEnd = Median(reps, [&] { WidgetOf(&outline)->grab(); });
    Report("view: paint scrolled to the last item", paintEnd, baseline, "");

    // The move and export dialogs copy the tree and delete every leaf while walking it.
    const double leaves = Median(
        reps,
        [&] {
            for (int j = 1; j <= outline.ItemCount();) {
                if (outline.Items(j).HasItems())
                    ++j;
                else
                    outline.Delete(j);
            }
        },
        [&] { LoadFile(outline, path); });
    Report("delete every leaf while walking (90,000)", leaves, baseline, "");

    std::filesystem::remove(path);
    return found <= outline.ItemCount() ? 0 : 1;
}
