// quorlen-check's readable table: one block a pair, its verdict first, then each primer's binding sites and
// the pair's products.
#pragma once

#include <ostream>

#include "core/design/primer_check.h"
#include "core/report/product_list.h"

// The block of one pair (a refused pair's says why it was not checked), written in one write.
void writeCheckBlock(const PairCheck& check, const RecordNames& records, std::ostream& out);
