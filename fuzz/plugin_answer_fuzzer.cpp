// Fuzzes the scorer plug-in's answer on every road it takes: into a primer's score store, its score and
// per-base values, the text report, the hit bar image and the plot page.
#include <sstream>

#include "core/config/config_io.h"
#include "core/report/text_report.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "desk/hit_bar.h"
#include "desk/plots/plot_eval.h"
#include "desk/plots/plot_layout.h"
#include "desk/plots/plot_page.h"
#include "fuzz/fuzz_input.h"

namespace {

// The shipped settings: the keys the console reads the answer under, the plot entries and the plot layout.
configIO<std::string, std::string>& shippedSettings() {
    static configIO<std::string, std::string> settings("", QUORLEN_SOURCE_DIR "/data/quorlen.conf");
    return settings;
}

Primer_data answeredPrimer(int pos, const char* seq, const std::string& answer) {
    Primer_data primer(pos, 21, NucleoString(seq));
    primer.becomeOwner();
    std::istringstream in(answer);
    primer.scores->loadStream(in, false);
    return primer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& settings = shippedSettings();
    const std::string answer = inputText(data, size);
    primerSet set;
    set.left.push_back(answeredPrimer(150, "CCTTGTGACTGATGCAACTGA", answer));
    set.right.push_back(answeredPrimer(250, "TCAGTTGCATCAGTCACAAGG", answer));
    set.left[0].partner = &set.right[0];
    set.right[0].partner = &set.left[0];

    std::ostringstream out;
    set.left[0].scores->dump(out);
    for (Primer_data* primer : {&set.left[0], &set.right[0]}) {
        primer->refreshSingleScore(settings["CONSOLE_SORT KEY"]);
        primer->refreshSeqScore(settings["CONSOLE_HITBAR KEY"]);
        out << primer->getSvecSeq();
        std::vector<unsigned char> pixels = hitBarPixels(primer->svec);
        writePixmap(pixels.data(), HITBAR_BLOCK * static_cast<int>(primer->svec.size()), HITBAR_BLOCK, out);
    }
    fastaLoader contig;
    contig.offset = 19849;
    displayResult(set, contig, out);

    const plotModel plots =
        evalPlots(set, settings["CORE_PRIMER PLOT_DEFAULT_X ENTRY"],
                  settings["CORE_PRIMER PLOT_DEFAULT_Y ENTRY"], settings["CONSOLE_HITBAR KEY"]);
    DrawingContext context;
    drawPlotPage(context, set, plots, settings["CONSOLE_HITBAR KEY"], loadPlotLayout(settings), 900, 700,
                 true, &contig);
    return 0;
}
