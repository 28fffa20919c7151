// The pair export's score column holds the score as the combination table prints it.
#include <gtest/gtest.h>

#include <sstream>

#include "core/report/pair_export.h"

namespace {

// The score is the sum of both primers' scores, printed without decimals until it grows too long:
// 2.5 + 1.75 = 4.25 gives 4, 99999999 is still written out, and 1.5e8 turns to exponent form.
TEST(PairExport, ScoreColumnIsTheTablesScore) {
    const struct {
        double left, right;
        const char* score;
    } cases[] = {
        {1e8, 5e7, "1.5e+08"},
        {6e7, 39999999, "99999999"},
        {2.5, 1.75, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        primerSet set;
        set.left = {Primer_data(5, 4, NucleoString("ACGT"))};
        set.right = {Primer_data(40, 4, NucleoString("GGCC"))};
        set.left[0].ss = c.left;
        set.right[0].ss = c.right;
        // The partners point into the set's own vectors, so neither may grow or be replaced after
        // this.
        set.left[0].partner = &set.right[0];
        set.right[0].partner = &set.left[0];
        fastaLoader contig;
        contig.offset = 1000;
        std::ostringstream out;
        writePairExport(buildResultSections(set, contig, ProductRanking()), contig, 1020, 4000, out);
        std::istringstream lines(out.str());
        std::string header, row;
        std::getline(lines, header);
        std::getline(lines, row);
        std::istringstream fields(row);
        std::string field;
        // Each read overwrites the field, so after ten of them it holds the tenth column, the
        // score.
        for (int column = 0; column < 10; ++column)
            std::getline(fields, field, '\t');
        EXPECT_EQ(field, c.score) << row;
    }
}

} // namespace
