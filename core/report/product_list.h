// Where a pair's products and a primer's binding sites lie, as readable cells: the products window of the
// desktop program and the products file list them alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/design/pair_products.h"
#include "core/sequence/binding_site.h"
#include "core/sequence/primer_data.h"

// The names of the database's records, by their place in it (a site's subject).
class RecordNames {
public:
    explicit RecordNames(std::vector<std::string> names) : names(std::move(names)) {}
    // The record names of the database's FASTA file (its ".fai"); nothing with error naming the file when it
    // cannot be read.
    static std::optional<RecordNames> ofDatabase(const std::string& fastaPath, std::string& error);
    // The name of the record; "#N" (counted from 1) for a place the file does not hold.
    std::string nameOf(long subject) const;

private:
    std::vector<std::string> names;
};

// "left-right", "left-left" or "right-right".
std::string productKindText(ProductKind kind);

// The headings and cells of a product: record, start, end, size, kind, the primer and mismatches at each
// end (start first), and "yes" for the designed product.
const std::vector<std::string>& productHeadings();
std::vector<std::string> productCells(const PairProduct& listed, const RecordNames& records);

// Where the primer lies in the contig, to recognise its own site among its binding sites.
struct OwnPlace {
    std::string record; // the contig's record name
    long fivePrime = 0; // contig position of the primer's 5' end
    bool extendsUp = true;
};

// The headings and cells of a binding site: record, start, end, strand ("+" when it extends toward higher
// positions), mismatches in all and at the 3' end, and "yes" for the primer's own site (its place in the
// contig, matching exactly).
const std::vector<std::string>& siteHeadings();
std::vector<std::string> siteCells(const BindingSite& site, const RecordNames& records, const OwnPlace& own);
