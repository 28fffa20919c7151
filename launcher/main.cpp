// quorlen-start: changes into the installation directory and runs quorlen-desk there, so that it finds its
// settings, images and plug-in by relative names. A single file over two small helpers and no library, so
// that it builds in a moment for any installation directory.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

#include "core/config/file_names.h"
#include "core/text/line_streams.h"
#include "core/text/program_help.h"

int main(int argc, char** argv) {
    writeWholeLines();
    const std::string usage =
        std::string("usage: quorlen-start\n"
                    "Runs quorlen-desk, from wherever it is started, in its installation directory\n") +
        QUORLEN_INSTALL_DIR + "\nwhere the desktop program reads the settings (" + fileName::SETTINGS +
        "), images and plug-in installed with it.\n";
    if (answeredHelpOrVersion(std::vector<std::string>(argv + 1, argv + argc), "quorlen-start", usage,
                              std::cout))
        return 0;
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
