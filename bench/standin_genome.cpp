// Writes a whole-genome stand-in built from one chromosome: the chromosome itself as the first record, then
// COPIES copies of it cut in 10 kb blocks, pooled, shuffled, every other one on average reverse-complemented
// and 12% of their bases changed, so the chromosome's repeats stay repeats across the genome while its
// unique stretches stay nearly unique. The same seed writes the same file.
// Usage: standin_genome CHROMOSOME.fa COPIES SEED > standin.fa
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t BLOCK = 10000;
constexpr std::size_t LINE = 60;
constexpr double CHANGED = 0.12;

struct Chromosome {
    std::string name;
    std::string bases;
};

[[nodiscard]] bool readChromosome(const char* path, Chromosome& chromosome) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line.empty() || line[0] != '>')
        return false;
    chromosome.name = line.substr(1, line.find_first_of(" \t\r") - 1);
    while (std::getline(in, line) && (line.empty() || line[0] != '>')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        chromosome.bases += line;
    }
    return !chromosome.bases.empty();
}

// Keeps the case (otherStrand does not), so the chromosome's soft-masking survives in reversed blocks.
char complement(char base) {
    switch (base) {
    case 'A':
        return 'T';
    case 'C':
        return 'G';
    case 'G':
        return 'C';
    case 'T':
        return 'A';
    case 'a':
        return 't';
    case 'c':
        return 'g';
    case 'g':
        return 'c';
    case 't':
        return 'a';
    default:
        return base;
    }
}

// Draws from the generator directly, so the file does not depend on a library's distributions.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : generator(seed) {}
    std::uint64_t below(std::uint64_t bound) { return generator() % bound; }
    bool chance(double probability) {
        return static_cast<double>(generator() >> 11) / 9007199254740992.0 < probability;
    }

private:
    std::mt19937_64 generator;
};

char changed(char base, Draw& draw) {
    static const std::string upper = "ACGT";
    const std::size_t at = upper.find(static_cast<char>(base & ~0x20));
    if (at == std::string::npos)
        return base; // an N stays unknown
    const char other = upper[(at + 1 + draw.below(3)) % 4];
    return (base & 0x20) != 0 ? static_cast<char>(other | 0x20) : other; // soft-masking stays
}

class FastaWriter {
public:
    explicit FastaWriter(std::ostream& out) : out(out) {}
    void record(const std::string& name) {
        endLine();
        out << '>' << name << '\n';
    }
    void put(char base) {
        out.put(base);
        if (++column == LINE)
            endLine();
    }
    void endLine() {
        if (column > 0)
            out.put('\n');
        column = 0;
    }

private:
    std::ostream& out;
    std::size_t column = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: standin_genome CHROMOSOME.fa COPIES SEED > standin.fa\n";
        return 2;
    }
    Chromosome chromosome;
    if (!readChromosome(argv[1], chromosome)) {
        std::cerr << "standin_genome: '" << argv[1] << "' holds no FASTA record\n";
        return 1;
    }
    const std::size_t copies = std::stoul(argv[2]);
    Draw draw(std::stoull(argv[3]));

    const std::size_t blocksPerCopy = (chromosome.bases.size() + BLOCK - 1) / BLOCK;
    std::vector<std::size_t> blocks(copies * blocksPerCopy);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = i % blocksPerCopy;
    for (std::size_t i = blocks.size(); i > 1; --i)
        std::swap(blocks[i - 1], blocks[draw.below(i)]);

    std::ios::sync_with_stdio(false);
    FastaWriter fasta(std::cout);
    fasta.record(chromosome.name);
    for (char base : chromosome.bases)
        fasta.put(base);
    // Each copy's record holds as many blocks as the chromosome has, drawn from the shuffled pool.
    for (std::size_t copy = 0; copy < copies; ++copy) {
        fasta.record("standin_" + std::to_string(copy + 1));
        for (std::size_t b = 0; b < blocksPerCopy; ++b) {
            const std::size_t start = blocks[copy * blocksPerCopy + b] * BLOCK;
            std::string block = chromosome.bases.substr(start, BLOCK);
            if (draw.chance(0.5)) {
                block.assign(block.rbegin(), block.rend());
                for (char& base : block)
                    base = complement(base);
            }
            for (char base : block)
                fasta.put(draw.chance(CHANGED) ? changed(base, draw) : base);
        }
    }
    fasta.endLine();
    if (!std::cout) {
        std::cerr << "standin_genome: the stand-in could not be written\n";
        return 1;
    }
    return 0;
}
