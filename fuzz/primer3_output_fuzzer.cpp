// Fuzzes the reading of Primer3's answer: the primers, its error and end line, its own account, and the
// primers on through the text report and the run's summary as a run takes them.
#include <sstream>

#include "core/report/run_summary.h"
#include "core/report/text_report.h"
#include "core/sequence/fasta_loader.h"
#include "core/tools/primer3_adaptor.h"
#include "core/tools/primer3_explanation.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = inputText(data, size);
    std::istringstream primersIn(text), errorIn(text), endIn(text), accountIn(text);
    primerSet set = readPrimer3Output(primersIn);
    primer3Error(errorIn);
    primer3AnswerComplete(endIn);
    const Primer3Account account = readPrimer3Account(accountIn);
    for (const std::string* explain : {&account.left, &account.right, &account.pair}) {
        explainCounts(*explain);
        acceptedCount(*explain);
    }
    primer3AccountLines(account, static_cast<int>(set.left.size()));

    std::ostringstream out;
    echoPrimers(set, out);
    // Linked as the driver links Primer3's pairs, then reported in a window that starts inside the contig.
    for (std::size_t i = 0; i < set.left.size() && i < set.right.size(); ++i) {
        set.left[i].partner = &set.right[i];
        set.right[i].partner = &set.left[i];
    }
    fastaLoader contig;
    contig.offset = 19849;
    const resultSections sections = buildResultSections(set, contig, ProductRanking());
    writeResultTables(sections, contig, out);
    const RunSummaryFacts facts{20000, 40, "THREEPRIME", "THREEPRIME:0:1.3 GAPONLY:1.25:0"};
    printRunSummary(sections, contig, facts, out);
    return 0;
}
