// The built-in 3'-weighted scorer of BLAST hit texts.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/hit_records.h"

// Scores one hit text (5'->3'): each base adds letterFactor^e, each gap subtracts gapFactor^e, where the
// last character has e = length and the first e = 1. perBase[i] counts the bases i places from the end.
double scoreSequence(std::string text, std::vector<double>& perBase, double gapFactor, double letterFactor,
                     int unused);
// The sum of scoreSequence over the hits, in key order.
double scorePrimer(hitRecordSet& hits, std::vector<double>& perBase, double gapFactor, double letterFactor,
                   int unused);
