// Tests of nucleotide texts: upper-casing, complements, conversions, base counts, translation, ORF.
#include "core/sequence/nucleo_string.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Both ways of taking in text, the constructor and assignment from std::string, must upper-case
// it, and the length must follow the new text: five letters become three after the assignment.
TEST(NucleoStringTest, ConstructionAndAssignmentUpperCase) {
    const NucleoString built("acgtn");
    EXPECT_EQ(built.toString(), "ACGTN");
    EXPECT_EQ(built.length(), 5);

    // Starting from a copy lets the last check on built show that assigning to the copy leaves the
    // source's text alone.
    NucleoString assigned = built;
    assigned = std::string("ggu");
    EXPECT_EQ(assigned.toString(), "GGU");
    EXPECT_EQ(assigned.length(), 3);
    EXPECT_EQ(built.toString(), "ACGTN");

    const NucleoString empty;
    EXPECT_EQ(empty.toString(), "");
    EXPECT_EQ(empty.length(), 0);
}

// One row of the transform table. The operation text only labels a failure; the member pointer
// decides what is called.
struct TransformCase {
    const char* operation;
    // Points to a const method without arguments that returns a new string, the shape shared by
    // the five transforms in the table, so one loop can drive them.
    NucleoString (NucleoString::*transform)() const;
    std::string input;
    std::string expected;
};

TEST(NucleoStringTest, TransformsSetTextAndLength) {
    // getComplement drops letters that have no complement, so ACGTN gives four letters and NNRY
    // none. getPalindrome gives the reverse complement: AACG is complemented to TTGC and reads
    // backwards as CGTT. reverse_DNA turns the order round without complementing, while toRNA and
    // toDNA swap T and U and keep N.
    const TransformCase cases[] = {
        {"getComplement", &NucleoString::getComplement, "ACGTN", "TGCA"},
        {"getComplement", &NucleoString::getComplement, "NNRY", ""},
        {"getPalindrome", &NucleoString::getPalindrome, "AACG", "CGTT"},
        {"getPalindrome", &NucleoString::getPalindrome, "ANCG", "CGT"},
        {"reverse_DNA", &NucleoString::reverse_DNA, "AACG", "GCAA"},
        {"reverse_DNA", &NucleoString::reverse_DNA, "", ""},
        {"toRNA", &NucleoString::toRNA, "ACGTtN", "ACGUUN"},
        {"toDNA", &NucleoString::toDNA, "ACGUuN", "ACGTTN"},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " of " + c.input);
        const NucleoString input(c.input);
        // The parentheses are needed because a call binds tighter than the member pointer
        // operator.
        const NucleoString result = (input.*c.transform)();
        EXPECT_EQ(result.toString(), c.expected);
        // Length is checked apart from the text because a transform may shorten it: NNRY must
        // report 0, not the 4 letters it started with.
        EXPECT_EQ(result.length(), static_cast<int>(c.expected.size()));
    }
}

TEST(NucleoStringTest, SummaryCountsGATCInThatOrder) {
    // No count can be -1, so an output that summary leaves unwritten shows up.
    int g = -1, a = -1, t = -1, c = -1;
    NucleoString("GGAC").summary(g, a, t, c);
    EXPECT_EQ(std::vector<int>({g, a, t, c}), std::vector<int>({2, 1, 0, 1}));
    // The variables still hold the first counts, so summary must set them, not add to them. N and
    // U count under none of the four, leaving one G and two T.
    NucleoString("ttNgu").summary(g, a, t, c);
    EXPECT_EQ(std::vector<int>({g, a, t, c}), std::vector<int>({1, 0, 2, 0}));
}

