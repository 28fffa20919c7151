// One quorlen-desk per working directory: two copies would mix up each other's progress files.
#pragma once

#include <string>

// Locks "pio.lock" in the working directory for the rest of the process's life (and its forked child's);
// the system releases it when they end, however they end. False with error saying why when another
// process holds it or the file cannot be made.
[[nodiscard]] bool lockWorkingDirectory(std::string& error);
