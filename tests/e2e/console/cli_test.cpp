// quorlen-cli end to end: real Primer3, BLAST+ and scorer plug-in on phage lambda.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

// The path is relative, so it only works through work.run, whose commands run in the test's own
// working directory. The shell takes it unquoted, with further arguments appended after a blank.
const char* const CLI = "bin/quorlen-cli";

// Gives the text after the last line break once trailing breaks are dropped: "a\nb\n" becomes "b".
// For a single line rfind finds nothing, and npos + 1 wraps to 0, so the whole line comes back;
// empty text stays empty.
std::string lastLineOf(std::string text) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

// One row of the LEFT or RIGHT table, read back from the printed text. The position counts from 1
// in the whole contig, not in the window handed to Primer3, which is why the tests can cut the
// primer straight out of the contig with it.
struct PrimerRow {
    double score;
    int pos, len;
    std::string seq;
};

// "score\tpos,len SEQ\t..." of the single tables.
PrimerRow parseSingleRow(const std::string& row) {
    // Zeroed first, so that a row in another form leaves zeros and an empty sequence in the fields
    // the stream never reached, which the callers' checks then turn into failures rather than
    // reading indeterminate values.
    PrimerRow parsed{};
    std::istringstream in(row);
    // Takes up the ',' between position and length; the tab and the blank are skipped as white
    // space. "12.5\t19900,20 ACGT..." gives score 12.5, position 19900, length 20 and then the
    // sequence up to the next tab.
    char comma;
    in >> parsed.score >> parsed.pos >> comma >> parsed.len >> parsed.seq;
    return parsed;
}

// Runs the program on the working directory's settings as they come and checks the printed rows
// against the contig itself, so a position off by one or a strand mixed up shows as a different
// sequence. The SNP is at 20000 here.
TEST(Cli, DesignsRankedPrimersWhosePositionsCutThemFromTheContig) {
    TempWorkdir work;
    ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("argc received:1\n"), std::string::npos);
    EXPECT_NE(run.out.find("+  Quorlen                           +\n"), std::string::npos);
    // The window is given as a start counted from 0 and a length: 20000 - 150 - 1 = 19849, and
    // twice the half-size of 150 makes 300 bases.
    EXPECT_NE(run.out.find("fasta loading db/lambda.fa (19849,300)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Primer3ing ..... \n"), std::string::npos);
    EXPECT_NE(run.out.find("Blasting and Scoring..... \n"), std::string::npos);
    // The shipped settings keep the plug-in's answers out of the echo (the seed settings' test has them).
    EXPECT_EQ(run.out.find("dumping ..."), std::string::npos);

    const std::string contig = work.contig();
    for (const char* side : {"LEFT TABLE", "RIGHT TABLE"}) {
        SCOPED_TRACE(side);
        std::vector<std::string> rows = tableRows(run.out, side);
        ASSERT_FALSE(rows.empty()) << run.out;
        // Lower than a score in the tables can be expected to be, so the first row of each table
        // passes the order check. It is set anew per table because the two are ranked separately.
        double previous = -1e300;
        for (const std::string& row : rows) {
            PrimerRow primer = parseSingleRow(row);
            EXPECT_EQ(primer.len, static_cast<int>(primer.seq.size())) << row;
            // Left: 1-based start of the primer; right: 1-based position of its 3' end on the plus strand.
            if (side[0] == 'L')
                EXPECT_EQ(contig.substr(primer.pos - 1, primer.len), primer.seq) << row;
            else
                EXPECT_EQ(reverseComplement(contig.substr(primer.pos - primer.len, primer.len)), primer.seq)
                    << row;
            // Ranked by the plug-in's 3'-weighted score, not the driver's placeholder.
            EXPECT_NE(primer.score, 10000.0) << row;
            // Lower scores are better and come first; equal neighbours are allowed, since primers
            // can tie.
            EXPECT_LE(previous, primer.score) << row;
            previous = primer.score;
            // Hit bar: one count per base; the query line and the primer's own site cover every base.
            std::istringstream bar(row.substr(row.find('\t', row.find('\t') + 1) + 1));
            // Each count in the bar follows a dot, so ".2.2.3" splits into an empty piece, 2, 2
            // and 3, and the empty one is skipped. The last piece also carries the tab and the
            // column of binding sites behind it; atoi stops at that tab, so the site count never
            // gets into the bar.
            std::vector<int> counts;
            for (std::string value; std::getline(bar, value, '.');)
                if (!value.empty())
                    counts.push_back(std::atoi(value.c_str()));
            EXPECT_EQ(static_cast<int>(counts.size()), primer.len) << row;
            for (int count : counts)
                EXPECT_GE(count, 2) << row;
        }
    }
    EXPECT_FALSE(tableRows(run.out, "ORIGINALLY-PAIRED TABLE").empty());
    EXPECT_FALSE(tableRows(run.out, "BEST-PAIRED TABLE").empty());
}

