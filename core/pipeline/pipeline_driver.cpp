// One design run: from the settings to a filled, named and linked primer set.
#include "core/pipeline/pipeline_driver.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "core/config/adv_map.h"
#include "core/config/setting_loader.h"
#include "core/pipeline/blast_adaptor.h"
#include "core/pipeline/extern_score.h"
#include "core/pipeline/primer3_adaptor.h"
#include "core/pipeline/progress_hook.h"
#include "core/pipeline/run_failure.h"
#include "core/sequence/fasta_loader.h"

namespace {

// Carries one design from the settings to a scored primer set. The settings are copied into
// RunSettings and checked, the window around the SNP is loaded into the shared fasta object and
// written out for Primer3, and the pairs that come back go through PrimerScorer, which runs BLAST
// and the plug-in on each new sequence. perform_real_stuff is the way in and turns a RunFailure
// into the outcome's text. The window must be loaded before a position is converted with
// fasta.global2Local.
const char* const CONTIG_FROM_DATABASE = "[rfb]";
// Marks a sequence as searched; it must differ from UNSCORED, or the cache would search every
// repeat again.
const double FRESHLY_SCORED = 10000.0;

// Everything a run takes from the settings, read once at its start.
struct RunSettings {
    int snpPosition;
    int margin;
    int halfWindow;
    std::string database;
    std::string contigFile;
    std::string primer3Dir;
    std::string blastDir;
    std::string queryName;
    std::string blastProgram;
    bool echoBlast;

    static RunSettings fromStore() {
        RunSettings s;
        // atoi gives 0 for text without a leading number. checkInputs refuses 0 for the SNP
        // position and the window half-size, while 0 is an allowed half-width.
        s.snpPosition = std::atoi(cio["CORE_SNP_LOC"].c_str());
        s.margin = std::atoi(cio["CORE_GARANTEE SIZE"].c_str());
        s.halfWindow = std::atoi(cio["CORE_PRIMER3_SIZEFED"].c_str());
        s.database = cio["CORE_BLAST_DATABASE PATH"] + "/" + cio["CORE_BLAST_CONTIG FILENAME"];
        // The marker value takes the database's own FASTA file as the contig, so the sequence need
        // not be given twice.
        s.contigFile = cio["CORE_SNP_CONTIG PATH"] == CONTIG_FROM_DATABASE ? s.database : cio["CORE_SNP_CONTIG PATH"];
        s.primer3Dir = cio["CORE_PRIMER3_TEMP PATH"];
        s.blastDir = cio["CORE_BLAST_TEMP PATH"];
        s.queryName = cio["CORE_QUERY NAME"];
        s.blastProgram = cio["CORE_BLAST_BIN PATH"];
        s.echoBlast = settingIsOn("CONSOLE_SHOW BLAST ADAPTOR RESULT");
        return s;
    }
};

void checkInputs(const RunSettings& s) {
    if (s.snpPosition < 1)
        throw RunFailure("SNP position '" + cio["CORE_SNP_LOC"] +
                         "' (CORE_SNP_LOC) must be a whole number of at least 1");
    if (s.halfWindow < 1)
        throw RunFailure("window half-size '" + cio["CORE_PRIMER3_SIZEFED"] +
                         "' (CORE_PRIMER3_SIZEFED) must be a whole number of at least 1");
    if (s.margin < 0)
        throw RunFailure("half-width '" + cio["CORE_GARANTEE SIZE"] +
                         "' (CORE_GARANTEE SIZE) must not be negative");
}

// Loads the window around the SNP into fasta and returns it.
std::string loadWindow(const RunSettings& s) {
    // Opened once just to tell an unreadable file from one that is not FASTA, which the loader
    // reports as 0.
    if (!std::ifstream(s.contigFile))
        failOnFile("read the contig", s.contigFile);
    // SNP 1000 with half-size 200 asks for 400 bases from start 799.
    if (fasta.loadFastaFile(s.contigFile, s.snpPosition - s.halfWindow - 1, 2 * s.halfWindow) == 0)
        throw RunFailure("contig " + s.contigFile + " is not a FASTA file (its first line does not begin with '>')");
    std::string window = fasta.getSequence();
    // The window can be cut short by the contig's end; a local position beyond its length means
    // the SNP is not in it.
    if (fasta.global2Local(s.snpPosition) > static_cast<int>(window.size()))
        throw RunFailure("SNP position " + std::to_string(s.snpPosition) + " lies past the end of contig " +
                         s.contigFile);
    return window;
}

void writeSequenceFile(const std::string& path, const std::string& window) {
    std::ofstream sequenceFile(path, std::ios::trunc);
    sequenceFile << "SEQUENCE=" << window;
    if (!sequenceFile.flush())
        failOnFile("write the Primer3 sequence file", path);
}

// Searches and scores each distinct sequence of a side once; later records share the first one's store.
class PrimerScorer {
public:
    explicit PrimerScorer(const RunSettings& settings) : settings(settings) {}

