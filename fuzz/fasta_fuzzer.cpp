// Fuzzes the FASTA loader: the whole record, a window of it, the record length and the gzip check. The
// loader reads only from a path, so the input goes through a temporary file.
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
    fastaRecordLength(path);
    isGzipFile(path);
    return 0;
}
