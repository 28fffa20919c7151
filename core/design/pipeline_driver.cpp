// One design run: from the settings to a filled, named and linked primer set.
#include "core/design/pipeline_driver.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "core/config/adv_map.h"
#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/design/assay_design.h"
#include "core/design/combination_check.h"
#include "core/design/contig_window.h"
#include "core/design/design_ladder.h"
#include "core/design/design_steps.h"
#include "core/design/indexed_binding.h"
#include "core/design/known_variants.h"
#include "core/design/out_of_memory.h"
#include "core/design/pair_products.h"
#include "core/design/primer_room.h"
#include "core/design/primer_scorer.h"
#include "core/design/primer_sites.h"
#include "core/design/product_search.h"
#include "core/design/repeat_mask.h"
#include "core/design/run_notes.h"
#include "core/genome/site_index_store.h"
#include "core/sequence/fasta_index.h"
#include "core/sequence/fasta_loader.h"
#include "core/text/progress_hook.h"
#include "core/text/text_utils.h"
#include "core/tools/answer_keys.h"
#include "core/tools/blast_adaptor.h"
#include "core/tools/blast_presearch.h"
#include "core/tools/extern_score.h"
#include "core/tools/primer3_adaptor.h"
#include "core/tools/run_failure.h"
#include "core/tools/working_file.h"

