// Reads the known variants of one stretch of a contig from a VCF file (plain, gzip or bgzip with a tabix or
// CSI index); htslib is used here alone.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/known_variant.h"

struct VcfStretch {
    // The file's name of the contig ("chr20" for a contig named "20"); empty when it holds no such
    // chromosome, and chromosomes then lists those it holds.
    std::string chromosome;
    std::vector<std::string> chromosomes;
    std::vector<KnownVariant> variants; // every variant touching the stretch, in the file's order
    bool indexWritten = false;          // a bgzip file without an index was indexed (<file>.tbi) to be read
};

// Every variant of contigName (or its "chr" twin) touching contig positions first to last (counted from 1).
// A bgzip file is read through its index, which is written beside it when missing and the folder allows;
// any other file is read whole. False with error naming the file when it cannot be read, a region query
// fails, or an AF value is no number or lies outside 0 to 1.
[[nodiscard]] bool readVcfStretch(const std::string& path, const std::string& contigName, long long first,
                                  long long last, VcfStretch& stretch, std::string& error);