    // The query is what BLAST searches, and for a right primer it differs from record.seq, which
    // serves as the cache key and in the warning. The orientation only goes on to the plug-in's
    // input.
    void handle(Primer_data& record, const std::string& prefix, const std::string& query, int orientation) {
        // The prefix keeps the sides apart: a sequence found on both is searched, scored and
        // numbered once for each.
        const std::string key = prefix + record.seq.toString();
        // Relies on a key not stored yet reading as UNSCORED.
        if (cache[key].ss == UNSCORED) {
            hitRecordSet hits = blast(settings.queryName, settings.blastProgram, settings.blastDir,
                                      settings.blastDir, settings.database, query, settings.echoBlast);
            int& counter = prefix == "L" ? leftCount : rightCount;
            // Numbers start at 0 on each side and count distinct sequences, as L0, L1, R0; a
            // repeat takes the first one's name.
            record.name = prefix + std::to_string(counter++);
            record.ss = FRESHLY_SCORED;
            record.foundNowhere = hits.hits.empty();
            if (record.foundNowhere)
                pipelineNotice("warning: BLAST finds primer " + record.name + " " + record.seq.toString() +
                               " nowhere, not even at its own site (masked as low-complexity?): it ranks last");
            Primer_data& entry = cache(key);
            entry.ss = record.ss;
            entry.foundNowhere = record.foundNowhere;
            entry.svec = record.svec;
            extern_score(record, hits, orientation);
            // Copied only after extern_score, because loading the answer may give the record a
            // different store. If the plug-in fails, the half-filled entry does no harm: the
            // exception ends the run and the cache with it.
            entry.scores = record.scores;
            entry.name = record.name;
        } else {
            const Primer_data& entry = cache[key];
            record.ss = entry.ss;
            record.svec = entry.svec;
            record.name = entry.name;
            record.foundNowhere = entry.foundNowhere;
            if (entry.scores == nullptr)
                std::cerr << "err scores empti" << std::endl;
            record.becomeSharer(entry.scores);
        }
    }

private:
    // Held by reference, so the settings must outlive the scorer, as they do in runPipeline.
    const RunSettings& settings;
    advMap<std::string, Primer_data> cache{Primer_data()};
    int leftCount = 0;
    int rightCount = 0;
};

void runPipeline(primerSet& set, ProgressCallback progress) {
    printBanner(std::cout);
    const RunSettings s = RunSettings::fromStore();
    checkInputs(s);

    pipelineProgressMessage("preparing for primer3....");
    pipelineProgressMessage("loading fasta sequence to feed into primer3");
    const std::string window = loadWindow(s);
    if (settingIsOn("CONSOLE_SHOW FED SEQUENCE"))
        std::cout << "FED SEQUENCE=" << window << "\n";
    const std::string sequencePath = s.primer3Dir + "/seq.txt";
    writeSequenceFile(sequencePath, window);

    std::cout << "Primer3ing ..... " << std::endl;
    pipelineProgressMessage("primer3ing....");
    // Primer3 sees only the window, so the SNP position is converted to the window's own count.
    set = primer_main(sequencePath, fasta.global2Local(s.snpPosition), s.margin, cio["CORE_PRIMER3_CONSTRAINTS"],
                      s.primer3Dir + "/input.txt", s.primer3Dir + "/output.txt", cio["CORE_PRIMER3_BIN PATH"],
                      settingIsOn("CONSOLE_SHOW PRIMER ADAPTOR RESULT"));

    const int pairs = static_cast<int>(set.left.size());
    pipelineProgressMessage("primer3ing returns " + std::to_string(pairs) + " pairs of primers");
    pipelineProgressMessage("Blasting and Scoring..... ");
    std::cout << "Blasting and Scoring..... " << std::endl;

    PrimerScorer scorer(s);
    for (std::size_t i = 0; i < set.left.size() && i < set.right.size(); ++i) {
        Primer_data& left = set.left[i];
        Primer_data& right = set.right[i];
        // These are plain pointers into the set's lists. They are set only once the lists are
        // complete, and would dangle if the elements moved.
        left.partner = &right;
        right.partner = &left;
        scorer.handle(left, "L", left.seq.toString(), 0);
        // A right primer is searched as its reverse complement, AACG as CGTT. Its orientation 1
        // writes the hit texts as they stand, while the left's 0 writes them reversed.
        scorer.handle(right, "R", right.seq.reverse_DNA().getComplement().toString(), 1);
        if (progress)
            progress(static_cast<int>(i) + 1, pairs);
    }
}

} // namespace

void printBanner(std::ostream& out) {
    out << "======================================\n"
        << "+  Quorlen                           +\n"
        << "+                version alpha       +\n"
        << "======================================\n";
}

RunOutcome perform_real_stuff(primerSet& set, ProgressCallback progress) {
    // Clears an earlier run's primers; the second reset, after a failure, keeps a half-filled set
    // from the caller.
    resetPrimerSet(set);
    try {
        runPipeline(set, progress);
    } catch (const RunFailure& failure) {
        resetPrimerSet(set);
        std::cout.flush();
        return RunOutcome{failure.what()};
    }
    return RunOutcome{};
}
