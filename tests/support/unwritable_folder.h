// A folder in which nothing can be made, renamed or removed, even by root (who passes over permission bits:
// the folder is made immutable then), until the guard ends: a database or settings folder a run cannot write.
#pragma once

#include <string>

class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::string& path);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Whether a new file really cannot be made there (a file system without the immutable flag lets root).
    bool holds() const;

private:
    void immutable(bool on);

    std::string path;
};
