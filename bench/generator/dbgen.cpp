/*
 * Fills a fresh database with a reproducible random tree for the benchmarks. Folders are written
 * first, because their keys, collected in creation order, are what the topics then pick their
 * parents from. Each topic's key is in turn read back and handed on to its keyword and annex rows.
 * One random generator is passed through all of these steps, so the order of the draws is part of
 * the result.
 */
#include "dbgen.h"

#include "knowledge_base/commands/dbcommands.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/forms.h"
#include "vcl/sysutils.h"
#include "win16/machine.h"
#include "win16/paths.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

std::unique_ptr<TTable> OpenTable(const std::string& dir, const char* name) {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(dir);
    table->SetTableName(name);
    table->Open();
    return table;
}

// Folder n's parent: an earlier folder or the root, so that every folder is reachable.
std::vector<int32_t> FolderKeys(TTable& folders, const GeneratedDatabase& plan,
                                std::mt19937& random) {
    std::vector<int32_t> keys;
    keys.reserve(plan.folders);
    for (int n = 1; n <= plan.folders; ++n) {
        // The range grows with the keys so far and includes both ends: 0 means the root, and pick
        // p means keys[p - 1]. The first folder can only draw 0; the third draws 0 to 2, where 2
        // gives keys[1], the second folder.
        int pick = std::uniform_int_distribution<int>(0, static_cast<int>(keys.size()))(random);
        folders.Append();
        folders.FieldByName("FolderParent").SetAsInteger(pick == 0 ? 0 : keys[pick - 1]);
        folders.FieldByName("FolderTitle").SetAsString(GeneratedFolderTitle(n));
        folders.Post();
        // The key is not set above, so it is read back from the row once that is posted.
        keys.push_back(folders.FieldByName("FolderKey").AsInteger());
    }
    return keys;
}

void AddKeywords(TTable& keywords, int32_t topicKey, const GeneratedDatabase& plan,
                 std::mt19937& random) {
    for (int k = 0; k < plan.keywordsPerTopic; ++k) {
        // Each draw is independent, so a topic can get the same keyword twice. distinctKeywords
        // must be at least 1 here, as the distribution needs a non-empty range.
        int word = std::uniform_int_distribution<int>(1, plan.distinctKeywords)(random);
        keywords.Append();
        keywords.FieldByName("KeywordTopicKey").SetAsInteger(topicKey);
        keywords.FieldByName("KeywordTitle").SetAsString(Format("Keyword %05d", word));
        keywords.Post();
    }
}

void AddAnnex(TTable& annexes, int32_t topicKey, int n) {
    annexes.Append();
    annexes.FieldByName("AnnexTopicKey").SetAsInteger(topicKey);
    annexes.FieldByName("AnnexInternalName").SetAsString(Format("_%07d.TXT", n));
    // The remainder keeps the number to four digits, so original names repeat: topics 2350 and
    // 12350 both give NOTE2350.TXT, while their internal names differ.
    annexes.FieldByName("AnnexOriginalName").SetAsString(Format("NOTE%04d.TXT", n % 10000));
    annexes.FieldByName("AnnexTitle").SetAsString(Format("Annex %d", n));
    annexes.Post();
}

} // namespace

std::string GeneratedFolderTitle(int n) {
    return Format("Folder %05d", n);
}
std::string GeneratedTopicTitle(int n) {
    return Format("Topic %06d", n);
}

void GenerateDatabase(const std::string& dosDir, const GeneratedDatabase& plan) {
    CreateDatabaseFiles(dosDir);
    std::mt19937 random(plan.seed);
    auto folders = OpenTable(dosDir, "FOLDER");
    auto topics = OpenTable(dosDir, "TOPIC");
    auto keywords = OpenTable(dosDir, "KEYWORD");
    auto annexes = OpenTable(dosDir, "ANNEX");
    Session->StartTransaction(dosDir);
    std::vector<int32_t> folderKeys = FolderKeys(*folders, plan, random);
    for (int n = 1; n <= plan.topics; ++n) {
        int pick = std::uniform_int_distribution<int>(0, plan.folders)(random);
        // The test for 0 must come first, as it guards the remainder. With 50, topics 50, 100, 150
        // and so on get an annex.
        bool annex = plan.annexEvery > 0 && n % plan.annexEvery == 0;
        topics->Append();
        topics->FieldByName("TopicFolderKey").SetAsInteger(pick == 0 ? 0 : folderKeys[pick - 1]);
        topics->FieldByName("TopicTitle").SetAsString(GeneratedTopicTitle(n));
        topics->FieldByName("TopicMemo")
            .SetAsString(Format("Text of topic %d.\r\nSecond line.", n));
        topics->FieldByName("TopicHasAnnex").SetAsBoolean(annex);
        topics->Post();
        int32_t key = topics->FieldByName("TopicKey").AsInteger();
        AddKeywords(*keywords, key, plan, random);
        if (annex) AddAnnex(*annexes, key, n);
    }
    Session->Commit(dosDir);
}

void StartBenchmark(int argc, char** argv, const std::string& programHostDir) {
    // The final 0 keeps a platform already set in the environment. This has to precede Initialize,
    // since Qt reads the variable when its application starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize(argc, argv);
    ProgramDir = win16::DosPath(programHostDir) + "\\";
    TempDir = win16::GetTempDirectory() + "\\";
}

void GenerateBenchDatabase(const std::string& dosDir, const GeneratedDatabase& plan) {
    CreateDir(dosDir);
    const auto start = std::chrono::steady_clock::now();
    GenerateDatabase(dosDir, plan);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("generated %d folders, %d topics in %.1f s\n", plan.folders, plan.topics, seconds);
}