namespace {

// What a design step reads beside the run's other settings: its window and its Primer3 call, which a wider
// step has of its own.
struct StepCall {
    SnpTarget target;
    Primer3Call primer3;
};

// Designs one step into set: the step's window, Primer3's pairs, the check of their combinations, where each
// primer binds and its scores. False when no pair can enclose the SNP's stretch in the window (said in
// notes).
bool designStep(const RunSettings& s, const StepCall& call, int step, PrimerScorer& scorer,
                WidestWindow& widest, DesignWindow& fedWindow, primerSet& set, fastaLoader& contig,
                const RunHooks& hooks) {
    pipelineProgressMessage("loading fasta sequence to feed into primer3");
    const std::string window = duringStep("reading the window around the SNP from " + call.target.contigFile,
                                          [&] { return loadWindow(call.target, contig); });
    const std::string fed = primer3Window(call.target.contigFile, window, contig.offset);
    if (s.showFedSequence)
        runEcho() << "FED SEQUENCE=" << window << "\n";
    const std::string sequencePath = call.primer3.folder + "/" + fileName::PRIMER3_SEQUENCE;
    writeSequenceFile(sequencePath, fed);
    const SnpWindow site{window, contig.offset, call.target.snpPosition, call.target.margin,
                         call.target.halfWindow};
    if (reportUnreachableTarget(site))
        return false;

    const int snpInWindow = contig.global2Local(call.target.snpPosition);
    const int windowLength = static_cast<int>(window.size());
    const std::vector<KnownVariant> keptOut =
        duringStep("reading the known variants of " + s.variants.file, [&] {
            return knownVariantsOfWindow(s.variants, call.target.snpPosition,
                                         recordNameOf(contig.getHeader()), contig.offset, window);
        });
    const std::vector<ExcludedStretch> variants = excludedStretchesOf(keptOut, contig.offset, windowLength);
    std::vector<ExcludedStretch> excluded = variants;
    if (s.masksRepeats())
        for (const ExcludedStretch& repeat :
             duringStep("finding the window's repeats in the site index of " + s.database, [&] {
                 return windowRepeats(s.database, s.repeats, window, contig.offset,
                                      snpInWindow - call.target.margin, 2 * call.target.margin + 1, widest);
             }))
            excluded.push_back(repeat);
    runEcho() << "Primer3ing ..... " << std::endl;
    pipelineProgressMessage("primer3ing....");
    const auto design = [&](const std::vector<ExcludedStretch>& stretches) {
        return duringStep("designing pairs with Primer3", [&] {
            return primer_main(sequencePath, snpInWindow, call.target.margin, stretches,
                               call.primer3.constraints, call.primer3.folder + "/" + fileName::PRIMER3_INPUT,
                               call.primer3.folder + "/" + fileName::PRIMER3_OUTPUT, call.primer3.program,
                               call.primer3.echo);
        });
    };
    set = design(excluded);
    // Where the repeats leave no room for a pair, the step's pairs are those repeats allow: the ranking by
    // products still tells the least bad. Known variants stay out.
    if (excluded.size() > variants.size() && set.left.empty()) {
        pipelineNotice("no pair fits between the window's repeats: designed with primers in the repeats");
        set = design(variants);
    }
    for (std::vector<Primer_data>* side : {&set.left, &set.right})
        for (Primer_data& primer : *side) {
            primer.step = step;
            primer.knownVariants = variantsCovered(primer, side == &set.right, keptOut, contig.offset);
        }
    set.variantsChecked = !s.variants.file.empty();
    set.keptOutVariants = keptOut;
    fedWindow = {window, fed, contig.offset, snpInWindow, excluded, variants, keptOut};

    const int pairs = static_cast<int>(set.left.size());
    reportPrimer3Answer(call.primer3.folder + "/" + fileName::PRIMER3_OUTPUT, site, pairs);
    for (const std::string& note : keptOutVariantNotes(keptOut, pairs))
        pipelineNotice(note);
    pipelineProgressMessage("primer3ing returns " + std::to_string(pairs) + " pairs of primers");
    duringStep("checking the combinations with Primer3",
               [&] { checkCombinations(call.primer3, call.target.margin, sequencePath, snpInWindow, set); });
    pipelineProgressMessage("Blasting and Scoring..... ");
    runEcho() << "Blasting and Scoring..... " << std::endl;

    std::vector<PrimerQuery> primers;
    for (std::size_t i = 0; i < set.left.size() && i < set.right.size(); ++i) {
        primers.push_back(leftPrimerQuery(set.left[i]));
        primers.push_back(rightPrimerQuery(set.right[i]));
    }
    const std::string scoring = "searching and scoring the primers of " + std::to_string(pairs) + " pairs";
    scorer.prepare(primers, scoring, set.sitesUnknownReason);
    duringStep(scoring, [&] {
        for (std::size_t i = 0; 2 * i + 1 < primers.size(); ++i) {
            Primer_data& left = set.left[i];
            Primer_data& right = set.right[i];
            left.partner = &right;
            right.partner = &left;
            scorer.handle(primers[2 * i]);
            scorer.handle(primers[2 * i + 1]);
            if (hooks.pairScored)
                hooks.pairScored(static_cast<int>(i) + 1, pairs);
        }
    });
    return true;
}

// Primer3 asks for 5 pairs when its settings name no number.
const int PRIMER3_DEFAULT_PAIRS = 5;

// The settings of a wider step: its window, and Primer3 settings of its own in the temporary folder with
// its product range and pairs asked (the user's file stays as it is). Returns the pairs asked.
int widerStepSettings(const RunSettings& s, const DesignStep& step, StepCall& wider) {
    std::ifstream constraints(s.primer3.constraints);
    if (!constraints)
        failOnFile("read the Primer3 constraints file", s.primer3.constraints);
    const int pairs = pairsForStep(primer3PairsAsked(constraints).value_or(PRIMER3_DEFAULT_PAIRS),
                                   s.target.halfWindow, step.halfWindow);
    constraints.clear();
    constraints.seekg(0);
    wider = {s.target, s.primer3};
    wider.target.halfWindow = step.halfWindow;
    wider.primer3.constraints = s.primer3.folder + "/" + fileName::PRIMER3_STEP_CONSTRAINTS;
    std::ostringstream out;
    writeStepConstraints(constraints, step, pairs, out);
    writeWorkingFile("write the Primer3 settings of a wider design step", wider.primer3.constraints,
                     out.str());
    return pairs;
}

// "design step 2 of 3: window ±300, " and what the step asks of Primer3.
std::string stepText(int step, int steps, int halfWindow, const std::string& asked) {
    return "design step " + std::to_string(step) + " of " + std::to_string(steps) + ": window ±" +
           std::to_string(halfWindow) + ", " + asked;
}

// The widest window of the ladder, read as its step will read it: the first step's repeat search counts it
// whole, and each step's window, which lies inside it, takes its counts from there without searching the
// database again. Its few hundred more bases cost the search little beside reading the index once more for a
// wider step.
WidestWindow widestWindowOf(const RunSettings& s) {
    SnpTarget widest = s.target;
    widest.halfWindow = s.widening.widerSteps.back().halfWindow;
    fastaLoader contig;
    WidestWindow window;
    window.bases = loadWindow(widest, contig, false);
    window.offset = contig.offset;
    return window;
}

// The contig's base at the SNP, as the design's first window holds it.
char baseAtSnp(const SnpTarget& target) {
    fastaLoader contig;
    const std::string window = loadWindow(target, contig, false);
    const long at = 1L * target.snpPosition - contig.offset - 1;
    return at >= 0 && at < static_cast<long>(window.size()) ? window[at] : 'N';
}

// Designs step after step, each wider than the one before, until one has a specific pair, and pools the
// primers of every step done.
void runLadder(const RunSettings& s, PrimerScorer& scorer, DesignWindow& fedWindow, primerSet& set,
               fastaLoader& contig, const RunHooks& hooks) {
    const int steps = 1 + static_cast<int>(s.widening.widerSteps.size());
    WidestWindow widest;
    if (steps > 1 && s.masksRepeats())
        widest = widestWindowOf(s);
    std::vector<StepPrimers> done;
    pipelineProgressMessage(
        stepText(1, steps, s.target.halfWindow, "products and pairs as the Primer3 settings say"));
    for (int step = 1; step <= steps; ++step) {
        StepCall call{s.target, s.primer3};
        if (step > 1) {
            const DesignStep& next = s.widening.widerSteps[step - 2];
            const int pairs = widerStepSettings(s, next, call);
            pipelineNotice(stepText(step, steps, next.halfWindow,
                                    "products " + std::to_string(next.shortestProduct) + "-" +
                                        std::to_string(next.longestProduct) + ", " + std::to_string(pairs) +
                                        " pairs (no pair of step " + std::to_string(step - 1) +
                                        " is specific)"));
        }
        StepPrimers primers;
        const bool designed =
            designStep(s, call, step, scorer, widest, fedWindow, primers.set, contig, hooks);
        primers.windowOffset = contig.offset;
        if (!designed)
            break;
        const StepVerdict verdict = judgeStep(primers.set, s.ranking.maxProductSize);
        done.push_back(std::move(primers));
        set.designSteps = step;
        set.noSpecificPair = verdict == StepVerdict::unspecific && step == steps;
        if (verdict != StepVerdict::unspecific)
            break;
    }
    poolSteps(done, contig.offset, set);
}

void runPipeline(const RunSettings& s, primerSet& set, fastaLoader& contig, const RunHooks& hooks) {
    checkRoomForPrimers(s.target, s.primer3.constraints);
    printBanner(runEcho());

    pipelineProgressMessage("preparing for primer3....");
    if (s.repeats.on && s.predictsProducts() && !s.masksRepeats())
        pipelineNotice(std::string("repeats are not kept out of primers: ") +
                       settingKey::DESIGN_MASK_REPEATS + " needs " + settingKey::PCR_SEARCH_ENGINE +
                       "=INDEX");
    // An assay's alleles are checked against the contig before anything is designed for them.
    const SnpAlleles alleles =
        s.assay.type == AssayType::pair ? SnpAlleles() : allelesForAssay(s, baseAtSnp(s.target));
    PrimerScorer scorer(s);
    DesignWindow fedWindow;
    if (s.widens()) {
        runLadder(s, scorer, fedWindow, set, contig, hooks);
    } else {
        WidestWindow onlyWindow;
        designStep(s, StepCall{s.target, s.primer3}, 1, scorer, onlyWindow, fedWindow, set, contig, hooks);
    }
    if (s.assay.type != AssayType::pair && !fedWindow.bases.empty())
        set.assays = designAssays(s, alleles, fedWindow, scorer, set);
}

// The run's hooks are the ones the core reports through while it lasts; those before are put back after.
class HooksOfTheRun {
public:
    explicit HooksOfTheRun(const RunHooks& hooks) : before(installRunHooks(hooks)) {}
    ~HooksOfTheRun() { installRunHooks(std::move(before)); }
    HooksOfTheRun(const HooksOfTheRun&) = delete;
    HooksOfTheRun& operator=(const HooksOfTheRun&) = delete;

private:
    RunHooks before;
};

} // namespace

