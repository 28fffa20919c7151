// quorlen-start: changes into the installation directory and runs quorlen-desk there, so that it finds its
// settings, images and plug-in by relative names. A single file with no library, so that it builds in a
// moment for any installation directory.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

int main() {
    std::cout << "starting quorlen-desk" << std::flush;
    // Without this check the shell would run whatever ./quorlen-desk lies where the user stands.
    if (::chdir(QUORLEN_INSTALL_DIR) != 0) {
        std::cerr << "\nquorlen-start: cannot enter the installation directory " << QUORLEN_INSTALL_DIR
                  << ": " << std::strerror(errno) << std::endl;
        return 1;
    }
    // quorlen-desk and the shell report their own failures; the launcher ends the same way in every case.
    if (std::system("./quorlen-desk") == -1)
        std::cerr << "\nquorlen-start: cannot start a shell: " << std::strerror(errno) << std::endl;
    std::cout << "quorlen-desk ended" << std::flush;
    return 1;
}
