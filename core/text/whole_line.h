// A line written to a stream in one piece: processes sharing one standard error (the desktop and its
// progress window) never cut into each other's lines.
#pragma once

#include <ostream>
#include <string>

// Writes text and its line end in one write, then flushes.
void writeWholeLine(std::ostream& out, std::string text);
