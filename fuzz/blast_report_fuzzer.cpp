// Fuzzes the reading of a legacy "-m 5" BLAST report into hits, and the hits on to the plug-in's input
// and the built-in scorer.
#include <sstream>
#include <vector>

#include "core/tools/blast_adaptor.h"
#include "core/tools/extern_score.h"
#include "fuzz/fuzz_input.h"
#include "plugin/scorer/hit_scoring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(inputText(data, size));
    hitRecordSet hits = readBlastReport(in);
    std::ostringstream out;
    echoHits(hits, out);
    writeHitLines(hits, 0, out);
    writeHitLines(hits, 1, out);
    std::vector<double> perBase;
    scorePrimer(hits, perBase, 1.25, 1.3, 0);
    return 0;
}