// With both keys empty the plug-in's answers are not used for ranking or for the bar, so each
// primer keeps 10000 and a pair shows the sum of its two, 20000. This differs from a key that is
// set but never answered, which gives 0.
TEST(Cli, WithoutRankingKeysEveryPrimerKeepsTheDriversScore) {
    TempWorkdir work;
    work.setSetting("CONSOLE_SORT KEY", "");
    work.setSetting("CONSOLE_HITBAR KEY", "");
    // The hit-bar column is then the rows' last: no column of binding sites after it.
    work.setSetting("CORE_PCR_RANK BY PRODUCTS", "NO");
    ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::vector<std::string> rows = tableRows(run.out, "BEST-PAIRED TABLE");
    ASSERT_FALSE(rows.empty());
    // rfind with start 0 can only match at the very beginning, so comparing it with 0 tests for a
    // prefix without searching the rest of the row.
    for (const std::string& row : rows)
        EXPECT_EQ(row.rfind("20000(10000,10000)\t", 0), 0u) << row;
    // The bar is empty but the tab before it is still printed, so a row must end in that tab.
    for (const std::string& row : tableRows(run.out, "LEFT TABLE"))
        EXPECT_EQ(row.back(), '\t') << row;
}

// A sort key the plug-in does not know must not stop the run. It has to show in three places that
// agree: one warning on standard error, a score of 0 in the rows, and a summary that claims no
// ranking.
TEST(Cli, ASortKeyThePluginNeverAnswersIsNamedOnceAndNoRankingIsClaimed) {
    TempWorkdir work;
    work.setSetting("CONSOLE_SORT KEY", "THREEPRIMEX");
    ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Only the fixed start of the warning; the list of keys the plug-in did answer follows it and
    // is checked in parts further down.
    const std::string notice =
        "warning: the scorer plug-in answers no Sort key \"THREEPRIMEX\" (CONSOLE_SORT KEY, "
        "or the desktop's Sort mode): every primer scores 0 and nothing is ranked by "
        "score; it answered ";
    const std::string::size_type at = run.err.find(notice);
    ASSERT_NE(at, std::string::npos) << run.err;
    // The search starts one character past the first hit, so it finds only a second warning. The
    // plug-in's answers cover many primers, and a warning for each would bury the rest.
    EXPECT_EQ(run.err.find(notice, at + 1), std::string::npos) << "said once, at the first answer";
    // Cut at the line's end, so that the answered keys and the suggestion must stand in the
    // warning itself and not somewhere later on standard error.
    const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
    EXPECT_NE(line.find(" THREEPRIME; "), std::string::npos) << line;
    EXPECT_NE(line.find("; did you mean \"THREEPRIME\"?"), std::string::npos) << line;
    EXPECT_EQ(run.err.find("Hit bar key"), std::string::npos) << "BASEHITS is answered";

    for (const std::string& row : tableRows(run.out, "LEFT TABLE"))
        EXPECT_EQ(row.rfind("0\t", 0), 0u) << row;
    std::string summary = run.out.substr(run.out.find("\nSUMMARY\n"));
    // The summary is wrapped text, and a phrase may be broken over two lines. With the breaks
    // turned into blanks the searches below match wherever the wrap falls.
    std::replace(summary.begin(), summary.end(), '\n', ' ');
    EXPECT_NE(summary.find("Scores: none. The scorer plug-in answered no THREEPRIMEX"), std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("ranked by THREEPRIMEX"), std::string::npos) << summary;
}

// Three runs in one working directory: lambda alone, a database holding one amplicon twice, and
// the same database with the ranking switched off. The design contig stays lambda's file
// throughout, so what changes between the runs comes from the database and the setting.
TEST(Cli, PairsRankByTheirOffTargetProductsFirstAndShowThem) {
    TempWorkdir work;
    ProgramRun plain = work.run(CLI);
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    const std::vector<std::string> first = columnsOf(tableRows(plain.out, "ORIGINALLY-PAIRED TABLE").at(0));
    // Columns 1 and 2 are "pos,len SEQUENCE" cells; the sequence is what follows the blank.
    // Without this check the indexing below could run past a short row.
    ASSERT_GE(first.size(), 3u);
    const std::string left = first[1].substr(first[1].find(' ') + 1),
                      right = first[2].substr(first[2].find(' ') + 1);
    // On lambda alone every pair makes its designed product only; every primer binds at least at its own
    // site. The combination table's last column is Primer3's check, the one before it the count.
    for (const std::string& row : tableRows(plain.out, "BEST-PAIRED TABLE"))
        EXPECT_EQ(columnsOf(row).at(3), "0") << row;
    for (const std::string& row : tableRows(plain.out, "LEFT TABLE"))
        EXPECT_GE(std::stol(columnsOf(row).back()), 1) << row;

    // The first Primer3 pair's amplicon once more in the database: that pair now makes one product off
    // target.
    const std::string contig = work.contig();
    const std::size_t from = contig.find(left);
    // The right primer is printed as it is ordered, on the minus strand, so its reverse complement
    // is what stands in the contig. The search begins at the left primer to find the site
    // downstream of it.
    const std::size_t to = contig.find(reverseComplement(right), from);
    // Covers the left primer too: had it not been found, the second search would have started at
    // npos and found nothing either.
    ASSERT_NE(to, std::string::npos);
    // The second record holds the amplicon from the left primer's first base to the right primer's
    // last, to + right.size() - from bases, with 300 T on each side. Lambda stays whole in the
    // first record, so the designed product is still there and the copy is one more.
    work.writeFile("db/copies.fa", ">lambda\n" + contig + "\n>copy\n" + std::string(300, 'T') +
                                       contig.substr(from, to + right.size() - from) + std::string(300, 'T') +
                                       "\n");
    // The arguments are the contig file, the database's file name and the SNP. Only the second
    // differs from the settings, so the same window is designed again but searched in the larger
    // database.
    ProgramRun copies = work.run(std::string(CLI) + " db/lambda.fa copies.fa 20000");
    ASSERT_EQ(copies.exitStatus, 0) << copies.err;
    // Combinations that break one of Primer3's pair rules come last, again ranked by their products.
    long previous = -1;
    // The table has two blocks, passing combinations and then failing ones, and these flags follow
    // which block the rows are in and whether the copied pair turned up at all. Without pairSeen
    // the test would pass if that pair were missing from the table.
    bool pairSeen = false, failingSeen = false;
    for (const std::string& row : tableRows(copies.out, "BEST-PAIRED TABLE")) {
        const std::vector<std::string> columns = columnsOf(row);
        ASSERT_EQ(columns.size(), 5u) << row;
        // The first failing row starts the second block, where the counts begin again: 0, 0, 1 for
        // passing rows followed by 0, 2 for failing ones is a right order. Without the reset that
        // second 0 would count as out of order.
        if (columns[4] != "passes" && !failingSeen) {
            failingSeen = true;
            previous = -1;
        }
        EXPECT_TRUE(columns[4] != "passes" || !failingSeen) << row;
        const long offTarget = std::stol(columns[3]);
        EXPECT_GE(offTarget, previous) << "not ranked by off-target products: " << row;
        previous = offTarget;
        if (columns[1].find(left) != std::string::npos && columns[2].find(right) != std::string::npos) {
            pairSeen = true;
            EXPECT_GE(offTarget, 1) << row;
        }
    }
    EXPECT_TRUE(pairSeen);

    // Off, the tables are as they were: no column of counts, only Primer3's check.
    work.setSetting("CORE_PCR_RANK BY PRODUCTS", "NO");
    ProgramRun off = work.run(std::string(CLI) + " db/lambda.fa copies.fa 20000");
    ASSERT_EQ(off.exitStatus, 0) << off.err;
    // Five columns less the count of off-target products leaves score, left primer, right primer
    // and Primer3's check.
    for (const std::string& row : tableRows(off.out, "BEST-PAIRED TABLE"))
        EXPECT_EQ(columnsOf(row).size(), 4u) << row;
}

