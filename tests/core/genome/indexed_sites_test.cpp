// Where primers bind, from the site index: every site an exhaustive scan of both strands finds with at most
// three substitutions and that binds by the 3'-end rules, however the database is cut into chunks; N's and
// other letters never match; a primer past the site limit keeps the first sites; the index is built once and
// again when its database changes.
#include "core/genome/indexed_sites.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <tuple>

#include "core/text/progress_hook.h"
#include "support/run_hooks.h"
#include "support/scratch.h"

namespace {

// Lines of 60 bases with only the last one shorter: the index needs even lines, as the ragged file
// further down shows. Empty bases give a header alone.
std::string fastaRecord(const std::string& name, const std::string& bases) {
    std::string text = ">" + name + "\n";
    for (std::size_t at = 0; at < bases.size(); at += 60)
        text += bases.substr(at, 60) + "\n";
    return text;
}

// bases with another base (A<->C, G<->T) at each 0-based offset.
std::string mutated(std::string bases, std::initializer_list<std::size_t> offsets) {
    // Only upper-case letters are told apart, and whatever is not A, C or G becomes G. The new
    // base always differs from an A, C, G or T, so each distinct offset adds exactly one mismatch.
    for (std::size_t offset : offsets)
        bases[offset] = bases[offset] == 'A'   ? 'C'
                        : bases[offset] == 'C' ? 'A'
                        : bases[offset] == 'G' ? 'T'
                                               : 'G';
    return bases;
}

// Overwrites as many bases as it plants, so the record keeps its length and earlier plants keep
// their positions. This holds only while the planted bases end within the record.
void plant(std::string& record, std::size_t at, const std::string& bases) {
    record.replace(at, bases.size(), bases);
}

using SiteKey = std::tuple<long, long, long, bool, int, int>;

// Puts a site in a form that sets can order and compare. The scan builds its tuples by hand, so
// the order of fields here and there must stay the same.
SiteKey keyOf(const BindingSite& site) {
    return {site.subject,   site.fivePrime,  site.threePrime,
            site.extendsUp, site.mismatches, site.threePrimeMismatches};
}

// A set drops repeats, so a site reported twice does not show here; a caller that cares compares
// the set's size with the list's.
std::set<SiteKey> keysOf(const std::vector<BindingSite>& sites) {
    std::set<SiteKey> keys;
    for (const BindingSite& site : sites)
        keys.insert(keyOf(site));
    return keys;
}

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, and a plain char may be negative.
char upperBase(char base) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(base)));
}

