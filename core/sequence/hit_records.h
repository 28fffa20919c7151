// One regular-expression match or BLAST hit, and the hits of one primer.
#pragma once

#include <map>
#include <string>

struct pregMatch {
    int start = -1; // first matched character, or a hit's first number; -1 when nothing matched
    int end = 0;    // just past the match, or a hit's last number
    std::string text;
};

struct hitRecordSet {
    // Keyed by the hit's start; equal keys keep the order of the report's lines.
    std::multimap<int, pregMatch> hits;
};
