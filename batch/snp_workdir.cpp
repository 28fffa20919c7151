// One SNP's working directory.
#include "batch/snp_workdir.h"

#include <cstring>
#include <filesystem>
#include <sstream>

#include "core/config/config_io.h"
#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/system/fresh_file.h"
#include "core/system/shell_command.h"
#include "core/system/source_identity.h"

namespace fs = std::filesystem;

namespace {

// Inside the SNP's folder, whatever the shared settings say: two runs must never share these.
const char* const PRIMER3_TEMP = "temp/primer3";
const char* const BLAST_TEMP = "temp/blast";
const char* const PLUGIN_TEMP = "plugin/temp";
const char* const SNP_EXPORT = "pairs.tsv";
// The order sheet the batch reads back when the shared settings name none.
const char* const SNP_ORDER = "order.tsv";
const char* const PRIMER3_COPY_PREFIX = "primer3-";
const char* const PRIMER3_COPY_SUFFIX = ".conf";
const char* const BLANKS = " \t";

} // namespace

// A missing key and an empty value look the same to the caller.
std::string settingOf(const SettingsMap& settings, const std::string& key) {
    const auto found = settings.find(key);
    return found == settings.end() ? std::string() : found->second;
}

// An empty path stays empty, so an unset setting does not turn into baseDir itself. From
// "/data/run", "../db/nt" becomes "/data/db/nt"; this works on the text alone and follows no
// symbolic links.
std::string absoluteFrom(const std::string& baseDir, const std::string& path) {
    if (path.empty() || path[0] == '/')
        return path;
    return (fs::path(baseDir) / path).lexically_normal().string();
}

std::string commandFrom(const std::string& baseDir, const std::string& command) {
    const std::size_t start = command.find_first_not_of(BLANKS);
    if (start == std::string::npos)
        return command;
    const std::size_t end = command.find_first_of(BLANKS, start);
    const std::string program = command.substr(start, end - start);
    // A word the shell would read (quotes, "$", an assignment) is the user's shell code: left as written.
    if (program.find('/') == std::string::npos || program[0] == '/' || needsShell(program))
        return command;
    const std::string absolute = absoluteFrom(baseDir, program);
    // The folder's own name may hold blanks, quotes or "$(...)": it must reach the shell as one word.
    const bool plain = absolute.find_first_of(BLANKS) == std::string::npos && !needsShell(absolute);
    return (plain ? absolute : shellQuote(absolute)) + (end == std::string::npos ? "" : command.substr(end));
}

namespace {

// The shared settings with the database, the known variants and the commands as seen from another folder.
SettingsMap withAbsolutePaths(const SettingsMap& shared, const std::string& baseDir) {
    using namespace settingKey;
    SettingsMap settings = shared;
    const auto value = [&shared](const char* key) { return settingOf(shared, key); };
    for (const char* key : {BLAST_DATABASE_PATH, VARIANTS_VCF})
        settings[key] = absoluteFrom(baseDir, value(key));
    for (const char* key : {PRIMER3_BIN_PATH, BLAST_BIN_PATH, PLUGIN_SCORER_CMD})
        settings[key] = commandFrom(baseDir, value(key));
    return settings;
}

} // namespace

RunSettings sharedRunSettings(const SettingsMap& shared, const std::string& baseDir) {
    return runSettingsAsGiven(withAbsolutePaths(shared, baseDir));
}

SettingsMap snpRunSettings(const SettingsMap& shared, const std::string& baseDir, const SnpSite& site,
                           const std::string& primer3Copy) {
    using namespace settingKey;
    SettingsMap settings = withAbsolutePaths(shared, baseDir);
    const auto value = [&shared](const char* key) { return settingOf(shared, key); };
    // Without a file named, the run says so itself.
    if (!value(PRIMER3_CONSTRAINTS).empty())
        settings[PRIMER3_CONSTRAINTS] = primer3Copy;
    settings[SNP_CONTIG_PATH] = site.contigFile;
    settings[SNP_CONTIG_RECORD] = site.record;
    settings[SNP_LOC] = std::to_string(site.position);
    if (site.margin)
        settings[GARANTEE_SIZE] = std::to_string(*site.margin);
    settings[PRIMER3_TEMP_PATH] = PRIMER3_TEMP;
    settings[BLAST_TEMP_PATH] = BLAST_TEMP;
    const std::string answer = fs::path(value(PLUGIN_TEMP_OUT)).filename().string();
    settings[PLUGIN_TEMP_OUT] = std::string(PLUGIN_TEMP) + "/" + (answer.empty() ? "scores.out" : answer);
    settings[PCR_EXPORT_TSV] = SNP_EXPORT;
    // Each SNP's own: a shared path would have the runs side by side write one file.
    const std::string order = fs::path(value(EXPORT_ORDER)).filename().string();
    settings[EXPORT_ORDER] = order.empty() || order == "." || order == ".." ? SNP_ORDER : order;
    settings[SNP_NAME] = site.name;
    settings[SNP_ALLELES] = site.alleles;
    // The pool's check comes after the designs: changing it redesigns no SNP.
    for (const char* key : {MULTIPLEX_DIMER_DG, NTTHAL_BIN_PATH})
        settings.erase(key);
    return settings;
}

std::string primer3CopyPath(const std::string& workFolder, const std::string& primer3Text) {
    return workFolder + "/" + PRIMER3_COPY_PREFIX + contentHashOfText(primer3Text) + PRIMER3_COPY_SUFFIX;
}

bool writePrimer3Copy(const std::string& path, const std::string& primer3Text, std::string& error) {
    // Its name is its content's hash, and it is only ever written whole, in one step.
    std::error_code failure;
    if (fs::is_regular_file(fs::symlink_status(path, failure)) &&
        fs::file_size(path, failure) == primer3Text.size())
        return true;
    return replaceWorkingFile(path, primer3Text, error);
}

void removeOtherPrimer3Copies(const std::string& workFolder, const std::string& kept) {
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(workFolder, failure)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(PRIMER3_COPY_PREFIX, 0) == 0 && entry.path().string() != kept &&
            name.size() > std::strlen(PRIMER3_COPY_SUFFIX) &&
            name.compare(name.size() - std::strlen(PRIMER3_COPY_SUFFIX), std::string::npos,
                         PRIMER3_COPY_SUFFIX) == 0)
            fs::remove(entry.path(), failure);
    }
}

bool layOutSnpWorkdir(const std::string& folder, const SettingsMap& settings, std::string& error) {
    for (const char* sub : {PRIMER3_TEMP, BLAST_TEMP, PLUGIN_TEMP}) {
        std::error_code failure;
        fs::create_directories(fs::path(folder) / sub, failure);
        if (failure) {
            error = "cannot make the folder " + (fs::path(folder) / sub).string() + ": " + failure.message();
            return false;
        }
    }
    configIO<std::string, std::string> file("", "");
    file.insert(settings.begin(), settings.end());
    std::ostringstream text;
    file.dump(text);
    // The SNP's own settings are a working file: a link planted at the name is replaced, never followed.
    return replaceWorkingFile((fs::path(folder) / fileName::SETTINGS).string(), text.str(), error);
}
