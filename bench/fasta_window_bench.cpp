// Times loading one window of a FASTA contig: fasta_window_bench PATH START LENGTH.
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
    const auto begin = std::chrono::steady_clock::now();
    const int loaded = loader.loadFastaFile(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
    const auto end = std::chrono::steady_clock::now();
    if (!loaded) {
        std::cerr << "not a FASTA file: " << argv[1] << "\n";
        return 1;
    }
    const std::chrono::duration<double, std::milli> elapsed = end - begin;
    std::cout << "window " << argv[2] << " +" << loader.getSequence().size()
              << " characters: " << elapsed.count() << " ms\n";
    return 0;
}
