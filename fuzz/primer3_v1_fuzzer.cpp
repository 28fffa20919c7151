// Fuzzes the rewriting of a Primer3 version-1 input record into version-2 tags.
#include <sstream>

#include "compat/primer3/v1_tags.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(inputText(data, size));
    std::ostringstream out;
    rewriteV1Input(in, out);
    return 0;
}
