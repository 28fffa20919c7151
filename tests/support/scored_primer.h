// Primer records with a score store of their own, as the pipeline leaves the first primer of a sequence.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/primer_data.h"

// Appends a primer named name at window position pos with an empty store it owns; returns the new record,
// valid until side grows again.
Primer_data& addScoredPrimer(std::vector<Primer_data>& side, const std::string& name, int pos,
                             const std::string& seq);
