// Counting a sequence's k-mers in the site index: the same counts as a scan of both strands, however the
// database is cut; k-mers with other letters count nothing; a count stops past its cap.
#include "core/genome/kmer_counts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "support/scratch.h"

namespace {

long scanCount(const std::string& record, const std::string& kmer) {
    long count = 0;
    for (const std::string& strand : {kmer, reverseComplement(kmer)})
        for (std::size_t at = record.find(strand); at != std::string::npos; at = record.find(strand, at + 1))
            ++count;
    return count;
}

TEST(KmerCounts, CountBothStrandsExactlyHoweverTheDatabaseIsCut) {
    ScratchDir scratch("kmer-counts");
    const std::string repeat = "ACGTTGCAAGGCTTAC";
    std::string record = randomBases(12000, 7);
    // 30 copies, every third on the other strand, some across the pieces' shared bases at 1,400-1,500.
    for (int copy = 0; copy < 30; ++copy)
        record.replace(static_cast<std::size_t>(1390 + copy * 350), repeat.size(),
                       copy % 3 ? repeat : reverseComplement(repeat));
    std::string fasta = ">one\n";
    for (std::size_t at = 0; at < record.size(); at += 60)
        fasta += record.substr(at, 60) + "\n";
    const std::string path = scratch.file("db.fa");
    writeFile(path, fasta);
    const std::string window = record.substr(2000, 40) + "NNAC" + repeat + "gattaca";

    for (const ChunkLayout& layout : {ChunkLayout(), ChunkLayout{1500, 100}}) {
        SCOPED_TRACE(layout.bases);
        std::filesystem::remove(path + ".sites");
        SiteIndexStore index;
        std::string error;
        ASSERT_TRUE(index.open(
            path, [](const std::string&) {}, error, layout))
            << error;
        std::vector<long> counts;
        ASSERT_TRUE(countKmers(index, window, 16, 1000, counts, error)) << error;
        ASSERT_EQ(counts.size(), window.size() - 15);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            std::string kmer = window.substr(i, 16);
            for (char& base : kmer)
                base = static_cast<char>(std::toupper(static_cast<unsigned char>(base)));
            const long expected = kmer.find('N') == std::string::npos ? scanCount(record, kmer) : 0;
            EXPECT_EQ(counts[i], expected) << "k-mer at " << i << ": " << kmer;
        }
        EXPECT_GE(counts[44], 30) << "the planted repeat";

        ASSERT_TRUE(countKmers(index, window, 16, 5, counts, error)) << error;
        EXPECT_EQ(counts[44], 6) << "counting stops past the cap";
        ASSERT_TRUE(countKmers(index, "ACGT", 16, 5, counts, error)) << error;
        EXPECT_TRUE(counts.empty());
    }
}

} // namespace
