// Times the reading of a legacy BLAST report and the writing of the plug-in's hit lines for it.
//   blast_report_bench REPORT HITS_OUT   times one real report
//   blast_report_bench --lines N          reads a made-up report of N lines with the patterns compiled once,
//                                         side by side with a pattern compiled for every line
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/tools/blast_adaptor.h"
#include "core/tools/extern_score.h"

namespace {

using benchClock = std::chrono::steady_clock;

double millisecondsSince(benchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(benchClock::now() - start).count();
}

// A query line, then N - 1 subject lines of a 20-base primer with a mismatch here and there, as a
// repetitive primer's report holds them.
std::string madeUpReport(int lines) {
    std::string report = "QUERY 1          cccgagtagctgggattaca 20\n";
    const char* const bases = "acgt";
    for (int i = 1; i < lines; ++i) {
        std::string text = "cccgagtagctgggattaca";
        text[i % 20] = bases[i % 4];
        const int start = 1000 + 137 * i;
        report += std::to_string(i) + "     " + std::to_string(start) + "  " + text + " " +
                  std::to_string(start + 19) + "\n";
    }
    return report;
}

// The reader as it was: every line matched through pregMatchOnce, which compiles the pattern each time.
hitRecordSet readCompilingEveryLine(std::istream& report) {
    hitRecordSet set; // the query line is the first hit, so an empty set means "no query line yet"
    for (std::string line; std::getline(report, line);) {
        pregMatch match = pregMatchOnce(line, set.hits.empty() ? QUERY_LINE : ALIGNMENT_LINE);
        if (match.start >= 0) {
            pregMatch hit = blastHitOf(match);
            set.hits.emplace(hit.start, hit);
        }
    }
    return set;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int sideBySide(int lines) {
    const std::string report = madeUpReport(lines);
    using reader = std::function<hitRecordSet(std::istream&)>;
    const reader once = [](std::istream& in) { return readBlastReport(in); };
    const reader everyLine = readCompilingEveryLine;
    std::vector<double> onceTimes, everyLineTimes;
    std::size_t hitsOnce = 0, hitsEveryLine = 0;
    // Interleaved rounds, so that the load of the machine falls on both alike.
    for (int round = 0; round < 5; ++round) {
        for (const reader* read : {&once, &everyLine}) {
            std::istringstream in(report);
            const auto start = benchClock::now();
            const std::size_t found = (*read)(in).hits.size();
            (read == &once ? onceTimes : everyLineTimes).push_back(millisecondsSince(start));
            (read == &once ? hitsOnce : hitsEveryLine) = found;
        }
    }
    if (hitsOnce != hitsEveryLine) {
        std::fprintf(stderr, "the two readers disagree: %zu hits against %zu\n", hitsOnce, hitsEveryLine);
        return 1;
    }
    const double fast = median(onceTimes), slow = median(everyLineTimes);
    std::printf("report of %d lines, %zu hits (medians of 5 interleaved rounds)\n", lines, hitsOnce);
    std::printf("  patterns compiled for every line: %8.1f ms\n", slow);
    std::printf("  patterns compiled once:           %8.1f ms\n", fast);
    std::printf("  ratio every line / once:          %8.1f\n", slow / fast);
    return 0;
}

int oneReport(const char* reportPath, const char* hitsPath) {
    auto start = benchClock::now();
    std::ifstream report(reportPath);
    hitRecordSet hits = readBlastReport(report);
    const double read = millisecondsSince(start);
    start = benchClock::now();
    std::ofstream out(hitsPath);
    writeHitLines(hits, 0, out);
    out.close();
    std::printf("adaptor: %zu hits read in %.1f ms, hit lines written in %.1f ms\n", hits.hits.size(), read,
                millisecondsSince(start));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--lines") == 0 && std::atoi(argv[2]) > 0)
        return sideBySide(std::atoi(argv[2]));
    if (argc == 3)
        return oneReport(argv[1], argv[2]);
    std::fprintf(stderr, "usage: %s REPORT HITS_OUT | --lines N\n", argv[0]);
    return 2;
}
