// quorlen-primer3-v1: reads a Primer3 version-1 input on standard input and runs Primer3 2.x on it.
#include <iostream>

#include "compat/primer3/primer3_v1_run.h"

int main() {
    return runPrimer3V1(std::cin);
}
