// The search for where primers bind: every query at once, each query's alignments apart, "unknown" rather
// than another search's alignments when the BLAST command leaves none, and a failed run when it fails.
#include "core/design/product_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/sequence/nucleo_string.h"
#include "core/tools/run_failure.h"
#include "support/workdir.h"

namespace {

// It asks whether a site is among the alignments, not whether it is the only one, since a short
// query may also match elsewhere in the contig.
bool hasSiteAt(const std::vector<QueryAlignment>& alignments, long subjectStart, long query) {
    return std::any_of(alignments.begin(), alignments.end(), [&](const QueryAlignment& a) {
        return a.subjectStart == subjectStart && a.query == query;
    });
}

TEST(ProductSearch, EachQueryGetsItsOwnAlignments) {
    TempWorkdir work;
    const std::string left = work.contig().substr(1000, 20);
    // A right primer is the reverse complement of the strand the contig shows. Its alignment
    // therefore starts at the high end: offset 30000 plus 20 bases gives subject position 30020,
    // where the left primer's offset 1000 gives 1001, counted from 1.
    const std::string right =
        NucleoString(work.contig().substr(30000, 20)).reverse_DNA().getComplement().toString();
    const SearchPlace place{work.file("temp/blast"), "primer", work.file("bin/quorlen-blastall") + " -F F",
                            work.file("db/lambda.fa")};
    // Both queries go into one search, and the result keeps their order: entry 0 is for the left
    // primer, entry 1 for the right.
    const auto found = searchWhereQueriesBind(place, "-W 7 -e 100", {left, right});
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 2u);
    EXPECT_TRUE(hasSiteAt((*found)[0], 1001, 0));
    EXPECT_TRUE(hasSiteAt((*found)[1], 30020, 1));
    EXPECT_FALSE(hasSiteAt((*found)[0], 30020, 0));
}

TEST(ProductSearch, ABlastCommandWithoutAlignmentsLeavesTheSitesUnknownAndOneThatFailsThrows) {
    TempWorkdir work;
    const std::string primer = work.contig().substr(1000, 20);
    const std::string blastDir = work.file("temp/blast"), database = work.file("db/lambda.fa");
    const SearchPlace real{blastDir, "primer", work.file("bin/quorlen-blastall"), database};
    // The real command must succeed in this folder first, so that the missing result further down
    // can only come from the script that replaces it.
    ASSERT_TRUE(searchWhereQueriesBind(real, "", {primer, primer.substr(1)}).has_value());
    EXPECT_FALSE(std::filesystem::exists(blastDir + "/sites/search-cache")) << "kept for nothing";

    // A report alone, as legacy blastall writes it; the alignments an earlier run left must not be read.
    work.writeFile("temp/blast/sites/primer-sites.out.alignments", "# quorlen alignments 2\n");
    // The loop walks the arguments until it meets -o and keeps the next one as the report's path.
    // The scripts below append their own ending, which can then write to $out or to
    // $out.alignments.
    const std::string writeReport = "while [ $# -gt 0 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n";
    work.writeFile("report-only.sh", "#!/bin/sh\n" + writeReport + ": > \"$out\"\n");
    const SearchPlace reportOnly{blastDir, "primer", work.file("report-only.sh"), database};
    ASSERT_EQ(work.run("chmod +x report-only.sh").exitStatus, 0);
    // No value means the sites are unknown, which a caller must be able to tell from a search that
    // found none.
    EXPECT_FALSE(searchWhereQueriesBind(reportOnly, "-W 7", {primer}).has_value());

    // In the last case the row's first field is query 2, counted from 0, while one query was sent:
    // the message counts from 1 and says query 3 of 1.
    const struct {
        const char* script;
        std::string message;
    } failing[] = {
        {"exit 3\n", "failed with exit status 3"},
        {"kill -9 $$\n", "was killed by signal 9"},
        {"printf 'not alignments\\n' > \"$out.alignments\"\n", "do not read"},
        {"printf '# quorlen alignments 2\\n2\\t0\\t1\\t4\\t1\\t4\\tACGT\\tACGT\\n' > \"$out.alignments\"\n",
         "name query 3 of 1"},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.script);
        work.writeFile("failing.sh", "#!/bin/sh\n" + writeReport + c.script);
        ASSERT_EQ(work.run("chmod +x failing.sh").exitStatus, 0);
        const SearchPlace place{blastDir, "primer", work.file("failing.sh"), database};
        try {
            (void)searchWhereQueriesBind(place, "-W 7", {primer});
            // Reached only when the search returns normally; without it, a failure that went
            // unnoticed would pass the test.
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure& failure) {
            const std::string text = failure.what();
            // Searching backwards from position 0 can match only at the start, so this checks the
            // prefix.
            EXPECT_EQ(text.rfind("the search for where the primers bind failed: ", 0), 0u) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

} // namespace