// Reads the exported file and the printed table side by side, line by line, so the file must hold
// the same pairs in the same order. Columns are addressed by number, so a change to the header's
// order means changing the indexes below as well.
TEST(Cli, TheRankedPairsAreExportedAsTsvInTheCombinationTablesOrder) {
    TempWorkdir work;
    ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::istringstream lines(work.readFile("pairs.tsv"));
    std::string header;
    ASSERT_TRUE(std::getline(lines, header));
    EXPECT_EQ(header,
              "snp\trank\tleft_sequence\tleft_position\tright_sequence\tright_position\tproduct_size"
              "\tleft_tm\tright_tm\tscore\toff_target_products\tleft_binding_sites\tright_binding_sites"
              "\tprimer3_pair_rules\tdesign_step");
    const std::vector<std::string> rows = tableRows(run.out, "BEST-PAIRED TABLE");
    ASSERT_FALSE(rows.empty());
    std::size_t rank = 0;
    for (std::string line; std::getline(lines, line); ++rank) {
        // Stops when the file has more lines than the table has rows, before rows[rank] would be
        // read past its end. The opposite case, a file that is too short, is caught by comparing
        // rank with the row count after the loop.
        ASSERT_LT(rank, rows.size()) << line;
        const std::vector<std::string> fields = columnsOf(line), row = columnsOf(rows[rank]);
        ASSERT_EQ(fields.size(), 15u) << line;
        EXPECT_EQ(fields[0], "20000");
        EXPECT_EQ(fields[1], std::to_string(rank + 1));
        // The table's "pos,len SEQUENCE" cells hold the same primers at the same positions.
        EXPECT_EQ(row[1], fields[3] + "," + std::to_string(fields[2].size()) + " " + fields[2]) << line;
        EXPECT_EQ(row[2], fields[5] + "," + std::to_string(fields[4].size()) + " " + fields[4]) << line;
        // Both positions are outer ends of the product and count from 1, so both ends belong to
        // it: a left primer at 19900 and a right one at 20049 give 150 bases, not 149.
        EXPECT_EQ(std::stol(fields[6]), std::stol(fields[5]) - std::stol(fields[3]) + 1);
        EXPECT_GT(std::stod(fields[7]), 50.0);
        // The count of off-target products, and below it Primer3's verdict, must read the same in
        // file and table. The verdict is taken from the row's end because it is the table's last
        // column.
        EXPECT_EQ(fields[10], row.at(3));
        EXPECT_EQ(fields[13], row.back());
        EXPECT_EQ(fields[14], "1") << "lambda needs no wider step: " << line;
        EXPECT_GE(std::stol(fields[11]), 1) << line; // its own site at least
        EXPECT_GE(std::stol(fields[12]), 1) << line;
    }
    EXPECT_EQ(rank, rows.size());

    // An export that cannot be written fails the run even though the design itself worked, and the
    // message has to name the path so the user can tell which setting to change.
    work.setSetting("CORE_PCR_EXPORT TSV", "no-such-folder/pairs.tsv");
    ProgramRun failed = work.run(CLI);
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_NE(failed.err.find("no-such-folder/pairs.tsv"), std::string::npos) << failed.err;
}

