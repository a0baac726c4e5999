#pragma once
// Random commands of the program on the open database, run through its own handlers, their
// dialogs answered by the scripted user as a person would. The editing commands always; with
// `readers`, also Refresh, the two searches, the export and the annex viewer's copy-out.

#include "vcl/testing/scripted_user.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class TfrmMain;
class TOutline;
class TfrmGestArticle;

// Sources of the annexes the commands add: made by the harness before the copies start.
extern const char* const kAnnexSources[3];

// The forms that only the reading commands show.
void CreateReaderForms();

class Commands {
public:
    // What the last command meant to do: its kind and the titles it named (for a rename the
    // old title, then the new one; for a move the item, then the destination).
    struct Intent {
        std::string kind;
        std::vector<std::string> titles;
        std::vector<std::string> expected; // the message boxes it expected, in order
    };

    Commands(unsigned seed, const std::string& run, bool readers = false)
        : random_(seed), run_(run), readers_(readers) {}

    // One command chosen at random; false when the script and the program disagreed.
    bool RunOne(TfrmMain& frm);

    const Intent& last() const { return last_; }
    ScriptedUser& user() { return user_; }

private:
    void AddTopic(TfrmMain& frm);
    void ModifyTopic(TfrmMain& frm);
    void DeleteTopic(TfrmMain& frm);
    void AddFolder(TfrmMain& frm);
    void ModifyFolder(TfrmMain& frm);
    void DeleteFolder(TfrmMain& frm);
    void Move(TfrmMain& frm);
    void Refresh(TfrmMain& frm);
    void KeywordSearch(TfrmMain& frm);
    void TextSearch(TfrmMain& frm);
    void Export(TfrmMain& frm);
    void CopyOutAnnex(TfrmMain& frm);

    template <class Test> std::vector<int32_t> Items(TfrmMain& frm, Test test);
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    int32_t Pick(const std::vector<int32_t>& items);
    bool Select(TfrmMain& frm, int32_t item);
    // Where an item added at the selection goes: the selected item's title, or for a
    // placeholder its folder's.
    static std::string PlaceOfSelection(TfrmMain& frm);
    std::string NewTitle(const char* kind) { return "R" + run_ + kind + std::to_string(++made_); }
    void AddKeyword(TfrmGestArticle& d);
    void AddAnnex(TfrmGestArticle& d);
    // A scratch file of this copy (one per use), gone before the command writes it.
    std::string OutFile(const char* extension);

    std::mt19937 random_;
    std::string run_;
    bool readers_;
    int made_ = 0;
    Intent last_;
    ScriptedUser user_;
};
