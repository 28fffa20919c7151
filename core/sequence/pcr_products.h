// The products a primer pair would make: any two binding sites on one subject that face each other close
// enough, whichever primers they belong to.
#pragma once

#include <vector>

#include "core/sequence/binding_site.h"

enum class ProductKind { leftRight, leftLeft, rightRight };

struct PredictedProduct {
    ProductKind kind = ProductKind::leftRight;
    long subject = 0;
    long from = 0; // the upstream site's 5' end and the downstream site's 5' end, 1-based
    long to = 0;
    // Whose site each end is (the left primer's or the right's), and its mismatches.
    bool fromLeft = true;
    bool toLeft = false;
    int fromMismatches = 0;
    int toMismatches = 0;
    long size() const { return to - from + 1; }
    int mismatches() const { return fromMismatches + toMismatches; }
};

// Puts a primer's sites in the order of subject and 5' end, which makes predicting its pairs' products cheap.
void sortByPlace(std::vector<BindingSite>& sites);

// Every product of the sites of a left and a right primer no longer than maxProductSize, in the order of
// subject and position. A product needs a site extending up and one extending down, on the same subject,
// each 3' end inside the product.
std::vector<PredictedProduct> predictProducts(const std::vector<BindingSite>& left,
                                              const std::vector<BindingSite>& right, long maxProductSize);
