// The channel between the window process and the progress process.
#include "desk/progress_channel.h"

configIO<std::string, std::string> pio("", "");