// Every site of the query on either strand of every record with at most substitutions mismatches that binds
// by the rules, found by trying every place: a base other than A, C, G or T never matches.
std::set<SiteKey> scanned(const std::vector<std::string>& records, const SearchedPrimer& primer,
                          int substitutions, const BindingRules& rules) {
    std::set<SiteKey> sites;
    // Lengths are signed so that a record shorter than the primer gives no starts at all; with
    // unsigned sizes a subtraction here could wrap round.
    const long length = static_cast<long>(primer.query.size());
    const std::string other = reverseComplement(primer.query);
    for (std::size_t record = 0; record < records.size(); ++record) {
        const std::string& bases = records[record];
        for (long start = 0; start + length <= static_cast<long>(bases.size()); ++start)
            for (const bool minus : {false, true}) {
                // On the minus strand the query reads as its reverse complement on the plus strand.
                const std::string& against = minus ? other : primer.query;
                // Mismatches counts over the whole primer; threePrime counts those of them that
                // lie within the rules' stretch at the 3' end.
                int mismatches = 0, threePrime = 0;
                for (long i = 0; i < length; ++i) {
                    const char base = upperBase(bases[start + i]);
                    if (base == against[i] && std::string("ACGT").find(base) != std::string::npos)
                        continue;
                    // An N or R in the record lands here even if the query had the same letter,
                    // because the test above also asks for one of A, C, G or T.
                    ++mismatches;
                    // i counts along the plus strand; the query's own position differs on the minus strand.
                    const long queryAt = minus ? length - 1 - i : i;
                    // The distance from the primer's 3' end, 0 being the end itself. For a left
                    // primer of 20 on the minus strand, i = 0 is query position 19 and so distance
                    // 0; for a right primer the query's first base is the 3' end.
                    const long fromThreePrime = primer.threePrimeAtQueryEnd ? length - 1 - queryAt : queryAt;
                    if (fromThreePrime < rules.threePrimeBases)
                        ++threePrime;
                }
                // The first limit is the search's and is inclusive, so three mismatches pass when
                // substitutions is 3. The two rule limits are exclusive: reaching the number
                // already unbinds.
                if (mismatches > substitutions || threePrime >= rules.threePrimeMismatchesThatUnbind ||
                    mismatches >= rules.mismatchesThatUnbind)
                    continue;
                // Positions count from 1 and include both ends: start 100 with 20 bases gives 101
                // to 120.
                const long low = start + 1, high = start + length;
                // The query's first base faces low on the plus strand, high on the minus strand.
                const long queryFirst = minus ? high : low, queryLast = minus ? low : high;
                const bool atEnd = primer.threePrimeAtQueryEnd;
                // The 5' end comes before the 3' end in the key, so fivePrime is the larger number
                // when the primer extends down. A left primer on the plus strand gives 101, 120,
                // true; a right primer's query on the plus strand gives 2620, 2601, false.
                sites.insert({static_cast<long>(record), atEnd ? queryFirst : queryLast,
                              atEnd ? queryLast : queryFirst, minus != atEnd, mismatches, threePrime});
            }
    }
    return sites;
}

struct Fixture {
    // The same records as in the file and in the same order, so an index into this list equals the
    // subject of a site found through the index.
    std::vector<std::string> records;
    std::string left;  // a left primer, planted on both strands with mismatches here and there
    std::string right; // a right primer's query (its reverse complement)
    std::string unit;  // a primer repeated thousands of times
    std::string path;
};

// Three records: planted copies of a left primer with 0 to 4 mismatches inside and at the 3' end on both
// strands, a soft-masked stretch, a right primer; N's inside a planted site and a long run of N's; and a
// tandem repeat of one primer 2,500 times.
Fixture writeFixture(const ScratchDir& scratch) {
    // Offsets below count from 0, while the sites the tests expect count from 1: a plant at 100 is
    // expected at 101 to 120.
    Fixture f;
    f.left = "GATTACAGCTTGCAGTCCTA";
    f.right = "TTCGGACTGAATCCGTAGCA";
    f.unit = "ACCTGGTTCAGCATGACTGA";
    std::string one = randomBases(6000, 7);
    plant(one, 100, f.left);
    plant(one, 400, mutated(f.left, {3}));
    // Three mismatches, none of them near the 3' end, is the most the search accepts; the next
    // plant adds one more to fall just outside.
    plant(one, 700, mutated(f.left, {2, 9, 12}));     // three inside
    plant(one, 1000, mutated(f.left, {2, 5, 9, 12})); // four: not found
    plant(one, 1300, mutated(f.left, {19}));          // one at the 3' end: binds
    // Only two mismatches, well within the search's limit, so leaving this one out can come only
    // from the 3'-end rule.
    plant(one, 1600, mutated(f.left, {18, 19}));      // two at the 3' end: does not bind
    plant(one, 2000, reverseComplement(f.left));      // minus strand
    // Offset 0 is the 5' end and offset 17 is two bases from the 3' end, so on the minus strand
    // this copy counts two mismatches, one of them at the 3' end.
    plant(one, 2300, reverseComplement(mutated(f.left, {0, 17})));
    plant(one, 2600, f.right);
    // A right primer's 3' end is its query's first base, so offsets 1 and 2 are both near it and
    // this copy must not bind.
    plant(one, 2900, reverseComplement(mutated(f.right, {1, 2})));
    plant(one, 3300, mutated(f.left, {6}));
    // Covers offsets 3200 to 3499, and with them the copy planted at 3300, which must still be
    // found with its one real mismatch.
    for (std::size_t i = 3200; i < 3500; ++i) // soft-masked
        one[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(one[i])));
    std::string two = randomBases(6000, 11);
    plant(two, 200, f.left);
    two[205] = 'N'; // one N: one mismatch
    plant(two, 500, mutated(f.left, {1, 2, 3}));
    two[510] = 'N'; // four with the N: not found
    // Fills offsets 800 to 2799, positions 801 to 2800, where no site may be reported.
    plant(two, 800, std::string(2000, 'N'));
    plant(two, 3000, mutated(f.left, {4}));
    // Another letter than N that stands for no single base. With the change at offset 4 this copy
    // has two mismatches and is still found.
    two[3010] = 'R';
    // The index reads an N as some base, which may be the primer's there: twelve sites of three mismatches
    // and an N, so that some reach the check against the real bases.
    for (std::size_t k = 0; k < 12; ++k) {
        plant(two, 4000 + 100 * k, mutated(f.left, {1, 2, 3}));
        // The N moves from offset 5 in the first copy to offset 16 in the last, never onto the
        // changed offsets 1 to 3, so each copy has four mismatches against the real bases.
        two[4000 + 100 * k + 5 + k] = 'N';
    }
    std::string repeat;
    // 2,500 copies of 20 bases make a record of 50,000, with an exact site starting at every
    // twentieth base.
    for (int i = 0; i < 2500; ++i)
        repeat += f.unit;
    f.records = {one, two, repeat};
    f.path = scratch.file("db.fa");
    writeFile(f.path, fastaRecord("one", one) + fastaRecord("two", two) + fastaRecord("repeat", repeat));
    return f;
}

