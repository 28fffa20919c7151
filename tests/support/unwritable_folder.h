// A folder made unwritable for the length of a test, by its mode or, for root (whom modes do not stop),
// by the immutable flag.
#pragma once

#include <string>

// A folder in which nothing can be made, renamed or removed, even by root, until the guard ends.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::string& path);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Whether a new file really cannot be made there.
    bool holds() const;

private:
    void immutable(bool on);

    std::string path;
};
