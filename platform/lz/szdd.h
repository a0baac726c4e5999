#pragma once

#include <cstdint>
#include <string>

// The SZDD compressed-file format: a 14-byte header ("SZDD" 88 F0 27 33, the method 'A',
// the last character of the original name, the expanded size) and LZSS data over a
// 4096-byte window filled with blanks, writing from position 4096-16, each control byte
// read from its lowest bit up (1: a literal byte; 0: a two-byte reference of 12 bits of
// position and 4 bits of length - 3).
namespace lz {

constexpr std::size_t SzddHeaderSize = 14;

enum class SzddStatus {
    Ok,
    NotCompressed, // no SZDD signature: the data is copied unchanged
    BadHeader,     // the signature but fewer than 14 bytes
    UnknownMethod, // a method other than 'A'
    Truncated,     // a reference cut after its first byte
};

bool HasSzddSignature(const std::string& data);

// Expands until the compressed data ends, whatever the header's size field says.
SzddStatus ExpandSzdd(const std::string& data, std::string& out);

// The size field of a header (valid only when HasSzddSignature and the header is whole).
uint32_t SzddStatedSize(const std::string& data);

std::string CompressSzdd(const std::string& data, char missingChar);

} // namespace lz
