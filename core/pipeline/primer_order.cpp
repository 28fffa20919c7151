// Orders a run's single primers by score, as every result view lists them.
#include "core/pipeline/primer_order.h"

void buildPrimerOrders(primerSet& set, primerOrder& left, primerOrder& right) {
    for (std::size_t i = 0; i < set.left.size() && i < set.right.size(); ++i) {
        left.emplace(set.left[i].ss, &set.left[i]);
        right.emplace(set.right[i].ss, &set.right[i]);
    }
}
