// A database in which the stretch around lambda's SNP lies more than once.
#include "support/copied_stretch.h"

#include <string>

void copyStretchAroundTheSnp(TempWorkdir& work, int half) {
    const std::string contig = work.contig();
    const std::string stretch = contig.substr(LAMBDA_SNP - 1 - half, 2 * half + 1);
    std::string database = ">lambda\n" + contig + "\n";
    for (int copy = 1; copy <= 3; ++copy)
        database += ">copy" + std::to_string(copy) + "\n" + std::string(200, 'T') + stretch +
                    std::string(200, 'T') + "\n";
    work.writeFile("db/copies.fa", database);
}
