// Fuzzes the reading of a search cache entry (a file in the run's temporary folder that anything may
// damage), and checks that what was read is written back to the same entry. The input is read as it comes
// (its header and hash checked) and also sealed with its own hash as an entry's body, so that changes
// reach the body's reading rather than stop at the hash.
#include <cstdlib>

#include "compat/blastall/search_cache.h"
#include "fuzz/fuzz_input.h"

namespace {

// The seed corpus's entries are stored under this key.
const std::string KEY = "key";

void readAndWriteBack(const std::string& entry) {
    BlastSearchResult result;
    if (!readCachedSearch(entry, KEY, result))
        return;
    const std::string written = cachedSearchText(KEY, result);
    BlastSearchResult reread;
    if (!readCachedSearch(written, KEY, reread) || cachedSearchText(KEY, reread) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = inputText(data, size);
    readAndWriteBack(text);
    readAndWriteBack(sealedEntry(text));
    return 0;
}
