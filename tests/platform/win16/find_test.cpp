/*
 * Checks the directory search calls against real files in a fresh machine root. SetUp fills C:\T
 * from the host side, and the tests then search it by DOS pattern and attribute mask. A search
 * runs from FindFirst through FindNext to FindClose on one SearchRec, with 0 meaning that the
 * record holds a match.
 */
#include "fixture.h"

#include "win16/errors.h"
#include "win16/files.h"

#include <vector>

using namespace win16;

class Find : public MachineTest {
protected:
    std::vector<std::string> List(const std::string& pattern, unsigned attr) {
        std::vector<std::string> names;
        SearchRec rec;
        // Any nonzero code ends the loop, so a failed search and an exhausted one both come back
        // as the names gathered so far; the error tests call FindFirst directly instead.
        for (int e = FindFirst(pattern, attr, rec); e == 0; e = FindNext(rec))
            names.push_back(rec.Name);
        FindClose(rec);
        return names;
    }
    void SetUp() override {
        MakeHostDir(C("T"));
        MakeHostDir(C("T/Sub"));
        for (const char* f :
             {"~VKR1A.TMP", "~vkr2.tmp", "~XXX3.TMP", "~VKR4.TMP.OLD", "note.txt", ".hidden"})
            WriteHost(C(std::string("T/") + f), "12345");
    }
};

TEST_F(Find, WildcardSelectsTheTemporaryFilesOfOnePrefix) {
    EXPECT_EQ(List("C:\\T\\~VKR*.TMP", 0), (std::vector<std::string>{"~VKR1A.TMP", "~vkr2.tmp"}));
}

TEST_F(Find, AttributesDecideWhatIsListed) {
    using V = std::vector<std::string>;
    // The expected order ignores case: "~vkr2.tmp" stands before "~VKR4.TMP.OLD", and further down
    // "note.txt" before "Sub", where byte order would reverse both pairs.
    const V files = {"note.txt", "~VKR1A.TMP", "~vkr2.tmp", "~VKR4.TMP.OLD", "~XXX3.TMP"};
    EXPECT_EQ(List("C:\\T\\*.*", 0), files);
    EXPECT_EQ(List("C:\\T\\*.*", faReadOnly | faArchive), files);
    V withDirs = {".",          "..",        "note.txt",      "Sub",
                  "~VKR1A.TMP", "~vkr2.tmp", "~VKR4.TMP.OLD", "~XXX3.TMP"};
    EXPECT_EQ(List("C:\\T\\*.*", faDirectory), withDirs);
    const V all = List("C:\\T\\*.*", faAnyFile);
    // The one extra name is ".hidden", which the narrower masks leave out; it sorts right after
    // "." and "..".
    EXPECT_EQ(all.size(), withDirs.size() + 1);
    EXPECT_EQ(all[2], ".hidden");
    // The root of a drive has no "." and "..".
    const V rootDirs = List("C:\\*.*", faDirectory);
    EXPECT_EQ(std::count(rootDirs.begin(), rootDirs.end(), ".."), 0);
}

TEST_F(Find, RecordsCarrySizeStampAndAttributes) {
    SearchRec rec;
    ASSERT_EQ(FindFirst("c:\\t\\NOTE.TXT", 0, rec), 0);
    EXPECT_EQ(rec.Name, "note.txt");
    EXPECT_EQ(rec.Size, 5);
    EXPECT_EQ(rec.Attr, faArchive);
    uint32_t age = 0;
    GetFileAge("C:\\T\\NOTE.TXT", age);
    EXPECT_EQ(rec.Time, age);
    EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
    FindClose(rec);
    ASSERT_EQ(FindFirst("C:\\T\\SUB", faDirectory, rec), 0);
    EXPECT_EQ(rec.Attr, faDirectory);
    FindClose(rec);
}

TEST_F(Find, ErrorsWhenNothingMatchesOrThePathIsWrong) {
    SearchRec rec;
    EXPECT_EQ(FindFirst("C:\\T\\*.DOC", faAnyFile, rec), ERROR_NO_MORE_FILES);
    EXPECT_EQ(FindFirst("C:\\T\\SUB", 0, rec), ERROR_NO_MORE_FILES); // a directory, not asked
    EXPECT_EQ(FindFirst("C:\\NONE\\*.*", 0, rec), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(FindFirst("Q:\\*.*", 0, rec), ERROR_INVALID_DRIVE);
    EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
}
