// A file's bytes mapped read-only into memory, for files read in many small pieces at places far apart (a
// genome's bases where primers match): each piece is then read without a call to the system.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class MappedFile {
public:
    // The file at path mapped whole; null when it cannot be opened or mapped. An empty file maps to no bytes.
    // whole: every page mapped at once, for a file read through from start to end, which then takes no page
    // faults.
    static std::shared_ptr<const MappedFile> open(const std::string& path, bool whole = false);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view bytes() const { return {static_cast<const char*>(start), size}; }
    // Lets the process's memory go of the pages from offset, length bytes on, once read: the file's bytes
    // stay where the system keeps them, to be mapped again if read again.
    void letGo(std::size_t offset, std::size_t length) const;

private:
    MappedFile(void* start, std::size_t size) : start(start), size(size) {}

    void* start;
    std::size_t size;
};
