// What the products window lists for a row of the result list: a pair's predicted products, a single
// primer's binding sites, or the products of each combination of an assay's primers, with a line that says
// what the list holds.
#pragma once

#include <string>
#include <vector>

#include "core/report/product_list.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/genotyping_assay.h"
#include "core/sequence/primer_data.h"

struct productsListing {
    std::string title;
    std::string note;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    // The rows that head a group of the rows after them (an assay's combination), not a product.
    std::vector<std::size_t> headingRows;
};

// The primers of a row of the result list: a pair's two, or a single primer (right null) and its side.
struct listedPrimers {
    const Primer_data* left = nullptr;
    const Primer_data* right = nullptr;
    bool leftSide = true; // of a single primer: listed among the left primers
    // An assay's row: the assay and its place among the design's assays (from 1); no primers then.
    const GenotypingAssay* assay = nullptr;
    std::size_t assayRank = 0;

    // Whether the row opens a listing; a section row or a note opens none.
    bool opensListing() const { return left || assay; }
};

// The products of the pair within maxProductSize, the designed one marked and first, then the others in the
// order of their records and places.
productsListing pairProductsListing(const Primer_data& left, const Primer_data& right, long maxProductSize,
                                    const RecordNames& records);
// The binding sites of the primer, its own site marked and first.
productsListing primerSitesListing(const Primer_data& primer, const RecordNames& records,
                                   const OwnPlace& own);

// The products of each combination of the assay's primers within maxProductSize, each group headed by its
// combination ("allele_1 + common", in the assay's order of oligos) with its designed product first, and a
// note of the assay's oligos and standing.
productsListing assayProductsListing(const GenotypingAssay& assay, std::size_t rank, long maxProductSize,
                                     const RecordNames& records);

// The listing of a row after the run: the record names read from the run's database, a pair's or an assay's
// products up to maxProductSize; when the names cannot be read, the listing is empty and its note says why.
productsListing listingOfRow(const listedPrimers& row, const std::string& database, long maxProductSize,
                             fastaLoader& contig);
