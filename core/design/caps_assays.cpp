// CAPS assays from the design's pairs.
#include "core/design/caps_assays.h"

#include <cctype>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/sequence/restriction_enzymes.h"
#include "core/tools/run_failure.h"

namespace {

// The product of a pair in the window, upper-case, with allele at the SNP; empty when the SNP lies
// outside it.
std::string productWith(const DesignWindow& window, const Primer_data& left, const Primer_data& right,
                        char allele) {
    // Positions count from 1 and both ends are inclusive, right.pos being the product's last base.
    // These tests keep substr and the index of the SNP below within bounds.
    if (left.pos < 1 || right.pos < left.pos || right.pos > static_cast<int>(window.bases.size()) ||
        window.snpInWindow < left.pos || window.snpInWindow > right.pos)
        return "";
    // With left.pos 11 and right.pos 110 this takes 100 bases from index 10.
    std::string product = window.bases.substr(left.pos - 1, right.pos - left.pos + 1);
    for (char& base : product)
        base = static_cast<char>(std::toupper(static_cast<unsigned char>(base)));
    // Written after the upper-casing, so the allele keeps the case it was passed in. With the SNP
    // at 60 and left.pos 11 it replaces index 49.
    product[window.snpInWindow - left.pos] = allele;
    return product;
}

} // namespace

std::vector<GenotypingAssay> capsAssays(const RunSettings& s, const SnpAlleles& alleles,
                                        const DesignWindow& window, const primerSet& pairs,
                                        std::vector<std::string>& notes) {
    std::vector<RestrictionEnzyme> enzymes;
    std::string error;
    if (!loadEnzymeTable(s.assay.enzymeTable, enzymes, error))
        throw RunFailure("the restriction enzymes of CAPS (" + std::string(settingKey::ASSAY_CAPS_ENZYMES) +
                         ") cannot be used: " + error + " (scripts/prepare-workdir.sh copies the shipped " +
                         fileName::ENZYME_TABLE + " into a working folder)");
    std::vector<GenotypingAssay> assays;
    // Primers at the same index form a pair; a surplus on the longer side has no partner and is
    // left out.
    const std::size_t count = std::min(pairs.left.size(), pairs.right.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Primer_data& left = pairs.left[i];
        const Primer_data& right = pairs.right[i];
        const std::string first = productWith(window, left, right, alleles.first);
        // Empty depends on the positions alone, not on the allele, so once this product is there
        // the second allele's is too.
        if (first.empty())
            continue;
        const std::optional<EnzymeDigest> digest =
            bestEnzyme(enzymes, first, productWith(window, left, right, alleles.second));
        // A pair that no enzyme tells apart is dropped without a word; only when every pair is
        // dropped does a note follow.
        if (!digest)
            continue;
        GenotypingAssay assay;
        assay.type = AssayType::caps;
        assay.alleles = alleles;
        assay.oligos = {assayOligoOf(OligoRole::left, left, true, window.offset),
                        assayOligoOf(OligoRole::right, right, false, window.offset)};
        // The two alleles' products differ in one replaced base, so this length holds for both.
        assay.productSize = static_cast<long>(first.size());
        assay.enzyme = digest;
        assays.push_back(std::move(assay));
    }
    // This is also reached when there were no pairs at all, and the note then counts 0 of them.
    if (assays.empty())
        notes.push_back("no enzyme of " + s.assay.enzymeTable + " (" + std::to_string(enzymes.size()) +
                        " enzymes) tells " + alleles.text() + " apart in the product of any of the " +
                        std::to_string(count) + " pairs");
    return assays;
}