// The primer cells ("pos,len SEQUENCE") of Primer3's pairs, in Primer3's order.
std::vector<std::string> primer3Pairs(const std::string& output) {
    // Joins the two primer cells of each row as "pos,len SEQ / pos,len SEQ" and leaves the score
    // out. Repeats are kept, so two runs compare equal only if Primer3 returned the same pairs
    // equally often and in the same order.
    std::vector<std::string> pairs;
    for (const std::string& row : tableRows(output, "ORIGINALLY-PAIRED TABLE")) {
        const std::vector<std::string> columns = columnsOf(row);
        pairs.push_back(columns.at(1) + " / " + columns.at(2));
    }
    return pairs;
}

TEST(Cli, ANamedRecordOfAManyRecordDatabaseDesignsAsThatRecordAlone) {
    TempWorkdir work;
    ProgramRun alone = work.run(CLI);
    ASSERT_EQ(alone.exitStatus, 0) << alone.err;
    // Read now because the second run, in the same working directory, writes its own pairs.tsv
    // over this one.
    const std::string aloneExport = work.readFile("pairs.tsv");
    ASSERT_FALSE(primer3Pairs(alone.out).empty());

    // Another record first, in lines of another width than lambda's 70; then lambda's file as it is.
    std::string other = ">other\n";
    // A fixed seed gives the same record at every run, so a failure can be repeated. The
    // arithmetic is unsigned and may wrap.
    unsigned seed = 7;
    for (int i = 1; i <= 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Two bits of the state pick the letter, so the index stays within 0 to 3 and never
        // reaches the literal's closing null character.
        other += "ACGT"[(seed >> 16) & 3];
        if (i % 60 == 0)
            other += '\n';
    }
    // 5000 bases in lines of 60 make 83 full lines and 20 bases left over without a line break;
    // the one added here keeps lambda's header from being glued to them.
    work.writeFile("db/genome.fa", other + "\n" + work.readFile("db/lambda.fa"));
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "genome.fa");
    const std::string lambda = "gi|9626243|ref|NC_001416.1|";
    work.setSetting("CORE_SNP_CONTIG RECORD", lambda);
    ProgramRun named = work.run(CLI);
    ASSERT_EQ(named.exitStatus, 0) << named.err;
    EXPECT_NE(named.out.find("fasta loading db/genome.fa record " + lambda + " (19849,300)\n"),
              std::string::npos)
        << named.out;
    EXPECT_EQ(primer3Pairs(named.out), primer3Pairs(alone.out));
    // The whole export is compared, so besides the positions, which count within the named record,
    // the scores, off-target products and binding sites must not be changed by the additional
    // record either.
    EXPECT_EQ(work.readFile("pairs.tsv"), aloneExport);
}

// One run on the two-record contig file. The message is looked for on standard error whether or
// not the run succeeds: the notice when the SNP fits the first record, the refusal when it does
// not.
struct FirstRecordCase {
    const char* name;
    std::string contigPath;
    std::string database;
    int snp;
    int exitStatus;
    std::string message; // a part of standard error
};

// A contig file of two records made from lambda (its first 20000 bases, then the rest) with no record named:
// the run takes the first record alone, says so, and a SNP past its end is refused. "[rfb]" takes the file
// as the BLAST database too.
TEST(Cli, AContigFileOfSeveralRecordsIsReadAsItsFirstRecordOnly) {
    const std::string notice = "contig db/two.fa holds 2 records: the SNP is taken in the first, 'first' "
                               "(CORE_SNP_CONTIG RECORD names another)\n";
    const std::string pastTheEnd =
        "SNP position 25000 lies past the end of contig 'first' in db/two.fa, which "
        "is 20000 bases long: it is the first of the file's 2 records; name the one "
        "that holds the SNP in CORE_SNP_CONTIG RECORD\n";
    const FirstRecordCase cases[] = {
        {"SNP in the first record", "db/two.fa", "lambda.fa", 10000, 0, notice},
        {"SNP at the first record's last bases", "db/two.fa", "lambda.fa", 19900, 0, notice},
        {"SNP past the first record", "db/two.fa", "lambda.fa", 25000, 1, pastTheEnd},
        {"[rfb], SNP in the first record", "[rfb]", "two.fa", 10000, 0, notice},
        {"[rfb], SNP past the first record", "[rfb]", "two.fa", 25000, 1, pastTheEnd},
    };
    for (const FirstRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkdir work;
        const std::string lambda = work.contig();
        work.writeFile("db/two.fa",
                       ">first\n" + lambda.substr(0, 20000) + "\n>second\n" + lambda.substr(20000) + "\n");
        // With "[rfb]" no contig file is named here and the database setting decides which one is
        // read, so both settings are needed to cover the two ways of reaching db/two.fa.
        work.setSetting("CORE_SNP_CONTIG PATH", c.contigPath);
        work.setSetting("CORE_BLAST_CONTIG FILENAME", c.database);
        work.setSetting("CORE_SNP_LOC", std::to_string(c.snp));
        ProgramRun run = work.run(CLI);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A refused run has handed nothing to Primer3, so there is no input file or table to look
        // at.
        if (c.exitStatus != 0)
            continue;
        // Primer3 is handed the first record's bases only, up to its end.
        const int start = c.snp - 150 - 1;
        // For SNP 10000 the window is the full 300 bases from 9849. For SNP 19900 it starts at
        // 19749 and only 20000 - 19749 = 251 bases are left; a longer sequence would mean that
        // bases of the second record were read on into the window.
        EXPECT_EQ(work.readFile("temp/primer3/seq.txt"),
                  "SEQUENCE=" + lambda.substr(start, std::min(300, 20000 - start)));
        EXPECT_NE(run.out.find("BEST-PAIRED TABLE"), std::string::npos) << run.out;
    }
}

