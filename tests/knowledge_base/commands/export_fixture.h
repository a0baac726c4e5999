#pragma once
// A small database for the lists and the export, under the main window with the dialogs of
// the lists, and the scripted Export folder command.
//
//   ROOT
//     Desserts            topic, named like the folder further down
//     Notes               topic: two keywords, two annexes, a text with a long line
//     Recipes
//       Soup              topic: a keyword and a text
//       Bread             topic without keywords, annexes or text
//       Desserts
//         Cake            topic whose text ends with a line end
//       Empty
//         < no topic >
//     Level 1 ... Level 11  each folder inside the one before
//         Bottom          topic
//     After
//       Last              topic
//       Say "hi" \ café   topic whose title and keyword hold quotes

#include "editing_fixture.h"

#include <functional>
#include <string>

class ExportTest : public EditingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Export folder as the user runs it from the menu: the folder chosen in the dialog, the
    // file title typed over the proposed one, the file named in the save dialog. The command
    // ends with the normal-termination message.
    void RunExport(const std::string& folder, const std::string& fileTitle,
                   const std::string& fileName);
    // As RunExport of the root with an empty title; beforeWriting runs as the save dialog
    // closes, and the command then ends with `error` in the class library's error box.
    void RunFailingExport(const std::string& fileName, const std::string& error,
                          const std::function<void()>& beforeWriting = nullptr);

    // The file's bytes, with the date line's value replaced by "<date>" once it has been
    // checked to be today's in the "m/d/yy" format.
    std::string ExportedText(const std::string& fileName);

    static const std::string kLongLine; // 300 characters
};
