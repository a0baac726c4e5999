#pragma once
// The folder export file: one folder of the main outline with everything below it, as tagged
// text lines (CR LF). Nothing reads the file back, so values are written as they stand.

#include <cstdint>
#include <ctime>
#include <string>

class TfrmMain;

// WIN.INI [intl] sShortDate; "m/d/yy" when the key is absent.
std::string SystemShortDateFormat();
// The date of `when` (local time, no time of day) in a Windows short-date pattern: d, dd, m,
// mm, mmm, mmmm, yy, yyyy (either case); text in quotes and every other character as it is.
std::string FormatShortDate(const std::string& pattern, std::time_t when);

// Writes the file: the header with fileTitle (its line cut at 255 characters) and date, then
// outline item `start` of frm.Outline with its subtree, then "@END_FILE". Every create, write
// and close raises EInOutError when it fails; the lines written before stay in the file, and
// "@END_FILE" is in it only when everything before it was written. The rows are read in one
// read transaction, so another copy's change waits for the end of the export.
void WriteFolderExport(TfrmMain& frm, const std::string& fileName, int32_t start,
                       const std::string& fileTitle, const std::string& date);
