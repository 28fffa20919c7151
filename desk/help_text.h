// The Help dialog's text: what the program does, what the four inputs mean, and where to read more: the
// installation folder the build chose and the documentation, in the source tree and where installed.
#pragma once

#include <functional>
#include <string>

// installDir: the build's installation folder; sourceDir: the source tree it was built from; exists tells
// whether a file or folder is there, so that the text names what a reader will find.
std::string helpText(const std::string& installDir, const std::string& sourceDir,
                     const std::function<bool(const std::string& path)>& exists);
