#pragma once
// The full-text search without its windows: the search state, the text found in a line, and
// the walk of the outline to the next line of topic text that holds the text.

#include <cstdint>
#include <functional>
#include <string>

class TfrmMain;

// The text and option confirmed in the options dialog.
extern std::string SearchText;
extern bool SearchIgnoreCase;
// The last search run found a hit.
extern bool SearchFound;
// Line (0-based) and position (1-based) of the last hit, beside LastHitItem (navigation.h);
// -1 and 0 when there is none. Lines are searched whole, however long, so both are wider
// than lines of 255 characters would need: a cut position would no longer name the hit, and
// search next would find it again.
extern int32_t LastHitLine;
extern int32_t LastHitPos;

// Sets the last hit to none: -1, -1, 0.
void ForgetLastHit();

// What a search run looks for.
struct TextPattern {
    std::string text;
    bool ignoreCase = false;
    std::string folded; // text with a to z turned into A to Z

    TextPattern(const std::string& searchText, bool ignore);
    // 1-based position of the first occurrence in line; 0 when absent (and for an empty text).
    int32_t FindIn(const std::string& line) const;
};

struct TextHit {
    int32_t item = -1;  // outline index
    int32_t line = -1;  // 0-based memo line
    int32_t pos = 0;    // 1-based position in the line
    int32_t offset = 0; // characters of the memo before the line, each line end counting 2
};

// Walks the outline from item `start` to the last one, calling `step` once per item visited,
// and stops at the first line of a topic's text that holds the pattern; in the item of the
// last hit, only after that hit. False when there is none; the last hit is not changed.
bool FindNextTextHit(TfrmMain& frm, const TextPattern& pattern, int32_t start,
                     const std::function<void()>& step, TextHit& hit);

// Selects the hit's topic (the whole outline expanded when it lies in a collapsed folder),
// selects the found text in the memo and remembers the hit.
void ShowTextHit(TfrmMain& frm, const TextHit& hit);
