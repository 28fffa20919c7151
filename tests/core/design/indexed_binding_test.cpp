// The binding-site search through the site index, against BLAST's on phage lambda: each site within the
// index's substitutions placed as the BLAST path places it; a primer past the site limit named in a notice; a
// database the index cannot read fails the run naming it.
#include "core/design/indexed_binding.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "core/design/primer_sites.h"
#include "core/design/product_search.h"
#include "core/text/progress_hook.h"
#include "core/tools/run_failure.h"
#include "support/run_hooks.h"
#include "support/workdir.h"

namespace {

using SiteKey = std::tuple<long, long, long, bool, int, int>;

std::set<SiteKey> keysOf(const std::vector<BindingSite>& sites) {
    std::set<SiteKey> keys;
    for (const BindingSite& site : sites)
        keys.insert({site.subject, site.fivePrime, site.threePrime, site.extendsUp, site.mismatches,
                     site.threePrimeMismatches});
    return keys;
}

// A base other than the one given.
char otherBase(char base) {
    return base == 'A' ? 'C' : 'A';
}

TEST(IndexedBinding, PlacesEachSiteAsTheBlastSearchDoes) {
    TempWorkdir work;
    const std::string contig = work.contig();
    // A left primer; a right primer's query; a left primer with mismatches at its 5' end and inside, so that
    // BLAST's alignment is widened; a right primer's query with one at its 3' end.
    std::string widened = contig.substr(5000, 20),
                rightMismatch = reverseComplement(contig.substr(40000, 20));
    widened[0] = otherBase(widened[0]);
    widened[9] = otherBase(widened[9]);
    rightMismatch[1] = otherBase(rightMismatch[1]);
    const std::vector<SearchedPrimer> primers = {{contig.substr(1000, 20), true},
                                                 {reverseComplement(contig.substr(30000, 20)), false},
                                                 {widened, true},
                                                 {rightMismatch, false}};
    std::vector<std::string> queries;
    for (const SearchedPrimer& primer : primers)
        queries.push_back(primer.query);
    const SearchPlace place{work.file("temp/blast"), "primer", work.file("bin/quorlen-blastall") + " -F F",
                            work.file("db/lambda.fa")};
    const auto alignments = searchWhereQueriesBind(place, "-W 7 -e 100", queries);
    ASSERT_TRUE(alignments.has_value());
    SiteFinder finder(place.database, BindingRules());
    const auto indexed = indexedBindingSites(place.database, SiteSearch(), primers);
    ASSERT_EQ(indexed.size(), primers.size());
    for (std::size_t i = 0; i < primers.size(); ++i) {
        SCOPED_TRACE(primers[i].query);
        const auto blast = finder.sitesOf((*alignments)[i], primers[i]);
        ASSERT_NE(blast, nullptr);
        // BLAST also finds a few sites of more mismatches than the index searches (which still bind).
        std::set<SiteKey> blastWithinReach;
        for (const SiteKey& site : keysOf(*blast))
            if (std::get<4>(site) <= SiteSearch().mismatches)
                blastWithinReach.insert(site);
        ASSERT_FALSE(blastWithinReach.empty());
        EXPECT_EQ(keysOf(*indexed[i].sites), blastWithinReach);
        EXPECT_FALSE(indexed[i].capped);
    }
}

std::vector<std::string> notices;
void keepNotice(std::string text) {
    notices.push_back(text);
}

TEST(IndexedBinding, APrimerPastTheSiteLimitIsNamedAndAnUnreadableDatabaseFailsTheRun) {
    ScratchDir scratch("indexed-binding");
    const std::string unit = "ACCTGGTTCAGCATGACTGA", database = scratch.file("repeat.fa");
    std::string repeat;
    for (int i = 0; i < 30; ++i)
        repeat += unit + "\n";
    writeFile(database, ">repeat\n" + repeat);
    SiteSearch search;
    search.siteLimit = 12;
    notices.clear();
    installRunHooks(noticesTo(keepNotice));
    const auto sites =
        indexedBindingSites(database, search, {{unit, true}, {reverseComplement(unit), false}});
    installRunHooks(RunHooks());
    ASSERT_EQ(sites.size(), 2u);
    for (const PrimerSites& primer : sites) {
        EXPECT_EQ(primer.sites->size(), 12u);
        EXPECT_TRUE(primer.capped) << "its pairs must not count as specific";
    }
    // The right primer is named as itself, not as its query.
    const std::string past = " binds at more than 12 sites in '" + database + "': only the first 12 count";
    EXPECT_EQ(notices, (std::vector<std::string>{"primer " + unit + past, "primer " + unit + past}));

    writeFile(database, ">repeat\nACGT\nACGTACGT\n");
    try {
        (void)indexedBindingSites(database, search, {{unit, true}});
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("cannot index '" + database + "'"), std::string::npos)
            << failure.what();
    }
}

} // namespace
