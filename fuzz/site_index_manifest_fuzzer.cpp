// Fuzzes the reading of the site index's manifest (a file beside the database anyone may edit or damage),
// and checks that what was read is written back to a text that reads the same.
#include <cstdlib>

#include "core/genome/site_index_manifest.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<SiteIndexManifest> manifest = parseSiteIndexManifest(inputText(data, size));
    if (!manifest)
        return 0;
    const std::string written = formatSiteIndexManifest(*manifest);
    const std::optional<SiteIndexManifest> again = parseSiteIndexManifest(written);
    if (!again || formatSiteIndexManifest(*again) != written)
        std::abort();
    return 0;
}
