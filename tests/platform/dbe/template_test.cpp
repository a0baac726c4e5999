// The empty-database template DB.BIN as built beside the program, and its pack form.

#include "fixture.h"

#include "pack.h"

#include <set>

using dbetest::DbeTest;

namespace {

class TemplateTest : public DbeTest {};

TEST_F(TemplateTest, BuiltTemplateUnpacksIntoADatabaseWithTheNamedIndexes) {
    std::string pack = dbetest::ReadFile(std::string(VK_PROGRAM_DIR) + "/DB.BIN");
    ASSERT_FALSE(pack.empty());
    std::vector<dbbin::PackEntry> entries = dbbin::ReadPack(pack);
    std::set<std::string> names;
    std::string dir = "C:\\NEW";
    win16::CreateDirectory(dir);
    for (const auto& e : entries) {
        names.insert(e.name);
        dbetest::WriteFile(win16::HostPath(dir) + "/" + e.name, e.content);
    }
    EXPECT_EQ(names, (std::set<std::string>{"ANNEX.DB", "ENVIRNMT.DB", "FOLDER.DB", "KEYWORD.DB",
                                            "TOPIC.DB"}));
    // Open looks in the directory named by db, so from here on the tables come from the unpacked
    // template and not from the fixture's own database.
    db = dir;
    struct Field {
        const char* table;
        const char* name;
        TFieldType type;
        // For string fields this is the declared length in characters; the other types in the
        // table report 0.
        int size;
    } fields[] = {
        {"FOLDER", "FolderKey", ftAutoInc, 0},
        {"FOLDER", "FolderParent", ftInteger, 0},
        {"FOLDER", "FolderTitle", ftString, 40},
        {"TOPIC", "TopicKey", ftAutoInc, 0},
        {"TOPIC", "TopicFolderKey", ftInteger, 0},
        {"TOPIC", "TopicTitle", ftString, 40},
        {"TOPIC", "TopicMemo", ftMemo, 0},
        {"TOPIC", "TopicHasAnnex", ftBoolean, 0},
        {"KEYWORD", "KeywordTopicKey", ftInteger, 0},
        {"KEYWORD", "KeywordTitle", ftString, 40},
        {"ANNEX", "AnnexTopicKey", ftInteger, 0},
        {"ANNEX", "AnnexInternalName", ftString, 12},
        {"ANNEX", "AnnexOriginalName", ftString, 255},
        {"ANNEX", "AnnexTitle", ftString, 40},
        {"ENVIRNMT", "DatabaseVersion", ftString, 10},
        {"ENVIRNMT", "ChangeDate", ftInteger, 0},
        {"ENVIRNMT", "UpdateCount", ftInteger, 0},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(std::string(f.table) + "." + f.name);
        // The table is opened anew for each field, so one failing entry does not affect the next.
        auto t = Open(f.table);
        EXPECT_EQ(t->FieldByName(f.name).DataType(), f.type);
        EXPECT_EQ(t->FieldByName(f.name).Size(), f.size);
    }
    struct Index {
        const char* table;
        const char* name;
        std::vector<std::string> fields;
    } indexes[] = {
        {"TOPIC", "", {"TopicKey"}},
        {"FOLDER", "ixFolderTitle", {"FolderTitle"}},
        {"TOPIC", "ixTopicTitle", {"TopicTitle"}},
        {"KEYWORD", "ixKwTitle", {"KeywordTitle"}},
        {"KEYWORD", "ixKwTitleAndTopic", {"KeywordTitle", "KeywordTopicKey"}},
        {"KEYWORD", "ixKwTopicKey", {"KeywordTopicKey"}},
        {"ANNEX", "ixAnnexTopicKey", {"AnnexTopicKey"}},
        {"ANNEX", "ixInternal", {"AnnexInternalName"}},
    };
    for (const Index& i : indexes) {
        SCOPED_TRACE(i.name);
        // An empty index name selects the primary key, which is why the first TOPIC entry expects
        // TopicKey. The order of the fields counts for an index over two of them.
        EXPECT_EQ(Open(i.table, i.name)->IndexFieldNames(), i.fields);
    }
    auto env = Open("ENVIRNMT");
    // ENVIRNMT is the one table that is not empty in a new database: its single row carries the
    // version and an update counter of 0.
    EXPECT_EQ(env->RecordCount(), 1);
    EXPECT_EQ(env->FieldByName("DatabaseVersion").AsString(), "2");
    EXPECT_EQ(env->FieldByName("UpdateCount").AsInteger(), 0);
    for (const char* table : {"FOLDER", "TOPIC", "KEYWORD", "ANNEX"})
        EXPECT_TRUE(Open(table)->IsEmpty());
}

TEST(PackTest, ContentOfAnyBytesComesBackUnchanged) {
    // The contents hold what a text-based reader could trip over: line ends, Ctrl-Z (0x1a), a zero
    // byte and no bytes at all. The explicit length of 10 is needed because a string built from
    // the bare literal would stop at the zero byte, after six bytes.
    std::vector<dbbin::PackEntry> entries = {
        {"A.DB", "\nstarts with LF"},
        {"B.DB", std::string("\r\n\x1a\r\x1a\n\0end", 10)},
        {"EMPTY.DB", ""},
        {"C.DB", std::string(100000, '\x1a')},
    };
    std::string pack = dbbin::WritePack(entries);
    // An entry starts with its name on one line and its length in bytes on the next. The first
    // content is a line feed plus 14 characters, hence 15; the name, CR LF and two digits make up
    // the eight characters compared.
    EXPECT_EQ(pack.substr(0, 8), "A.DB\r\n15");
    // The pack ends with a line of twelve dollar signs, 14 bytes with its CR LF.
    EXPECT_EQ(pack.substr(pack.size() - 14), "$$$$$$$$$$$$\r\n");
    std::vector<dbbin::PackEntry> back = dbbin::ReadPack(pack);
    // The sizes must match before the loop, which indexes both vectors with the same i.
    ASSERT_EQ(back.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(back[i].name, entries[i].name);
        EXPECT_EQ(back[i].content, entries[i].content);
    }
}

TEST(PackTest, ALengthBeyondThePackIsRefused) {
    // The header claims 2147483647 bytes while only 16 follow it, the two of content and the
    // closing line. The reader has to throw and not return a shortened entry.
    EXPECT_THROW(dbbin::ReadPack("A.DB\r\n2147483647\r\nab$$$$$$$$$$$$\r\n"), std::runtime_error);
}

TEST(PackTest, NamesTheReaderWouldChangeAreRefused) {
    // An entry's name becomes a file name when a pack is unpacked, so separators, a drive colon
    // and the dot names are refused. A line end would break the name line, and twelve dollar signs
    // would read as the end of the pack.
    for (const char* name :
         {"", " A.DB", "A\rB", "SUB\\A.DB", "../A.DB", "C:A.DB", "$$$$$$$$$$$$", ".", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(dbbin::WritePack({{name, "x"}}), std::invalid_argument);
    }
    // A name of 256 characters is refused for its length alone, since its letters are all
    // acceptable.
    EXPECT_THROW(dbbin::WritePack({{std::string(256, 'N'), "x"}}), std::invalid_argument);
}

} // namespace
