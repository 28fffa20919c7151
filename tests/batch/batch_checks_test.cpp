// quorlen-batch end to end on phage lambda: the SNP list checked against the genome (reference bases, "chr"
// names), each run's warnings told once, bad lines told with their numbers, -g as the database too, and
// long inputs kept small.
#include <gtest/gtest.h>

#include "support/desk_process.h"
#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

const char* const BATCH = "bin/quorlen-batch";

// The base of lambda at position (1-based), and one that is not.
std::string baseAt(const std::string& lambda, long position) {
    return lambda.substr(static_cast<std::size_t>(position - 1), 1);
}
std::string otherBase(const std::string& lambda, long position) {
    return baseAt(lambda, position) == "A" ? "C" : "A";
}

// The last field of each summary line after the header.
std::vector<std::string> lastFields(const std::string& summary) {
    std::vector<std::string> last;
    for (const std::string& line : linesOf(summary))
        last.push_back(fieldsOf(line).back());
    last.erase(last.begin());
    return last;
}

// A genome whose one record is lambda named "20", as GRCh37 names its chromosome 20.
std::string writeGenome(TempWorkdir& work) {
    work.writeFile("db/genome.fa", ">20 lambda\n" + work.contig() + "\n");
    return "db/genome.fa";
}

TEST(BatchChecks, ReferenceBasesAndChrNamesAreCheckedAgainstTheGenome) {
    TempWorkdir work;
    const std::string lambda = work.contig();
    const std::string genome = writeGenome(work);
    const std::string header = "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\n";
    // chr20 is read as the genome's record 20; a REF that is not its base is a bad line naming both.
    work.writeFile("panel.vcf", header + "chr20\t10000\tright\t" + baseAt(lambda, 10000) + "\tN\n" +
                                    "chr20\t20000\twrong\t" + otherBase(lambda, 20000) + "\tN\n");
    const ProgramRun run = work.run(std::string(BATCH) + " -g " + genome + " panel.vcf");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::string wrong = "REF " + otherBase(lambda, 20000) + " but the genome has " +
                              baseAt(lambda, 20000) + " at 20:20000 (is the VCF of another assembly?)";
    EXPECT_NE(run.err.find("quorlen-batch: bad line 4 (wrong): " + wrong + "\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(
        occurrences(run.err, "contig 'chr20' of the SNP list is read as record '20' of the genome " + genome),
        1)
        << run.err;
    EXPECT_EQ(run.err.find("is the VCF of another assembly?\n"), std::string::npos) << "1 of 2 is not most";
    const std::string summary = work.readFile("batch/summary.tsv");
    EXPECT_NE(summary.find("3\tright\tchr20\t10000\tdesigned\t"), std::string::npos) << summary;
    EXPECT_NE(summary.find("4\twrong\t\t\tbad line\t" + wrong + "\t\n"), std::string::npos) << summary;

    // Most of a list off: one line says so first, before each bad line. N is any base, a case is none.
    std::string most = header;
    for (long position : {11000L, 12000L, 13000L})
        most += "20\t" + std::to_string(position) + "\t.\t" + otherBase(lambda, position) + "\tN\n";
    most += "20\t14000\t.\tN\tA\n20\t15000\t.\t" +
            std::string(1, char(std::tolower(baseAt(lambda, 15000)[0]))) + baseAt(lambda, 15001) + "\tA\n";
    work.writeFile("most.vcf", most);
    const ProgramRun listed = work.run(std::string(BATCH) + " --list -g " + genome + " most.vcf");
    EXPECT_EQ(listed.exitStatus, 0) << listed.err;
    EXPECT_EQ(linesOf(listed.out).size(), 2u) << listed.out;
    const std::size_t told =
        listed.err.find("quorlen-batch: warning: 3 of the 5 SNPs whose REF was checked are "
                        "not the genome's bases (" +
                        genome + "): is the VCF of another assembly?\n");
    EXPECT_LT(told, listed.err.find("quorlen-batch: bad line 3 ")) << listed.err;

    // A TSV's ref column is checked as well, whatever its case.
    work.writeFile("snps.tsv", "id\tcontig\tposition\tmargin\tref\n"
                               "one\tdb/lambda.fa\t10000\t\t" +
                                   std::string(1, char(std::tolower(baseAt(lambda, 10000)[0]))) +
                                   "\n"
                                   "two\tdb/lambda.fa\t20000\t30\t" +
                                   otherBase(lambda, 20000) + "\n");
    const ProgramRun tsv = work.run(std::string(BATCH) + " --list snps.tsv");
    EXPECT_EQ(fieldsOf(linesOf(tsv.out).at(0)).at(0), "one") << tsv.out;
    EXPECT_EQ(linesOf(tsv.out).size(), 1u);
    EXPECT_NE(tsv.err.find("bad line 3 (two): ref " + otherBase(lambda, 20000) + " but db/lambda.fa has " +
                           baseAt(lambda, 20000) + " at 20000 (is the list of another assembly?)"),
              std::string::npos)
        << tsv.err;
}

TEST(BatchChecks, AWarningEverySnpGivesIsToldOnceWithTheCountAndTheSummaryKeepsEachSnps) {
    TempWorkdir work;
    work.setSetting("CONSOLE_SORT KEY", "THREEPRIMEX");
    work.writeFile("snps.tsv", "a\tdb/lambda.fa\t10000\nb\tdb/lambda.fa\t20000\nc\tdb/lambda.fa\t30000\n");
    const std::string warning = "the scorer plug-in answers no Sort key \"THREEPRIMEX\"";
    const ProgramRun run = work.run(std::string(BATCH) + " -j 2 snps.tsv");
    // A warning changes nothing: the SNPs are designed, told with their warnings.
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(occurrences(run.err, warning), 1) << run.err;
    EXPECT_NE(run.err.find("quorlen-batch: warning: all 3 SNPs: " + warning), std::string::npos) << run.err;
    EXPECT_EQ(occurrences(run.err, " pairs, 1 warning ("), 3) << run.err;
    const std::string summary = work.readFile("batch/summary.tsv");
    EXPECT_EQ(linesOf(summary).at(0), "line\tsnp_id\tcontig\tposition\tstatus\treason\twarnings");
    for (const std::string& last : lastFields(summary))
        EXPECT_EQ(last.rfind("1: " + warning, 0), 0u) << summary;

    // The results keep them: gathering tells them again, and one SNP alone names itself.
    EXPECT_NE(work.run(std::string(BATCH) + " --gather snps.tsv").err.find("warning: all 3 SNPs: " + warning),
              std::string::npos);
    const ProgramRun one = work.run(std::string(BATCH) + " --only b -o one snps.tsv");
    EXPECT_EQ(one.exitStatus, 0) << one.err;
    EXPECT_NE(one.err.find("quorlen-batch: warning: SNP b: " + warning), std::string::npos) << one.err;

    // Without the fault, no warning and a count of 0.
    work.setSetting("CONSOLE_SORT KEY", "THREEPRIME");
    const ProgramRun fixed = work.run(std::string(BATCH) + " snps.tsv");
    EXPECT_EQ(fixed.err.find("warning"), std::string::npos) << fixed.err;
    EXPECT_EQ(lastFields(work.readFile("batch/summary.tsv")), (std::vector<std::string>{"0", "0", "0"}));
}

TEST(BatchChecks, TheGenomeOfMinusGIsTheDatabaseToo) {
    TempWorkdir work;
    const std::string genome = writeGenome(work);
    // The settings' database is not there: the genome named is searched, and indexed, in its place.
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "hg19.fa");
    work.writeFile("snps.tsv", "a\t20\t20000\n");
    const ProgramRun index = work.run(std::string(BATCH) + " --index -g " + genome);
    EXPECT_EQ(index.exitStatus, 0) << index.err;
    EXPECT_NE(index.err.find("the index of '" + work.file(genome) + "' is ready"), std::string::npos)
        << index.err;
    const ProgramRun run = work.run(std::string(BATCH) + " -g " + genome + " snps.tsv");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("quorlen-batch: the genome " + work.file(genome) +
                           " (-g) is the BLAST database too, in place of " + work.file("db/hg19.fa") +
                           " (CORE_BLAST_DATABASE PATH, CORE_BLAST_CONTIG FILENAME of quorlen.conf)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(work.readFile("batch/summary.tsv").find("\ta\t20\t20000\tdesigned\t"), std::string::npos);

    const ProgramRun missing = work.run(std::string(BATCH) + " -g db/none.fa snps.tsv");
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_NE(missing.err.find("quorlen-batch: cannot read the genome db/none.fa (-g): "), std::string::npos)
        << missing.err;
    EXPECT_NE(work.run(std::string(BATCH) + " --help").out.find("GENOME is then the BLAST database"),
              std::string::npos);
}

TEST(BatchChecks, EachBadLineIsToldWithItsNumberTheFirstTwentyThenHowManyMore) {
    TempWorkdir work;
    std::string list = "id\tcontig\tposition\n";
    for (int i = 1; i <= 25; ++i)
        list += "s" + std::to_string(i) + "\tdb/lambda.fa\tx" + std::to_string(i) + "\n";
    list += "good\tdb/lambda.fa\t20000\n";
    work.writeFile("snps.tsv", list);
    const ProgramRun listed = work.run(std::string(BATCH) + " --list snps.tsv");
    EXPECT_EQ(occurrences(listed.err, "quorlen-batch: bad line "), 20) << listed.err;
    EXPECT_NE(listed.err.find("quorlen-batch: bad line 2 (s1): position 'x1' is not a whole number\n"),
              std::string::npos)
        << listed.err;
    EXPECT_NE(listed.err.find("bad line 21 (s20): position 'x20' is not a whole number\n"
                              "quorlen-batch: and 5 more bad lines\n"),
              std::string::npos)
        << listed.err;
    const ProgramRun gathered = work.run(std::string(BATCH) + " --gather snps.tsv");
    EXPECT_NE(gathered.err.find("quorlen-batch: and 5 more bad lines (" + work.file("batch/summary.tsv") +
                                " lists every one)\n"),
              std::string::npos)
        << gathered.err;
}

TEST(BatchChecks, ASnpWhoseFolderCannotBeMadeWhenItsTurnComesFailsAloneNamingIt) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "a\tdb/lambda.fa\t10000\nb\tdb/lambda.fa\t20000\n");
    // A file where b's folder goes.
    ASSERT_EQ(work.run("mkdir -p batch/work && : > batch/work/b").exitStatus, 0);
    const ProgramRun run = work.run(std::string(BATCH) + " -j 1 snps.tsv");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::vector<std::string> summary = linesOf(work.readFile("batch/summary.tsv"));
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_NE(summary[1].find("\ta\tdb/lambda.fa\t10000\tdesigned\t"), std::string::npos) << summary[1];
    EXPECT_NE(
        summary[2].find("\tfailed\tcannot make the folder " + work.file("batch/work/b/temp/primer3") + ": "),
        std::string::npos)
        << summary[2];
}

