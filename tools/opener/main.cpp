// vkopen FILE: opens FILE in the desktop's default application and waits for it to end.
// As Windows programs of its kind do, it takes its whole command line as the one file name,
// a DOS path of the machine root or a host path.
#include "desktop_open.h"

#include "win16/ansi.h"
#include "win16/paths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace {

std::string HostFileFor(const std::string& utf8Name) {
    if (QFileInfo(QString::fromStdString(utf8Name)).isFile()) return utf8Name;
    return win16::HostPath(win16::Utf8ToAnsi(utf8Name));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::string name;
    for (int i = 1; i < argc; ++i)
        name += (i > 1 ? " " : "") + std::string(argv[i]);
    if (name.empty()) {
        std::fprintf(stderr, "usage: vkopen FILE\n");
        return 2;
    }
    const std::string host = HostFileFor(name);
    if (host.empty() || !QFileInfo(QString::fromStdString(host)).isFile()) {
        std::fprintf(stderr, "vkopen: cannot find %s\n", name.c_str());
        return 2;
    }
    return vkopen::OpenAndWait(QString::fromStdString(host));
}
