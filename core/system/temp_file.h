// A fresh empty file for an outside program's input or output, removed when its owner goes.
#pragma once

#include <string>

class TempFile {
public:
    TempFile() = default;
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates the file (mkstemp) as folder/prefix + six random characters; an empty folder means
    // $TMPDIR, or /tmp.
    [[nodiscard]] bool create(const std::string& prefix, std::string& error, const std::string& folder = "");
    // Moves the file to path (replacing what is there in one step) and stops owning it.
    [[nodiscard]] bool renameTo(const std::string& path, std::string& error);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
