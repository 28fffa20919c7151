// Orders a run's primers and pairs by score, as every result view lists them.
#include "core/report/primer_order.h"

rankKey rankOf(const Primer_data& primer) {
    return rankKey{primer.foundNowhere, primer.ss};
}

rankKey rankOf(const Primer_data& left, const Primer_data& right, double pairScore) {
    return rankKey{left.foundNowhere || right.foundNowhere, pairScore};
}

void buildPrimerOrders(primerSet& set, primerOrder& left, primerOrder& right) {
    for (std::size_t i = 0; i < set.left.size() && i < set.right.size(); ++i) {
        left.emplace(rankOf(set.left[i]), &set.left[i]);
        right.emplace(rankOf(set.right[i]), &set.right[i]);
    }
}
