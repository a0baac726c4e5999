#pragma once

#include "knowledge_base/forms/main.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A main window over databases of this test's machine root, and writers of table rows that
// bypass the program (as another copy or an older program would have written them).
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new database unpacked from the template, in C:\<name>.
    std::string NewDatabase(const std::string& name = "DB");
    void Open(const std::string& dir);
    // The outline's text form, one entry a line (TABs for levels).
    std::vector<std::string> Tree() const;
    std::string SelectedText() const;
    int32_t Select(const std::string& title);

    int32_t AddFolder(const std::string& dir, const std::string& title, int32_t parent);
    int32_t AddTopic(const std::string& dir, const std::string& title, int32_t folder,
                     const std::string& memo = "", bool hasAnnex = false);
    void AddKeyword(const std::string& dir, int32_t topic, const std::string& title);
    void AddAnnex(const std::string& dir, int32_t topic, const std::string& internalName);
    int RowCount(const std::string& dir, const char* table);
    void SetEnvironment(const std::string& dir, const char* field, const std::string& value);
    int32_t UpdateCount(const std::string& dir);

    // Host path of a DOS path.
    static std::string Host(const std::string& dos);
    static void WriteFile(const std::string& dos, const std::string& bytes);
    static std::string ReadFile(const std::string& dos);

    TfrmMain* frm = nullptr;
};

std::vector<std::string> SplitLines(const std::string& text);
