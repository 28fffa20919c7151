// quorlen-cli end to end on phage lambda with the binding-site search of BLAST and a database whose lines
// differ in length: its bases cannot be read through a .fai index, and the warning and the summary say so
// with the line, instead of blaming the BLAST command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/workdir.h"

namespace {

// lambda rewrapped: lines of 70 bases, the one numbered oddLine (counted from 1, the header included)
// oddLength long.
std::string rewrapped(const std::string& header, const std::string& bases, int oddLine, int oddLength) {
    std::string fasta = header + "\n";
    std::size_t at = 0;
    for (int line = 2; at < bases.size(); ++line) {
        const std::size_t length = line == oddLine ? static_cast<std::size_t>(oddLength) : 70;
        fasta += bases.substr(at, length) + "\n";
        at += length;
    }
    return fasta;
}

TEST(CliDatabaseLayout, ADatabaseOfLinesOfDifferentLengthsIsNamedAsTheReasonTheSitesAreUnknown) {
    const struct {
        const char* what;
        int oddLine, oddLength;
        const char* said;
    } cases[] = {
        {"a shorter line inside the record", 8, 50,
         "its lines differ in length: line 8 of record 'gi|9626243|ref|NC_001416.1|' holds fewer bases than "
         "the lines before it but is not the record's last, so its bases cannot be read through a .fai "
         "index"},
        {"a longer line", 5, 80,
         "its lines differ in length: line 5 holds 80 bases, the lines before it in record "
         "'gi|9626243|ref|NC_001416.1|' 70, so its bases cannot be read through a .fai index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkdir work;
        const std::string header =
            work.readFile("db/lambda.fa").substr(0, work.readFile("db/lambda.fa").find('\n'));
        work.writeFile("db/lambda.fa", rewrapped(header, work.contig(), c.oddLine, c.oddLength));
        const ProgramRun run = work.run("bin/quorlen-cli '-CORE_PCR_SEARCH ENGINE' BLAST '-CORE_DESIGN MASK "
                                        "REPEATS' NO '-CORE_DESIGN WIDEN' NO");
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.err.find("warning: the bases of the BLAST database db/lambda.fa cannot be read: " +
                               std::string(c.said)),
                  std::string::npos)
            << run.err;
        std::string summary = run.out.substr(run.out.find("\nSUMMARY\n"));
        std::replace(summary.begin(), summary.end(), '\n', ' ');
        EXPECT_NE(
            summary.find("Off-target products: unknown, since the bases of the BLAST database db/lambda.fa "
                         "cannot be read: " +
                         std::string(c.said)),
            std::string::npos)
            << summary;
        EXPECT_EQ(summary.find("left no alignments"), std::string::npos) << summary;
    }
}

} // namespace
