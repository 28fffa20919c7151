// quorlen-cli end to end on phage lambda with the first shipped quorlen.conf, which holds none of the keys
// added since: every later key, missing, must leave the run as it was, with no table column, section, file
// or message of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/setting_keys.h"
#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

const char* const CLI = "bin/quorlen-cli";

// Each key added since the first quorlen.conf, with the value that keeps a run as it was before the key.
const std::map<std::string, std::string> AS_BEFORE = {
    {settingKey::SNP_CONTIG_RECORD, ""},
    {settingKey::BLAST_BATCH_SEARCH, "NO"},
    {settingKey::PCR_RANK_BY_PRODUCTS, "NO"},
    {settingKey::PCR_MAX_PRODUCT_SIZE, "4000"},
    {settingKey::PCR_THREE_PRIME_BASES, "5"},
    {settingKey::PCR_THREE_PRIME_MISMATCHES, "2"},
    {settingKey::PCR_MISMATCHES, "6"},
    {settingKey::PCR_SEARCH_OPTIONS, "-W 7 -e 100 -z 50000000"},
    {settingKey::PCR_CHECK_COMBINATIONS, "NO"},
    {settingKey::PCR_SEARCH_ENGINE, "INDEX"},
    {settingKey::PCR_SEARCH_MISMATCHES, "3"},
    {settingKey::PCR_SEARCH_SITE_LIMIT, "10000"},
    {settingKey::PCR_SEARCH_BUILD_JOBS, "1"},
    {settingKey::DESIGN_WIDEN, "NO"},
    {settingKey::DESIGN_WIDEN_STEPS, "150:90-290,300:90-600"},
    {settingKey::DESIGN_MASK_REPEATS, "NO"},
    {settingKey::DESIGN_MASK_SITES, "20"},
    {settingKey::PCR_EXPORT_TSV, ""},
    {settingKey::PCR_EXPORT_PRODUCTS, ""},
    {settingKey::EXPORT_JSON, ""},
    {settingKey::EXPORT_ORDER, ""},
    {settingKey::EXPORT_BED, ""},
    {settingKey::ASSAY_TYPE, "PAIR"},
    {settingKey::SNP_ALLELES, ""},
    {settingKey::SNP_NAME, ""},
    {settingKey::ASSAY_KASP_MISMATCH, "NO"},
    {settingKey::ASSAY_KASP_TAILS, "GAAGGTGACCAAGTTCATGCT,GAAGGTCGGAGTCAACGGATT"},
    {settingKey::ASSAY_CAPS_ENZYMES, ""},
    {settingKey::VARIANTS_VCF, ""},
    {settingKey::VARIANTS_MIN_AF, "0.01"},
    {settingKey::PLUGIN_TIMEOUT, "0"},
    {settingKey::PLUGIN_OWN_KEYS, ""},
    {settingKey::MULTIPLEX_DIMER_DG, "-9"},
    {settingKey::NTTHAL_BIN_PATH, "ntthal"},
    {settingKey::HITBAR_SCALE, "NONE"},
    {settingKey::SHOW_PLUGIN_ANSWERS, "YES"},
};

