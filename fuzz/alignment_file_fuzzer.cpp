// Fuzzes the reading of the alignments file beside a BLAST report (the BLAST command is the user's to
// replace), and checks that what was read is written back to the same text.
#include <cstdlib>
#include <sstream>

#include "core/sequence/alignment_file.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(inputText(data, size));
    std::vector<QueryAlignment> alignments;
    std::string error;
    if (!readAlignments(in, alignments, error))
        return 0;
    std::ostringstream written;
    writeAlignments(written, alignments);
    std::istringstream again(written.str());
    std::vector<QueryAlignment> reread;
    if (!readAlignments(again, reread, error))
        std::abort();
    std::ostringstream rewritten;
    writeAlignments(rewritten, reread);
    if (rewritten.str() != written.str())
        std::abort();
    return 0;
}
