// The ASSAY TABLE of hand-built designs: one row an assay, best first, with each type's columns, and a design
// without an assay saying so with its notes.
#include <gtest/gtest.h>

#include <sstream>

#include "core/report/assay_table.h"
#include "support/hand_assays.h"

namespace {

const std::string HEAD = "ASSAY TABLE\n**********************\n";
const std::string RULE = "-----------------------\n";

// The whole text is compared, so blank lines and rules count as much as the rows.
std::string table(const AssayDesign& design) {
    std::ostringstream out;
    writeAssayTable(design, out);
    return out.str();
}

// Ends in a tab, so oligo columns can be chained and the fixed titles follow directly.
std::string column(const char* role) {
    return std::string(role) + " pos,len tail+Sequence Tm\t";
}

// On the minus strand the 5' end is the higher position: the common primer that the JSON gives as
// 1060 to 1075 is shown as 1075,16. The length leaves out the tail, so allele_1 is 16 although 37
// bases are ordered. Tm is rounded to one decimal, 61.24 to 61.2.
TEST(AssayTable, KaspRowsBestFirstWithTailsBeforeTheBindingPartAndEachPrimersFivePrimeEnd) {
    EXPECT_EQ(
        table(*kaspDesign()),
        HEAD + "Rank\t" + column("allele_1") + column("allele_2") + column("common") +
            "Product size\tOff-target products\tSpecific\n" + RULE + "\n" +
            "1\t1000,16 GAAGGTGACCAAGTTCATGCT+CATGACTTGCAGTCAG 61.2\t"
            "1000,16 GAAGGTCGGAGTCAACGGATT+CATGACTTGCAGTCAA 60.1\t1075,16 TTGGCCAAGGTTCCAA 60.5\t76\t0\tyes\n"
            "2\t1029,15 GAAGGTGACCAAGTTCATGCT+AGTCAGTTGCATGAC 60.1\t"
            "1029,15 GAAGGTCGGAGTCAACGGATT+AGTCAGTTGCATGAT 59.2\t940,15 GGCCAAGGTTCCAAT 60.0\t90\t2\tno\n" +
            RULE + "\n");
}

// Off-target products need not be a number: unknown where no sites were looked up, many where a
// primer's sites were capped. Neither lets the assay pass as specific.
TEST(AssayTable, EachTypeListsItsOwnOligosAndCapsItsEnzymeAndFragments) {
    const struct {
        const char* type;
        std::shared_ptr<const AssayDesign> design;
        std::string heading;
        std::string row;
    } cases[] = {
        {"TaqMan, where the oligos bind unknown", taqmanDesign(),
         "Rank\t" + column("left") + column("right") + column("probe_1") + column("probe_2") +
             "Product size\tOff-target products\tSpecific",
         "1\t980,16 ACGTGACTTGCAGTCA 59.9\t1075,16 TTGGCCAAGGTTCCAA 60.2\t1005,14 CAGTCAGTTGCATG 68.0\t"
         "1005,14 CAGTCAATTGCATG 66.2\t96\tunknown\tno"},
        {"CAPS, an oligo past the site limit", capsDesign(),
         "Rank\t" + column("left") + column("right") +
             "Product size\tOff-target products\tSpecific\tEnzyme\tFragments",
         "1\t896,16 ACGTGACTTGCAGTCA 60.0\t1095,16 TTGGCCAAGGTTCCAA 60.3\t200\tmany\tno\tHinfI GANTC\t"
         "G: 120+80  A: 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(table(*c.design), HEAD + c.heading + "\n" + RULE + "\n" + c.row + "\n" + RULE + "\n");
    }
}

// The sentence takes the place of the column titles, and the notes that of the rows.
TEST(AssayTable, ADesignWithoutAnAssaySaysSoAndGivesItsNotes) {
    EXPECT_EQ(table(*emptyCapsDesign()),
              HEAD + "No CAPS assay for the alleles G/A.\n" + RULE + "\n" +
                  "no enzyme of data/enzymes.tsv tells G/A apart in any pair's product\n" + RULE + "\n");
}

} // namespace
