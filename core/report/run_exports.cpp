// A run's export files as one.
#include "core/report/run_exports.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "core/config/setting_keys.h"
#include "core/report/json_export.h"
#include "core/report/pair_export.h"
#include "core/report/product_export.h"
#include "core/system/atomic_write.h"

namespace {

std::string valueOf(const std::map<std::string, std::string>& store, const char* key) {
    const auto found = store.find(key);
    return found == store.end() ? std::string() : found->second;
}

// A link the user made at the name stays, as it does when an export is written: what goes is the file
// it leads to.
bool removeExport(const std::string& file, const char* key, std::string& error) {
    if (file.empty() || ::unlink(linkedFile(file).c_str()) == 0 || errno == ENOENT)
        return true;
    error = "cannot remove the export " + file + " (" + key + "): " + std::strerror(errno);
    return false;
}

} // namespace

RunExportFiles exportFilesOf(const std::map<std::string, std::string>& store) {
    using namespace settingKey;
    return {valueOf(store, PCR_EXPORT_TSV), valueOf(store, PCR_EXPORT_PRODUCTS), valueOf(store, EXPORT_JSON)};
}

RunExportFiles exportFilesOf(const RunSettings& run) {
    return {run.exportFile, run.productsFile, run.jsonFile};
}

bool removeRunExports(const RunExportFiles& files, std::string& error) {
    using namespace settingKey;
    return removeExport(files.pairs, PCR_EXPORT_TSV, error) &&
           removeExport(files.products, PCR_EXPORT_PRODUCTS, error) &&
           removeExport(files.json, EXPORT_JSON, error);
}

bool exportRun(const resultSections& sections, const primerSet& set, fastaLoader& contig,
               const RunSettings& run, std::string& error) {
    if (exportPairsOfRun(sections, contig, run, error) && exportProductsOfRun(sections, run, error) &&
        exportRunJson(sections, set, contig, run, error))
        return true;
    std::string leftBehind;
    if (!removeRunExports(exportFilesOf(run), leftBehind))
        error += "; " + leftBehind;
    return false;
}
