// lzcomp <input> <output>: writes <input> as an SZDD file, the format that installation
// sets carry and the setup program expands. Paths are host paths.
#include "lz/szdd.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// The character that the set's name replaces by '_' ("VELKARO.EXE" -> "VELKARO.EX_").
char MissingChar(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot + 1 >= name.size())
        return '\0';
    char c = name.back();
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lzcomp <input> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "lzcomp: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string packed = lz::CompressSzdd(data, MissingChar(argv[1]));
    const std::string temp = std::string(argv[2]) + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(packed.data(), std::streamsize(packed.size()));
        if (!out.flush()) {
            std::cerr << "lzcomp: cannot write " << temp << "\n";
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::cerr << "lzcomp: cannot write " << argv[2] << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
