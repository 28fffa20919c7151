// The scorer's file work: reading its input and settings, and putting its answer in place in one step.
#include "plugin/scorer/scorer_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "core/config/config_io.h"
#include "plugin/scorer/score_answer.h"

namespace {

std::runtime_error fileError(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

void checkReadable(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw fileError("cannot read", path);
}

} // namespace

std::vector<std::string> loadHitLines(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw fileError("cannot read", path);
    std::vector<std::string> lines = readHitLines(in);
    if (in.bad())
        throw fileError("cannot read", path);
    return lines;
}

std::string requiredSetting(const std::string& settingsPath, const std::string& key) {
    checkReadable(settingsPath);
    configIO<std::string, std::string> settings("", "");
    settings.loadFile(settingsPath, false);
    std::string value = settings[key];
    if (value.empty())
        throw std::runtime_error(settingsPath + " does not set " + key);
    return value;
}

void replaceFile(const std::string& path, const std::string& contents) {
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd == -1)
        throw fileError("cannot write the answer file", path);

    const char* next = contents.data();
    std::size_t left = contents.size();
    bool written = true;
    while (left > 0 && written) {
        ssize_t count = write(fd, next, left);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        if (written) {
            next += count;
            left -= static_cast<std::size_t>(count);
        }
    }
    bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(name.data(), path.c_str()) != 0) {
        std::runtime_error failure = fileError("cannot write the answer file", path);
        std::remove(name.data());
        throw failure;
    }
}
