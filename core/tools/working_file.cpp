// A run's working files, written afresh.
#include "core/tools/working_file.h"

#include "core/system/fresh_file.h"
#include "core/tools/run_failure.h"

void writeWorkingFile(const std::string& action, const std::string& path, const std::string& text) {
    std::string error;
    // failOnFile says the same as error, in the run's own words: errno is the failed call's.
    if (!writeFreshFile(path, text, error))
        failOnFile(action, path);
}
