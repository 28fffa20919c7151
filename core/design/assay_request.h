// What a run asks of its genotyping assay: the type, the SNP's alleles as written, KASP's tails and
// deliberate mismatch, CAPS's enzyme table.
#pragma once

#include <string>

#include "core/sequence/genotyping_assay.h"

// LGC's published KASP tails: FAM's on the first allele's primer, HEX's on the second's.
inline constexpr const char* KASP_FAM_TAIL = "GAAGGTGACCAAGTTCATGCT";
inline constexpr const char* KASP_HEX_TAIL = "GAAGGTCGGAGTCAACGGATT";

struct AssayRequest {
    AssayType type = AssayType::pair;
    std::string
        alleles; // CORE_SNP ALLELES as written, checked against the contig's base when the run cuts it
    bool kaspMismatch = false;
    std::string tail1 = KASP_FAM_TAIL;
    std::string tail2 = KASP_HEX_TAIL;
    std::string enzymeTable; // the file CAPS reads its enzymes from
    std::string snpName;     // CORE_SNP NAME: the SNP's name in the order sheet; empty for record_position
};
