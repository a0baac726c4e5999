/*
 * Writes a folder of the outline, with what lies below it, to a text file of "@" tagged lines.
 * WriteFolderExport writes the header, walks the outline from the start item and passes each item
 * to ExportWriter, which looks topics up by title and adds their keywords, annexes and text. The
 * closing "@END_FILE" is written under a LastLineGuard, so a failure there does not leave a file
 * that looks complete. The date helpers turn a Windows short date pattern into text for a given
 * time.
 */
#include "knowledge_base/data/export.h"

#include "knowledge_base/data/dblayer.h"
#include "knowledge_base/data/indexscope.h"
#include "knowledge_base/forms/main.h"

#include "dbe/dbtables.h"
#include "vcl/inifiles.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "vcl/textfile.h"
#include "win16/files.h"

#include <cctype>

namespace {

const char* const kMonthNames[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};
// Starts with Sunday because tm_wday counts from 0 for Sunday.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

std::string TwoDigits(int n) {
    // The remainder matters for years: tm_year counts from 1900, so 2005 arrives as 105 and gives
    // "05".
    return Format("%02d", n % 100);
}

// The text of one run of the same pattern letter.
std::string DatePart(char letter, size_t run, const std::tm& date) {
    switch (letter) {
    case 'd':
        if (run >= 4) return kDayNames[date.tm_wday];
        if (run == 3) return std::string(kDayNames[date.tm_wday], 3);
        return run == 2 ? TwoDigits(date.tm_mday) : std::to_string(date.tm_mday);
    case 'm':
        if (run >= 4) return kMonthNames[date.tm_mon];
        if (run == 3) return std::string(kMonthNames[date.tm_mon], 3);
        return run == 2 ? TwoDigits(date.tm_mon + 1) : std::to_string(date.tm_mon + 1);
    default: // 'y'
        // One or two letters give two digits, three or more the full year: for 2005, "yy" gives
        // "05" and "yyyy" gives "2005".
        return run >= 3 ? std::to_string(date.tm_year + 1900) : TwoDigits(date.tm_year);
    }
}

// Where the file stood before its last line, so that a failure while that line is written
// can take back a part of it: a file that ends in "@END_FILE" is a complete export.
class LastLineGuard {
public:
    // The size is taken here, so the guard must be created after the earlier lines are flushed and
    // before the last one is written.
    explicit LastLineGuard(const std::string& fileName) : fileName_(fileName) {
        win16::GetFileSize(fileName_, size_);
    }
    // Runs while an exception is being handled, so it must not throw; if the file cannot be
    // opened, it is left as it is.
    void CutBack() const noexcept {
        win16::HFILE handle = win16::HFILE_ERROR;
        if (win16::DosOpen(fileName_, win16::fmOpenReadWrite, handle) != 0) return;
        int64_t position = 0;
        if (win16::DosSeek(handle, size_, win16::SEEK_FROM_BEGIN, position) == 0)
            win16::DosTruncate(handle);
        win16::DosClose(handle);
    }

private:
    std::string fileName_;
    int64_t size_ = 0;
};

class ExportWriter {
public:
    ExportWriter(TfrmMain& frm, TextFile& file) : frm_(frm), file_(file) {}

    void Folder(int level, const std::string& title) {
        // Two digits at least: 01 to 09, then 10, 11 and on.
        Writeln(file_, Format("@FOLDER%02d=", level) + title);
    }

    void Topic(const std::string& title) {
        Writeln(file_, "@TOPIC=" + title);
        // The title index finds the topic's row; its key leads to the keyword and annex
        // rows, and the memo is read from the same row.
        const int32_t key = GetTopicKey(frm_, title);
        // A title without a row still gets its @TOPIC and @END_TOPIC lines, with nothing between
        // them.
        if (key != 0) {
            KeywordBlock(key);
            AnnexBlock(key);
            TextBlock(frm_.tbTopic->FieldByName("TopicMemo").AsString());
        }
        Writeln(file_, "@END_TOPIC");
    }

private:
    void KeywordBlock(int32_t key) {
        TQuery& query = *frm_.QueryKW;
        query.ParamByName("Param1").SetAsInteger(key);
        query.Open();
        if (query.RecordCount() != 0) {
            Writeln(file_, "@KEYWORD");
            // The field object is fetched once and gives the value of whichever row the query
            // stands on.
            TField& title = query.FieldByName("KeywordTitle");
            for (query.First(); !query.Eof(); query.Next())
                Writeln(file_, title.AsString());
            Writeln(file_, "@END_KEYWORD");
        }
        // Closed for the next topic, which sets a new key and opens the query again.
        query.Close();
    }

