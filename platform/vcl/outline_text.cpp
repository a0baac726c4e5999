// The outline's text form: writing it, and reading it with the reading rules of the class
// library's outline (levels from leading blanks and TABs, 4096-byte buffer, 255-character
// texts, CR line ends with an optional LF, Ctrl-Z ending the file anywhere).

#include "vcl/outline_model.h"

#include "vcl/sysutils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char CtrlZ = '\x1a';

// A window of at most 4096 bytes over the input; a line must end inside it.
class LineReader {
public:
    explicit LineReader(const TOutlineModel::TReadFunc& read) : read_(read) {}

    enum class Result { Line, End, TooLong };

    // The next line without its line end; the view stays valid until the next call.
    Result Next(std::string_view& line) {
        if (finished_) return Result::End;
        if (skipLF_ && Peek() == LF) ++start_;
        skipLF_ = false;
        const char* end = FindEnd();
        if (end == nullptr) {
            Fill();
            end = FindEnd();
        }
        if (end == nullptr) {
            if (!eof_ || filled_ - start_ >= TOutlineModel::LoadBufferSize) return Result::TooLong;
            if (start_ == filled_) return Result::End;
            line = std::string_view(buffer_ + start_, filled_ - start_);
            finished_ = true;
            return Result::Line;
        }
        line = std::string_view(buffer_ + start_, end - (buffer_ + start_));
        start_ = end - buffer_ + 1;
        // An LF right after the CR belongs to this line end; it is looked at with the next
        // line, since reading on now could overwrite the bytes of this one.
        finished_ = *end == CtrlZ;
        skipLF_ = !finished_;
        return line.empty() && finished_ ? Result::End : Result::Line;
    }

private:
    const char* FindEnd() const {
        for (std::size_t i = start_; i < filled_; ++i)
            if (buffer_[i] == CR || buffer_[i] == CtrlZ) return buffer_ + i;
        return nullptr;
    }

    int Peek() {
        if (start_ == filled_) Fill();
        return start_ < filled_ ? static_cast<unsigned char>(buffer_[start_]) : -1;
    }

    // Moves what is left to the front and reads until the buffer is full or the input ends.
    void Fill() {
        std::memmove(buffer_, buffer_ + start_, filled_ - start_);
        filled_ -= start_;
        start_ = 0;
        while (!eof_ && filled_ < TOutlineModel::LoadBufferSize) {
            const std::size_t n = read_(buffer_ + filled_, TOutlineModel::LoadBufferSize - filled_);
            if (n == 0) eof_ = true;
            filled_ += n;
        }
    }

    const TOutlineModel::TReadFunc& read_;
    char buffer_[TOutlineModel::LoadBufferSize];
    std::size_t start_ = 0;
    std::size_t filled_ = 0;
    bool eof_ = false;
    bool finished_ = false;
    bool skipLF_ = false;
};

} // namespace

namespace {
// Whether any byte of the word equals `byte` (exact: the classic zero-byte test on word ^ byte).
constexpr bool HasByte(uint64_t word, unsigned char byte) {
    const uint64_t x = word ^ (0x0101010101010101ULL * byte);
    return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// A text that the reader would take differently: a leading blank or TAB adds a level, a CR
// ends the line early and a Ctrl-Z ends the whole file there. Looked at eight bytes at a
// time: the whole tree passes through here on every save.
bool ReadsBackAsWritten(const std::string& text) {
    const std::size_t n = text.size();
    if (n == 0) return true;
    const char* p = text.data();
    if (p[0] == ' ' || p[0] == '\t') return false;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (HasByte(word, '\r') || HasByte(word, '\x1a')) return false;
    }
    for (; i < n; ++i)
        if (p[i] == '\r' || p[i] == '\x1a') return false;
    return true;
}
} // namespace

// Refuses rather than writes a tree that would load as another one.
std::string TOutlineModel::SaveToText() const {
    std::string text;
    SaveToText(text);
    return text;
}

