// Renames Primer3 version-1 input tags to the names Primer3 2.x reads.
#pragma once

#include <istream>
#include <ostream>
#include <string>

// The version-2 name of a version-1 tag; any other tag comes back unchanged.
std::string renameV1Tag(const std::string& tag);
// One input line with its tag renamed; the value after the first "=", and lines without one, stay byte for
// byte.
std::string rewriteV1Line(const std::string& line);
// Every line of in, rewritten, to out, each ended by a line feed.
void rewriteV1Input(std::istream& in, std::ostream& out);
