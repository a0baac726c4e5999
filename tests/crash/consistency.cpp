/*
 * Two trees are built in the same form, one from the lines of the outline and one from the FOLDER
 * and TOPIC rows, and compared as strings that ignore sibling order. Only when the strings differ
 * are the trees broken into parent and child pairs to say where. The comparison is made on the
 * outline as it stands and again after a forced reload. Then annex and keyword rows are matched
 * with topics, and annex rows with files. Findings are added as text to one list passed along, so
 * one disagreement does not hide the later ones.
 */
#include "consistency.h"

#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "win16/paths.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

struct Row {
    int32_t key;
    int32_t parent;
    std::string title;
};

// Columns are read by position: key, parent, title. A query on a table without a parent selects
// its key twice to fill the second place.
std::vector<Row> Rows(const std::string& sql) {
    TQuery query(nullptr);
    query.SetDatabaseName(DatabaseDir);
    query.SQL().Add(sql);
    query.Open();
    std::vector<Row> rows;
    for (; !query.Eof(); query.Next())
        rows.push_back({query.Fields(0).AsInteger(), query.Fields(1).AsInteger(),
                        query.Fields(2).AsString()});
    query.Close();
    return rows;
}

// A tree as one string, children sorted: "[title:child,child]" for a folder, the title for
// a topic.
struct Node {
    std::string title;
    bool folder = false;
    std::vector<Node> children;
};

// A folder A with topics c and b gives "[A:b,c,]". An empty folder gives "[A:]", so it differs
// from a topic of the same title.
std::string Canonical(const Node& node) {
    if (!node.folder) return node.title;
    std::vector<std::string> parts;
    for (const Node& child : node.children)
        parts.push_back(Canonical(child));
    std::sort(parts.begin(), parts.end());
    std::string text = "[" + node.title + ":";
    for (const std::string& part : parts)
        text += part + ",";
    return text + "]";
}

// The outline: a node with lines below it is a folder; placeholders are left out.
Node TreeShown(TfrmMain& frm, std::vector<std::string>& problems) {
    TOutline& outline = *frm.Outline;
    Node root{kRootText, true, {}};
    if (outline.ItemCount() == 0 || !IsRootText(outline.Items(1).Text())) {
        problems.push_back("the tree does not begin with the root");
        return root;
    }
    // path[k] is the last node met at level k + 1, starting with the root. The pointers go into
    // children vectors, which may move when they grow; cutting path back to the parent first drops
    // every pointer into the vector about to grow.
    std::vector<Node*> path{&root};
    for (int32_t i = 2; i <= outline.ItemCount(); ++i) {
        const TOutlineNode& item = outline.Items(i);
        const size_t level = static_cast<size_t>(item.Level());
        // A line may go at most one level below the last node kept: with path holding the root and
        // one folder, level 3 is accepted and level 4 is not. A rejected line leaves path as it
        // was.
        if (level < 2 || level > path.size() + 1) {
            problems.push_back("tree line " + std::to_string(i) + " at a wrong level");
            continue;
        }
        path.resize(level - 1);
        // Set before placeholders are skipped, so a folder holding nothing but a placeholder still
        // counts as a folder.
        path.back()->folder = true;
        if (IsPlaceholderText(item.Text())) continue;
        path.back()->children.push_back({item.Text(), item.HasItems(), {}});
        path.push_back(&path.back()->children.back());
    }
    return root;
}

// Walks down from parent key 0, counting the rows it places. Rows that the walk does not meet are
// reported as a number, not by title.
Node TreeHeld(std::vector<std::string>& problems) {
    const std::vector<Row> folders = Rows("SELECT FolderKey, FolderParent, FolderTitle FROM FOLDER");
    const std::vector<Row> topics =
        Rows("SELECT TopicKey, TopicFolderKey, TopicTitle FROM TOPIC");
    std::multimap<int32_t, const Row*> folderChildren, topicChildren;
    for (const Row& f : folders)
        folderChildren.emplace(f.parent, &f);
    for (const Row& t : topics)
        topicChildren.emplace(t.parent, &t);
    size_t reached = 0;
    std::set<int32_t> seen;
    std::function<void(Node&, int32_t)> fill = [&](Node& node, int32_t key) {
        for (auto [it, end] = topicChildren.equal_range(key); it != end; ++it, ++reached)
            node.children.push_back({it->second->title, false, {}});
        for (auto [it, end] = folderChildren.equal_range(key); it != end; ++it) {
            // A folder key is entered once, which ends the recursion on a repeated key. The
            // skipped row is not counted as reached.
            if (!seen.insert(it->second->key).second) continue;
            ++reached;
            node.children.push_back({it->second->title, true, {}});
            fill(node.children.back(), it->second->key);
        }
    };
    Node root{kRootText, true, {}};
    fill(root, 0);
    // Folders 5 and 7 that name each other as parent are not met from 0, so they show up here as 2
    // rows.
    if (reached != folders.size() + topics.size())
        problems.push_back(std::to_string(folders.size() + topics.size() - reached) +
                           " rows not under the root");
    return root;
}

