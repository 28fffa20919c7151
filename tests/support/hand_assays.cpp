// Genotyping assays built by hand for the tests of their report.
#include "support/hand_assays.h"

#include "core/design/assay_request.h"

namespace {

// Builds finished AssayDesign objects from fixed values, with no design search, so that a report
// test knows beforehand what they hold. The public functions make oligos with oligo(), add an
// allele and a tail with carrying() where needed, gather them in assayOf() and wrap the result in
// designOf(). assayOf() starts an assay as specific with its products known, so a function that
// wants another state changes the fields before the assay is copied into its design. The allele
// pair below goes into the assays and the designs alike.
const SnpAlleles G_A{'G', 'A'};

// An oligo covering start to end on the strand, binding at its own place only (subject 0) unless told
// that its sites are unknown.
AssayOligo oligo(OligoRole role, const char* seq, bool plusStrand, long start, double tm, double gc,
                 bool sitesKnown = true) {
    AssayOligo made;
    made.role = role;
    made.primer = Primer_data(0, static_cast<int>(std::string(seq).size()), NucleoString(seq));
    made.primer.tm = tm;
    made.primer.gcPercent = gc;
    made.plusStrand = plusStrand;
    made.start = start;
    // Both ends are inclusive and start is the lower position on either strand: the 16 bases from
    // 1000 end at 1000 + 16 - 1 = 1015.
    made.end = start + made.primer.len - 1;
    if (sitesKnown) {
        BindingSite own;
        own.extendsUp = plusStrand;
        // A minus-strand oligo begins at its higher position: the KASP common primer covering 1060
        // to 1075 has its 5' end at 1075 and its 3' end at 1060.
        own.fivePrime = plusStrand ? made.start : made.end;
        own.threePrime = plusStrand ? made.end : made.start;
        made.primer.bindingSites = std::make_shared<const std::vector<BindingSite>>(1, own);
    }
    return made;
}

// Takes the oligo by value and hands back the changed copy, so a call can wrap oligo() directly. A
// probe carries an allele but no tail and leaves the last argument out.
AssayOligo carrying(AssayOligo made, char allele, const std::string& tail = "") {
    made.allele = allele;
    made.tail = tail;
    return made;
}

GenotypingAssay assayOf(AssayType type, std::vector<AssayOligo> oligos, long productSize) {
    GenotypingAssay assay;
    assay.type = type;
    assay.alleles = G_A;
    assay.oligos = std::move(oligos);
    assay.productSize = productSize;
    assay.productsKnown = true;
    assay.specific = true;
    return assay;
}

std::shared_ptr<const AssayDesign> designOf(AssayType type, std::vector<GenotypingAssay> ranked,
                                            std::vector<std::string> notes = {}) {
    auto design = std::make_shared<AssayDesign>();
    design->type = type;
    design->alleles = G_A;
    design->ranked = std::move(ranked);
    design->notes = std::move(notes);
    return design;
}

} // namespace

std::shared_ptr<const AssayDesign> kaspDesign() {
    // The product runs between the outer 5' ends, 1000 to 1075, which is 76 bases with the tails
    // not counted.
    GenotypingAssay best = assayOf(
        AssayType::kasp,
        {carrying(oligo(OligoRole::allele1, "CATGACTTGCAGTCAG", true, 1000, 61.24, 50.0), 'G', KASP_FAM_TAIL),
         carrying(oligo(OligoRole::allele2, "CATGACTTGCAGTCAA", true, 1000, 60.06, 43.75), 'A',
                  KASP_HEX_TAIL),
         oligo(OligoRole::common, "TTGGCCAAGGTTCCAA", false, 1060, 60.51, 50.0)},
        76);
    // Here the allele primers lie on the minus strand over 1015 to 1029, so their 3' base sits on
    // the SNP and is the allele's complement, C for G and T for A. The product is 940 to 1029, 90
    // bases.
    GenotypingAssay second = assayOf(
        AssayType::kasp,
        {carrying(oligo(OligoRole::allele1, "AGTCAGTTGCATGAC", false, 1015, 60.1, 46.67), 'G', KASP_FAM_TAIL),
         carrying(oligo(OligoRole::allele2, "AGTCAGTTGCATGAT", false, 1015, 59.2, 40.0), 'A', KASP_HEX_TAIL),
         oligo(OligoRole::common, "GGCCAAGGTTCCAAT", true, 940, 60.0, 53.33)},
        90);
    second.specific = false;
    second.offTargetProducts = 2;
    second.oligos[0].deliberateMismatches = 1;
    return designOf(AssayType::kasp, {best, second});
}

std::shared_ptr<const AssayDesign> taqmanDesign() {
    AssayOligo probe1 =
        carrying(oligo(OligoRole::probe1, "CAGTCAGTTGCATG", true, 1005, 68.0, 50.0, false), 'G');
    probe1.modifications = "5' FAM, 3' MGB-NFQ";
    AssayOligo probe2 =
        carrying(oligo(OligoRole::probe2, "CAGTCAATTGCATG", true, 1005, 66.2, 42.86, false), 'A');
    probe2.modifications = "5' VIC, 3' MGB-NFQ";
    GenotypingAssay assay =
        assayOf(AssayType::taqman,
                {oligo(OligoRole::left, "ACGTGACTTGCAGTCA", true, 980, 59.9, 50.0, false),
                 oligo(OligoRole::right, "TTGGCCAAGGTTCCAA", false, 1060, 60.2, 50.0, false), probe1, probe2},
                96);
    // The oligos were made with sitesKnown false, so the defaults of assayOf() are taken back:
    // without binding sites neither the products nor the specificity can be claimed.
    assay.productsKnown = false;
    assay.specific = false;
    return designOf(AssayType::taqman, {assay});
}

std::shared_ptr<const AssayDesign> capsDesign() {
    GenotypingAssay assay = assayOf(AssayType::caps,
                                    {oligo(OligoRole::left, "ACGTGACTTGCAGTCA", true, 896, 60.0, 50.0),
                                     oligo(OligoRole::right, "TTGGCCAAGGTTCCAA", false, 1080, 60.3, 50.0)},
                                    200);
    // One fragment list for each allele, in the order G, A; each adds up to the product of 200
    // bases (896 to 1095).
    assay.enzyme = EnzymeDigest{"HinfI", "GANTC", {{120, 80}, {200}}};
    assay.capped = true;
    assay.specific = false;
    // Neither helper derives the capped state, so the flag is set by hand on the assay and on the
    // primer that causes it.
    assay.oligos[1].primer.bindingSitesCapped = true;
    return designOf(AssayType::caps, {assay});
}

std::shared_ptr<const AssayDesign> emptyCapsDesign() {
    return designOf(AssayType::caps, {},
                    {"no enzyme of data/enzymes.tsv tells G/A apart in any pair's product"});
}
