// What a batch knows of the data files its designs read (contigs, database, known variants): each file's
// identity taken once a batch, its content hashed only when its size, times or inode differ from what the
// output folder's record keeps of an earlier run, so that a large genome is not read again for every run.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/system/source_identity.h"

class SourceRecord {
public:
    // Reads the record at path, when there is one; an unreadable or damaged line only costs a hash.
    explicit SourceRecord(std::string path);

    // How the file stands for a result's identity: "xxh3 HEX", "none" when there is no such file, or
    // "unreadable: why". The same answer for the same path all through the batch.
    const std::string& contentOf(const std::string& path);
    // The identity taken of the file, nothing when it was missing or could not be read.
    std::optional<SourceIdentity> identityOf(const std::string& path) const;

    // Writes the record back when it gained or changed a file. False with error naming the file.
    [[nodiscard]] bool save(std::string& error) const;

private:
    struct Known {
        std::optional<SourceIdentity> identity;
        std::string content;
    };

    std::string path;
    std::map<std::string, SourceIdentity> recorded; // as the record file kept them
    std::map<std::string, Known> known;             // taken by this batch
    bool changed = false;
};
