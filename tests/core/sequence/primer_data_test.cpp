// Tests of the primer record: score store and its sharing, reading scores, text forms, and the primer set.
#include "core/sequence/primer_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/sequence/fasta_loader.h"

namespace {

// Growing a side moves its records rather than copying them.
static_assert(std::is_nothrow_move_constructible_v<Primer_data>);
// Assignment is checked as well as construction because a vector that inserts or erases in the
// middle shifts its records by assigning onto existing ones.
static_assert(std::is_nothrow_move_assignable_v<Primer_data>);

// A record with a store of its own holding one value, so a store freed too early shows when it is read.
Primer_data ownerWith(const std::string& value) {
    Primer_data record(4, 3, NucleoString("acg"));
    // A new record has no store, so this must come before the value is set through the scores
    // pointer.
    record.becomeOwner();
    record.scores->setVal("ss", value);
    return record;
}

TEST(PrimerDataTest, NewRecordsAreUnscoredWithoutStoreOrPartner) {
    const Primer_data plain;
    const Primer_data placed(7, 3, NucleoString("acg"));
    for (const Primer_data* record : {&plain, &placed}) {
        EXPECT_EQ(record->name, "");
        // An unscored record reads -1000, which keeps it apart from one whose score was looked up
        // and came out as 0.
        EXPECT_EQ(record->ss, -1000.0);
        EXPECT_EQ(record->partner, nullptr);
        EXPECT_TRUE(record->svec.empty());
        EXPECT_EQ(record->scores, nullptr);
    }
    EXPECT_EQ(placed.pos, 7);
    EXPECT_EQ(placed.len, 3);
    EXPECT_EQ(placed.seq.toString(), "ACG");
}

TEST(PrimerDataTest, BecomeOwnerCreatesStoreOnlyWhenThereIsNone) {
    Primer_data owner;
    owner.becomeOwner();
    ASSERT_NE(owner.scores, nullptr);
    EXPECT_TRUE(owner.scores->empty());
    // Reading a key that is not there gives an empty text instead of failing.
    EXPECT_EQ((*owner.scores)["missing"], "");

    // Holding the first store keeps its address in use, so a replacement could not land there and
    // pass for the same store.
    const std::shared_ptr<scoreStore> first = owner.scores;
    owner.becomeOwner();
    EXPECT_EQ(owner.scores, first);

    // A record sharing a store keeps sharing it.
    Primer_data sharer;
    sharer.becomeSharer(first);
    sharer.becomeOwner();
    EXPECT_EQ(sharer.scores, first);

    // Two records without a store get one each.
    Primer_data other;
    other.becomeOwner();
    ASSERT_NE(other.scores, nullptr);
    EXPECT_NE(other.scores, first);
}

// Under the sanitizers a store that is never freed shows as a leak, one freed too early as a use after free.
TEST(PrimerDataTest, BecomeSharerDropsTheRecordsOwnStore) {
    Primer_data owner = ownerWith("1");
    Primer_data switching = ownerWith("2");
    // A weak pointer watches the store without keeping it alive; a shared one would stop it from
    // ever expiring here.
    const std::weak_ptr<scoreStore> dropped = switching.scores;
    switching.becomeSharer(owner.scores);
    EXPECT_EQ(switching.scores, owner.scores);
    EXPECT_TRUE(dropped.expired());
    // The value must now come from the owner's store, which holds 1, not from the dropped one,
    // which held 2.
    EXPECT_EQ(switching.refreshSingleScore("ss"), 1.0);

    Primer_data bare;
    bare.becomeSharer(owner.scores);
    EXPECT_EQ(bare.scores, owner.scores);

    // Sharing one's own store keeps it.
    owner.becomeSharer(owner.scores);
    EXPECT_EQ(owner.scores, bare.scores);
    EXPECT_EQ(owner.refreshSingleScore("ss"), 1.0);

    // Sharing a null pointer is allowed and leaves the record without a store.
    bare.becomeSharer(nullptr);
    EXPECT_EQ(bare.scores, nullptr);
}

TEST(PrimerDataTest, CopiesShareTheStoreAndOutliveTheOriginal) {
    // The copies made in the inner block die before the owner is read again, so ending a copy must
    // not free a store that others still hold.
    Primer_data owner = ownerWith("2.5");
    {
        const Primer_data copy(owner);
        EXPECT_EQ(copy.scores, owner.scores);
        EXPECT_EQ(copy.seq.toString(), "ACG");
        EXPECT_EQ(copy.pos, 4);
        Primer_data assigned;
        assigned = owner;
        EXPECT_EQ(assigned.scores, owner.scores);
    }
    EXPECT_EQ(owner.refreshSingleScore("ss"), 2.5);

    // The other order of ending: the original goes first, and both the constructed and the
    // assigned copy must keep its store alive.
    auto original = std::make_unique<Primer_data>(ownerWith("3.5"));
    Primer_data copy(*original);
    Primer_data assigned;
    assigned = *original;
    original.reset();
    EXPECT_EQ(copy.refreshSingleScore("ss"), 3.5);
    EXPECT_EQ(assigned.refreshSingleScore("ss"), 3.5);
}

TEST(PrimerDataTest, MoveHandsTheStoreOver) {
    Primer_data source = ownerWith("3");
    // This extra reference gives the later checks a store to compare with after source has let go
    // of it.
    const std::shared_ptr<scoreStore> store = source.scores;
    Primer_data moved(std::move(source));
    EXPECT_EQ(moved.scores, store);
    // Null here tells a handover from a share: a plain copy would leave the pointer in place.
    EXPECT_EQ(source.scores, nullptr);

    Primer_data target = ownerWith("old");
    // Target alone holds its old store, so the move assignment must release it, which the expired
    // check below confirms.
    const std::weak_ptr<scoreStore> replaced = target.scores;
    target = std::move(moved);
    EXPECT_EQ(target.scores, store);
    EXPECT_EQ(moved.scores, nullptr);
    EXPECT_TRUE(replaced.expired());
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
    // Moving may empty a record, so each move gets its own copy and source stays whole for the
    // others.
    Primer_data moveSource(source), moveAssignSource(source);
    Primer_data moved(std::move(moveSource));
    Primer_data moveAssigned;
    moveAssigned = std::move(moveAssignSource);
    // The four ways of passing a record on are checked separately, since a field forgotten by just
    // one of them would not show in the other three.
    for (const Primer_data* result : {&copied, &assigned, &moved, &moveAssigned}) {
        EXPECT_EQ(result->tm, 59.5);
        EXPECT_EQ(result->gcPercent, 66.7);
        EXPECT_TRUE(result->foundNowhere);
    }
}

TEST(PrimerDataTest, AssignmentDropsTheTargetsStoreUnlessSame) {
    Primer_data owner = ownerWith("4");
    Primer_data target = ownerWith("old");
    const std::weak_ptr<scoreStore> replaced = target.scores;
    target = owner;
    EXPECT_EQ(target.scores, owner.scores);
    EXPECT_TRUE(replaced.expired());

    // The owner takes a sharer's fields: the store stays.
    Primer_data sharer = owner;
    // Both records already share one store, so the changed name is what shows that the assignment
    // took place.
    sharer.name = "L3";
    owner = sharer;
    EXPECT_EQ(owner.name, "L3");
    EXPECT_EQ(owner.refreshSingleScore("ss"), 4.0);

    // Going through the reference makes this a self-assignment. Letting go of the target's store
    // before taking the source's would lose it, as they are the same record.
    Primer_data& alias = owner;
    owner = alias;
    EXPECT_EQ(owner.name, "L3");
    EXPECT_EQ(owner.refreshSingleScore("ss"), 4.0);

    // Source and target hold the same store here, so dropping the target's reference must not end
    // it.
    owner = std::move(sharer);
    EXPECT_EQ(owner.refreshSingleScore("ss"), 4.0);
}

TEST(PrimerDataTest, StoresStayWhenTheSetGrowsAndACopyOfTheSetOutlivesIt) {
    // Held by pointer so that the whole set can be destroyed below while its copy lives on.
    auto set = std::make_unique<primerSet>();
    // Plain pointers hold no reference; they are only compared with the stores' addresses, never
    // read through.
    std::vector<const scoreStore*> stores;
    // No room is reserved, so twenty additions make the vectors grow and move their records
    // several times.
    for (int i = 0; i < 20; ++i) {
        set->left.push_back(ownerWith(std::to_string(i)));
        stores.push_back(set->left.back().scores.get());
        // The right record is a copy of the left one, so the pair shares a single store, as the
        // checks on both sides expect.
        set->right.push_back(set->left.back());
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(set->left[i].scores.get(), stores[i]);
        EXPECT_EQ(set->right[i].scores.get(), stores[i]);
        EXPECT_EQ(set->right[i].refreshSingleScore("ss"), i);
    }
    primerSet copy;
    copy = *set;
    set.reset();
    ASSERT_EQ(copy.left.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        // Copying the set copies pointers, not stores, so the two sides of the copy still share
        // each pair's store.
        EXPECT_EQ(copy.left[i].scores, copy.right[i].scores);
        EXPECT_EQ(copy.left[i].refreshSingleScore("ss"), i);
    }
    // With the original set gone, only the copy's left and right records hold this store. It
    // expires only if resetPrimerSet clears both sides.
    const std::weak_ptr<scoreStore> last = copy.left.back().scores;
    resetPrimerSet(copy);
    EXPECT_TRUE(copy.left.empty());
    EXPECT_TRUE(copy.right.empty());
    EXPECT_TRUE(last.expired());
}

TEST(PrimerDataTest, RefreshReadsScoresFromStore) {
    Primer_data record = ownerWith("2.75");
    // A list of scores is stored as one text with commas and split into numbers when it is
    // refreshed.
    record.scores->setVal("vec", "3,2,0");
    EXPECT_EQ(record.refreshSingleScore("ss"), 2.75);
    // Refreshing returns the value and also keeps it in the record; getSvecSeq below relies on the
    // same for the list, writing a dot before each number.
    EXPECT_EQ(record.ss, 2.75);
    EXPECT_EQ(record.refreshSeqScore("vec"), std::vector<double>({3.0, 2.0, 0.0}));
    EXPECT_EQ(record.getSvecSeq(), ".3.2.0");

    // A store without the key gives 0, or an empty list, in place of the earlier value. A record
    // without a store behaves differently and keeps what it had.
    EXPECT_EQ(record.refreshSingleScore("missing"), 0.0);
    EXPECT_TRUE(record.refreshSeqScore("missing").empty());
    // Looking up a missing score must not add the key to the store, which other records may share.
    EXPECT_TRUE(record.scores->find("missing") == record.scores->end());
}

TEST(PrimerDataTest, RefreshWithoutStoreComplainsAndKeepsValues) {
    Primer_data record;
    // Values set by hand differ from those of a new record, so keeping them can be told from
    // resetting them.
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
    // The fraction is cut off, not rounded: 3.9 gives 3 and -1.5 gives -1. A value such as -0.9
    // becomes plain 0, without a minus sign.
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
    // Converting a double beyond int's range to int is undefined in C++, so such values must be
    // clamped first: 1E152 and inf give 2147483647, their negatives -2147483648. NaN lies on
    // neither side of the range and reads as 0.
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
    // The offset is added to the record's own position: 1200 + 5 gives 1205. Without a loader the
    // position is written as it stands.
    window.offset = 1200;
    Primer_data record(5, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    record.name = "L0";
    EXPECT_EQ(record.getPosSeq(&window), "L0 1205,20 ACGTACGTACGTACGTACGT");
    EXPECT_EQ(record.getPosSeq(nullptr), "L0 5,20 ACGTACGTACGTACGTACGT");
    // An empty name and sequence still leave their separating spaces.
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
    // Mode 0 writes position, length and sequence; mode 1 adds a tab and the list of scores, and
    // the tab stays when the list is empty. The two other modes tried, 2 and -1, write nothing.
    const Case cases[] = {
        {&record, 0, &window, "107,4 GGCA"},
        {&record, 0, nullptr, "7,4 GGCA"},
        {&record, 1, &window, "107,4 GGCA\t.2.1"},
        {&empty, 1, &window, "107,4 GGCA\t"},
        {&record, 2, &window, ""},
        {&record, -1, &window, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::ostringstream out;
        c.record->print(c.mode, c.loader, out);
        EXPECT_EQ(out.str(), c.expected);
    }
    testing::internal::CaptureStdout();
    // Without a stream argument the text goes to standard output.
    record.print(1, &window);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "107,4 GGCA\t.2.1");
}

} // namespace
