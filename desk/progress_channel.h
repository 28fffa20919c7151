// The channel between the window process and the progress process: the files "pio.status", "pio.msg"
// and "pio.progress" in the working directory.
#pragma once

#include <string>

#include "core/config/config_io.h"

// The window process's store for the channel files.
extern configIO<std::string, std::string> pio;
