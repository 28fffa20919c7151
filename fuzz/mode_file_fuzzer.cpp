// Fuzzes the mode files behind the sort, hit-bar and plot selectors. They are read only from a path, so the
// input goes through a temporary file.
#include "desk/mode_table.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    modeTable modes("", "");
    for (const std::string& name : loadModes(modes, writeInputFile(inputText(data, size))))
        modeCommand(modes, name);
    modeCommand(modes, DEFAULT_MODE_NAME);
    return 0;
}
