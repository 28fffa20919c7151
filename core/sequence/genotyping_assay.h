// The genotyping assays a design may make beside its flanking pairs: KASP (two allele-specific primers and
// a common one), TaqMan (a flanking pair and two allele probes) and CAPS (a pair whose product an enzyme
// cuts for one allele only), each oligo with where it binds in the database.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sequence/primer_data.h"
#include "core/sequence/snp_alleles.h"

enum class AssayType { pair, kasp, taqman, caps };

// "PAIR", "KASP", "TAQMAN", "CAPS"; nothing for any other text.
std::optional<AssayType> assayTypeOf(const std::string& text);
const char* assayTypeName(AssayType type);

// What an oligo does in its assay.
enum class OligoRole { allele1, allele2, common, left, right, probe1, probe2 };

// "allele_1", "allele_2", "common", "left", "right", "probe_1", "probe_2".
const char* oligoRoleName(OligoRole role);

struct AssayOligo {
    OligoRole role = OligoRole::left;
    // The binding part, 5' to 3', with its name, Primer3's Tm and GC, where it binds and the plug-in's
    // scores. pos and len are window positions as Primer3 gives them (a right primer's pos is its 5' end).
    Primer_data primer;
    std::string tail;            // the 5' tail that is ordered with it (a KASP dye tail); empty for none
    char allele = 0;             // the allele it carries, as on the plus strand; 0 for none
    bool plusStrand = true;      // a left primer, or a probe read on the plus strand
    long start = 0, end = 0;     // the contig positions it covers, counted from 1, start <= end
    std::string modifications{}; // a TaqMan probe's dye and quencher; empty otherwise
    int deliberateMismatches =
        0; // bases made to mismatch the genome on purpose (KASP's third from the 3' end)

    // The oligo as ordered: tail, then the binding part.
    std::string orderedSequence() const { return tail + primer.seq.toString(); }
};

// A primer or probe of an assay: Primer3's record at window positions of a window whose first base is contig
// position offset + 1, placed in the contig.
AssayOligo assayOligoOf(OligoRole role, const Primer_data& primer, bool plusStrand, int offset);

// The enzyme that tells a CAPS assay's alleles apart, and the fragments it cuts each allele's product into.
struct EnzymeDigest {
    std::string name;               // REBASE's
    std::string site;               // its recognition site, ambiguity codes allowed
    std::vector<long> fragments[2]; // for the first and the second allele, in the product's order
};

struct GenotypingAssay {
    AssayType type = AssayType::pair;
    SnpAlleles alleles;
    std::vector<AssayOligo> oligos;
    long productSize = 0;               // the designed product, tails left out
    bool productsKnown = false;         // every oligo's binding sites are known
    int offTargetProducts = 0;          // over every combination that amplifies, probes in products included
    bool capped = false;                // an oligo binds past the site limit: more products than counted
    bool specific = false;              // each combination makes its designed product only, no stray probe
    std::optional<EnzymeDigest> enzyme; // CAPS
    double penalty = 0.0;               // Primer3's penalty of the pair
    double score = 0.0;                 // the plug-in's sort-key score summed over the oligos

    // The oligo of a role; null when the assay has none.
    const AssayOligo* oligo(OligoRole role) const;
    AssayOligo* oligo(OligoRole role);
};

// A design's assays, best first, and what the design found to say about them ("no enzyme tells C/T apart
// in any pair's product").
struct AssayDesign {
    AssayType type = AssayType::pair;
    SnpAlleles alleles;
    std::vector<GenotypingAssay> ranked;
    std::vector<std::string> notes;
};