// Opens the index beside path, building it if need be, and searches it. The layout matters only
// when the index is built: one already there keeps the chunks it has.
std::vector<IndexedSites> searchIndex(const std::string& path, const std::vector<SearchedPrimer>& primers,
                                      const IndexSearch& search, const ChunkLayout& layout = ChunkLayout()) {
    SiteIndexStore index;
    std::string error;
    const auto quiet = [](const std::string&) {};
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // stand in a function that returns one.
    EXPECT_TRUE(index.open(path, quiet, error, layout)) << error;
    std::optional<FastaRecords> records = FastaRecords::open(path);
    EXPECT_TRUE(records.has_value());
    std::vector<IndexedSites> found;
    // The test of records comes first so that an empty optional is never dereferenced; the failure
    // is then reported here with the error text.
    EXPECT_TRUE(records && findIndexedSites(index, *records, primers, search, found, error)) << error;
    return found;
}

TEST(IndexedSites, FindsWhatAnExhaustiveScanFindsHoweverTheDatabaseIsCut) {
    ScratchDir scratch("indexed-sites");
    const Fixture f = writeFixture(scratch);
    // The flag says whether the query's last base is the 3' end. It is false for the right primer,
    // whose query is its reverse complement.
    const std::vector<SearchedPrimer> primers = {{f.left, true}, {f.right, false}, {f.unit, true}};
    const IndexSearch search;
    // Whole records in one chunk; then pieces of 1,500 bases sharing 100, several records to a chunk.
    for (const ChunkLayout& layout : {ChunkLayout(), ChunkLayout{1500, 100}}) {
        // Without its description the index is built anew; otherwise the second round would search
        // the first round's chunks and the small layout would go untested.
        std::filesystem::remove(f.path + ".sites");
        const std::vector<IndexedSites> found = searchIndex(f.path, primers, search, layout);
        ASSERT_EQ(found.size(), primers.size());
        for (std::size_t i = 0; i < primers.size(); ++i) {
            SCOPED_TRACE("primer " + primers[i].query + ", chunks of " + std::to_string(layout.bases));
            // A primer over the limit has its list cut short, which would make the comparison with
            // the full scan pointless.
            EXPECT_FALSE(found[i].overLimit);
            // Neighbouring pieces share 100 bases, so a site of 20 can lie whole in two of them
            // and must still be reported once.
            EXPECT_EQ(found[i].sites.size(), keysOf(found[i].sites).size()) << "a site found twice";
            EXPECT_EQ(keysOf(found[i].sites), scanned(f.records, primers[i], 3, search.rules));
        }
    }
}

