// A whole file as text, for the small files a program reads at once.
#pragma once

#include <string>

// The file's contents; empty when it cannot be read.
std::string fileText(const std::string& path);
