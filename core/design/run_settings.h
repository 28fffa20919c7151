// Everything one design run takes from the settings, read and checked once, then passed in: a composition of
// the parts each step reads, each part declared beside the code that reads it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/design/assay_request.h"
#include "core/design/contig_window.h"
#include "core/design/design_steps.h"
#include "core/design/export_files.h"
#include "core/design/indexed_binding.h"
#include "core/design/known_variants.h"
#include "core/design/pair_products.h"
#include "core/design/repeat_mask.h"
#include "core/tools/answer_keys.h"
#include "core/tools/blast_adaptor.h"
#include "core/tools/extern_score.h"
#include "core/tools/primer3_adaptor.h"

struct RunSettings {
    SnpTarget target;
    std::string database; // folder and name of the BLAST database, whose FASTA file the site index reads
    Primer3Call primer3;
    BlastCall blast;
    SiteSearch sites;
    ScorerCall scorer;
    ProductRanking ranking;
    RunExportFiles exports;
    KnownVariantFilter variants;
    DesignWidening widening;
    RepeatMasking repeats;
    ResultKeys keys;
    AssayRequest assay;
    bool showFedSequence = false; // the window's bases as Primer3 is fed them, in the run's echo
    // The XXH3 hash of the settings the run was read from, one "KEY=VALUE" line a key in byte order: what
    // traces a result to them.
    std::string settingsHash;

    // The ranking or the exports need where the primers bind.
    bool predictsProducts() const {
        return ranking.on || !exports.pairs.empty() || !exports.products.empty() || !exports.json.empty() ||
               assay.type != AssayType::pair;
    }
    // Only predicted products tell whether a pair is specific, so only then is a design widened.
    bool widens() const { return widening.widen && predictsProducts(); }
    // Repeats are found in the site index, which only a run predicting products searches.
    bool masksRepeats() const {
        return repeats.on && predictsProducts() && sites.engine == SiteEngine::index;
    }
};

// Reads a run's settings from store. Numbers must be plainly written and in range; a product setting may be
// missing (its default holds) but not misread. False with error naming every bad value and its key,
// "; " between them.
[[nodiscard]] bool readRunSettings(const std::map<std::string, std::string>& store, RunSettings& settings,
                                   std::string& error);
// What readRunSettings would name as bad in store, one problem an element.
std::vector<std::string> runSettingProblems(const std::map<std::string, std::string>& store);
// The settings as store gives them, a value that does not read left at its default: for a program that reads
// the settings many runs share (the batch), each of which reads them with readRunSettings and names every
// such value.
RunSettings runSettingsAsGiven(const std::map<std::string, std::string>& store);
// The export files as store names them, read before the run's other settings (which may fail the run), so
// that an earlier run's exports can go first.
RunExportFiles exportFilesOf(const std::map<std::string, std::string>& store);
