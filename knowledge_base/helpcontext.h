#pragma once
// The program's help contexts: each names a topic of resources/help/velkaro.hps, where the
// same numbers stand after ".topic". The code passes these to the help viewer and to message
// boxes; the tests expect them by the same names.

// Contents and dialogs.
constexpr int hcContents = 10;
constexpr int hcAddAnnex = 1000;          // attaching a file to a topic
constexpr int hcAddKeyword = 1010;
constexpr int hcConfirmTextPrint = 1020;  // printing a text
constexpr int hcOptions = 1030;
constexpr int hcDatabaseNotOpened = 1040;
constexpr int hcFolder = 1050;            // adding and renaming folders
constexpr int hcGetDatabase = 1060;       // creating and opening databases
constexpr int hcAnnexTitle = 1070;
constexpr int hcMoveItem = 1080;
constexpr int hcPathCopy = 1090;          // copying annexes out of the database
constexpr int hcKeywordSearch = 1100;
constexpr int hcSortFile = 1110;          // the annex file list: sort order
constexpr int hcBitmapViewer = 1120;
constexpr int hcTextViewer = 1130;
constexpr int hcTextEditor = 1140;
constexpr int hcFileList = 1150;          // the annex file list
constexpr int hcItemList = 1160;
constexpr int hcAnnexes = 1170;           // viewing the annexes of a topic
constexpr int hcTopic = 1180;             // adding and changing topics
constexpr int hcNoEngine = 1200;          // the database engine is missing
constexpr int hcExport = 1220;            // exporting a folder

// Errors.
constexpr int hcCannotDelete = 5040;      // a file that cannot be deleted
constexpr int hcTemplateMissing = 5060;
constexpr int hcKeywordBackslash = 5070;
constexpr int hcCannotAccess = 5080;      // a file that cannot be reached
constexpr int hcUnknownType = 5090;       // a file of unknown type
constexpr int hcCannotStart = 5100;       // a program that cannot be started
constexpr int hcCannotMove = 5110;        // a folder that cannot be moved
constexpr int hcInvalidTitle = 5120;
constexpr int hcKeywordAt = 5150;         // a keyword that starts with @

// Every context above, for the check that the help file has a topic for each.
constexpr int kHelpContexts[] = {
    hcContents,      hcAddAnnex,     hcAddKeyword,    hcConfirmTextPrint, hcOptions,
    hcDatabaseNotOpened, hcFolder,   hcGetDatabase,   hcAnnexTitle,       hcMoveItem,
    hcPathCopy,      hcKeywordSearch, hcSortFile,     hcBitmapViewer,     hcTextViewer,
    hcTextEditor,    hcFileList,     hcItemList,      hcAnnexes,          hcTopic,
    hcNoEngine,      hcExport,       hcCannotDelete,  hcTemplateMissing,  hcKeywordBackslash,
    hcCannotAccess,  hcUnknownType,  hcCannotStart,   hcCannotMove,       hcInvalidTitle,
    hcKeywordAt};
