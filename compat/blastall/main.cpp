// quorlen-blastall: legacy `blastall -p blastn ... -m 5` over BLAST+, for pipelines written for blastall.
#include <iostream>

#include "compat/blastall/blastall_run.h"

int main(int argc, char** argv) {
    return runBlastall(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
