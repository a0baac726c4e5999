#pragma once
// Test support: a desktop of the test's own for the opener.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

// A desktop of its own while the object lives: XDG folders below `base` (the host's MIME
// database, no application but those the test writes).
class FakeDesktop {
public:
    explicit FakeDesktop(const std::string& base);
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;
    void Write(const std::string& relative, const std::string& text) const;
    std::string Path(const std::string& relative) const { return base_ + "/" + relative; }
    // Makes `app` (a host program) the default application for plain text.
    void DefaultForText(const std::string& app, const std::string& execArgs = "%f") const;

private:
    std::string base_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace shelltest
