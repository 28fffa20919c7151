// Fuzzes the FASTA loader: the whole record, a window of it and its bases as Primer3 gets them, the record
// length and count (each record's name checked), the gzip check and what keeps a file from being FASTA. The
// loader reads only from a path, so the input goes through a temporary file.
#include "core/sequence/ambiguity_codes.h"
#include "core/sequence/fasta_loader.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = writeInputFile(inputText(data, size));
    fastaLoader whole;
    whole.loadFastaFile(path, -1, -1);
    const int third = static_cast<int>(size / 3);
    fastaLoader window;
    window.loadFastaFile(path, third, third);
    window.global2Local(window.local2Global(third));
    std::string fed, error;
    std::vector<AmbiguousBase> changed;
    if (primer3Bases(window.getSequence(), window.offset, fed, changed, error))
        ambiguityNotice(path, changed);
    fastaRecordLength(path);
    std::string why;
    fastaRecordCount(path, why);
    fastaFileProblem(path);
    isGzipFile(path);
    return 0;
}