void printBanner(std::ostream& out) {
    const std::string version = std::string("version ") + QUORLEN_VERSION;
    out << "======================================\n"
        << "+  Quorlen                           +\n"
        << "+                " << version << std::string(version.size() < 20 ? 20 - version.size() : 0, ' ')
        << "+\n"
        << "======================================\n";
}

DesignedRun runDesign(const RunSettings& settings, const RunHooks& hooks) {
    const HooksOfTheRun installed(hooks);
    DesignedRun run;
    try {
        // A step that runs out of memory names itself; the rest of the run is said as a whole.
        duringStep("designing the primers", [&] { runPipeline(settings, run.set, run.window, hooks); });
    } catch (const RunFailure& stopped) {
        run.outcome.failure = stopped.what();
    }
    // A run that ended before its binding-site search (no pair) would keep the chunk its repeat search read.
    SiteIndexStore::forgetKeptChunk();
    if (!run.outcome.ok()) {
        resetPrimerSet(run.set);
        runEcho().flush();
    }
    return run;
}

RunOutcome perform_real_stuff(primerSet& set, ProgressCallback progress) {
    RunSettings settings;
    std::string error;
    if (!readRunSettings(cio, settings, error)) {
        resetPrimerSet(set);
        return RunOutcome{error};
    }
    RunHooks hooks = installedRunHooks();
    hooks.pairScored = progress;
    DesignedRun run = runDesign(settings, hooks);
    // Moved, not copied: each primer points at its partner in the same vectors.
    set = std::move(run.set);
    fasta = std::move(run.window);
    return run.outcome;
}
