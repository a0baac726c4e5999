// vkopen FILE: opens FILE in the desktop's default application and waits for it to end.
// FILE is its one argument, taken exactly as given (blanks, quotes and a leading dash are part
// of the name): a DOS path of the machine root or a host path.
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
    // Arguments joined again would lose what told them apart (two blanks, a tab). The name is
    // taken before the toolkit sees the command line, which may claim options of its own.
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: vkopen FILE\n");
        return 2;
    }
    const std::string name = argv[1];
    QCoreApplication app(argc, argv);
    const std::string host = HostFileFor(name);
    if (host.empty() || !QFileInfo(QString::fromStdString(host)).isFile()) {
        std::fprintf(stderr, "vkopen: cannot find %s\n", name.c_str());
        return 2;
    }
    return vkopen::OpenAndWait(QString::fromStdString(host));
}
