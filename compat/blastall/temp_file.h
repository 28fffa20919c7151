// A fresh empty file in the temporary folder that is removed when its owner goes.
#pragma once

#include <string>

class TempFile {
public:
    TempFile() = default;
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates the file (mkstemp) as $TMPDIR (or /tmp) / prefix + six random characters.
    [[nodiscard]] bool create(const std::string& prefix, std::string& error);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