void TOutlineModel::SaveToText(std::string& text) const {
    // One pass, written straight into the buffer: it is sized from the previous text, which a
    // change alters by a line or a subtree at most, and grows should that not be enough. Bytes
    // already in it are written over rather than cleared first.
    const std::size_t guess = lastTextSize_ + lastTextSize_ / 16 + 4096;
    if (text.size() < guess) text.resize(guess);
    std::size_t used = 0;
    for (int pos = 0; pos < count_; ++pos) {
        const TOutlineNode* node = At(pos);
        const std::string& line = node->text_;
        if (!ReadsBackAsWritten(line)) {
            text.clear();
            throw EOutlineError("Item text cannot be saved: " + line);
        }
        const std::size_t tabs = static_cast<std::size_t>(node->level_ - 1);
        const std::size_t need = tabs + line.size() + 2;
        if (text.size() - used < need) text.resize(std::max(text.size() * 2, used + need));
        char* out = text.data() + used;
        std::memset(out, '\t', tabs);
        std::memcpy(out + tabs, line.data(), line.size());
        out[tabs + line.size()] = '\r';
        out[tabs + line.size() + 1] = '\n';
        used += need;
    }
    text.resize(used);
    lastTextSize_ = used;
}

// Appends items at the end of the pre-order while reading; subtree sizes are summed once at
// the end, so that a load costs the same whatever the depth.
class TOutlineLoader {
public:
    explicit TOutlineLoader(TOutlineModel& model) : model_(model) {
        model_.BeginUpdate();
        model_.Clear();
    }
    // However the load ends, the items read so far form a proper tree, item 1 selected.
    ~TOutlineLoader() {
        Finish();
        model_.ContentChanged(); // the items read since the clear
        model_.selected_ = model_.count_ > 0 ? model_.At(0) : nullptr;
        model_.EndUpdate();
    }
    TOutlineLoader(const TOutlineLoader&) = delete;
    TOutlineLoader& operator=(const TOutlineLoader&) = delete;

    const char* Load(const TOutlineModel::TReadFunc& read) {
        LineReader reader(read);
        std::string_view line;
        for (;;) {
            switch (reader.Next(line)) {
            case LineReader::Result::End:
                return nullptr;
            case LineReader::Result::TooLong:
                return "Line too long";
            case LineReader::Result::Line:
                if (!AddLine(line)) return "File load error";
            }
        }
    }

private:
    void Finish() {
        // Backwards, an item's size is whole by the time it is reached.
        for (int pos = model_.count_ - 1; pos >= 0; --pos) {
            TOutlineNode* node = model_.At(pos);
            model_.closedFolders_ += TOutlineModel::Closed(node);
            node->parent_->size_ += node->size_;
        }
    }

    bool AddLine(std::string_view line) {
        std::size_t indent = 0;
        while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t'))
            ++indent;
        if (lastAt_.empty()) {
            if (indent > 1) return false;
            top_ = indent;
        } else if (indent < top_ || indent - top_ > lastAt_.size()) {
            return false;
        }
        const std::size_t depth = indent - top_;
        TOutlineNode* parent = depth == 0 ? &model_.root_ : lastAt_[depth - 1];
        std::string_view text = line.substr(indent, TOutlineModel::MaxTextLength);
        TOutlineNode* node = model_.NewNode(std::string(text));
        node->parent_ = parent;
        node->level_ = static_cast<int>(depth) + 1;
        model_.InsertNode(model_.count_, node);
        lastAt_.resize(depth + 1);
        lastAt_[depth] = node;
        return true;
    }

    TOutlineModel& model_;
    std::size_t top_ = 0;
    std::vector<TOutlineNode*> lastAt_; // the latest item at each depth below the top
};

void TOutlineModel::LoadFromReader(const TReadFunc& read) {
    const int before = SelectedItem();
    const char* error = TOutlineLoader(*this).Load(read);
    if (error != nullptr) throw EOutlineError(error);
    if (SelectedItem() != before) SelectedRowChanged();
}

void TOutlineModel::LoadFromText(const std::string& text) {
    std::size_t offset = 0;
    LoadFromReader([&](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, text.size() - offset);
        std::memcpy(buffer, text.data() + offset, n);
        offset += n;
        return n;
    });
}
