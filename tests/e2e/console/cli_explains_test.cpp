// quorlen-cli in words: why a run found no pair (real Primer3 on chromosome 20 and phage lambda), and the
// summary after the tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include "support/workdir.h"

namespace {

// One run that must end without a pair: the CLI's arguments and what its standard error has to say
// about it.
struct EmptyResultCase {
    const char* name;
    const char* arguments;
    std::vector<std::string> said; // parts of standard error, in this order
};

// Having no pair is an answer, not a failure: each run must exit 0, give its reasons on standard
// error and still print the table's heading and a "No primer pair" line on standard output.
TEST(CliExplains, EmptyResultsSayWhyAndExitZero) {
    // Positions count from 1, so SNP 10 has 9 bases before it, and SNP 48490 has 48502 - 48490 =
    // 12 after it. Both are under the 40 enclosed bases, so no pair can fit. SNP 48450 has 52
    // after it, which clears the 40 but leaves only 12 for a right primer.
    const std::vector<EmptyResultCase> cases = {
        {"inside chromosome 20's leading N's",
         "db/chr20.fa lambda.fa 30000",
         {"Primer3 proposed no primer pair for SNP 30000:\n", "  no left primer: ", " too many Ns\n",
          "  no right primer: ", " too many Ns\n",
          "  SNP 30000 lies in a run of N's (unknown bases) that fills the whole window handed to Primer3, "
          "contig positions 29850 to 30149\n"}},
        {"no room for a right primer before lambda's end",
         "db/lambda.fa lambda.fa 48450",
         {"Primer3 proposed no primer pair for SNP 48450:\n", "  no right primer: 0 considered\n",
          "  SNP 48450 is 52 bases from the contig's end (48502): beyond the 40 (CORE_GARANTEE SIZE) every "
          "pair "
          "encloses, 12 remain for right primers\n"}},
        {"too near lambda's end for the enclosed bases",
         "db/lambda.fa lambda.fa 48490",
         {"no primer pair can fit: SNP 48490 is only 12 bases from the contig's end (48502), fewer than the "
          "40 "
          "(CORE_GARANTEE SIZE) every pair must enclose on each side\n"}},
        {"too near lambda's start for the enclosed bases",
         "db/lambda.fa lambda.fa 10",
         {"no primer pair can fit: SNP 10 is only 9 bases from the contig's start, fewer than the 40 "
          "(CORE_GARANTEE SIZE) every pair must enclose on each side\n"}},
    };
    TempWorkdir work;
    // Only the first case reads this file; the others run on lambda.
    unpackChromosome20Start(work.file("db/chr20.fa"), 120000);
    for (const EmptyResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = work.run(std::string("bin/quorlen-cli ") + c.arguments);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        std::string::size_type at = 0;
        for (const std::string& part : c.said) {
            // Each search starts where the previous part was found, which enforces the order. In
            // the first case the second " too many Ns" therefore has to come after "no right
            // primer", and the left primer's line cannot satisfy it.
            at = run.err.find(part, at);
            ASSERT_NE(at, std::string::npos) << "missing: " << part << "\nin:\n" << run.err;
        }
        EXPECT_NE(run.out.find("BEST-PAIRED TABLE"), std::string::npos);
        EXPECT_NE(run.out.find("No primer pair for SNP"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("dumping ..."), std::string::npos);
    }
}

// "score(left,right)\tpos,len SEQ\tpos,len SEQ": the first row of the combination table.
struct PairRow {
    // Positions are on the plus strand, counted from 1. The left one is its primer's first base
    // and the right one its primer's last, so the two are the product's ends. Zeros and empty
    // sequences mean that no row was found.
    int leftPos = 0, leftLen = 0, rightPos = 0, rightLen = 0;
    std::string leftSeq, rightSeq;
};

PairRow firstCombination(const std::string& out) {
    // A last column of off-target products follows when pairs are ranked by them.
    const std::regex row("\nBEST-PAIRED TABLE\n(?:.*\n){4}[^\t]*\t(\\d+),(\\d+) ([ACGT]+)\t(\\d+),(\\d+) "
                         "([ACGT]+)(?:\t[^\n]*)?\n");
    // The pattern skips four lines below the heading before it reads a row, so a change to the
    // table's header lines breaks the match and gives back an empty pair.
    std::smatch found;
    PairRow pair;
    if (std::regex_search(out, found, row)) {
        pair.leftPos = std::stoi(found[1]);
        pair.leftLen = std::stoi(found[2]);
        pair.leftSeq = found[3];
        pair.rightPos = std::stoi(found[4]);
        pair.rightLen = std::stoi(found[5]);
        pair.rightSeq = found[6];
    }
    return pair;
}

// Primer3's Tm of the sequence, as the summary writes it ("59.2").
std::string primer3Tm(const std::string& answer, const std::string& side, const std::string& sequence) {
    std::smatch found;
    // The sequence gives the primer's number, and that number then picks its _TM line. The closing
    // line break keeps a longer primer that begins with the same bases from matching.
    const std::regex sequenceTag("PRIMER_" + side + "_(\\d+)_SEQUENCE=" + sequence + "\n");
    if (!std::regex_search(answer, found, sequenceTag))
        return "";
    std::smatch tm;
    if (!std::regex_search(answer, tm,
                           std::regex("PRIMER_" + side + "_" + found[1].str() + "_TM=([0-9.]+)\n")))
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::stod(tm[1]));
    return text;
}

// Primer3's product Tm of the pair, as the summary writes it ("80.9"): from its own pairs' answer or from
// its check of the combinations, whichever holds the pair.
std::string primer3ProductTm(const std::vector<std::string>& answers, const PairRow& pair) {
    for (const std::string& answer : answers)
        for (std::size_t start = 0, end; start < answer.size(); start = end + 3) {
            // Numbering starts again in each record, so records are searched one at a time;
            // otherwise a left primer could be matched with another record's right one. Without a
            // further "\n=\n", find gives npos and min takes the answer's end, which also ends the
            // loop.
            end = std::min(answer.find("\n=\n", start), answer.size());
            const std::string record = answer.substr(start, end - start) + "\n";
            std::smatch found;
            for (int i = 0; i < 50; ++i) {
                const std::string pairTag = "PRIMER_PAIR_" + std::to_string(i) + "_PRODUCT_TM=([0-9.]+)\n";
                const std::string side = "_" + std::to_string(i) + "_SEQUENCE=";
                // Both primers must stand under the same number i, as a primer can occur in
                // several pairs with different product Tms.
                if (record.find("PRIMER_LEFT" + side + pair.leftSeq + "\n") != std::string::npos &&
                    record.find("PRIMER_RIGHT" + side + pair.rightSeq + "\n") != std::string::npos &&
                    std::regex_search(record, found, std::regex(pairTag))) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%.1f", std::stod(found[1]));
                    return text;
                }
            }
        }
    return "";
}