// A SNP written as its ambiguity code (lambda has G at 20000): Primer3 is handed N there, and what the run
// shows keeps the code.
TEST(Cli, AnAmbiguityCodeAtTheSnpIsHandedToPrimer3AsN) {
    TempWorkdir work;
    std::string bases = work.contig();
    // Position 20000 counted from 1 is index 19999. The check guards the test's own premise: R
    // stands for A or G, so it is a fitting code only where lambda has one of the two.
    ASSERT_EQ(bases[19999], 'G');
    bases[19999] = 'R';
    work.writeFile("db/snp.fa", ">snp\n" + bases + "\n");
    work.setSetting("CORE_SNP_CONTIG PATH", "db/snp.fa");
    work.setSetting("CONSOLE_SHOW FED SEQUENCE", "YES");
    ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(
        run.err.find("contig db/snp.fa: 1 ambiguity code handed to Primer3 as N, at position 20000 (R)\n"),
        std::string::npos)
        << run.err;
    std::string fed = bases.substr(19849, 300);
    EXPECT_NE(run.out.find("FED SEQUENCE=" + fed + "\n"), std::string::npos) << run.out;
    // The SNP's place in the window: index 19999 less the window's start 19849 is 150. The
    // replacement is made after the check of the echoed sequence, which must still show R, and
    // before the check of Primer3's input, which must show N.
    fed[150] = 'N';
    EXPECT_EQ(work.readFile("temp/primer3/seq.txt"), "SEQUENCE=" + fed);
    EXPECT_NE(run.out.find("SNP: base R at position 20000 of contig snp;"), std::string::npos) << run.out;
    EXPECT_FALSE(tableRows(run.out, "BEST-PAIRED TABLE").empty()) << run.out;
}

TEST(Cli, CommandLineValuesOverrideTheSettingsFile) {
    TempWorkdir work;
    work.setSetting("CORE_SNP_LOC", "1");
    // The quotes belong to the shell: they keep the key, which holds a blank, in one argument
    // together with its leading dash.
    ProgramRun run = work.run(std::string(CLI) + " db/lambda.fa lambda.fa 30000 -'CORE_GARANTEE SIZE' 20");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("setting CORE_SNP_LOC=30000\n"), std::string::npos);
    EXPECT_NE(run.out.find("setting CORE_GARANTEE SIZE=20\n"), std::string::npos);
    EXPECT_NE(run.out.find("fasta loading db/lambda.fa (29849,300)\n"), std::string::npos);
    // The SNP is the 151st base of the window. With 20 bases kept free on each side the target
    // starts at 151 - 20 = 131 and is 20 + 1 + 20 = 41 bases long.
    EXPECT_NE(work.readFile("temp/primer3/input.txt").find("\nTARGET=131,41\n"), std::string::npos);
}

TEST(Cli, TiedScoresListEachPrimerAndCombinationOnce) {
    // Near lambda's start every primer site is unique, so all primers tie and pairs share primers.
    TempWorkdir work;
    // Several pairs are needed for a primer to be shared between them; with a single pair nothing
    // could be listed twice.
    work.setSetting("PRIMER_NUM_RETURN", "5", "primer3.conf");
    ProgramRun run = work.run(std::string(CLI) + " -CORE_SNP_LOC 100");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    for (const char* table : {"LEFT TABLE", "RIGHT TABLE", "BEST-PAIRED TABLE"}) {
        SCOPED_TRACE(table);
        std::vector<std::string> rows = tableRows(run.out, table);
        ASSERT_FALSE(rows.empty()) << run.out;
        // Holds each row without its score, that is from the first tab on. Inserting a text
        // already in the set reports false, which marks a primer or combination listed twice even
        // if its score differed.
        std::set<std::string> listed;
        for (const std::string& row : rows)
            EXPECT_TRUE(listed.insert(row.substr(row.find('\t') + 1)).second) << "listed twice: " << row;
    }
    // Primer3's own pairs stay one row each, repeats included.
    EXPECT_EQ(tableRows(run.out, "ORIGINALLY-PAIRED TABLE").size(), 5u);
}

// No primer can meet a melting temperature of 85 to 90 degrees in this window, so Primer3 answers
// without a pair. That is a result and not an error: the run goes through its steps, prints empty
// tables and ends with 0.
TEST(Cli, ZeroPairsIsAValidResult) {
    TempWorkdir work;
    // The three values move together because Primer3 refuses an optimum outside the range from
    // minimum to maximum, and the run would then fail for that reason instead.
    work.setSetting("PRIMER_MIN_TM", "85", "primer3.conf");
    work.setSetting("PRIMER_OPT_TM", "88", "primer3.conf");
    work.setSetting("PRIMER_MAX_TM", "90", "primer3.conf");
    ProgramRun run = work.run(CLI);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Blasting and Scoring..... \n"), std::string::npos);
    EXPECT_NE(run.out.find("BEST-PAIRED TABLE"), std::string::npos);
    EXPECT_TRUE(tableRows(run.out, "LEFT TABLE").empty());
    EXPECT_EQ(run.out.find("dumping ..."), std::string::npos);
}

