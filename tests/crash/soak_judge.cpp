/*
 * Replays the logged steps of all copies in counter order and reports each one whose resulting
 * tree is not what its command should leave. A tree is a set of edge strings, "parent > child",
 * with a backslash at the end when the child is a folder. JudgeSteps asks Expected for the trees
 * allowed after the previous one and compares them with the tree logged. StepLine and
 * ParseStepLine carry a step through a log file and must agree on the order of fields.
 */
#include "soak_judge.h"

#include "knowledge_base/database/outline_rebuild.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

using Tree = std::set<std::string>;

// Separates edges inside one tab-separated field, so neither this character nor a tab may occur in
// a title.
const char kEdgeSeparator = '\x1f';
const std::string kArrow = " > ";

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // getline gives no field after a final tab. A step that leaves an empty tree ends in one, and
    // without this line it would have 6 fields instead of 7 and be rejected.
    if (!line.empty() && line.back() == '\t') fields.push_back("");
    return fields;
}

// Splits at the first arrow, so the edge must contain one and the parent's title must not.
std::string ParentOf(const std::string& edge) {
    return edge.substr(0, edge.find(kArrow));
}
// Keeps the folder's backslash, which ChildOf strips; a move uses this form so that a folder stays
// a folder.
std::string ChildField(const std::string& edge) {
    return edge.substr(edge.find(kArrow) + kArrow.size());
}
bool IsFolderEdge(const std::string& edge) {
    return !edge.empty() && edge.back() == '\\';
}
std::string ChildOf(const std::string& edge) {
    std::string child = ChildField(edge);
    if (IsFolderEdge(edge)) child.pop_back();
    return child;
}

// The edge that places title in the tree, if any.
std::optional<std::string> EdgeOf(const Tree& tree, const std::string& title) {
    // Edges name items by title alone, so the lookup relies on a title occurring once in the whole
    // tree, among topics and folders together.
    for (const std::string& e : tree)
        if (ChildOf(e) == title) return e;
    return std::nullopt;
}

bool IsFolderIn(const Tree& tree, const std::string& title) {
    // The root is no one's child and has no edge, so it has to be recognised by its text.
    if (title == kRootText) return true;
    const auto edge = EdgeOf(tree, title);
    return edge && IsFolderEdge(*edge);
}

// The folder that an item added or moved "at" title goes into: title itself when it is a
// folder, else the folder holding it.
std::optional<std::string> FolderAt(const Tree& tree, const std::string& title) {
    // With Soup in the folder Recipes, both "Soup" and "Recipes" give Recipes; a title not in the
    // tree gives nothing.
    if (IsFolderIn(tree, title)) return title;
    const auto edge = EdgeOf(tree, title);
    if (!edge) return std::nullopt;
    return ParentOf(*edge);
}

// title's edge and every edge below it.
Tree Subtree(const Tree& tree, const std::string& title) {
    Tree below;
    // Folders still to be searched. A topic as title is harmless here: no edge has it as parent,
    // so the result is its own edge alone.
    std::vector<std::string> folders{title};
    if (const auto edge = EdgeOf(tree, title)) below.insert(*edge);
    while (!folders.empty()) {
        const std::string folder = folders.back();
        folders.pop_back();
        // A folder is queued only when its edge is new to the result, so the loop ends even if a
        // logged tree contains a cycle.
        for (const std::string& e : tree)
            if (ParentOf(e) == folder && below.insert(e).second && IsFolderEdge(e))
                folders.push_back(ChildOf(e));
    }
    return below;
}

// Applied to every edge, because a folder's title is also the parent in its children's edges:
// renaming Recipes to Dishes turns "Recipes > Soup" into "Dishes > Soup".
std::string Renamed(const std::string& edge, const std::string& from, const std::string& to) {
    std::string parent = ParentOf(edge), child = ChildOf(edge);
    if (parent == from) parent = to;
    if (child == from) child = to;
    return parent + kArrow + child + (IsFolderEdge(edge) ? "\\" : "");
}

std::string Title(const SoakStep& step, size_t i) {
    return i < step.titles.size() ? step.titles[i] : std::string();
}

// The trees the step's command may leave after `before`; empty when it names what is not
// there (the command should then have committed nothing).
std::vector<Tree> Expected(const Tree& before, const SoakStep& step) {
    const std::string first = Title(step, 0), second = Title(step, 1);
    const std::string& kind = step.kind;
    if (kind == "add-topic" || kind == "add-folder") {
        if (EdgeOf(before, first)) return {};
        const std::string child = first + (kind == "add-folder" ? "\\" : "");
        // When another copy took away the place chosen, the command adds elsewhere.
        const auto folder = FolderAt(before, second);
        // Without the chosen place, the root and every folder are possible, and each yields one
        // candidate tree; the step passes if it matches one of them.
        std::vector<std::string> folders{kRootText};
        if (folder)
            folders = {*folder};
        else
            for (const std::string& e : before)
                if (IsFolderEdge(e)) folders.push_back(ChildOf(e));
        std::vector<Tree> trees;
        for (const std::string& f : folders) {
            trees.push_back(before);
            trees.back().insert(f + kArrow + child);
        }
        return trees;
    }
    if (kind == "rename-topic" || kind == "rename-folder") {
        // A new title that is already in the tree, even the item's own, allows no commit.
        if (!EdgeOf(before, first) || EdgeOf(before, second)) return {};
        Tree after;
        for (const std::string& e : before)
            after.insert(Renamed(e, first, second));
        return {after};
    }
    if (kind == "delete-topic" || kind == "delete-folder") {
        if (first != kRootText && !EdgeOf(before, first)) return {};
        Tree after;
        // Deleting the root removes every edge and leaves an empty tree.
        const Tree gone = first == kRootText ? before : Subtree(before, first);
        std::set_difference(before.begin(), before.end(), gone.begin(), gone.end(),
                            std::inserter(after, after.end()));
        return {after};
    }
    if (kind == "move") {
        const auto item = EdgeOf(before, first);
        const auto folder = FolderAt(before, second);
        // The last test refuses a folder moved into itself or into a folder below it, since the
        // target's edge is then part of the moved subtree.
        if (!item || !folder || Subtree(before, first).count(EdgeOf(before, *folder).value_or("")))
            return {};
        Tree after = before;
        // One edge is enough: the items below name the moved folder as parent, not its path.
        // Moving Soup to Empty replaces "Recipes > Soup" with "Empty > Soup".
        after.erase(*item);
        after.insert(*folder + kArrow + ChildField(*item));
        return {after};
    }
    return {before}; // a command that changes no title or place: a topic's text, keywords...
}

