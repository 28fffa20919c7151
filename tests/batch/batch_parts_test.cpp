// quorlen-batch's parts: its command line, the result file that makes a batch resumable, and the settings
// of a SNP's own working directory.
#include <gtest/gtest.h>

#include <tuple>

#include "batch/batch_options.h"
#include "batch/snp_result.h"
#include "batch/snp_workdir.h"
#include "core/config/setting_keys.h"

namespace {

// Checks three parts of the batch program by calling their functions directly, without starting a
// program. Argument lists go through the parser and are compared by field or by error text. A
// result is formatted, parsed back and then damaged, so writer and reader are held to the same
// format. Last, a shared settings map is turned into the one a single SNP runs with. The tests
// share no state, so they can run in any order.
TEST(BatchOptions, TasksAndValuesReadAndBadCommandLinesNameTheArgument) {
    BatchOptions options;
    std::string error;
    ASSERT_TRUE(
        parseBatchOptions({"-j", "3", "-o", "out", "--keep", "-g", "genome.fa", "snps.vcf"}, options, error))
        << error;
    EXPECT_EQ(options.task, BatchTask::DesignAll);
    EXPECT_EQ(options.jobs, 3);
    EXPECT_EQ(options.outputFolder, "out");
    EXPECT_TRUE(options.keepWorkdirs);
    EXPECT_EQ(options.genome, "genome.fa");
    EXPECT_EQ(options.snpFile, "snps.vcf");
    // A fresh object for each parse, so a value left from the command line before cannot satisfy a
    // check.
    BatchOptions one;
    ASSERT_TRUE(parseBatchOptions({"--only", "rs1", "snps.tsv"}, one, error)) << error;
    EXPECT_EQ(one.task, BatchTask::DesignOne);
    EXPECT_EQ(one.onlyStem, "rs1");
    BatchOptions index;
    ASSERT_TRUE(parseBatchOptions({"--index"}, index, error)) << error;
    EXPECT_EQ(index.task, BatchTask::BuildIndex);
    // Help wins over anything else, even a command line that would be refused.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-h"}, {"--help"}, {"-x", "--list", "--gather", "--help"}}) {
        BatchOptions help;
        ASSERT_TRUE(parseBatchOptions(args, help, error)) << args.back();
        EXPECT_EQ(help.task, BatchTask::Help);
    }

