// Tests of the primer record: score store ownership, reading scores, text forms, and the primer set.
#include "core/sequence/primer_data.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/sequence/fasta_loader.h"

namespace {

// An owner whose store holds one value, so a dangling or freed store shows when it is read.
Primer_data ownerWith(const std::string& value) {
    Primer_data record(4, 3, NucleoString("acg"));
    record.becomeOwner();
    record.scores->setVal("ss", value);
    return record;
}

TEST(PrimerDataTest, NewRecordsAreUnscoredWithoutStoreOrPartner) {
    const Primer_data plain;
    const Primer_data placed(7, 3, NucleoString("acg"));
    for (const Primer_data* record : {&plain, &placed}) {
        EXPECT_EQ(record->name, "");
        EXPECT_EQ(record->ss, -1000.0);
        EXPECT_EQ(record->partner, nullptr);
        EXPECT_TRUE(record->svec.empty());
        EXPECT_EQ(record->scores, nullptr);
        EXPECT_EQ(record->storeMode, 0);
    }
    EXPECT_EQ(placed.pos, 7);
    EXPECT_EQ(placed.len, 3);
    EXPECT_EQ(placed.seq.toString(), "ACG");
}

TEST(PrimerDataTest, BecomeOwnerCreatesStoreOnlyWhenThereIsNone) {
    Primer_data owner;
    owner.becomeOwner();
    ASSERT_NE(owner.scores, nullptr);
    EXPECT_EQ(owner.storeMode, 1);
    EXPECT_TRUE(owner.scores->empty());
    EXPECT_EQ((*owner.scores)["missing"], "");

    scoreStore* const first = owner.scores;
    owner.becomeOwner();
    EXPECT_EQ(owner.scores, first);
    EXPECT_EQ(owner.storeMode, 1);

    Primer_data sharer;
    sharer.becomeSharer(first);
    sharer.becomeOwner();
    EXPECT_EQ(sharer.scores, first);
    EXPECT_EQ(sharer.storeMode, 2);
}

// Run under the sanitizers: a store that is not released shows as a leak, a second release as a double free.
TEST(PrimerDataTest, BecomeSharerReleasesAnOwnedStore) {
    Primer_data owner = ownerWith("1");
    Primer_data switching = ownerWith("2");
    switching.becomeSharer(owner.scores);
    EXPECT_EQ(switching.scores, owner.scores);
    EXPECT_EQ(switching.storeMode, 2);
    EXPECT_EQ(switching.refreshSingleScore("ss"), 1.0);

    Primer_data bare;
    bare.becomeSharer(owner.scores);
    EXPECT_EQ(bare.scores, owner.scores);
    EXPECT_EQ(bare.storeMode, 2);

    // Sharing one's own store must not release it.
    owner.becomeSharer(owner.scores);
    EXPECT_EQ(owner.storeMode, 1);
    EXPECT_EQ(owner.refreshSingleScore("ss"), 1.0);
}

TEST(PrimerDataTest, CopyOfOwnerSharesAndNeverReleases) {
    Primer_data owner = ownerWith("2.5");
    {
        const Primer_data copy(owner);
        EXPECT_EQ(copy.scores, owner.scores);
        EXPECT_EQ(copy.storeMode, 2);
        EXPECT_EQ(copy.seq.toString(), "ACG");
        EXPECT_EQ(copy.pos, 4);
        Primer_data assigned;
        assigned = owner;
        EXPECT_EQ(assigned.scores, owner.scores);
        EXPECT_EQ(assigned.storeMode, 2);
    }
    EXPECT_EQ(owner.storeMode, 1);
    EXPECT_EQ(owner.refreshSingleScore("ss"), 2.5);
}

TEST(PrimerDataTest, MoveHandsOwnershipOver) {
    Primer_data source = ownerWith("3");
    scoreStore* const store = source.scores;
    Primer_data moved(std::move(source));
    EXPECT_EQ(moved.scores, store);
    EXPECT_EQ(moved.storeMode, 1);
    EXPECT_EQ(source.scores, nullptr);
    EXPECT_EQ(source.storeMode, 0);

    Primer_data target = ownerWith("old");
    target = std::move(moved);
    EXPECT_EQ(target.scores, store);
    EXPECT_EQ(target.storeMode, 1);
    EXPECT_EQ(moved.scores, nullptr);
    EXPECT_EQ(target.refreshSingleScore("ss"), 3.0);
}

TEST(PrimerDataTest, CopiesAndMovesKeepPrimer3FiguresAndTheNotFoundMark) {
    Primer_data source(4, 3, NucleoString("ACG"));
    source.tm = 59.5;
    source.gcPercent = 66.7;
    source.foundNowhere = true;
    Primer_data copied(source);
    Primer_data assigned;
    assigned = source;
    Primer_data moveSource(source), moveAssignSource(source);
    Primer_data moved(std::move(moveSource));
    Primer_data moveAssigned;
    moveAssigned = std::move(moveAssignSource);
    for (const Primer_data* result : {&copied, &assigned, &moved, &moveAssigned}) {
        EXPECT_EQ(result->tm, 59.5);
        EXPECT_EQ(result->gcPercent, 66.7);
        EXPECT_TRUE(result->foundNowhere);
    }
}

TEST(PrimerDataTest, AssignmentReleasesTargetsOwnStoreUnlessSame) {
    Primer_data owner = ownerWith("4");
    Primer_data target = ownerWith("old");
    target = owner;
    EXPECT_EQ(target.scores, owner.scores);
    EXPECT_EQ(target.storeMode, 2);

    // The owner takes a sharer's fields: the store stays owned by it.
    Primer_data sharer = owner;
    sharer.name = "L3";
    owner = sharer;
    EXPECT_EQ(owner.name, "L3");
    EXPECT_EQ(owner.storeMode, 1);

    Primer_data& alias = owner;
    owner = alias;
    EXPECT_EQ(owner.storeMode, 1);
    EXPECT_EQ(owner.refreshSingleScore("ss"), 4.0);

    // A sharer moved onto its owner keeps the owner owning.
    owner = std::move(sharer);
    EXPECT_EQ(owner.storeMode, 1);
    EXPECT_EQ(owner.refreshSingleScore("ss"), 4.0);
}

TEST(PrimerDataTest, OwnersKeepTheirStoresWhenTheSetGrowsAndResetReleasesThem) {
    primerSet set;
    std::vector<scoreStore*> stores;
    for (int i = 0; i < 20; ++i) {
        set.left.push_back(ownerWith(std::to_string(i)));
        stores.push_back(set.left.back().scores);
        set.right.push_back(set.left.back());
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(set.left[i].scores, stores[i]);
        EXPECT_EQ(set.left[i].storeMode, 1);
        EXPECT_EQ(set.right[i].storeMode, 2);
        EXPECT_EQ(set.right[i].refreshSingleScore("ss"), i);
    }
    primerSet copy;
    copy = set;
    EXPECT_EQ(copy.left.size(), 20u);
    EXPECT_EQ(copy.left[5].storeMode, 2);
    resetPrimerSet(copy);
    resetPrimerSet(set);
    EXPECT_TRUE(set.left.empty());
    EXPECT_TRUE(set.right.empty());
}

TEST(PrimerDataTest, RefreshReadsScoresFromStore) {
    Primer_data record = ownerWith("2.75");
    record.scores->setVal("vec", "3,2,0");
    EXPECT_EQ(record.refreshSingleScore("ss"), 2.75);
    EXPECT_EQ(record.ss, 2.75);
    EXPECT_EQ(record.refreshSeqScore("vec"), std::vector<double>({3.0, 2.0, 0.0}));
    EXPECT_EQ(record.getSvecSeq(), ".3.2.0");

    EXPECT_EQ(record.refreshSingleScore("missing"), 0.0);
    EXPECT_TRUE(record.refreshSeqScore("missing").empty());
    EXPECT_TRUE(record.scores->find("missing") == record.scores->end());
}

TEST(PrimerDataTest, RefreshWithoutStoreComplainsAndKeepsValues) {
    Primer_data record;
    record.ss = 12.5;
    record.svec = {1.0, 2.0};
    testing::internal::CaptureStderr();
    EXPECT_EQ(record.refreshSingleScore("ss"), 12.5);
    EXPECT_EQ(record.refreshSeqScore("vec"), std::vector<double>({1.0, 2.0}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ss score not \nsvec score not \n");
    EXPECT_EQ(record.ss, 12.5);
    EXPECT_EQ(record.svec, std::vector<double>({1.0, 2.0}));
}

TEST(PrimerDataTest, SvecSeqTruncatesTowardZero) {
    const std::pair<std::vector<double>, std::string> cases[] = {
        {{3.9, 0.0, -1.5}, ".3.0.-1"},
        {{}, ""},
        {{-0.9, 12.0}, ".0.12"},
    };
    for (const auto& [values, expected] : cases) {
        Primer_data record;
        record.svec = values;
        EXPECT_EQ(record.getSvecSeq(), expected);
    }
}

TEST(PrimerDataTest, SvecSeqOfOutsideValuesClampsAndReadsNanAsZero) {
    const struct {
        const char* answer;
        const char* expected;
    } cases[] = {
        {"3,3,7,1E152", ".3.3.7.2147483647"},
        {"-1E152", ".-2147483648"},
        {"nan,-nan", ".0.0"},
        {"inf,-inf", ".2147483647.-2147483648"},
        {"2147483648,-2147483649", ".2147483647.-2147483648"},
        {"2147483647.9,-2147483648.9", ".2147483647.-2147483648"},
    };
    for (const auto& c : cases) {
        Primer_data record = ownerWith("0");
        record.scores->setVal("vec", c.answer);
        record.refreshSeqScore("vec");
        EXPECT_EQ(record.getSvecSeq(), c.expected) << c.answer;
    }
}

TEST(PrimerDataTest, PosSeqUsesContigPosition) {
    fastaLoader window;
    window.offset = 1200;
    Primer_data record(5, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    record.name = "L0";
    EXPECT_EQ(record.getPosSeq(&window), "L0 1205,20 ACGTACGTACGTACGTACGT");
    EXPECT_EQ(record.getPosSeq(nullptr), "L0 5,20 ACGTACGTACGTACGTACGT");
    EXPECT_EQ(Primer_data().getPosSeq(nullptr), " 0,0 ");
}

TEST(PrimerDataTest, PrintModes) {
    fastaLoader window;
    window.offset = 100;
    Primer_data record(7, 4, NucleoString("ggca"));
    record.svec = {2.2, 1.0};
    Primer_data empty(7, 4, NucleoString("ggca"));
    struct Case {
        const Primer_data* record;
        int mode;
        fastaLoader* loader;
        std::string expected;
    };
    const Case cases[] = {
        {&record, 0, &window, "107,4 GGCA"}, {&record, 0, nullptr, "7,4 GGCA"},
        {&record, 1, &window, "107,4 GGCA\t.2.1"}, {&empty, 1, &window, "107,4 GGCA\t"},
        {&record, 2, &window, ""}, {&record, -1, &window, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::ostringstream out;
        c.record->print(c.mode, c.loader, out);
        EXPECT_EQ(out.str(), c.expected);
    }
    testing::internal::CaptureStdout();
    record.print(1, &window);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "107,4 GGCA\t.2.1");
}

} // namespace