std::string Describe(const SoakStep& step) {
    // Reads like "step 12 (copy 2, move Soup Empty)".
    std::string text = "step " + std::to_string(step.counter) + " (copy " + step.copy + ", " +
                       step.kind;
    for (const std::string& t : step.titles)
        if (!t.empty()) text += " " + t;
    return text + ")";
}

void ReportDifference(const Tree& expected, const Tree& actual, std::vector<std::string>& out) {
    // The count runs on through both loops, which keeps a report to ten lines at most, five of
    // them for missing edges.
    int shown = 0;
    for (const std::string& e : expected)
        if (!actual.count(e) && shown++ < 5) out.push_back("  missing: " + e);
    for (const std::string& e : actual)
        if (!expected.count(e) && shown++ < 10) out.push_back("  unexpected: " + e);
}

} // namespace

std::string JoinEdges(const std::vector<std::string>& edges) {
    std::string field;
    for (const std::string& e : edges)
        field += (field.empty() ? "" : std::string(1, kEdgeSeparator)) + e;
    return field;
}

// An empty field gives no edges, which matches what JoinEdges writes for an empty tree.
std::vector<std::string> SplitEdges(const std::string& field) {
    std::vector<std::string> edges;
    std::string edge;
    std::istringstream in(field);
    while (std::getline(in, edge, kEdgeSeparator))
        edges.push_back(edge);
    return edges;
}

std::string StepLine(const SoakStep& step) {
    return "C\t" + std::to_string(step.counter) + "\t" + step.copy + "\t" + step.kind + "\t" +
           Title(step, 0) + "\t" + Title(step, 1) + "\t" + JoinEdges(step.edges);
}

bool ParseStepLine(const std::string& line, SoakStep& step) {
    const std::vector<std::string> f = Fields(line);
    // Other lines of the log, such as the final "F" line, are refused here and leave step
    // unchanged.
    if (f.size() != 7 || f[0] != "C") return false;
    try {
        step.counter = std::stoi(f[1]);
    } catch (const std::exception&) {
        return false;
    }
    step.copy = f[2];
    step.kind = f[3];
    step.titles = {f[4], f[5]};
    step.edges = SplitEdges(f[6]);
    return true;
}

std::vector<std::string> JudgeSteps(std::vector<SoakStep> steps, int32_t counterBefore,
                                    const std::vector<std::string>& tablesAtEnd) {
    std::vector<std::string> problems;
    // Counters order the steps across the logs; steps with equal counters keep the order they were
    // passed in.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const SoakStep& a, const SoakStep& b) { return a.counter < b.counter; });
    // The replay starts from an empty tree, so the database must hold no topics or folders at
    // counterBefore.
    Tree tree;
    int32_t counter = counterBefore;
    for (const SoakStep& step : steps) {
        // From counterBefore 5, the counters 6, 7, 7, 9 report the second 7 as a repeated commit
        // and 9 as a gap after 7.
        if (step.counter == counter) {
            problems.push_back(Describe(step) + ": a second commit of the same step");
        } else if (step.counter != counter + 1) {
            problems.push_back(Describe(step) + ": the steps after " + std::to_string(counter) +
                               " were committed by no command logged");
        }
        // Taken over even after a gap, so one lost step is reported once and not again for every
        // later step.
        counter = step.counter;
        const Tree actual(step.edges.begin(), step.edges.end());
        const std::vector<Tree> expected = Expected(tree, step);
        // An empty list of expected trees matches nothing, so a commit by a command that should
        // have committed nothing is reported too.
        if (std::find(expected.begin(), expected.end(), actual) == expected.end()) {
            problems.push_back(Describe(step) + ": not the tree its command leaves");
            ReportDifference(expected.empty() ? tree : expected.front(), actual, problems);
        }
        tree = actual; // the next step is judged against what was committed
    }
    // As sets, the two trees compare without regard to the order of edges. With no steps at all,
    // the tables must be empty.
    const Tree end(tablesAtEnd.begin(), tablesAtEnd.end());
    if (end != tree) {
        problems.push_back("the tables at the end are not the tree of the last step");
        ReportDifference(tree, end, problems);
    }
    return problems;
}
