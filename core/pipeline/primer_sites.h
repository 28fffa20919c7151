// The binding sites of each searched primer: its BLAST alignments widened with the database's own bases.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sequence/binding_site.h"
#include "core/sequence/fasta_records.h"

class SiteFinder {
public:
    // database: the FASTA file the BLAST database was built from.
    SiteFinder(std::string database, BindingRules rules) : database(std::move(database)), rules(rules) {}

    // The sites where the primer binds; null when the database's bases cannot be read (named once through
    // the progress hook).
    std::shared_ptr<const std::vector<BindingSite>> sitesOf(const std::vector<QueryAlignment>& alignments,
                                                            const SearchedPrimer& primer);
    // Why the database's bases cannot be read, once sitesOf found so; empty otherwise.
    const std::string& unreadable() const { return unreadableReason; }

private:
    std::string unreadableReason;
    std::string database;
    BindingRules rules;
    bool opened = false;
    std::optional<FastaRecords> records;
};
