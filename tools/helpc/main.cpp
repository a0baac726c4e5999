// helpc: compiles a topic source into a help file.
//
//   helpc <source> <help file>
//
// The source is UTF-8 text, read line by line:
//   ; a comment                      (a line starting with ';')
//   .title VELKARO Help              the viewer's window title
//   .topic 1020 Printing             starts the topic of context 1020, titled "Printing"
//   any other line                   text of the current topic; a blank line ends a paragraph
//   {Printer setup|1030}             inside text: a link to the topic of context 1030
//   {{                               inside text: a literal '{'
// Context numbers are above 0 and unique; the contents topic is context 10 and must exist;
// every link must lead to a topic of the file. Errors are reported as file:line: message.

#include "help/helpfile.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: helpc <source> <help file>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    auto result = help::Compile(source.str());
    for (const auto& e : result.errors)
        std::cerr << argv[1] << ":" << e.line << ": " << e.message << "\n";
    if (!result.errors.empty()) return 1;
    std::string temp = std::string(argv[2]) + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << help::Serialize(result.file);
    out.close();
    if (!out || std::rename(temp.c_str(), argv[2]) != 0) {
        std::cerr << argv[2] << ": cannot be written\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