TEST(IndexedSites, PlantedSitesAreFoundOrLeftOutAsTheyBind) {
    ScratchDir scratch("indexed-sites");
    const Fixture f = writeFixture(scratch);
    const std::set<SiteKey> left = keysOf(searchIndex(f.path, {{f.left, true}}, IndexSearch())[0].sites);
    // The whole key is looked up, so a site found at the right place with a wrong count of
    // mismatches fails too. Rows that must be absent carry the key the site would have had.
    struct Case {
        const char* what;
        SiteKey site;
        bool found;
    };
    const Case cases[] = {
        {"exact", {0, 101, 120, true, 0, 0}, true},
        {"three inside", {0, 701, 720, true, 3, 0}, true},
        {"four inside", {0, 1001, 1020, true, 4, 0}, false},
        {"one at the 3' end", {0, 1301, 1320, true, 1, 1}, true},
        {"two at the 3' end", {0, 1601, 1620, true, 2, 2}, false},
        {"minus strand", {0, 2020, 2001, false, 0, 0}, true},
        {"minus strand, 5' and 3' end", {0, 2320, 2301, false, 2, 1}, true},
        {"soft-masked", {0, 3301, 3320, true, 1, 0}, true},
        {"an N inside", {1, 201, 220, true, 1, 0}, true},
        {"three and an N", {1, 501, 520, true, 4, 0}, false},
        {"an R inside", {1, 3001, 3020, true, 2, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(left.count(c.site), c.found ? 1u : 0u) << c.what;
    // Record 1 is the second one, and its N's take up positions 801 to 2800, hence the open lower
    // bound and the closed upper one.
    const auto onNs = [](const SiteKey& site) {
        return std::get<0>(site) == 1 && std::get<1>(site) > 800 && std::get<1>(site) <= 2800;
    };
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), onNs)) << "a site in the run of N's";
    const std::set<SiteKey> right = keysOf(searchIndex(f.path, {{f.right, false}}, IndexSearch())[0].sites);
    EXPECT_EQ(right.count({0, 2620, 2601, false, 0, 0}), 1u) << "a right primer on the plus strand";
    EXPECT_EQ(right.count({0, 2901, 2920, true, 2, 2}), 0u) << "two at its 3' end, on the minus strand";
}

TEST(IndexedSites, APrimerPastTheSiteLimitKeepsTheFirstSites) {
    ScratchDir scratch("indexed-sites");
    const Fixture f = writeFixture(scratch);
    IndexSearch search;
    // Searched without a lowered limit first, to show that the repeat has more than the 1,000
    // sites allowed below.
    const auto all = searchIndex(f.path, {{f.unit, true}}, search);
    EXPECT_FALSE(all[0].overLimit);
    EXPECT_GE(all[0].sites.size(), 2500u);
    EXPECT_EQ(all[0].sites.size(), scanned(f.records, {f.unit, true}, 3, search.rules).size());
    search.siteLimit = 1000;
    // Both primers go into one search, so that the one over its limit could disturb the other if
    // the limit were shared.
    const auto limited = searchIndex(f.path, {{f.unit, true}, {f.left, true}}, search);
    EXPECT_TRUE(limited[0].overLimit);
    EXPECT_EQ(limited[0].sites.size(), 1000u);
    EXPECT_FALSE(limited[1].overLimit) << "another primer's search goes on";
    EXPECT_EQ(limited[1].sites.size(), scanned(f.records, {f.left, true}, 3, search.rules).size());
}

