// Times the reading of a legacy BLAST report and the writing of the plug-in's hit lines for it.
#include <chrono>
#include <cstdio>
#include <fstream>

#include "core/pipeline/blast_adaptor.h"
#include "core/pipeline/extern_score.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REPORT HITS_OUT\n", argv[0]);
        return 2;
    }
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    std::ifstream report(argv[1]);
    hitRecordSet hits = readBlastReport(report);
    auto read = clock::now();
    std::ofstream out(argv[2]);
    writeHitLines(hits, 0, out);
    out.close();
    auto written = clock::now();
    auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("adaptor: %zu hits read in %.1f ms, hit lines written in %.1f ms\n", hits.hits.size(),
                ms(read - start), ms(written - read));
    return 0;
}
