// The built-in scorer: weighs each base or gap of a hit by its distance from the primer's 3' end.
#include "plugin/scorer/hit_scoring.h"

#include <cmath>

#include "core/text/text_utils.h"

double scoreSequence(std::string text, std::vector<double>& perBase, double gapFactor, double letterFactor,
                     int /*unused*/) {
    // Index 0 of the reversed text is the 3' end, which carries the largest exponent.
    const std::string fromEnd = reverseString(text);
    const std::size_t length = fromEnd.size();
    double score = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const bool gap = fromEnd[i] == '-';
        const double exponent = static_cast<double>(length - i);
        if (gap)
            score -= std::pow(gapFactor, exponent);
        else
            score += std::pow(letterFactor, exponent);
        if (i >= perBase.size())
            perBase.push_back(gap ? 0.0 : 1.0);
        else if (!gap)
            perBase[i] += 1.0;
    }
    return score;
}

double scorePrimer(hitRecordSet& hits, std::vector<double>& perBase, double gapFactor, double letterFactor,
                   int unused) {
    double score = 0.0;
    for (const auto& hit : hits.hits)
        score += scoreSequence(hit.second.text, perBase, gapFactor, letterFactor, unused);
    return score;
}
