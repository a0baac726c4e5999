#include "lz/szdd.h"

#include <array>
#include <vector>

namespace lz {

namespace {

constexpr unsigned char Signature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr unsigned WindowSize = 4096;
constexpr unsigned WindowMask = WindowSize - 1;
constexpr unsigned StartPosition = WindowSize - 16;
constexpr unsigned MinMatch = 3;
constexpr unsigned MaxMatch = 18;
// Farther back than this the decoder's window no longer holds what the reference means.
constexpr unsigned MaxDistance = WindowSize - 1;
constexpr int ChainDepth = 96;

unsigned char Byte(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

} // namespace

bool HasSzddSignature(const std::string& data) {
    if (data.size() < sizeof Signature)
        return false;
    for (std::size_t i = 0; i < sizeof Signature; ++i)
        if (Byte(data, i) != Signature[i])
            return false;
    return true;
}

uint32_t SzddStatedSize(const std::string& data) {
    return uint32_t(Byte(data, 10)) | uint32_t(Byte(data, 11)) << 8 |
           uint32_t(Byte(data, 12)) << 16 | uint32_t(Byte(data, 13)) << 24;
}

SzddStatus ExpandSzdd(const std::string& data, std::string& out) {
    out.clear();
    if (!HasSzddSignature(data))
        return SzddStatus::NotCompressed;
    if (data.size() < SzddHeaderSize)
        return SzddStatus::BadHeader;
    if (data[8] != 'A')
        return SzddStatus::UnknownMethod;
    // The stated size only reserves; a lying header neither cuts nor inflates the output.
    out.reserve(std::min<std::size_t>(SzddStatedSize(data), data.size() * 9));
    std::array<unsigned char, WindowSize> window;
    window.fill(' ');
    unsigned pos = StartPosition;
    std::size_t i = SzddHeaderSize;
    const std::size_t n = data.size();
    while (i < n) {
        const unsigned control = Byte(data, i++);
        for (int bit = 0; bit < 8 && i < n; ++bit) {
            if (control & (1u << bit)) {
                const unsigned char c = Byte(data, i++);
                out.push_back(char(c));
                window[pos] = c;
                pos = (pos + 1) & WindowMask;
                continue;
            }
            if (i + 1 >= n)
                return SzddStatus::Truncated;
            const unsigned b0 = Byte(data, i), b1 = Byte(data, i + 1);
            i += 2;
            unsigned from = b0 | ((b1 & 0xF0u) << 4);
            const unsigned length = (b1 & 0x0Fu) + MinMatch;
            for (unsigned k = 0; k < length; ++k) {
                const unsigned char c = window[from];
                from = (from + 1) & WindowMask;
                out.push_back(char(c));
                window[pos] = c;
                pos = (pos + 1) & WindowMask;
            }
        }
    }
    return SzddStatus::Ok;
}

namespace {

// Greedy LZSS over hash chains of three-byte prefixes.
class Compressor {
public:
    explicit Compressor(const std::string& data)
        : data_(data), head_(HashSize, -1), prev_(data.size(), -1) {}

    std::string Run(std::string out) {
        std::size_t i = 0;
        while (i < data_.size()) {
            const std::size_t controlAt = out.size();
            out.push_back('\0');
            unsigned control = 0;
            for (int bit = 0; bit < 8 && i < data_.size(); ++bit) {
                unsigned length = 0, distance = 0;
                FindMatch(i, length, distance);
                if (length >= MinMatch) {
                    const unsigned from = unsigned(StartPosition + i - distance) & WindowMask;
                    out.push_back(char(from & 0xFF));
                    out.push_back(char(((from >> 4) & 0xF0) | (length - MinMatch)));
                    for (unsigned k = 0; k < length; ++k)
                        Insert(i + k);
                    i += length;
                } else {
                    control |= 1u << bit;
                    out.push_back(data_[i]);
                    Insert(i);
                    ++i;
                }
            }
            out[controlAt] = char(control);
        }
        return out;
    }

private:
    static constexpr unsigned HashSize = 1u << 15;

    unsigned Hash(std::size_t i) const {
        const unsigned h = Byte(data_, i) << 10 ^ Byte(data_, i + 1) << 5 ^ Byte(data_, i + 2);
        return h & (HashSize - 1);
    }

    void Insert(std::size_t i) {
        if (i + MinMatch > data_.size())
            return;
        const unsigned h = Hash(i);
        prev_[i] = head_[h];
        head_[h] = long(i);
    }

    void FindMatch(std::size_t i, unsigned& bestLength, unsigned& bestDistance) const {
        bestLength = 0;
        if (i + MinMatch > data_.size())
            return;
        const std::size_t limit = std::min<std::size_t>(MaxMatch, data_.size() - i);
        long candidate = head_[Hash(i)];
        for (int depth = 0; candidate >= 0 && depth < ChainDepth; ++depth) {
            const std::size_t distance = i - std::size_t(candidate);
            if (distance > MaxDistance)
                break;
            unsigned length = 0;
            while (length < limit && data_[std::size_t(candidate) + length] == data_[i + length])
                ++length;
            if (length > bestLength) {
                bestLength = length;
                bestDistance = unsigned(distance);
                if (length == limit)
                    break;
            }
            candidate = prev_[std::size_t(candidate)];
        }
    }

    const std::string& data_;
    std::vector<long> head_;
    std::vector<long> prev_;
};

} // namespace

std::string CompressSzdd(const std::string& data, char missingChar) {
    std::string out(reinterpret_cast<const char*>(Signature), sizeof Signature);
    out.push_back('A');
    out.push_back(missingChar);
    const uint32_t size = uint32_t(data.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((size >> shift) & 0xFF));
    return Compressor(data).Run(std::move(out));
}

} // namespace lz
