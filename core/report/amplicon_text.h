// The amplicon as a reader checks it against the genome: the product's bases on the plus strand, both primers
// in capitals and the rest in lower case, the SNP in brackets, cut into lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The first and the last base (indexes from 0) an oligo covers in the amplicon.
using BaseSpan = std::pair<long, long>;

// bases: the product on the plus strand; oligos, the stretches its oligos cover (in capitals, the rest in
// lower case); snpIndex, the SNP's base in bases (from 0; none is marked when it lies outside); snpText, what
// the brackets hold ("C/T", or the contig's base).
std::string markedAmplicon(const std::string& bases, const std::vector<BaseSpan>& oligos, long snpIndex,
                           const std::string& snpText);
// The same for a pair: its primers of the given lengths at either end of bases.
std::string markedAmplicon(const std::string& bases, int leftLength, int rightLength, long snpIndex,
                           const std::string& snpText);
// The marked amplicon in lines of at most width characters; a bracketed SNP is never cut.
std::vector<std::string> wrappedAmplicon(const std::string& marked, std::size_t width);
