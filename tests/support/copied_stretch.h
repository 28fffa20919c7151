// A database in which the stretch around lambda's SNP lies more than once: every primer placed within it
// binds off target too, so every pair there amplifies the copies.
#pragma once

#include "support/workdir.h"

// The SNP of the working directory's settings.
constexpr int LAMBDA_SNP = 20000;

// Writes "db/copies.fa": lambda, then three records each holding lambda's bases within half bases of the SNP
// between runs of T.
void copyStretchAroundTheSnp(TempWorkdir& work, int half);