std::string seedSettings() {
    std::ifstream in(QUORLEN_SOURCE_DIR "/tests/fixtures/seed-quorlen.conf");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A working folder on lambda whose quorlen.conf is the first shipped one, with lambda's file and SNP.
void useSeedSettings(TempWorkdir& work) {
    work.writeFile("quorlen.conf", seedSettings());
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "lambda.fa");
    work.setSetting("CORE_SNP_LOC", "20000");
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

TEST(CliSeedSettings, EveryKeyAddedSinceTheFirstSettingsFileHasAnAsBeforeValue) {
    const std::string seed = seedSettings();
    ASSERT_FALSE(seed.empty());
    for (const std::string& key : knownSettingKeys()) {
        const bool inSeed = seed.find("\n" + key + "=") != std::string::npos;
        EXPECT_NE(inSeed, AS_BEFORE.count(key) == 1) << key;
    }
}

TEST(CliSeedSettings, TheFirstSettingsFileRunsAsItDidWithNothingTheNewerKeysAdd) {
    TempWorkdir seed;
    useSeedSettings(seed);
    const ProgramRun run = seed.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // Before the tables: the argument echo, the banner, the window, the two steps and the plug-in's dumps.
    const std::vector<std::string> lines = linesOf(run.out);
    const std::vector<std::string> opening = {"argc received:1",
                                              "======================================",
                                              "+  Quorlen                           +",
                                              "+                version alpha       +",
                                              "======================================",
                                              "fasta loading db/lambda.fa (19849,300)",
                                              "Primer3ing ..... ",
                                              "Blasting and Scoring..... "};
    ASSERT_GT(lines.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + opening.size()), opening);
    std::size_t at = opening.size();
    bool inDump = false;
    for (; at < lines.size() && !lines[at].empty(); ++at) {
        const std::string& line = lines[at];
        if (line == "dumping ..." || line == "end ...")
            inDump = line == "dumping ...";
        else
            EXPECT_TRUE(inDump && line.find('=') != std::string::npos) << line;
    }
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(lines[at + 1], "Displaying Result:");

    // The four tables with their first columns only, then the summary.
    const std::string singleHeading =
        "S{1->n}S{1->L(i)}(1.25^(N-i)*[s(i)='-']\tpos,len Sequence(s)\t[Base Hits:3'->5' ]S{1->n}[s(i)='-']";
    const std::string pairHeading = "S1+S2(S1,S2)\tpos1,len1 Sequence(s1)\tpos2,len2 Sequence(s2)\t";
    std::vector<std::string> titles;
    for (std::size_t i = at; i + 2 < lines.size(); ++i)
        if (lines[i + 1] == "**********************") {
            titles.push_back(lines[i]);
            if (lines[i] != "SUMMARY") {
                EXPECT_EQ(lines[i + 2],
                          lines[i].find("PAIRED") == std::string::npos ? singleHeading : pairHeading);
            }
        }
    EXPECT_EQ(titles, (std::vector<std::string>{"LEFT TABLE", "RIGHT TABLE", "ORIGINALLY-PAIRED TABLE",
                                                "BEST-PAIRED TABLE", "SUMMARY"}));
    for (const char* title : {"LEFT TABLE", "RIGHT TABLE", "ORIGINALLY-PAIRED TABLE", "BEST-PAIRED TABLE"}) {
        const std::vector<std::string> rows = tableRows(run.out, title);
        EXPECT_FALSE(rows.empty()) << title;
        for (const std::string& row : rows)
            EXPECT_EQ(columnsOf(row).size(), 3u) << title << ": " << row;
    }
    const std::string summary = run.out.substr(run.out.find("\nSUMMARY\n"));
    for (const char* added :
         {"off-target", "product search", "design step", "known variant", "Primer3's pair"})
        EXPECT_EQ(summary.find(added), std::string::npos) << added << "\n" << summary;

    // No file of a newer key: no check of the combinations, no export, no site index.
    for (const char* file : {"temp/primer3/check-input.txt", "pairs.tsv", "products.tsv", "pairs.bed"}) {
        EXPECT_FALSE(std::ifstream(seed.file(file))) << file;
    }
    const ProgramRun files = seed.run("ls db temp/primer3");
    EXPECT_EQ(files.out.find(".sites"), std::string::npos) << files.out;

    // The same run with every newer key set to its as-before value says exactly the same.
    TempWorkdir explicitly;
    useSeedSettings(explicitly);
    for (const auto& [key, value] : AS_BEFORE)
        explicitly.setSetting(key, value);
    const ProgramRun same = explicitly.run(CLI);
    ASSERT_EQ(same.exitStatus, 0) << same.err;
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(same.out, run.out);
    for (const auto& line : linesOf(run.out))
        EXPECT_FALSE(startsWith(line, "warning") || startsWith(line, "note")) << line;
}

} // namespace
