// Fuzzes the key/value loader that reads every key/value file (settings, Primer3 settings, modes, answers).
#include <sstream>

#include "core/config/config_io.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(inputText(data, size));
    configIO<std::string, std::string> store("", "");
    store.loadStream(in, false);
    std::ostringstream dumped;
    store.dump(dumped);
    // Appending a second copy exercises continuation lines that follow an existing key.
    std::istringstream again(dumped.str());
    store.loadStream(again, true);
    return 0;
}
