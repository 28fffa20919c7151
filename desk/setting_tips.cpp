// What the settings of a genotyping assay and its order sheet do, shown over their rows on the settings page.
#include "desk/setting_tips.h"

#include <map>

#include "core/config/setting_keys.h"

// Answers from a fixed table of texts keyed by the settings' store keys and hands the caller its
// own copy; a key the table lacks gives an empty string, not an error.
std::string settingTip(const std::string& key) {
    using namespace settingKey;
    // Built on the first call and kept, so later calls only search it. The keys follow the
    // settingKey constants, but the texts are plain strings: when a setting's accepted values, or
    // what it means when empty, change, its text has to be changed here by hand.
    static const std::map<std::string, std::string> tips = {
        {ASSAY_TYPE,
         "The assay designed beside the flanking pairs: PAIR (the pairs alone, as when the key is "
         "missing), KASP (two allele-specific primers with dye tails and a common primer), TAQMAN "
         "(a flanking pair and two allele probes) or CAPS (a pair whose product an enzyme cuts for "
         "one allele only). Any other value is refused."},
        {SNP_ALLELES,
         "The SNP's two alleles, the contig's base first (C/T). Empty: an ambiguity code at the SNP "
         "in the contig gives them (Y is C/T). Every assay type but PAIR needs them."},
        {SNP_NAME, "The SNP's name in the order sheet's oligo names. Empty: the contig record's name and the "
                   "SNP's position."},
        {ASSAY_KASP_MISMATCH,
         "YES: both KASP allele primers carry a deliberate mismatch at the third base from "
         "their 3' end (a weak one after a strong SNP mismatch, a strong one after a weak "
         "one). NO: none."},
        {ASSAY_KASP_TAILS,
         "The dye tails of the KASP allele primers, 5' to 3', allele 1's first, with \",\" "
         "between them. They are ordered with the primers; the searches and Primer3 use the "
         "binding part alone."},
        {ASSAY_CAPS_ENZYMES, "The table of restriction enzymes a CAPS assay chooses from: REBASE names, "
                             "recognition sites and cut positions. A CAPS design needs it."},
        {EXPORT_ORDER,
         "The order sheet: a TSV file of the best assay's oligos (the best pair's primers for "
         "PAIR), tails included, with their names, lengths, Tm and modifications. Empty for none."},
    };
    // The table is const, so the search uses find: operator[] would not compile, and on a table
    // that could change it would add an empty entry for each unknown key.
    const auto found = tips.find(key);
    return found == tips.end() ? "" : found->second;
}
