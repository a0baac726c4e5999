// The outline's text form: writing it, and reading it with the reading rules of the class
// library's outline (levels from leading blanks and TABs, 4096-byte buffer, 255-character
// texts, CR line ends with an optional LF, Ctrl-Z ending the file anywhere).

#include "vcl/outline_model.h"

#include "vcl/sysutils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// Copies `text` to `out`, which has room for 16 bytes more, and tells whether the text holds a
// CR or a Ctrl-Z, which the reader would take differently (a CR ends the line early, a Ctrl-Z
// the whole file). The whole tree passes through here on every save.
#if defined(__SSE2__)
__m128i Breaks(__m128i block) {
    return _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')),
                        _mm_cmpeq_epi8(block, _mm_set1_epi8('\x1a')));
}

// 16 bytes at a time, the last block ending with the text's last byte; a text shorter than a
// block is read whole from its storage (which holds its capacity and the terminating null: 16
// bytes at least for a capacity of 15, the least the standard libraries give) and only its
// own bytes are looked at.
bool CopyHoldsBreak(char* out, const std::string& text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    if (n < 16) {
        char padded[16];
        if (text.capacity() < 15) { // never with the standard libraries; safe all the same
            std::memset(padded, 0, sizeof padded);
            p = static_cast<const char*>(std::memcpy(padded, p, n));
        }
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        return (static_cast<unsigned>(_mm_movemask_epi8(Breaks(block))) & ((1u << n) - 1)) != 0;
    }
    __m128i hits = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), block);
        hits = _mm_or_si128(hits, Breaks(block));
    }
    if (i < n) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 16), block);
        hits = _mm_or_si128(hits, Breaks(block));
    }
    return _mm_movemask_epi8(hits) != 0;
}
#else
bool CopyHoldsBreak(char* out, const std::string& text) {
    std::memcpy(out, text.data(), text.size());
    bool bad = false;
    for (const char c : text)
        bad |= (c == '\r') | (c == '\x1a');
    return bad;
}
#endif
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
        const std::size_t tabs = static_cast<std::size_t>(node->level_ - 1);
        const std::size_t need = tabs + line.size() + 2;
        // Room for a whole 16-byte block past the line too.
        if (text.size() - used < need + 16)
            text.resize(std::max(text.size() * 2, used + need + 16));
        char* out = text.data() + used;
        for (std::size_t t = 0; t < tabs; ++t)
            out[t] = '\t';
        // A leading blank or TAB would read back as a level more.
        const bool leadingBlank = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        if (CopyHoldsBreak(out + tabs, line) || leadingBlank) {
            text.clear();
            throw EOutlineError("Item text cannot be saved: " + line);
        }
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