// The standard genetic code listed by amino acid, so that every one of the 64 codons is checked.
TEST(NucleoStringTest, TranslateFollowsStandardGeneticCode) {
    // The slash is the letter for the three stop codons; translation writes it out as an ordinary
    // letter.
    const std::map<char, std::vector<std::string>> code = {
        {'F', {"UUU", "UUC"}},
        {'L', {"UUA", "UUG", "CUU", "CUC", "CUA", "CUG"}},
        {'I', {"AUU", "AUC", "AUA"}},
        {'M', {"AUG"}},
        {'V', {"GUU", "GUC", "GUA", "GUG"}},
        {'S', {"UCU", "UCC", "UCA", "UCG", "AGU", "AGC"}},
        {'P', {"CCU", "CCC", "CCA", "CCG"}},
        {'T', {"ACU", "ACC", "ACA", "ACG"}},
        {'A', {"GCU", "GCC", "GCA", "GCG"}},
        {'Y', {"UAU", "UAC"}},
        {'/', {"UAA", "UAG", "UGA"}},
        {'H', {"CAU", "CAC"}},
        {'Q', {"CAA", "CAG"}},
        {'N', {"AAU", "AAC"}},
        {'K', {"AAA", "AAG"}},
        {'D', {"GAU", "GAC"}},
        {'E', {"GAA", "GAG"}},
        {'C', {"UGU", "UGC"}},
        {'W', {"UGG"}},
        {'R', {"CGU", "CGC", "CGA", "CGG", "AGA", "AGG"}},
        {'G', {"GGU", "GGC", "GGA", "GGG"}},
    };
    std::size_t codons = 0;
    for (const auto& [letter, list] : code)
        for (const std::string& codon : list) {
            SCOPED_TRACE(codon);
            const PeptideString peptide = NucleoString(codon).translate();
            EXPECT_EQ(peptide.text, std::string(1, letter));
            EXPECT_EQ(peptide.length, 1);
            ++codons;
        }
    // The loop checks only what the table lists, so a codon lost from the table would go unnoticed
    // without this total.
    EXPECT_EQ(codons, 64u);
}

TEST(NucleoStringTest, TranslateReadsWholeRnaCodonsOnly) {
    // Reading goes in steps of three from the first base. In AUGNNNUUUTAA the codon NNN adds
    // nothing but still takes up its three bases, so UUU is read in frame as F.
    const std::pair<std::string, std::string> cases[] = {
        {"AUGUUUUAA", "MF/"},
        {"AUGUU", "M"},         // trailing partial codon ignored
        {"ATG", ""},            // DNA codon is not translated
        {"AUGNNNUUUTAA", "MF"}, // codons holding N or T append nothing
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        const PeptideString peptide = NucleoString(input).translate();
        EXPECT_EQ(peptide.text, expected);
        EXPECT_EQ(peptide.length, static_cast<int>(expected.size()));
    }
    // Converting first turns TAA into UAA, so the DNA text now gives all three letters, the stop
    // included.
    EXPECT_EQ(NucleoString("ATGTTTTAA").toRNA().translate().text, "MF/");
}

TEST(NucleoStringTest, OrfRunsFromLastAugToLastInFrameStop) {
    // In the first case the codons from the AUG are AUG, AAA, UAA, GGG, UGA; UGA is the last stop
    // in frame, so the result ends there and the final CC is cut. In AUGCUAAG the UAA begins four
    // bases after the start, which is no multiple of three, so it does not count.
    const std::pair<std::string, std::string> cases[] = {
        {"CCAUGAAAUAAGGGUGACC", "AUGAAAUAAGGGUGA"}, // the walk goes on past the first stop
        {"AUGAUGCCCUAG", "AUGCCCUAG"},              // the last AUG wins
        {"AUGCUAAG", "AUGCUAAG"},                   // UAA out of frame: open to the end
        {"CCCGGG", "CCC"},                          // no AUG: the first codon
        {"AUGUAAAUGCC", "AUGCC"},                   // last AUG without stop: open to the end
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        const NucleoString orf = NucleoString(input).ORF();
        EXPECT_EQ(orf.toString(), expected);
        EXPECT_EQ(orf.length(), static_cast<int>(expected.size()));
    }
}

TEST(NucleoStringTest, OutputWritesTextAndLineEnd) {
    // Both texts go into one capture, which shows that each Output ends its own line and that a
    // peptide's stop is printed as the slash.
    testing::internal::CaptureStdout();
    NucleoString("acgu").Output();
    NucleoString("AUGUAA").translate().Output();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ACGU\nM/\n");
}

} // namespace
