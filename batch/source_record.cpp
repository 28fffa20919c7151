// The record of a batch's data files: one line a file, its identity, a tab and its path.
#include "batch/source_record.h"

#include <sys/stat.h>

#include <cerrno>
#include <sstream>

#include "core/system/file_text.h"
#include "core/system/fresh_file.h"

SourceRecord::SourceRecord(std::string recordPath) : path(std::move(recordPath)) {
    std::istringstream lines(fileText(path));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        if (std::optional<SourceIdentity> identity = parseSourceIdentity(line.substr(0, tab)))
            recorded[line.substr(tab + 1)] = *identity;
    }
}

const std::string& SourceRecord::contentOf(const std::string& file) {
    const auto found = known.find(file);
    if (found != known.end())
        return found->second.content;
    Known taken;
    struct stat status {};
    const auto was = recorded.find(file);
    if (::stat(file.c_str(), &status) != 0 && errno == ENOENT) {
        taken.content = "none";
        changed = changed || was != recorded.end();
    } else if (was != recorded.end()) {
        SourceCheck check = checkSource(file, was->second);
        if (check.state == SourceState::Same) {
            taken.identity = was->second;
        } else if (check.state != SourceState::Unreadable) {
            taken.identity = check.now;
            changed = true;
        } else {
            taken.content = "unreadable: " + check.error;
        }
    } else {
        std::string error;
        taken.identity = sourceIdentityOf(file, error);
        if (taken.identity)
            changed = true;
        else
            taken.content = "unreadable: " + error;
    }
    if (taken.identity)
        taken.content = "xxh3 " + taken.identity->contentHash;
    return known.emplace(file, std::move(taken)).first->second.content;
}

std::optional<SourceIdentity> SourceRecord::identityOf(const std::string& file) const {
    const auto found = known.find(file);
    return found == known.end() ? std::nullopt : found->second.identity;
}

bool SourceRecord::save(std::string& error) const {
    if (!changed)
        return true;
    // Files of earlier batches in this folder stay recorded: a SNP file of fewer contigs may come back.
    std::map<std::string, SourceIdentity> files = recorded;
    for (const auto& [file, taken] : known)
        if (taken.identity)
            files[file] = *taken.identity;
        else
            files.erase(file);
    std::string text;
    for (const auto& [file, identity] : files)
        // A line end in a path would break the layout: such a file is hashed again next time.
        if (file.find('\n') == std::string::npos)
            text += formatSourceIdentity(identity) + "\t" + file + "\n";
    return replaceWorkingFile(path, text, error);
}
