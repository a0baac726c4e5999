#pragma once
// A VELKARO start-up inside the test: the machine root of the test with the database engine
// registered (or not), a settings file of the test's choosing, and the program's forms.

#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "vcl/testing/scripted_user.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the database engine in WIN.INI (as its setup program does).
    void RegisterBde();
    // Writes keys of section VELKARO (or of another section) of VELKARO.INI before the start.
    void WriteSetting(const std::string& key, const std::string& value,
                      const std::string& section = "VELKARO");
    // A key of VELKARO.INI as the file holds it; "<missing>" when absent.
    std::string ReadSetting(const std::string& key, const std::string& section = "VELKARO");
    // The bytes of VELKARO.INI; empty when there is no such file.
    std::string SettingsFileBytes();
    bool SettingsFileExists();

    // A new, empty database in the directory dir (a DOS path).
    std::string NewDatabase(const std::string& dir);
    // Creates the forms as the program block does (the main window's start-up runs).
    void Start();
    // Fills the outline as an open database would show it: ROOT, Recipes (Soup, Bread),
    // Empty (< no topic >), Notes (topic under ROOT).
    void FillOutline();
    int ItemIndex(const std::string& text);

    ScriptedUser user;
};