TEST(BatchChecks, ALongListTakesLittleMemoryALineAndHugeSettingsAreKeptOnceABatch) {
    TempWorkdir work;
    // The peak of the listing of a short and of a long list, in kB; the sanitizer's quarantine would keep
    // what is freed a line.
    const auto peakOfListing = [&work](int lines) {
        std::string list = "id\tcontig\tposition\n";
        for (int i = 0; i < lines; ++i)
            list += "rs" + std::to_string(i) + "\tdb/lambda.fa\t" + std::to_string(1000 + i % 47000) + "\n";
        work.writeFile("list.tsv", list);
        const ProgramRun peak = work.run(
            "ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0 python3 -c 'import resource, subprocess, sys; "
            "subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True); "
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' " +
            std::string(BATCH) + " --list list.tsv");
        EXPECT_EQ(peak.exitStatus, 0) << peak.err;
        return std::stol(peak.out);
    };
    const long shortPeak = peakOfListing(1000), longPeak = peakOfListing(21000);
    // Copies of the settings took 19 kB a line.
    EXPECT_LT(longPeak - shortPeak, 20000 * 4) << shortPeak << " kB, then " << longPeak << " kB";

    // A 10 MB Primer3 value Primer3 refuses: each result and the summary cut it, the batch keeps one copy
    // of the settings, however many SNPs.
    work.writeFile("primer3.conf", work.readFile("primer3.conf") +
                                       "PRIMER_PRODUCT_SIZE_RANGE_X=" + std::string(10000000, '1') + "\n");
    work.writeFile("snps.tsv", "a\tdb/lambda.fa\t10000\nb\tdb/lambda.fa\t20000\n");
    const ProgramRun run = work.run(std::string(BATCH) + " snps.tsv");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_LT(run.err.size(), 10000u);
    const std::string summary = work.readFile("batch/summary.tsv");
    EXPECT_LT(summary.size(), 2000u);
    EXPECT_NE(summary.find("1111111111... (10000046 characters) (input "), std::string::npos)
        << summary.substr(0, 1000);
    for (const char* result : {"batch/snps/a.result", "batch/snps/b.result"})
        EXPECT_LT(work.readFile(result).size(), 2000u) << result;
    EXPECT_EQ(work.run("ls batch/work/*.conf batch/work/*/primer3.conf 2>/dev/null | wc -l").out, "1\n");
}

} // namespace
