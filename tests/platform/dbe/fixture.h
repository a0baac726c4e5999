#pragma once
// A fresh machine root per test and databases made from the template's schema.

#include "dbe/dbtables.h"
#include "dbe/engine.h"

#include "host_files.h"
#include "win16/files.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifndef VK_TEST_SOURCE_DIR
#define VK_TEST_SOURCE_DIR "."
#endif

namespace dbetest {

inline std::string SchemaDir() {
    return std::string(VK_TEST_SOURCE_DIR) + "/../../../resources/schema";
}

inline std::string ReadFile(const std::string& path) {
    return HostFileBytes(path);
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Creates the DOS directory `dos` holding the five empty tables of the schema.
inline void MakeDatabase(const std::string& dos) {
    win16::CreateDirectory(dos);
    std::string host = win16::HostPath(dos);
    for (const char* table : {"FOLDER", "TOPIC", "KEYWORD", "ANNEX", "ENVIRNMT"})
        dbe::CreateTableFile(host + "/" + table + ".DB", table,
                             ReadFile(SchemaDir() + "/" + table + ".sql"));
}

class DbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session->SetBusyTimeout(10000);
        MakeDatabase(db);
    }

    std::unique_ptr<TTable> Open(const std::string& table, const std::string& index = "") {
        auto t = std::make_unique<TTable>(nullptr);
        t->SetDatabaseName(db);
        t->SetTableName(table);
        t->SetIndexName(index);
        t->Open();
        return t;
    }

    std::string Host(const std::string& file) const { return win16::HostPath(db) + "/" + file; }

    // Appends topics with these titles; returns their keys.
    std::vector<int> AddTopics(TTable& t, const std::vector<std::string>& titles) {
        std::vector<int> keys;
        for (const auto& title : titles) {
            t.Append();
            t.FieldByName("TopicTitle").SetAsString(title);
            t.Post();
            keys.push_back(t.FieldByName("TopicKey").AsInteger());
        }
        return keys;
    }

    // Appends keywords as (topic key, title), in this order.
    static void AddKeywords(TTable& t, const std::vector<std::pair<int, std::string>>& rows) {
        for (const auto& [topic, title] : rows) {
            t.Append();
            t.FieldByName("KeywordTopicKey").SetAsInteger(topic);
            t.FieldByName("KeywordTitle").SetAsString(title);
            t.Post();
        }
    }

    // The values of one field, walking from First to Eof.
public:
    static std::vector<std::string> Walk(TDataSet& t, const std::string& field) {
        std::vector<std::string> out;
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.FieldByName(field).AsString());
        return out;
    }

    win16::ScopedMachineRoot root;
    std::string db = "C:\\DB";
};

} // namespace dbetest
