// Times loading one window of a FASTA contig: fasta_window_bench PATH START LENGTH.
// Prints the time on the first line and the window's bases on the second.
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "core/sequence/fasta_loader.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " PATH START LENGTH\n";
        return 2;
    }
    fastaLoader loader;
    std::cout.setstate(std::ios::failbit); // the loader's "fasta loading" line
    const auto begin = std::chrono::steady_clock::now();
    const int loaded = loader.loadFastaFile(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
    const auto end = std::chrono::steady_clock::now();
    std::cout.clear();
    if (!loaded) {
        std::cerr << "not a FASTA file: " << argv[1] << "\n";
        return 1;
    }
    const std::chrono::duration<double, std::milli> elapsed = end - begin;
    std::cout << "window " << argv[2] << " +" << loader.getSequence().size()
              << " characters: " << elapsed.count() << " ms\n"
              << loader.getSequence() << "\n";
    return 0;
}
