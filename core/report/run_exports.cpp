// A run's export files as one.
#include "core/report/run_exports.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "core/config/setting_keys.h"
#include "core/report/bed_export.h"
#include "core/report/json_export.h"
#include "core/report/order_sheet.h"
#include "core/report/pair_export.h"
#include "core/report/product_export.h"
#include "core/system/atomic_write.h"

namespace {

// A link the user made at the name stays, as it does when an export is written: what goes is the file
// it leads to.
bool removeExport(const std::string& file, const char* key, std::string& error) {
    // An empty name is an export the settings leave out, so there is nothing to remove. errno is
    // read only after unlink has failed; ENOENT then means the file was already gone, which counts
    // as success.
    if (file.empty() || ::unlink(linkedFile(file).c_str()) == 0 || errno == ENOENT)
        return true;
    error = "cannot remove the export " + file + " (" + key + "): " + std::strerror(errno);
    return false;
}

} // namespace

bool removeRunExports(const RunExportFiles& files, std::string& error) {
    using namespace settingKey;
    // The chain stops at the first failure: the files after it stay where they are, and error
    // holds that one reason.
    return removeExport(files.pairs, PCR_EXPORT_TSV, error) &&
           removeExport(files.products, PCR_EXPORT_PRODUCTS, error) &&
           removeExport(files.json, EXPORT_JSON, error) && removeExport(files.order, EXPORT_ORDER, error) &&
           removeExport(files.bed, EXPORT_BED, error);
}

bool exportRun(const resultSections& sections, const primerSet& set, fastaLoader& contig,
               const RunSettings& run, std::string& error) {
    const int snp = run.target.snpPosition;
    const long longest = run.ranking.maxProductSize;
    // Each writer runs only when the one before it succeeded, so error comes from the writer that
    // failed.
    if (exportPairsOfRun(sections, contig, run.exports.pairs, snp, longest, error) &&
        exportProductsOfRun(sections, run.exports.products, run.database, snp, longest, error) &&
        exportRunJson(sections, set, contig, run, error) &&
        exportOrderSheet(sections, set, contig, run, error) && exportBedOfRun(sections, contig, run, error))
        return true;
    // All five names are cleared, those not yet written included, since a missing file counts as
    // removed. The second string keeps the reason for the failure first in error, with the
    // removal's own trouble after it.
    std::string leftBehind;
    if (!removeRunExports(run.exports, leftBehind))
        error += "; " + leftBehind;
    return false;
}
