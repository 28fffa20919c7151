// Renames Primer3 version-1 input tags to the names Primer3 2.x reads.
#include "compat/primer3/v1_tags.h"

#include <map>
#include <utility>

#include "core/text/text_utils.h"

namespace {

// Translates input one line at a time, keeping no state between lines. rewriteV1Input splits the
// stream, rewriteV1Line cuts off the tag in front of the first "=", and renameV1Tag looks it up,
// first in the table of whole names and then among the prefixes. Several old names may lead to the
// same new one, and a record that uses two of them comes out with that tag twice.
const std::map<std::string, std::string>& renamedTags() {
    static const std::map<std::string, std::string> table = {
        // Per-sequence tags.
        {"PRIMER_SEQUENCE_ID", "SEQUENCE_ID"},
        {"MARKER_NAME", "SEQUENCE_ID"},
        {"SEQUENCE", "SEQUENCE_TEMPLATE"},
        {"PRIMER_SEQUENCE_QUALITY", "SEQUENCE_QUALITY"},
        {"INCLUDED_REGION", "SEQUENCE_INCLUDED_REGION"},
        {"TARGET", "SEQUENCE_TARGET"},
        {"EXCLUDED_REGION", "SEQUENCE_EXCLUDED_REGION"},
        {"PRIMER_START_CODON_POSITION", "SEQUENCE_START_CODON_POSITION"},
        {"PRIMER_LEFT_INPUT", "SEQUENCE_PRIMER"},
        {"PRIMER_RIGHT_INPUT", "SEQUENCE_PRIMER_REVCOMP"},
        {"PRIMER_INTERNAL_OLIGO_INPUT", "SEQUENCE_INTERNAL_OLIGO"},
        {"PRIMER_INTERNAL_OLIGO_EXCLUDED_REGION", "SEQUENCE_INTERNAL_EXCLUDED_REGION"},
        // Global tags.
        {"PRIMER_MAX_MISPRIMING", "PRIMER_MAX_LIBRARY_MISPRIMING"},
        {"PRIMER_PAIR_MAX_MISPRIMING", "PRIMER_PAIR_MAX_LIBRARY_MISPRIMING"},
        {"PRIMER_INTERNAL_OLIGO_MAX_MISHYB", "PRIMER_INTERNAL_MAX_LIBRARY_MISHYB"},
        {"PRIMER_WT_REP_SIM", "PRIMER_WT_LIBRARY_MISPRIMING"},
        {"PRIMER_PAIR_WT_REP_SIM", "PRIMER_PAIR_WT_LIBRARY_MISPRIMING"},
        {"PRIMER_IO_WT_REP_SIM", "PRIMER_INTERNAL_WT_LIBRARY_MISHYB"},
        // Primer3's migration notes give this spelling of the one above.
        {"PRIMER_INTERNAL_WT_REP_SIM", "PRIMER_INTERNAL_WT_LIBRARY_MISHYB"},
        {"PRIMER_NUM_NS_ACCEPTED", "PRIMER_MAX_NS_ACCEPTED"},
        {"PRIMER_MAX_DIFF_TM", "PRIMER_PAIR_MAX_DIFF_TM"},
        {"PRIMER_SALT_CONC", "PRIMER_SALT_MONOVALENT"},
        {"PRIMER_DIVALENT_CONC", "PRIMER_SALT_DIVALENT"},
        {"PRIMER_TM_SANTALUCIA", "PRIMER_TM_FORMULA"},
        {"PRIMER_SELF_ANY", "PRIMER_MAX_SELF_ANY"},
        {"PRIMER_SELF_END", "PRIMER_MAX_SELF_END"},
        {"PRIMER_WT_COMPL_ANY", "PRIMER_WT_SELF_ANY"},
        {"PRIMER_WT_COMPL_END", "PRIMER_WT_SELF_END"},
        {"PRIMER_PAIR_ANY", "PRIMER_PAIR_MAX_COMPL_ANY"},
        {"PRIMER_PAIR_END", "PRIMER_PAIR_MAX_COMPL_END"},
        {"PRIMER_FILE_FLAG", "P3_FILE_FLAG"},
        {"PRIMER_COMMENT", "P3_COMMENT"},
        {"COMMENT", "P3_COMMENT"},
        {"PRIMER_DEFAULT_PRODUCT", "PRIMER_PRODUCT_SIZE_RANGE"},
        {"PRIMER_DEFAULT_SIZE", "PRIMER_OPT_SIZE"},
        {"PRIMER_INTERNAL_OLIGO_SALT_CONC", "PRIMER_INTERNAL_SALT_MONOVALENT"},
        {"PRIMER_INTERNAL_OLIGO_DIVALENT_CONC", "PRIMER_INTERNAL_SALT_DIVALENT"},
        {"PRIMER_INTERNAL_OLIGO_NUM_NS", "PRIMER_INTERNAL_MAX_NS_ACCEPTED"},
        {"PRIMER_INTERNAL_OLIGO_SELF_ANY", "PRIMER_INTERNAL_MAX_SELF_ANY"},
        {"PRIMER_INTERNAL_OLIGO_SELF_END", "PRIMER_INTERNAL_MAX_SELF_END"},
        {"PRIMER_IO_WT_COMPL_ANY", "PRIMER_INTERNAL_WT_SELF_ANY"},
        {"PRIMER_IO_WT_COMPL_END", "PRIMER_INTERNAL_WT_SELF_END"},
        // No version-2 equivalent: kept, so that Primer3 rejects them itself instead of the prefix rules
        // below turning them into other tags.
        {"PRIMER_INTERNAL_OLIGO_MAX_TEMPLATE_MISHYB", "PRIMER_INTERNAL_OLIGO_MAX_TEMPLATE_MISHYB"},
        {"PRIMER_IO_WT_TEMPLATE_MISHYB", "PRIMER_IO_WT_TEMPLATE_MISHYB"},
    };
    return table;
}

// The remaining internal-oligo tags only changed their prefix (PRIMER_INTERNAL_OLIGO_OPT_TM,
// PRIMER_IO_WT_TM_GT).
const std::pair<const char*, const char*> renamedPrefixes[] = {
    {"PRIMER_INTERNAL_OLIGO_", "PRIMER_INTERNAL_"},
    {"PRIMER_IO_WT_", "PRIMER_INTERNAL_WT_"},
};

} // namespace