    // Each row pairs a refused command line with a piece of its message. The piece is searched for
    // anywhere in the error, so it has to name what sets this refusal apart, such as the argument
    // at fault.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{}, "no SNP file"},
        {{"-j", "0", "s.tsv"}, "-j needs a whole number of at least 1, not '0'"},
        {{"-j", "two", "s.tsv"}, "not 'two'"},
        {{"s.tsv", "-o"}, "-o needs a value"},
        {{"--list", "--gather", "s.tsv"}, "cannot be combined"},
        {{"-x", "s.tsv"}, "unknown option '-x'"},
        {{"a.tsv", "b.tsv"}, "one SNP file only"},
        {{"--index", "s.tsv"}, "--index takes no SNP file, not 's.tsv'"},
        {{"--index", "--list"}, "cannot be combined"},
        {{"--multiplex", "--only", "rs1", "s.tsv"}, "--multiplex checks a whole batch"},
        {{"--index", "--multiplex"}, "--multiplex checks a whole batch"},
    };
    for (const auto& [args, part] : bad) {
        BatchOptions options;
        EXPECT_FALSE(parseBatchOptions(args, options, error)) << part;
        EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

TEST(SnpResult, AResultReadsBackAndACutOrDamagedOneDoesNot) {
    SnpResult written;
    written.status = SnpStatus::NoPair;
    written.reason = "Primer3 proposed no primer pair:\n no left primer";
    written.identity = "CORE_SNP_LOC=5\n--- Primer3 settings\nPRIMER_NUM_RETURN=20\n";
    written.pairLines = {"5\t1\tACGT\t1\tTTTT\t90\t90", "5\t2\tACGG\t2\tTTTT\t90\t89"};
    written.orderLines = {"rs5_KASP_allele_1\tGAAGGTGACCAAGTTCATGCTACGT\t25\t60.1\t\t\t",
                          "rs5_KASP_common\tTTTT\t4\t\t\t\t"};
    // A result without a JSON document (none asked for, or written before there was one) reads too.
    const std::optional<SnpResult> withoutJson = parseSnpResult(formatSnpResult(written));
    ASSERT_TRUE(withoutJson.has_value());
    EXPECT_EQ(withoutJson->json, "");
    written.json = "{\n \"pairs\": []\n}\nend\n";
    // Sites known, none at all, and unknown.
    const auto sites = std::make_shared<const std::vector<BindingSite>>(
        std::vector<BindingSite>{{0, true, 1, 4, 0, 0}, {3, false, 900, 897, 2, 1}});
    written.candidates = {{0, "ACGT", "TTTT", sites, std::make_shared<const std::vector<BindingSite>>()},
                          {1, "ACGG", "TTTT", nullptr, sites}};
    const std::string text = formatSnpResult(written);
    const std::optional<SnpResult> read = parseSnpResult(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(read->status, SnpStatus::NoPair);
    EXPECT_EQ(read->reason, "Primer3 proposed no primer pair:  no left primer");
    EXPECT_EQ(read->identity, written.identity);
    EXPECT_EQ(read->pairLines, written.pairLines);
    EXPECT_EQ(read->orderLines, written.orderLines) << "empty fields at a line's end kept";
    EXPECT_EQ(read->json, written.json);
    ASSERT_EQ(read->candidates.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const PoolCandidate &was = written.candidates[i], &is = read->candidates[i];
        EXPECT_EQ(formatPoolCandidate(is), formatPoolCandidate(was));
        EXPECT_EQ(is.leftSites == nullptr, was.leftSites == nullptr);
        EXPECT_EQ(is.rightSites == nullptr, was.rightSites == nullptr);
    }
    EXPECT_EQ(read->candidates[0].rightSites->size(), 0u);
    ASSERT_EQ(read->candidates[1].rightSites->size(), 2u);
    const BindingSite& minus = (*read->candidates[1].rightSites)[1];
    EXPECT_EQ(std::tie(minus.subject, minus.extendsUp, minus.fivePrime, minus.threePrime, minus.mismatches,
                       minus.threePrimeMismatches),
              std::make_tuple(3L, false, 900L, 897L, 2, 1));
    for (const char* damaged : {"0\tACGT\tTTTT\t0,+,1,4,0\tunknown", "x\tACGT\tTTTT\tunknown\tunknown",
                                "0\tACGT\tTTTT\t0,up,1,4,0,0\tunknown", "0\tACGT\tTTTT\tunknown"})
        EXPECT_FALSE(parsePoolCandidate(damaged).has_value()) << damaged;

    for (std::size_t cut = 0; cut < text.size(); cut += 7)
        EXPECT_FALSE(parseSnpResult(text.substr(0, cut)).has_value()) << "cut at " << cut;
    std::string unknownStatus = text;
    unknownStatus.replace(unknownStatus.find("no pair"), 7, "perhaps");
    EXPECT_FALSE(parseSnpResult(unknownStatus).has_value());
    EXPECT_FALSE(parseSnpResult(text + "more\n").has_value());

    // A changed byte that keeps the layout (a pair's position) is caught by the hash and called damaged;
    // an empty file or an older layout is only no result.
    std::string edited = text;
    edited.replace(edited.find("\t90\t89"), 7, "\t91\t89");
    const std::pair<std::string, bool> damage[] = {{edited, true},
                                                   {text.substr(0, text.size() / 2), true},
                                                   {"", false},
                                                   {"quorlen-batch result 2\nstatus\tfailed\n", false}};
    for (const auto& [damagedText, damaged] : damage) {
        bool said = !damaged;
        EXPECT_FALSE(parseSnpResult(damagedText, &said).has_value());
        EXPECT_EQ(said, damaged) << damagedText.substr(0, 40);
    }
}

TEST(SnpWorkdir, PathsOutsideBecomeAbsoluteAndTemporaryFilesStayInside) {
    using namespace settingKey;
    const SettingsMap shared = {
        {BLAST_DATABASE_PATH, "db"},
        {PRIMER3_CONSTRAINTS, "/etc/quorlen/primer3.conf"},
        {PRIMER3_BIN_PATH, "bin/quorlen-primer3-v1"},
        {BLAST_BIN_PATH, "bin/quorlen-blastall -F F"},
        {PLUGIN_SCORER_CMD, "quorlen-scorer"},
        {PRIMER3_TEMP_PATH, "/tmp/shared/primer3"},
        {BLAST_TEMP_PATH, "temp/blast"},
        {PLUGIN_TEMP_OUT, "plugin/temp/scores.out"},
        {SNP_LOC, "1"},
        {CONSOLE_SORT_KEY, "SORT"},
        {SNP_NAME, "the shared one"},
        {SNP_ALLELES, "A/G"},
        {EXPORT_ORDER, "/home/lab/orders/panel.tsv"},
    };
    SettingsMap withPool = shared;
    withPool[MULTIPLEX_DIMER_DG] = "-7";
    const SettingsMap snp = snpRunSettings(withPool, "/work/base",
                                           {"/data/genome.fa", "chr7", 117559590, 40, "rs113993960", "C/T"},
                                           "/work/base/batch/work/primer3-ABC.conf");
    // The pool's check comes after the design: its settings are no part of a SNP's.
    EXPECT_EQ(snp.count(MULTIPLEX_DIMER_DG), 0u);
    const std::pair<const char*, const char*> expected[] = {
        {BLAST_DATABASE_PATH, "/work/base/db"},
        {PRIMER3_CONSTRAINTS, "/work/base/batch/work/primer3-ABC.conf"}, // the batch's one copy
        {PRIMER3_BIN_PATH, "/work/base/bin/quorlen-primer3-v1"},
        {BLAST_BIN_PATH, "/work/base/bin/quorlen-blastall -F F"},
        {PLUGIN_SCORER_CMD, "quorlen-scorer"}, // found on PATH
        {PRIMER3_TEMP_PATH, "temp/primer3"},   // never shared, even when the settings say so
        {BLAST_TEMP_PATH, "temp/blast"},
        {PLUGIN_TEMP_OUT, "plugin/temp/scores.out"},
        {SNP_CONTIG_PATH, "/data/genome.fa"},
        {SNP_CONTIG_RECORD, "chr7"},
        {SNP_LOC, "117559590"},
        {GARANTEE_SIZE, "40"},
        {CONSOLE_SORT_KEY, "SORT"},
        {SNP_NAME, "rs113993960"},
        {SNP_ALLELES, "C/T"},
        {EXPORT_ORDER, "panel.tsv"}, // the SNP's own, in its folder
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(snp.at(key), value) << key;
    // A SNP the list gives no alleles leaves them to its contig, whatever the shared settings say; without
    // an order sheet named, the batch names one to read back.
    SettingsMap unnamed = shared;
    for (const char* order : {"", "orders/", ".."}) {
        unnamed[EXPORT_ORDER] = order;
        const SettingsMap plain =
            snpRunSettings(unnamed, "/w", {"/c.fa", "", 5, std::nullopt, "x", ""}, "/w/p.conf");
        EXPECT_EQ(plain.count(GARANTEE_SIZE), 0u);
        EXPECT_EQ(plain.at(SNP_ALLELES), "");
        EXPECT_EQ(plain.at(EXPORT_ORDER), "order.tsv") << order;
    }
}

// What the batch does once for all its SNPs (the database's indexes, the known variants' index, the Primer3
// settings read) it takes from the shared settings as each SNP's run reads them.
TEST(SnpWorkdir, TheSharedSettingsReadAsEverySnpsRunReadsThem) {
    using namespace settingKey;
    SettingsMap shared = {{BLAST_DATABASE_PATH, "db/"},
                          {BLAST_CONTIG_FILENAME, "genome.fa"},
                          {BLAST_BIN_PATH, "bin/quorlen-blastall -F F"},
                          {VARIANTS_VCF, "known.vcf.gz"},
                          {PRIMER3_CONSTRAINTS, "primer3.conf"},
                          {PCR_SEARCH_ENGINE, "INDEX"},
                          {PRIMER3_SIZEFED, "150"},
                          {SNP_LOC, "not a number"}};
    const RunSettings run = sharedRunSettings(shared, "/w");
    RunSettings snp;
    std::string error;
    ASSERT_TRUE(readRunSettings(snpRunSettings(shared, "/w", {"/c.fa", "", 5, 10, "rs1", ""}, "/w/p.conf"),
                                snp, error))
        << error;
    EXPECT_EQ(run.database, snp.database);
    EXPECT_EQ(run.database, "/w/db//genome.fa") << "the folder and the name as the runs join them";
    EXPECT_EQ(run.blast.program, snp.blast.program);
    EXPECT_EQ(run.variants.file, snp.variants.file);
    EXPECT_EQ(run.primer3.constraints, "primer3.conf") << "the file as configured, which the batch copies";
    EXPECT_EQ(run.sites.engine, SiteEngine::index);
    // A value no run reads asks for nothing: each SNP's run names it.
    for (const char* engine : {"", "BLAST", "index", "FAST"}) {
        shared[PCR_SEARCH_ENGINE] = engine;
        EXPECT_EQ(sharedRunSettings(shared, "/w").sites.engine, SiteEngine::blast) << engine;
    }
}

TEST(SnpWorkdir, AProgramMadeAbsoluteIsOneWordWhateverItsFolderIsCalled) {
    const std::pair<const char*, const char*> cases[] = {
        {"/work/base", "/work/base/bin/quorlen-blastall -F F"}, // plain: started directly, as before
        {"/x$(touch PWNED)", "'/x$(touch PWNED)/bin/quorlen-blastall' -F F"},
        {"/My Data", "'/My Data/bin/quorlen-blastall' -F F"},
        {"/run (copy)", "'/run (copy)/bin/quorlen-blastall' -F F"},
        {"/o'brien", "'/o'\\''brien/bin/quorlen-blastall' -F F"},
        {"/a=b", "'/a=b/bin/quorlen-blastall' -F F"},
    };
    for (const auto& [base, command] : cases)
        EXPECT_EQ(commandFrom(base, "bin/quorlen-blastall -F F"), command) << base;
    // A program on PATH, an absolute one and the user's own shell code stay as written.
    for (const char* command : {"ntthal -dv 1.5", "/usr/bin/ntthal", "FOO=1 bin/x", "'bin/my prog' -x", ""})
        EXPECT_EQ(commandFrom("/My Data", command), command);
}

} // namespace
