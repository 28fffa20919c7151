// A whole file as text, for the small files a program reads at once.
#pragma once

#include <string>

// The file's contents; empty when it cannot be read.
std::string fileText(const std::string& path);
// Why path cannot be read as a file ("it does not exist", "it is a folder", the system's reason); empty
// when it can.
std::string unreadableFileReason(const std::string& path);
