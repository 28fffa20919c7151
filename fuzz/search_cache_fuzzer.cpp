// Fuzzes the reading of a search cache entry (a file in the run's temporary folder that anything may
// damage), and checks that what was read is written back to the same entry.
#include <cstdlib>
#include <sstream>

#include "compat/blastall/search_cache.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The seed corpus's entries are stored under this key.
    const std::string key = "key";
    std::istringstream in(inputText(data, size));
    BlastSearchResult result;
    if (!readCachedSearch(in, key, result))
        return 0;
    std::ostringstream written;
    writeCachedSearch(written, key, result);
    std::istringstream again(written.str());
    BlastSearchResult reread;
    std::ostringstream rewritten;
    if (!readCachedSearch(again, key, reread))
        std::abort();
    writeCachedSearch(rewritten, key, reread);
    if (rewritten.str() != written.str())
        std::abort();
    return 0;
}
