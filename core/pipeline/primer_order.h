// Orders a run's single primers by score, as every result view lists them.
#pragma once

#include <map>

#include "core/sequence/primer_data.h"

// Ascending score; equal scores keep the order of the set's lists.
using primerOrder = std::multimap<double, Primer_data*>;

// The left and right orders, walking both lists side by side to the end of the shorter.
void buildPrimerOrders(primerSet& set, primerOrder& left, primerOrder& right);