// One way to spoil a run. The settings are put in place first and the shell commands run after
// them, both before the program starts; either may be left empty.
struct BadInput {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string prepare; // shell commands run in the working directory first
    std::string message; // a part of the one line on standard error
};

TEST(Cli, BadInputsGiveOneClearLineAndNoResult) {
    const std::vector<BadInput> cases = {
        {"missing contig",
         {{"CORE_SNP_CONTIG PATH", "nowhere.fa"}},
         "",
         "cannot read the contig 'nowhere.fa': No such file"},
        {"not FASTA",
         {{"CORE_SNP_CONTIG PATH", "plain.txt"}},
         "printf 'ACGT\\nACGT\\n' > plain.txt",
         "contig plain.txt is not a FASTA file"},
        {"SNP at 0",
         {{"CORE_SNP_LOC", "0"}},
         "",
         "SNP position '0' (CORE_SNP_LOC) must be a whole number of at least 1"},
        {"SNP negative", {{"CORE_SNP_LOC", "-40"}}, "", "SNP position '-40' (CORE_SNP_LOC)"},
        {"SNP past the end",
         {{"CORE_SNP_LOC", "48600"}},
         "",
         "SNP position 48600 lies past the end of contig db/lambda.fa, which is 48502 bases long"},
        {"unknown record",
         {{"CORE_SNP_CONTIG RECORD", "chr7"}},
         "",
         "contig file db/lambda.fa has no record named 'chr7'"},
        {"no base in the window",
         {{"CORE_SNP_CONTIG PATH", "db/bad.fa"}},
         "sed '287s/^\\(.\\{49\\}\\)./\\1J/' db/lambda.fa > db/bad.fa",
         "contig db/bad.fa: 'J' at contig position 20000 is no base"},
        {"gzip-compressed contig",
         {{"CORE_SNP_CONTIG PATH", "db/lambda.fa.gz"}},
         "gzip -k db/lambda.fa",
         "contig db/lambda.fa.gz is gzip-compressed: unpack it first (gunzip -k db/lambda.fa.gz)"},
        {"missing Primer3",
         {{"CORE_PRIMER3_BIN PATH", "/nonexistent/primer3"}},
         "",
         "Primer3 (/nonexistent/primer3) could not be started"},
        {"Primer3 error",
         {},
         "echo PRIMER_NO_SUCH_TAG=1 >> primer3.conf",
         "answered PRIMER_ERROR=Unrecognized tag"},
        {"missing BLAST",
         {{"CORE_BLAST_BIN PATH", "/nonexistent/blastall"}},
         "echo stale > temp/blast/primer.out",
         "BLAST (/nonexistent/blastall) could not be started"},
        {"Primer3 answers nothing",
         {{"CORE_PRIMER3_BIN PATH", "true"}},
         "",
         "Primer3 (true) wrote no answer record to temp/primer3/output.txt"},
        {"BLAST writes no report",
         {{"CORE_BLAST_BIN PATH", "true"}},
         "echo 'QUERY 1 acgt 4' > temp/blast/primer.out",
         "BLAST (true) wrote no report temp/blast/primer.out"},
        {"BLAST fails",
         {{"CORE_BLAST_CONTIG FILENAME", "missing.fa"},
          {"CORE_SNP_CONTIG PATH", "db/lambda.fa"},
          {"CORE_PCR_SEARCH ENGINE", "BLAST"}},
         "",
         "the search for where the primers bind failed: BLAST (bin/quorlen-blastall -F F -W 7"},
        {"missing database, its repeats searched first",
         {{"CORE_BLAST_CONTIG FILENAME", "missing.fa"}, {"CORE_SNP_CONTIG PATH", "db/lambda.fa"}},
         "",
         "the site index of 'db/missing.fa' cannot be used: cannot index 'db/missing.fa'"},
        {"database name with a blank",
         {{"CORE_BLAST_CONTIG FILENAME", "lam bda.fa"}, {"CORE_SNP_CONTIG PATH", "db/lambda.fa"}},
         "cp db/lambda.fa 'db/lam bda.fa'",
         "makeblastdb takes no blank in a database name"},
        {"plug-in writes nothing",
         {{"CORE_PLUGIN_SCORER_CMD", "true"}},
         "echo THREEPRIME=1 > plugin/temp/scores.out",
         "scorer plug-in (true) wrote no answer to plugin/temp/scores.out"},
        {"plug-in fails",
         {{"CORE_PLUGIN_SCORER_CMD", "false"}},
         "",
         "scorer plug-in (false) failed with exit status 1"},
        {"missing plug-in folder",
         {},
         "rm -r plugin",
         "cannot write the scorer plug-in's input 'plugin/temp/hits.in'"},
        {"missing Primer3 folder",
         {{"CORE_PRIMER3_TEMP PATH", "nowhere"}},
         "",
         "cannot write the Primer3 sequence file 'nowhere/seq.txt'"},
        {"missing BLAST folder",
         {{"CORE_BLAST_TEMP PATH", "nowhere"}},
         "",
         "cannot write the BLAST query file 'nowhere/primer.in'"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that a setting, a removed folder or a stale file from
        // one case cannot cause the message expected of the next.
        TempWorkdir work;
        for (const auto& setting : c.settings)
            work.setSetting(setting.first, setting.second);
        if (!c.prepare.empty()) {
            // If the preparation itself failed, the program might fail for another reason than the
            // one under test, so the test ends here.
            ASSERT_EQ(work.run(c.prepare).exitStatus, 0);
        }
        ProgramRun run = work.run(CLI);
        EXPECT_NE(run.exitStatus, 0);
        // The shell or the tool may say why first; the program's own verdict is the last line.
        EXPECT_EQ(lastLineOf(run.err).rfind("quorlen-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // This heading opens the tables; a failed run must not print it, or a reader of standard
        // output alone could take partial results for good ones.
        EXPECT_EQ(run.out.find("Displaying Result:"), std::string::npos) << run.out;
    }
}

TEST(Cli, ABindingSiteSearchThatFailsFailsTheRunAndOneWithoutAlignmentsLeavesProductsUnknown) {
    // The message names the command with its options, here the wrapper put in place of BLAST for
    // this search; the verdict on how it ended is appended per case.
    const std::string search =
        "the search for where the primers bind failed: BLAST (./blast-wrapper.sh -F F -W 7 "
        "-e 100 -z 50000000) ";
    const struct {
        // The code runs inside the wrapper, so "kill -9 $$" ends the wrapper's own shell. The loop
        // walks through the arguments and, at -o, creates an empty file of the name that follows:
        // "-i q.in -o r.out" leaves r.out without content.
        const char* shellCode;
        int exitStatus;
        std::string lastLine;
    } cases[] = {
        {"kill -9 $$", 1, "quorlen-cli: " + search + "was killed by signal 9"},
        {"exit 3", 1, "quorlen-cli: " + search + "failed with exit status 3"},
        // A legacy blastall: a report, no alignments, exit 0.
        {"while [ $# -gt 0 ]; do [ \"$1\" = -o ] && : > \"$2\"; shift; done; exit 0", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shellCode);
        TempWorkdir work;
        work.wrapBindingSiteSearch(c.shellCode);
        const ProgramRun run = work.run(CLI);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        if (c.exitStatus != 0) {
            EXPECT_EQ(lastLineOf(run.err), c.lastLine) << run.err;
            EXPECT_EQ(run.out.find("Displaying Result:"), std::string::npos) << run.out;
        } else {
            // Without alignments the products cannot be counted, and the summary must say so: a
            // count of 0 would present each pair as having none off target.
            EXPECT_NE(run.out.find("Off-target products: unknown"), std::string::npos) << run.out;
        }
    }
}

// Whether the process whose id the file holds has ended (or is a zombie nobody reaped yet) within 5 s.
bool endsSoon(const TempWorkdir& work, const std::string& pidFile) {
    // The file is written by the shell's echo, so it ends in a line break, which is cut off below
    // to build the path under /proc.
    const std::string pid = work.readFile(pidFile);
    // An empty file counts as not ended, and the check also keeps size() - 1 from wrapping. Fifty
    // tries 0.1 s apart make the 5 s. grep succeeds only while the stat line shows a state other
    // than Z; for a zombie, or once the file is gone, it fails and the loop exits with 0.
    return !pid.empty() &&
           work.run("for i in $(seq 50); do grep -qv ') Z' /proc/" + pid.substr(0, pid.size() - 1) +
                    "/stat 2>/dev/null || exit 0; sleep 0.1; done; exit 1")
                   .exitStatus == 0;
}

TEST(Cli, APlugInThatGivesNoAnswerInTimeIsStoppedAndTheRunFailsAndOneEndsWithTheRun) {
    TempWorkdir work;
    // Never answers; what it started must end with it.
    work.writeFile("slow-scorer.sh", "#!/bin/sh\nsleep 60 &\necho $! > helper.pid\nsleep 60\n");
    ASSERT_EQ(work.run("chmod +x slow-scorer.sh").exitStatus, 0);
    work.setSetting("CORE_PLUGIN_SCORER_CMD", "./slow-scorer.sh");
    work.setSetting("CORE_PLUGIN_TIMEOUT", "1");
    // The script would sleep for 60 s, so a run that takes less than 30 s cannot have waited for
    // it to finish. The gap above the 1 s limit leaves room for Primer3 and BLAST on a slow
    // machine.
    const auto began = std::chrono::steady_clock::now();
    const ProgramRun run = work.run(CLI);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(lastLineOf(run.err),
              "quorlen-cli: scorer plug-in (./slow-scorer.sh) gave no answer within 1 s: stopped")
        << run.err;
    EXPECT_EQ(run.out.find("Displaying Result:"), std::string::npos) << run.out;
    EXPECT_TRUE(endsSoon(work, "helper.pid")) << "the plug-in's helper outlived it";

    // In a process group of its own, the plug-in still ends when the run is asked to end.
    work.setSetting("CORE_PLUGIN_TIMEOUT", "60");
    // The old id must go first: the loop below waits for this file to tell that the new plug-in is
    // running, and would otherwise send the signal too early.
    ASSERT_EQ(work.run("rm helper.pid").exitStatus, 0);
    // The program runs in the background with its output discarded, so the only text left is the
    // status from wait. The signal is sent once the helper's id is written; a shell reports a
    // process ended by a signal as 128 plus its number, and SIGTERM is 15, hence 143.
    const ProgramRun ended = work.run(std::string(CLI) + " > /dev/null 2>&1 & cli=$!; "
                                                         "while [ ! -s helper.pid ]; do sleep 0.05; done; "
                                                         "kill -TERM $cli; wait $cli; echo $?");
    EXPECT_EQ(ended.out, "143\n") << "ended by the signal it was sent";
    EXPECT_TRUE(endsSoon(work, "helper.pid")) << "the plug-in's helper outlived the run";
}

// Digits that could be read in part, such as the 32 of "32,000,000", must not start a run at a
// wrong position. The values come in on the command line, and the refusal is the whole of standard
// error, with no banner on standard output.
TEST(Cli, NumbersNotPlainlyWrittenAreRefusedBeforeAnythingRuns) {
    const char* const notWhole = "not a whole number: write digits only";
    // The wording expected for each value. "15O" ends in a letter, not a zero. "Too large" covers
    // more than what an int cannot hold: 2000000000 would fit into 32 bits and is refused all the
    // same.
    const struct {
        const char* key;
        const char* text;
        const char* what;
        const char* verdict;
    } cases[] = {
        {"CORE_SNP_LOC", "32,000,000", "SNP position", notWhole},
        {"CORE_SNP_LOC", "3.2e7", "SNP position", notWhole},
        {"CORE_SNP_LOC", "32000000x", "SNP position", notWhole},
        {"CORE_SNP_LOC", "forty", "SNP position", notWhole},
        {"CORE_GARANTEE SIZE", "15O", "half-width", notWhole},
        {"CORE_PRIMER3_SIZEFED", "1.5e2", "window half-size", notWhole},
        {"CORE_PRIMER3_SIZEFED", "9999999999", "window half-size", "too large"},
        {"CORE_SNP_LOC", "2000000000", "SNP position", "too large"},
    };
    // One directory serves all cases, because the command line overrides the settings for a single
    // run and leaves the file as it is.
    TempWorkdir work;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        ProgramRun run = work.run(std::string(CLI) + " -'" + c.key + "' '" + c.text + "'");
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "quorlen-cli: " + std::string(c.what) + " '" + c.text + "' (" + c.key + ") is " +
                               c.verdict + "\n");
        EXPECT_EQ(run.out.find("Quorlen"), std::string::npos) << run.out;
    }
    // An empty value gets words of its own: it is reported as not set rather than as a badly
    // written number.
    work.setSetting("CORE_SNP_LOC", "");
    EXPECT_EQ(work.run(CLI).err, "quorlen-cli: SNP position '' (CORE_SNP_LOC) is not set\n");
}

// Unquoted, the last key reaches the program as three arguments: the key CORE_GARANTEE, its value
// SIZE, and a stray 100. Neither that nor the misspelt key sets a half-width, so the user has to
// be told, but the run still has all it needs.
TEST(Cli, MisspeltKeysAndLeftoverArgumentsAreNamedButTheRunGoesOn) {
    TempWorkdir work;
    ProgramRun run = work.run(
        std::string(CLI) + " db/lambda.fa lambda.fa 20000 -'CORE_GUARANTEE SIZE' 50 -CORE_GARANTEE SIZE 100");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(
        run.err.substr(0, run.err.find("\n=")),
        "quorlen-cli: warning: 100 was not used: quote a key that holds a blank\n"
        "quorlen-cli: warning: unknown setting key \"CORE_GARANTEE\": did you mean \"CORE_GARANTEE SIZE\"?\n"
        "quorlen-cli: warning: unknown setting key \"CORE_GUARANTEE SIZE\": did you mean "
        "\"CORE_GARANTEE SIZE\"?\n");
    EXPECT_FALSE(tableRows(run.out, "LEFT TABLE").empty());
}

TEST(Cli, PathsWithBlanksQuotesAndSemicolonsWorkAndRunNothingElse) {
    TempWorkdir work;
    // Put into a shell command without quoting, this name would end the command at the semicolon
    // and run the touch, leaving a file INJECTED behind as evidence. The test's own commands put
    // it in double quotes, where blanks, semicolons and single quotes are plain characters.
    const std::string odd = "odd dir; touch INJECTED 'q'";
    ASSERT_EQ(work.run("mkdir -p \"" + odd + "/db\" \"" + odd + "/p3\" \"" + odd +
                       "/blast\" && cp db/lambda.fa \"" + odd + "/db/lambda;x.fa\" && cp db/lambda.fa \"" +
                       odd + "/con tig.fa\"")
                  .exitStatus,
              0);
    work.setSetting("CORE_SNP_CONTIG PATH", odd + "/con tig.fa");
    work.setSetting("CORE_BLAST_DATABASE PATH", odd + "/db");
    // The database's file name has a semicolon but no blank, as makeblastdb takes none there;
    // blanks are covered by the folder and by the contig's own file name.
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "lambda;x.fa");
    work.setSetting("CORE_PRIMER3_TEMP PATH", odd + "/p3");
    work.setSetting("CORE_BLAST_TEMP PATH", odd + "/blast");
    work.setSetting("CORE_QUERY NAME", "q;uery 'x'");
    ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(tableRows(run.out, "LEFT TABLE").empty());
    struct stat info;
    // stat gives 0 for a file that exists, so any other value is the wanted outcome: nothing from
    // the names was run as a command.
    EXPECT_NE(stat(work.file("INJECTED").c_str(), &info), 0);
    EXPECT_NE(stat(work.file("q'").c_str(), &info), 0);
}

} // namespace
