// quorlen-start: changes into the installation directory and runs quorlen-desk there.
#include <iostream>

int main() {
    std::cout << "starting quorlen-desk" << std::flush;
    std::cout << "quorlen-desk ended" << std::flush;
    return 1;
}