TEST(SiteIndexStore, BuiltOnceAndAgainWhenTheDatabaseChanges) {
    ScratchDir scratch("site-index");
    const Fixture f = writeFixture(scratch);
    std::vector<std::string> lines;
    // Gathers the progress lines, which serve below as the sign of a build: an index that is
    // merely opened reports none.
    const auto progress = [&lines](const std::string& line) { lines.push_back(line); };
    std::string error;
    std::size_t chunks = 0;
    {
        SiteIndexStore index;
        ASSERT_TRUE(index.open(f.path, progress, error, ChunkLayout{5000, 100})) << error;
        chunks = index.manifest().chunks.size();
        // One line announces the build and one follows for each chunk.
        ASSERT_EQ(lines.size(), chunks + 1);
        EXPECT_EQ(lines[0], "building the index of where primers bind for '" + f.path + "' (" +
                                std::to_string(chunks) + " chunks)");
        EXPECT_EQ(lines[1],
                  "indexing chunk 1 of " + std::to_string(chunks) + ": record 'one', bases 1 to 5000");
    }
    lines.clear();
    {
        SiteIndexStore index;
        // No layout is passed, yet the number of chunks must stay that of the first build: a
        // different layout alone is no reason to build again.
        ASSERT_TRUE(index.open(f.path, progress, error)) << error;
        EXPECT_TRUE(lines.empty()) << "built again: " << lines.front();
        EXPECT_EQ(index.manifest().chunks.size(), chunks) << "an index stays as it was built";
    }
    // A database changed after its index: the new bases are searched.
    std::string one = f.records[0];
    // The repeat record leaves the file, and one copy of its unit goes into the first record, so
    // an index left over from before would give plainly different sites.
    plant(one, 5000, f.unit);
    writeFile(f.path, fastaRecord("one", one));
    // The database's time is set five seconds past the index's, so the test does not depend on how
    // quickly one write follows the other.
    const auto later = std::filesystem::last_write_time(f.path + ".sites") + std::chrono::seconds(5);
    std::filesystem::last_write_time(f.path, later);
    const auto found = searchIndex(f.path, {{f.unit, true}}, IndexSearch());
    EXPECT_EQ(keysOf(found[0].sites), scanned({one}, {f.unit, true}, 3, BindingRules()));
    // The record of 6,000 bases now fits one chunk, so the second chunk of the former build has to
    // be removed with it.
    EXPECT_FALSE(std::filesystem::exists(f.path + ".sites.2")) << "a chunk of the old index stays";

    // A chunk file cut short is built again rather than read.
    std::filesystem::resize_file(f.path + ".sites.1", 100);
    lines.clear();
    SiteIndexStore index;
    ASSERT_TRUE(index.open(f.path, progress, error)) << error;
    EXPECT_FALSE(lines.empty());
}

// Every file of the site index beside path (and its temporary files), by name, with its bytes; the lock
// holds none.
std::map<std::string, std::string> indexFiles(const std::string& path) {
    // Ordered by name, so two listings compare equal whatever order the directory gives its
    // entries in.
    std::map<std::string, std::string> files;
    const std::filesystem::path fasta(path);
    const std::string prefix = fasta.filename().string() + ".sites";
    for (const auto& entry : std::filesystem::directory_iterator(fasta.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Finding the prefix at 0 means the name starts with it, which takes in the description,
        // the numbered chunks and temporary files.
        if (name.rfind(prefix, 0) == 0 && name != prefix + ".lock")
            files[name] = readFile(entry.path().string());
    }
    return files;
}

TEST(SiteIndexStore, ChunksBuiltSideBySideAreTheBytesAndLinesOfOneAfterAnother) {
    ScratchDir scratch("site-index");
    const Fixture f = writeFixture(scratch);
    const ChunkLayout layout{5000, 100};
    std::map<int, std::map<std::string, std::string>> files;
    std::map<int, std::vector<std::string>> lines;
    // One job comes first and is the standard the other two are compared with.
    for (int jobs : {1, 4, 0}) {
        // The names come from a finished listing, so files are not removed while the directory is
        // being read. Clearing them makes each round build from nothing; a ready index would be
        // opened without a line.
        for (const auto& [name, bytes] : indexFiles(f.path))
            std::filesystem::remove(scratch.file(name));
        SiteIndexStore index;
        std::string error;
        const auto progress = [&lines, jobs](const std::string& line) { lines[jobs].push_back(line); };
        ASSERT_TRUE(index.open(f.path, progress, error, layout, jobs)) << error;
        // Pieces of 5,000 start every 4,900 bases: two for each record of 6,000 and eleven for the
        // repeat of 50,000, which comes to 15 chunks.
        ASSERT_GE(index.manifest().chunks.size(), 8u) << "too few chunks to build side by side";
        files[jobs] = indexFiles(f.path);
    }
    EXPECT_EQ(files[1].size(), lines[1].size()) << "a file a chunk and the description";
    for (int jobs : {4, 0}) {
        EXPECT_EQ(files[jobs], files[1]) << jobs << " jobs";
        // Vectors compare in order, so the progress lines must come in chunk order even when the
        // chunks are built side by side.
        EXPECT_EQ(lines[jobs], lines[1]) << jobs << " jobs";
    }
}

// Files past this size cannot be written by this process while it lives.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the code under test can report.
        ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        // Only the soft limit is lowered. The hard one stays, since a process without privileges
        // could not raise it again in the destructor.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Puts back both the limit and the signal's handler, also when a test leaves the scope early.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, ignored);
    }
    rlimit before{};
    void (*ignored)(int) = nullptr;
};

