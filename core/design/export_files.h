// The export files a run names: read by the run's exports and by the driver, which searches where primers
// bind when any is named.
#pragma once

#include <string>

// The export files a run names, each empty when it names none.
struct RunExportFiles {
    std::string pairs;    // CORE_PCR_EXPORT TSV
    std::string products; // CORE_PCR_EXPORT PRODUCTS
    std::string json;     // CORE_EXPORT JSON
    std::string order;    // CORE_EXPORT ORDER
    std::string bed;      // CORE_EXPORT BED
};