std::string renameV1Tag(const std::string& tag) {
    // Whole names must be tried before prefixes, because some internal-oligo tags changed more
    // than their prefix. PRIMER_INTERNAL_OLIGO_SELF_ANY becomes PRIMER_INTERNAL_MAX_SELF_ANY here,
    // while the prefix rule would make it PRIMER_INTERNAL_SELF_ANY.
    auto found = renamedTags().find(tag);
    if (found != renamedTags().end())
        return found->second;
    for (const auto& [oldPrefix, newPrefix] : renamedPrefixes) {
        const std::string prefix = oldPrefix;
        // The tag must be longer than the prefix, so a bare prefix stays as it is.
        // PRIMER_IO_WT_TM_GT keeps its ending TM_GT and becomes PRIMER_INTERNAL_WT_TM_GT.
        if (tag.size() > prefix.size() && startsWith(tag, prefix))
            return newPrefix + tag.substr(prefix.size());
    }
    return tag;
}

std::string rewriteV1Line(const std::string& line) {
    std::string::size_type equals = line.find('=');
    if (equals == std::string::npos)
        return line;
    // The second part starts at the "=" itself, so SEQUENCE=ACGT becomes SEQUENCE_TEMPLATE=ACGT.
    // The line "=" that ends a record has an empty tag, which matches nothing and passes
    // unchanged. The tag is compared exactly, so a space before the "=" prevents the renaming.
    return renameV1Tag(line.substr(0, equals)) + line.substr(equals);
}

void rewriteV1Input(std::istream& in, std::ostream& out) {
    std::string line;
    // Only the line feed is removed and put back: a carriage return stays at the line's end, and a
    // last line without a line feed gains one.
    while (std::getline(in, line))
        out << rewriteV1Line(line) << '\n';
}