TEST(SiteIndexStore, AChunkThatCannotBeWrittenFailsTheBuildNamingItAndLeavesNothing) {
    ScratchDir scratch("site-index");
    const Fixture f = writeFixture(scratch);
    for (int jobs : {1, 4}) {
        SiteIndexStore index;
        std::string error;
        bool opened = true;
        {
            // The limit holds for the whole process, so it is kept to this inner block; the checks
            // below may write output of their own.
            const FileSizeLimit limit(2000); // less than a chunk's file, more than the lock's
            opened = index.open(
                f.path, [](const std::string&) {}, error, ChunkLayout{5000, 100}, jobs);
        }
        EXPECT_FALSE(opened) << jobs << " jobs";
        // The chunk's number is left open, because with four jobs it is not settled which chunk
        // fails first.
        const std::regex named("chunk [0-9]+ of [0-9]+: cannot write the index file '.*\\.sites\\.tmp-.*'");
        EXPECT_TRUE(std::regex_search(error, named)) << error;
        // Neither a description nor a finished chunk may remain, for either number of jobs. The
        // outer parentheses keep the comma in the map's type from splitting the macro's arguments.
        EXPECT_EQ(indexFiles(f.path), (std::map<std::string, std::string>{}))
            << "a chunk or its temporary file is left behind";
    }
}

// Kept outside the test because keepNotice is a plain function and can capture nothing. A test
// that uses it has to clear it first.
std::vector<std::string> notices;

void keepNotice(std::string text) {
    notices.push_back(text);
}

TEST(SiteIndexStore, ADamagedChunkOfSeveralIsRebuiltAloneAndSearchedAsBuilt) {
    ScratchDir scratch("site-index");
    const Fixture f = writeFixture(scratch);
    const std::vector<SearchedPrimer> primers = {{f.left, true}, {f.unit, true}};
    const ChunkLayout layout{5000, 100};
    const auto built = searchIndex(f.path, primers, IndexSearch(), layout);
    // The inode shows whether a chunk's file was replaced, which its bytes cannot, as a rebuilt
    // chunk may hold the same ones. The zeroed struct gives 0 for a file that is not there.
    const auto inode = [&f](int chunk) {
        struct stat file {};
        ::stat((f.path + ".sites." + std::to_string(chunk)).c_str(), &file);
        return file.st_ino;
    };
    const auto first = inode(1), second = inode(2), third = inode(3);
    ASSERT_NE(third, 0u) << "fewer than three chunks";
    const std::string damaged = f.path + ".sites.2";
    const auto time = std::filesystem::last_write_time(damaged);
    // Zeros of the same length, with the old time put back below, so neither size nor time gives
    // the damage away and only the content can.
    writeFile(damaged, std::string(std::filesystem::file_size(damaged), '\0'));
    std::filesystem::last_write_time(damaged, time);
    notices.clear();
    installRunHooks(noticesTo(keepNotice));
    const auto again = searchIndex(f.path, primers, IndexSearch());
    // A second search after the repair must add no notice; the check below expects exactly one
    // from the two together.
    const auto quiet = searchIndex(f.path, primers, IndexSearch());
    // The hooks are taken out before the checks, so later tests do not write into this list.
    installRunHooks(RunHooks());
    EXPECT_EQ(notices, std::vector<std::string>{
                           damaged + " is damaged (its bytes are not those written): rebuilding it"});
    for (std::size_t i = 0; i < primers.size(); ++i) {
        EXPECT_EQ(keysOf(again[i].sites), keysOf(built[i].sites)) << primers[i].query;
        EXPECT_EQ(keysOf(quiet[i].sites), keysOf(built[i].sites)) << primers[i].query;
    }
    EXPECT_EQ(inode(1), first);
    EXPECT_NE(inode(2), second);
    EXPECT_EQ(inode(3), third);
}

