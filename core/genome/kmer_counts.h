// How often each short stretch of a sequence lies in the database, read from its site index: a stretch found
// at many places belongs to a repeat.
#pragma once

#include <string>
#include <vector>

#include "core/genome/site_index_store.h"

// counts[i]: the places the k bases of sequence from i lie exactly in the database, on either strand, counted
// up to cap + 1 (past cap the count stops); 0 for k bases holding anything but A, C, G and T (either case).
// Empty when sequence is shorter than k. False, with error naming the file, when a chunk cannot be read.
[[nodiscard]] bool countKmers(const SiteIndexStore& index, const std::string& sequence, int k, long cap,
                              std::vector<long>& counts, std::string& error);
