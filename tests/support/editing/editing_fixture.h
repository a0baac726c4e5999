#pragma once
// An open database under the main window with the dialogs of the editing commands, the
// scripted user, and readers of what the tables, the cache and "ANXFILES" hold.

#include "database_fixture.h"

#include "vcl/testing/scripted_user.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class TComboBox;
class TfrmGestArticle;

// Types into the edit field of a combo box as the user does (its change event runs).
void TypeText(TComboBox& box, const std::string& text);

// What the folder and topic dialogs answer alike to a title typed for a new item.
enum class TitleRule { Accepted, Mandatory, Invalid };
struct TitleCase {
    const char* typed;
    TitleRule rule;
};
// Blank, the placeholder text in either language and case (alone, not within a title), and
// the control characters that would break the outline's text form.
extern const std::vector<TitleCase> kSharedTitleCases;

// A title typed over original ("" for a new item) and what the dialog answers to it.
template <class Refusal> struct TitleCheck {
    const char* original;
    const char* typed;
    const Refusal* refusal;
};
// The shared cases, each with the answer its rule calls for, followed by a dialog's own.
template <class Refusal>
std::vector<TitleCheck<Refusal>> TitleChecks(const Refusal& accepted, const Refusal& mandatory,
                                             const Refusal& invalid,
                                             std::initializer_list<TitleCheck<Refusal>> own) {
    std::vector<TitleCheck<Refusal>> checks;
    for (const TitleCase& t : kSharedTitleCases)
        checks.push_back({"", t.typed,
                          t.rule == TitleRule::Mandatory ? &mandatory
                          : t.rule == TitleRule::Invalid ? &invalid
                                                         : &accepted});
    checks.insert(checks.end(), own);
    return checks;
}

class EditingTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The database of the tests: ROOT holds Notes (topic), Recipes (Soup, Bread) and Empty.
    // Closes the database open before.
    void OpenSample(const std::string& name = "DB");
    // Soup of the sample gets the keyword "hot" and the annex "_1000001.TXT" (from "A.TXT",
    // titled "First", bytes "first annex"); its key.
    int32_t AddSoupKeywordAndAnnex();
    // An ANNEX row with its file in ANXFILES.
    void AddAnnexRow(int32_t topic, const std::string& internal, const std::string& original,
                     const std::string& title, const std::string& bytes = "annex");
    // Closes and opens dir again (after rows were written behind the program's back).
    void Reopen();
    // Removes the row found by its title in the table's title index, as another program
    // would; false when no row holds that title.
    bool DeleteRowBehind(const char* table, const char* index, const std::string& title);
    // A file on C: with these bytes (directories made as needed).
    void MakeFile(const std::string& dos, const std::string& bytes);

    // Rows of a table, one string a row: the fields joined by "|", in primary order.
    std::vector<std::string> Rows(const char* table, const std::vector<std::string>& fields);
    int32_t TopicKey(const std::string& title);
    int32_t FolderKey(const std::string& title);
    std::string TopicField(const std::string& title, const char* field);
    std::vector<std::string> KeywordsOf(const std::string& topic);
    std::vector<std::string> AnnexFiles(); // names in ANXFILES, sorted
    // Everything a failed command must leave as it was: rows, annex files with their bytes,
    // the cache and the change counter.
    std::string Snapshot();

    // The topic dialog filled by `fill` and closed with OK (it must accept).
    void ScriptTopicDialog(const std::function<void(TfrmGestArticle&)>& fill);
    void ScriptKeyword(const std::string& keyword);
    void ScriptAnnex(const std::string& title, const std::string& file);

    ScriptedUser user;
    std::string dir;
};
