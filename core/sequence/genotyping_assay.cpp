// The names of assay types and oligo roles.
#include "core/sequence/genotyping_assay.h"

namespace {

struct TypeName {
    AssayType type;
    const char* name;
};

// Both lookups read this one table, so a name given by assayTypeName is read back by assayTypeOf
// as the same type. A type without a row here would be named "PAIR".
const TypeName TYPE_NAMES[] = {{AssayType::pair, "PAIR"},
                               {AssayType::kasp, "KASP"},
                               {AssayType::taqman, "TAQMAN"},
                               {AssayType::caps, "CAPS"}};

} // namespace

// The match is exact, case included: "KASP" gives kasp, while "kasp" or an empty text gives
// nothing.
std::optional<AssayType> assayTypeOf(const std::string& text) {
    for (const TypeName& entry : TYPE_NAMES)
        if (text == entry.name)
            return entry.type;
    return std::nullopt;
}

const char* assayTypeName(AssayType type) {
    for (const TypeName& entry : TYPE_NAMES)
        if (entry.type == type)
            return entry.name;
    return "PAIR";
}

const char* oligoRoleName(OligoRole role) {
    switch (role) {
    case OligoRole::allele1:
        return "allele_1";
    case OligoRole::allele2:
        return "allele_2";
    case OligoRole::common:
        return "common";
    case OligoRole::left:
        return "left";
    case OligoRole::right:
        return "right";
    case OligoRole::probe1:
        return "probe_1";
    case OligoRole::probe2:
        return "probe_2";
    }
    return "left";
}

// The first oligo with the role wins, and the pointer is to the element in oligos itself, not to a
// copy; null when no oligo has the role.
const AssayOligo* GenotypingAssay::oligo(OligoRole role) const {
    for (const AssayOligo& candidate : oligos)
        if (candidate.role == role)
            return &candidate;
    return nullptr;
}

AssayOligo* GenotypingAssay::oligo(OligoRole role) {
    for (AssayOligo& candidate : oligos)
        if (candidate.role == role)
            return &candidate;
    return nullptr;
}

// Turns the primer's window position into inclusive start and end positions, start <= end on
// either strand. With offset 1000, pos 50 and len 20, a plus-strand oligo covers 1050 to 1069, a
// minus-strand one 1031 to 1050. The stored primer keeps its window pos but no link to its
// partner.
AssayOligo assayOligoOf(OligoRole role, const Primer_data& primer, bool plusStrand, int offset) {
    AssayOligo oligo;
    oligo.role = role;
    oligo.primer = primer;
    oligo.primer.partner = nullptr;
    oligo.plusStrand = plusStrand;
    // A right primer's pos is its 5' end, the highest position it covers.
    oligo.start = plusStrand ? 1L * offset + primer.pos : 1L * offset + primer.pos - primer.len + 1;
    oligo.end = oligo.start + primer.len - 1;
    return oligo;
}