TEST(SiteIndexStore, ADatabaseThatIsNoIndexableFastaIsNamed) {
    ScratchDir scratch("site-index");
    const std::string ragged = scratch.file("ragged.fa");
    // The second line is longer than the first, so a base's place in the file cannot be worked out
    // from one line length.
    writeFile(ragged, ">one\nACGT\nACGTACGT\nAC\n");
    for (const std::string& path : {ragged, scratch.file("missing.fa")}) {
        SiteIndexStore index;
        std::string error;
        EXPECT_FALSE(index.open(
            path, [](const std::string&) {}, error));
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    }
}

TEST(SiteIndexManifest, ChunksCutLongRecordsAndPackShortOnesAndReadBack) {
    // Pieces of 1,000 sharing 100 start at 0, 900 and 1800 in the record of 2,500. The last has
    // 700 bases, and the next record's 300 fill its chunk to exactly 1,000; a further 300 would
    // pass that, so a new chunk begins.
    const std::vector<IndexChunk> chunks = planChunks({2500, 300, 300, 1000}, ChunkLayout{1000, 100});
    // Each tuple is record, start, length and owned bases. A piece owns what lies before the next
    // piece's start, so the owned counts add up to the record: 900 + 900 + 700 = 2500.
    const std::vector<std::vector<std::tuple<long, long long, long long, long long>>> expected = {
        {{0, 0, 1000, 900}}, {{0, 900, 1000, 900}}, {{0, 1800, 700, 700}, {1, 0, 300, 300}},
        {{2, 0, 300, 300}},  {{3, 0, 1000, 1000}},
    };
    ASSERT_EQ(chunks.size(), expected.size());
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        ASSERT_EQ(chunks[c].pieces.size(), expected[c].size()) << "chunk " << c;
        for (std::size_t p = 0; p < chunks[c].pieces.size(); ++p) {
            const IndexPiece& piece = chunks[c].pieces[p];
            EXPECT_EQ(std::make_tuple(piece.record, piece.start, piece.length, piece.owned), expected[c][p])
                << "chunk " << c << " piece " << p;
        }
    }
    SiteIndexManifest manifest{{1234, 5678, 42, 5679, "0123456789abcdef"}, ChunkLayout{1000, 100}, chunks};
    for (IndexChunk& chunk : manifest.chunks)
        chunk.contentHash = "fedcba9876543210";
    // Gives the first chunk a number that the edit of "chunk 99 " below can find in the text.
    manifest.chunks[0].fileBytes = 99;
    EXPECT_TRUE(describesRecords(manifest, {2500, 300, 300, 1000}));
    const std::string text = formatSiteIndexManifest(manifest);
    const std::optional<SiteIndexManifest> back = parseSiteIndexManifest(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Comparing the two texts covers every field that is written, without needing an equality
    // operator for the manifest.
    EXPECT_EQ(formatSiteIndexManifest(*back), text);
    EXPECT_FALSE(isEarlierSiteIndexManifest(text));
    EXPECT_TRUE(isEarlierSiteIndexManifest("quorlen site index 1\nfasta 10480 1765612345123456789\n"));
    // Any edit, even one that leaves a manifest that reads, is damage: the last line hashes the others.
    const std::size_t check = text.rfind("check ");
    const auto edited = [&text](const std::string& from, const std::string& to) {
        std::string copy = text;
        // If the text to change were not there, find would give npos and replace would throw, so a
        // case cannot pass on an edit that never happened.
        return copy.replace(copy.find(from), from.size(), to);
    };
    // The edited copies keep the old check line, which no longer fits them. The other cases are an
    // empty text, cuts, another number in the first line, and lines added before and after the
    // check.
    const std::string broken[] = {"",
                                  text.substr(0, text.find("chunk")),
                                  text.substr(0, check),
                                  edited("piece 1 0", "piece 2 0"),
                                  edited("layout 1000 100", "layout 1000 10"),
                                  edited("chunk 99 ", "chunk 98 "),
                                  "quorlen site index 3" + text.substr(20),
                                  text.substr(0, check) + "piece 0 0 10 11\n" + text.substr(check),
                                  text + "extra\n"};
    for (const std::string& bad : broken)
        EXPECT_FALSE(parseSiteIndexManifest(bad).has_value()) << bad;
}

