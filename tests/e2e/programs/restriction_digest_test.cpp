// Every enzyme of the shipped restriction enzyme table cuts as Biopython's Bio.Restriction (Debian's
// python3-biopython, a digest Quorlen did not write) cuts: the same REBASE name and site, and the same
// fragments of seeded random sequences and of sequences with the site planted on both strands and at both
// ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/sequence/restriction_enzymes.h"
#include "support/recorded_writes.h"
#include "support/scratch.h"

namespace {

// Debian's Python, for which python3-biopython is installed; another python3 may come first on the PATH.
const std::string DIGEST =
    std::string("/usr/bin/python3 ") + QUORLEN_SOURCE_DIR + "/tests/e2e/programs/bio_restriction_digest.py";
const std::string TABLE = std::string(QUORLEN_SOURCE_DIR) + "/data/restriction-enzymes.tsv";

// The bases each IUPAC letter stands for.
std::string basesOf(char letter) {
    switch (letter) {
    case 'R':
        return "AG";
    case 'Y':
        return "CT";
    case 'S':
        return "CG";
    case 'W':
        return "AT";
    case 'K':
        return "GT";
    case 'M':
        return "AC";
    case 'B':
        return "CGT";
    case 'D':
        return "AGT";
    case 'H':
        return "ACT";
    case 'V':
        return "ACG";
    case 'N':
        return "ACGT";
    default:
        return std::string(1, letter);
    }
}

// A sequence the site matches, each ambiguity code made one of its bases as the seed draws them.
std::string instanceOf(const std::string& site, unsigned seed) {
    const std::string draws = randomBases(site.size(), seed);
    std::string bases;
    for (std::size_t i = 0; i < site.size(); ++i) {
        const std::string allowed = basesOf(site[i]);
        bases += allowed[std::string("ACGT").find(draws[i]) % allowed.size()];
    }
    return bases;
}

std::string joinedSizes(const std::vector<long>& sizes) {
    std::string text;
    for (long size : sizes)
        text += (text.empty() ? "" : ",") + std::to_string(size);
    return text;
}

std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

TEST(RestrictionDigest, EveryShippedEnzymeCutsAsBioRestrictionDoes) {
    std::vector<RestrictionEnzyme> enzymes;
    std::string error;
    ASSERT_TRUE(loadEnzymeTable(TABLE, enzymes, error)) << error;
    EXPECT_GE(enzymes.size(), 30u);
    EXPECT_LE(enzymes.size(), 50u);

    std::vector<std::string> sequences;
    for (unsigned seed = 1; seed <= 6; ++seed)
        sequences.push_back(randomBases(300 + 40 * seed, seed));
    // Unknown bases among the sites: N matches a site's N only.
    std::string unknown = randomBases(400, 99);
    for (std::size_t i = 0; i < unknown.size(); i += 7)
        unknown[i] = 'N';
    sequences.push_back(unknown);
    // Each site at the very start, inside on either strand, and its reverse complement at the very end,
    // where a cut may fall on the sequence's ends or outside it.
    const std::size_t firstPlanted = sequences.size();
    for (std::size_t e = 0; e < enzymes.size(); ++e) {
        const unsigned seed = 1000 + static_cast<unsigned>(e);
        const std::string site = instanceOf(enzymes[e].site, seed);
        sequences.push_back(site + randomBases(60, seed + 1) + site + randomBases(70, seed + 2) +
                            reverseComplement(site) + randomBases(50, seed + 3) + reverseComplement(site));
    }

    ScratchDir folder("restriction-digest");
    std::string listed;
    for (const std::string& sequence : sequences)
        listed += sequence + "\n";
    writeFile(folder.file("sequences.txt"), listed);
    std::string command = DIGEST + " sequences.txt";
    for (const RestrictionEnzyme& enzyme : enzymes)
        command += " " + enzyme.name;
    const RecordedWrites digest = recordWrites(command, folder.path());
    ASSERT_EQ(digest.exitStatus, 0) << joined(digest.err);

    std::istringstream answer(joined(digest.out));
    for (std::size_t e = 0; e < enzymes.size(); ++e) {
        const RestrictionEnzyme& enzyme = enzymes[e];
        SCOPED_TRACE(enzyme.name);
        // Its planted sites are cut, so agreeing is more than both finding nothing.
        EXPECT_GE(topStrandCuts(enzyme, sequences[firstPlanted + e]).size(), 2u);
        std::string line;
        ASSERT_TRUE(std::getline(answer, line)) << "Bio.Restriction said nothing of it";
        const std::vector<std::string> fields = tabFields(line);
        ASSERT_GE(fields.size(), 2u) << line;
        EXPECT_EQ(fields[0], enzyme.name);
        ASSERT_NE(fields[1], "unknown") << "Bio.Restriction has no enzyme of REBASE's name " << enzyme.name;
        EXPECT_EQ(fields[1], enzyme.site);
        ASSERT_EQ(fields.size(), 2 + sequences.size()) << line;
        for (std::size_t s = 0; s < sequences.size(); ++s) {
            const long length = static_cast<long>(sequences[s].size());
            EXPECT_EQ(joinedSizes(fragmentSizes(topStrandCuts(enzyme, sequences[s]), length)), fields[2 + s])
                << "sequence " << s << ": " << sequences[s];
        }
    }
}

} // namespace