// Takes capital A, C, G and T only: any other character, an N included, comes out as A.
std::string reverseComplement(const std::string& bases) {
    std::string other(bases.rbegin(), bases.rend());
    for (char& base : other)
        base = base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    return other;
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(CliExplains, SummaryNamesTheFirstCombinationWithProductAndFigures) {
    TempWorkdir work;
    ProgramRun run = work.run("bin/quorlen-cli");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const PairRow best = firstCombination(run.out);
    ASSERT_FALSE(best.leftSeq.empty()) << run.out;
    const std::string summary = run.out.substr(run.out.find("\nSUMMARY\n"));
    const std::string answer = work.readFile("temp/primer3/output.txt");
    // The outermost bases of the product, both included: with first 19900 and last 20100 it has
    // 201 bases, and the SNP is its base 101.
    const int snp = 20000, first = best.leftPos, last = best.rightPos;

    const std::string expected[] = {
        "SNP: base " + work.contig().substr(snp - 1, 1) +
            " at position 20000 of contig gi|9626243|ref|NC_001416.1|;",
        "  left primer:  5'-" + best.leftSeq + "-3', positions " + std::to_string(first) + " to " +
            std::to_string(first + best.leftLen - 1) + ", Tm " + primer3Tm(answer, "LEFT", best.leftSeq) +
            " °C",
        "  right primer: 5'-" + best.rightSeq + "-3', on the minus strand at " +
            std::to_string(last - best.rightLen + 1) + " to " + std::to_string(last) + ", Tm " +
            primer3Tm(answer, "RIGHT", best.rightSeq) + " °C",
        "  product: " + std::to_string(last - first + 1) + " bases (" + std::to_string(first) + " to " +
            std::to_string(last) + "); the SNP is its base " + std::to_string(snp - first + 1) + "; Tm " +
            primer3ProductTm({answer, work.readFile("temp/primer3/check-output.txt")}, best) +
            " °C, as Primer3 gives it.\n  amplicon on the plus strand (primers in capitals, the SNP in "
            "brackets):\n",
        "ranked by THREEPRIME (setting CONSOLE_SORT KEY)",
        "THREEPRIME: for every place BLAST finds the primer",
    };
    // Each part is looked for in the whole summary, so their order is not checked here.
    for (const std::string& part : expected)
        EXPECT_NE(summary.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << summary;

    // The amplicon, lines of at most 60 after their indent, is the contig's product with the primers'
    // own bases in capitals.
    const std::string contig = work.contig();
    // substr counts from 0, positions from 1. With 20-base primers at 19900 and 20100, the left
    // stretch starts at offset 19919 and takes 80 bases, 19920 to 19999; the right one starts at
    // offset 20000 and takes 80, 20001 to 20080. The SNP must lie between the primers, or these
    // lengths go negative.
    const std::string amplicon =
        best.leftSeq + lowerCase(contig.substr(first + best.leftLen - 1, snp - first - best.leftLen)) + "[" +
        contig.substr(snp - 1, 1) + "]" + lowerCase(contig.substr(snp, last - best.rightLen - snp)) +
        reverseComplement(best.rightSeq);
    const std::string heading = "the SNP in brackets):\n";
    std::istringstream lines(summary.substr(summary.find(heading) + heading.size()));
    std::string joined;
    // The amplicon ends at the first line without the two-space indent.
    for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
        // 60 bases and the indent of 2.
        EXPECT_LE(line.size(), 62u) << line;
        joined += line.substr(2);
    }
    EXPECT_EQ(joined, amplicon);
}

} // namespace
