/*
 * Points the four XDG search variables at folders below a base path and puts the former values
 * back on destruction. The constructor saves the old environment before changing it, then builds
 * the folder tree. Write relies on that tree, because it opens files but creates no directories.
 */
#include "fake_desktop.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace shelltest {

FakeDesktop::FakeDesktop(const std::string& base) : base_(base) {
    for (const char* var :
         {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
        const char* old = std::getenv(var);
        // An unset variable is kept as nullopt, distinct from one set to an empty text, so the
        // destructor can unset it again.
        saved_.emplace_back(var, old ? std::optional<std::string>(old) : std::nullopt);
    }
    ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (base + "/sysconfig").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (base + "/sysdata").c_str(), 1);
    fs::create_directories(base + "/config");
    fs::create_directories(base + "/data/applications/vendor");
    fs::create_directories(base + "/sysdata/applications");
    // Creating the link throws if it already exists, so each object needs a fresh base.
    if (fs::exists("/usr/share/mime"))
        fs::create_directory_symlink("/usr/share/mime", base + "/sysdata/mime");
}

FakeDesktop::~FakeDesktop() {
    for (const auto& [var, value] : saved_)
        value ? ::setenv(var.c_str(), value->c_str(), 1) : ::unsetenv(var.c_str());
}

void FakeDesktop::Write(const std::string& relative, const std::string& text) const {
    std::ofstream(Path(relative)) << text;
}

void FakeDesktop::DefaultForText(const std::string& app, const std::string& execArgs) const {
    Write("data/applications/rec.desktop",
          "[Desktop Entry]\nName=Rec\nExec=\"" + app + "\" " + execArgs + "\n");
    Write("config/mimeapps.list", "[Default Applications]\ntext/plain=rec.desktop\n");
}

} // namespace shelltest
