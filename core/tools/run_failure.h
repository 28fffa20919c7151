// The error that stops a design run: its text is the one line the user sees.
#pragma once

#include <stdexcept>
#include <string>

class RunFailure : public std::runtime_error {
public:
    explicit RunFailure(const std::string& message) : std::runtime_error(message) {}
};

// "cannot <action> <path>: <reason from errno>".
[[noreturn]] void failOnFile(const std::string& action, const std::string& path);
