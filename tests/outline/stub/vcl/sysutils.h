#pragma once
// Stand-in until the class library's exceptions are on main; only the model tests use it.
#include <stdexcept>
#include <string>
class EOutlineError : public std::runtime_error {
public:
    explicit EOutlineError(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};