    void AnnexBlock(int32_t key) {
        TQuery& query = *frm_.QueryAnnexe;
        query.ParamByName("Param1").SetAsInteger(key);
        query.Open();
        if (query.RecordCount() != 0) {
            // One line per annex: original name, internal name, title. The title comes last, so a
            // comma in it can still be told apart if the two file names hold none.
            Writeln(file_, "@ANNEX");
            TField& original = query.FieldByName("AnnexOriginalName");
            TField& internal = query.FieldByName("AnnexInternalName");
            TField& title = query.FieldByName("AnnexTitle");
            for (query.First(); !query.Eof(); query.Next())
                Writeln(file_, original.AsString() + "," + internal.AsString() + "," +
                                   title.AsString());
            Writeln(file_, "@END_ANNEX");
        }
        query.Close();
    }

    // The memo's lines as the hidden memo shows them: a line ends at CR LF, CR or LF, and a
    // line end after the last line opens no further line. Every line is written whole,
    // however long: the text must not lose a character on its way out.
    void TextBlock(const std::string& memo) {
        if (memo.empty()) return;
        Writeln(file_, "@TEXT");
        size_t start = 0;
        while (start < memo.size()) {
            const size_t end = memo.find_first_of("\r\n", start);
            if (end == std::string::npos) {
                Writeln(file_, memo.substr(start));
                break;
            }
            Writeln(file_, memo.substr(start, end - start));
            // CR LF counts as one line end. "a", CR LF, CR LF, "b" gives the lines "a", "" and
            // "b": start moves from 0 to 3, then to 5.
            const bool crlf = memo[end] == '\r' && end + 1 < memo.size() && memo[end + 1] == '\n';
            start = end + (crlf ? 2 : 1);
        }
        Writeln(file_, "@END_TEXT");
    }

    TfrmMain& frm_;
    TextFile& file_;
};

} // namespace

std::string SystemShortDateFormat() {
    // "m/d/yy" is the fallback when WIN.INI has no sShortDate entry.
    return TIniFile("WIN.INI").ReadString("intl", "sShortDate", "m/d/yy");
}

std::string FormatShortDate(const std::string& pattern, std::time_t when) {
    std::tm date{};
    localtime_r(&when, &date);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Pattern letters count in either case, so "M" is a month too; other characters are copied
        // from c unchanged.
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '\'' || c == '"') {
            // Quoted text is copied without its quotes and not read as pattern letters. If the
            // closing quote is absent, the rest of the pattern is taken as text.
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::string::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (letter == 'd' || letter == 'm' || letter == 'y') {
            // The length of the run selects the form: for 5 March 2004, "d mmm yy" gives "5 Mar
            // 04".
            size_t run = 1;
            while (i + run < pattern.size() &&
                   std::tolower(static_cast<unsigned char>(pattern[i + run])) == letter)
                ++run;
            out += DatePart(letter, run, date);
            i += run;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

void WriteFolderExport(TfrmMain& frm, const std::string& fileName, int32_t start,
                       const std::string& fileTitle, const std::string& date) {
    TOutline& outline = *frm.Outline;
    // GetTopicKey searches by title, so this index has to stay in force for the whole walk.
    TableIndexScope index(*frm.tbTopic, "ixTopicTitle");
    const int startLevel = outline.Items(start).Level();

    TextFile file;
    AssignFile(file, fileName);
    Rewrite(file);
    Writeln(file, "@VERSION=A");
    // The limit of 255 includes the 12 characters of the tag, which leaves 243 for the title.
    Writeln(file, ("@FILE_TITLE=" + fileTitle).substr(0, 255));
    Writeln(file, "@FILE_DATE=" + date);

    ExportWriter writer(frm, file);
    const int32_t count = outline.ItemCount();
    for (int32_t i = start; i <= count; ++i) {
        const TOutlineNode& node = outline.Items(i);
        const int level = node.Level();
        // Items below the start follow it directly and lie deeper, so the first one at its level
        // or above ends the walk. With the start at level 2, a folder at level 3 is written as
        // @FOLDER02.
        if (i != start && level <= startLevel) break;
        if (node.HasItems())
            writer.Folder(level - startLevel + 1, node.Text());
        else
            writer.Topic(node.Text());
    }

    // Without the flush, buffered lines would be absent from the size that the guard takes.
    Flush(file);
    const LastLineGuard guard(fileName);
    try {
        Writeln(file, "@END_FILE");
        // Closing belongs inside the try block, because text still in the buffer is written only
        // then.
        CloseFile(file);
    } catch (const EInOutError&) {
        guard.CutBack();
        throw;
    }
}
