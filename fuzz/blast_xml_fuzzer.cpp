// Fuzzes the reading of BLAST+'s XML output (one query or several) and the legacy "-m 5" reports
// written from what it read.
#include <sstream>

#include "compat/blastall/blast_xml_reader.h"
#include "compat/blastall/m5_report.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(inputText(data, size));
    std::vector<BlastSearchResult> searches;
    std::string error;
    if (!readBlastXmlSearches(in, searches, error))
        return 0;
    // The primer of the seed corpus's searches, so the alignments line up with a real query.
    const QueryRecord query{"primer", "ccttgtgactgatgcaactga"};
    std::ostringstream report;
    for (const BlastSearchResult& result : searches)
        writeM5Report(report, query, result);
    return 0;
}
