// The scorer's file work: reading its input and settings.
#include "plugin/scorer/scorer_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/config/config_io.h"
#include "plugin/scorer/score_answer.h"

namespace {

// "<what> <path>: <reason from errno>", and false.
bool failed(const std::string& what, const std::string& path, std::string& error) {
    // errno must still hold the reason of the failed open or read, so callers come here before
    // anything else can change it.
    error = what + " " + path + ": " + std::strerror(errno);
    return false;
}

} // namespace

bool loadHitLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::ifstream in(path);
    if (!in)
        return failed("cannot read", path, error);
    lines = readHitLines(in);
    // Reading lines also stops at the normal end of the file, so only bad() tells a read error; an
    // empty file gives no lines and succeeds.
    if (in.bad())
        return failed("cannot read", path, error);
    return true;
}

bool requiredSetting(const std::string& settingsPath, const std::string& key, std::string& value,
                     std::string& error) {
    // Opened just to tell an unreadable file from one that lacks the key, as nothing is checked
    // after loadFile.
    if (!std::ifstream(settingsPath))
        return failed("cannot read", settingsPath, error);
    configIO<std::string, std::string> settings("", "");
    settings.loadFile(settingsPath, false);
    value = settings[key];
    // A key set to an empty value counts as not set.
    if (value.empty()) {
        error = settingsPath + " does not set " + key;
        return false;
    }
    return true;
}
