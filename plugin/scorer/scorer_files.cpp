// The scorer's file work: reading its input and settings, and putting its answer in place in one step.
#include "plugin/scorer/scorer_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/config/config_io.h"
#include "core/pipeline/temp_file.h"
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
    // Beside the target, so the rename stays on one file system.
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    TempFile answer;
    std::string error;
    if (!answer.create(target.filename().string() + ".", error, folder))
        throw std::runtime_error("cannot write the answer file " + path + ": " + error);
    std::ofstream out(answer.path(), std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    if (!out)
        throw fileError("cannot write the answer file", path);
    if (!answer.renameTo(path, error))
        throw std::runtime_error("cannot write the answer file " + path + ": " + error);
}
