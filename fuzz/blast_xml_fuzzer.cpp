// Fuzzes the reading of BLAST+'s XML output and the legacy "-m 5" report written from what it read.
#include <sstream>

#include "compat/blastall/blast_xml_reader.h"
#include "compat/blastall/m5_report.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(inputText(data, size));
    BlastSearchResult result;
    std::string error;
    if (!readBlastXml(in, result, error))
        return 0;
    // The primer of the seed corpus's searches, so the alignments line up with a real query.
    const QueryRecord query{"primer", "ccttgtgactgatgcaactga"};
    std::ostringstream report;
    writeM5Report(report, query, result);
    return 0;
}
