// Any bytes as a text file of the class library: the lines read hold no line end and nothing
// after a Ctrl-Z, and saving them and reading them back gives the same lines.
#include "vcl/classes.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream in;
    in.Write(data, static_cast<long>(size));
    in.SetPosition(0);
    TStringList lines;
    lines.LoadFromStream(in);
    for (int i = 0; i < lines.Count(); ++i)
        if (lines[i].find_first_of("\r\n\x1A") != std::string::npos) std::abort();

    TMemoryStream out;
    lines.SaveToStream(out);
    out.SetPosition(0);
    TStringList again;
    again.LoadFromStream(out);
    if (again.Count() != lines.Count()) std::abort();
    for (int i = 0; i < lines.Count(); ++i)
        if (again[i] != lines[i]) std::abort();
    return 0;
}