// Each node as "parent > title" (a folder's title ends with "\\"), for naming what differs.
void Edges(const Node& node, std::set<std::string>& edges) {
    for (const Node& child : node.children) {
        edges.insert(node.title + " > " + child.title + (child.folder ? "\\" : ""));
        Edges(child, edges);
    }
}

// The strings decide; the edges only explain. Edge sets drop repeats, so two equal topics in a
// folder against one give the headline without any detail line.
void CompareTrees(const Node& shown, const Node& held, const char* when,
                  std::vector<std::string>& problems) {
    if (Canonical(shown) == Canonical(held)) return;
    problems.push_back(std::string("the tree ") + when + " is not the tree of the tables");
    std::set<std::string> shownEdges, heldEdges;
    Edges(shown, shownEdges);
    Edges(held, heldEdges);
    for (const std::string& e : shownEdges)
        if (!heldEdges.count(e)) problems.push_back("  shown, not held: " + e);
    for (const std::string& e : heldEdges)
        if (!shownEdges.count(e)) problems.push_back("  held, not shown: " + e);
}

std::string Upper(const std::string& s) {
    return UpperCase(s);
}

void CheckAnnexes(std::vector<std::string>& problems) {
    std::set<int32_t> topicKeys;
    for (const Row& t : Rows("SELECT TopicKey, TopicFolderKey, TopicTitle FROM TOPIC"))
        topicKeys.insert(t.key);
    std::set<std::string> named;
    for (const Row& a :
         Rows("SELECT AnnexTopicKey, AnnexTopicKey, AnnexInternalName FROM ANNEX")) {
        // Kept in upper case, as the directory's names are below, so a difference of case alone is
        // not reported.
        named.insert(Upper(a.title));
        if (!FileExists(AnnexDir + a.title))
            problems.push_back("annex row " + a.title + " names no file");
        if (!topicKeys.count(a.key)) problems.push_back("annex row " + a.title + " of no topic");
    }
    for (const Row& k :
         Rows("SELECT KeywordTopicKey, KeywordTopicKey, KeywordTitle FROM KEYWORD"))
        if (!topicKeys.count(k.key)) problems.push_back("keyword row " + k.title + " of no topic");
    for (const auto& entry :
         std::filesystem::directory_iterator(win16::HostPath(DatabaseDir + "\\ANXFILES")))
        if (!named.count(Upper(entry.path().filename().string())))
            problems.push_back("annex file " + entry.path().filename().string() +
                               " named by no row");
}

void CheckLeftovers(std::vector<std::string>& problems) {
    for (const auto& entry : std::filesystem::directory_iterator(win16::HostPath(DatabaseDir))) {
        const std::string name = entry.path().filename().string();
        // "OUTLINE.VKO.~4242-0.tmp" is reported, while the cache OUTLINE.VKO itself is not.
        if (Upper(name).find("OUTLINE.VK") == 0 && Upper(name) != "OUTLINE.VKO")
            problems.push_back("leftover cache file " + name);
    }
}

} // namespace

// The rows are read once and serve both comparisons, so nobody else may change the database
// meanwhile. The call has a side effect: frm is left with the reloaded outline.
std::vector<std::string> Inconsistencies(TfrmMain& frm, bool afterOpen) {
    std::vector<std::string> problems;
    const Node held = TreeHeld(problems);
    // Must come before the reload, which would replace the outline being judged.
    CompareTrees(TreeShown(frm, problems), held, "at open", problems);
    // A copy that was running all along reloads instead of opening.
    KnownUpdateCount = KnownUpdateCount == 0 ? -1 : 0; // any other value than the table's
    ReloadOutlineIfChanged(frm);
    CompareTrees(TreeShown(frm, problems), held, "after a reload", problems);
    CheckAnnexes(problems);
    if (afterOpen) CheckLeftovers(problems);
    return problems;
}

namespace {

// The set gives the sorted order and merges equal edges.
std::vector<std::string> EdgeList(const Node& tree) {
    std::set<std::string> edges;
    Edges(tree, edges);
    return {edges.begin(), edges.end()};
}

} // namespace

// Problems met while reading are dropped: a line at a wrong level is left out, and an outline
// without its root gives an empty list.
std::vector<std::string> ShownEdges(TfrmMain& frm) {
    std::vector<std::string> problems;
    return EdgeList(TreeShown(frm, problems));
}

// Rows not under the root are missing from the result without notice.
std::vector<std::string> HeldEdges() {
    std::vector<std::string> problems;
    return EdgeList(TreeHeld(problems));
}
