// IUPAC codes spelled out into plain primers.
#include "core/sequence/degenerate_primer.h"

#include <cctype>

namespace {

// The bases a letter stands for; empty for a letter that is no base nor code.
std::string basesOf(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'A':
        return "A";
    case 'C':
        return "C";
    case 'G':
        return "G";
    case 'T':
        return "T";
    case 'R':
        return "AG";
    case 'Y':
        return "CT";
    case 'K':
        return "GT";
    case 'M':
        return "AC";
    case 'S':
        return "CG";
    case 'W':
        return "AT";
    case 'B':
        return "CGT";
    case 'D':
        return "AGT";
    case 'H':
        return "ACT";
    case 'V':
        return "ACG";
    case 'N':
        return "ACGT";
    default:
        return "";
    }
}

} // namespace

bool expandDegeneratePrimer(const std::string& primer, unsigned long long most,
                            std::vector<std::string>& expansions, std::string& error) {
    std::vector<std::string> choices;
    // Counted before anything is spelled out, held at a ceiling no primer of sense reaches, so that a primer
    // of many Ns costs nothing and cannot overflow.
    const unsigned long long CEILING = 1ULL << 62;
    unsigned long long count = 1;
    for (std::size_t i = 0; i < primer.size(); ++i) {
        choices.push_back(basesOf(primer[i]));
        if (choices.back().empty()) {
            error = "'" + std::string(1, primer[i]) + "' at position " + std::to_string(i + 1) +
                    " is neither a base nor an IUPAC code";
            return false;
        }
        count = count > CEILING / 4 ? CEILING : count * choices.back().size();
    }
    if (count > most) {
        error = "it stands for " + std::string(count == CEILING ? "at least " : "") + std::to_string(count) +
                " primers, more than the " + std::to_string(most) + " searched";
        return false;
    }
    expansions.assign(1, std::string());
    for (const std::string& bases : choices) {
        std::vector<std::string> longer;
        for (const std::string& start : expansions)
            for (char base : bases)
                longer.push_back(start + base);
        expansions.swap(longer);
    }
    return true;
}
