// Plain text as the summary and the order sheet write it: paragraphs wrapped to a width, figures with one
// decimal.
#pragma once

#include <ostream>
#include <string>

#include "core/sequence/primer_data.h"

// Words joined into lines of at most 100 characters (a longer word stands alone).
void writeParagraph(const std::string& text, std::ostream& out);
// "61.3": fixed, one decimal.
std::string oneDecimal(double value);
// "Tm 61.3 °C, GC 50.0%", as Primer3 gave them; a phrase saying so when it gave none.
std::string primerFigures(const Primer_data& primer);