TEST(SiteIndexManifest, DescribesOnlyTheRecordsItWasPlannedFor) {
    const std::vector<long long> lengths = {2500, 300, 300, 1000};
    const SiteIndexManifest planned{{}, ChunkLayout{1000, 100}, planChunks(lengths, ChunkLayout{1000, 100})};
    // Changes a copy, so each case differs from the planned manifest in its own way only.
    const auto changed = [&planned](const std::function<void(SiteIndexManifest&)>& change) {
        SiteIndexManifest copy = planned;
        change(copy);
        return copy;
    };
    // The piece in the second case starts at 1800, so a length of 800 would end at 2600 in a
    // record of 2,500.
    const std::pair<const char*, SiteIndexManifest> wrong[] = {
        {"a record that is not there",
         changed([](SiteIndexManifest& m) { m.chunks[2].pieces[1].record = 9; })},
        {"a piece past its record's end",
         changed([](SiteIndexManifest& m) { m.chunks[2].pieces[0].length = 800; })},
        {"a piece missing", changed([](SiteIndexManifest& m) { m.chunks[2].pieces.pop_back(); })},
        {"a chunk missing", changed([](SiteIndexManifest& m) { m.chunks.pop_back(); })},
        {"a chunk more", changed([](SiteIndexManifest& m) { m.chunks.push_back(m.chunks.back()); })},
        {"chunks in another order",
         changed([](SiteIndexManifest& m) { std::swap(m.chunks[0], m.chunks[1]); })},
        {"pieces two chunks apart in one", changed([](SiteIndexManifest& m) {
             // Every piece is still there and in order, but the joined chunk holds 300 + 1000 =
             // 1300 bases, more than the layout's 1,000, so the grouping is wrong.
             m.chunks[3].pieces.push_back(m.chunks[4].pieces[0]);
             m.chunks.pop_back();
         })},
        {"another layout", changed([](SiteIndexManifest& m) {
             // The chunks stay as planned, but a layout of 2 bases sharing 1 would cut the same
             // records into thousands of pieces.
             m.layout = ChunkLayout{2, 1};
         })},
    };
    for (const auto& [what, manifest] : wrong)
        EXPECT_FALSE(describesRecords(manifest, lengths)) << what;
    // Here the manifest is untouched and the records differ, down to a single base in one length,
    // which is enough to refuse it.
    EXPECT_FALSE(describesRecords(planned, {2500, 300, 300})) << "a record fewer";
    EXPECT_FALSE(describesRecords(planned, {2500, 300, 300, 1000, 5})) << "a record more";
    EXPECT_FALSE(describesRecords(planned, {2500, 300, 301, 1000})) << "another length";
}

} // namespace
