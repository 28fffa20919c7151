// Primer records with a score store of their own, as the pipeline leaves the first primer of a sequence.
#include "support/scored_primer.h"

Primer_data& addScoredPrimer(std::vector<Primer_data>& side, const std::string& name, int pos,
                             const std::string& seq) {
    Primer_data& primer = side.emplace_back(pos, static_cast<int>(seq.size()), NucleoString(seq));
    primer.name = name;
    primer.becomeOwner();
    return primer;
}
