// Ambiguity codes in the window handed to Primer3, which refuses any base but A, C, G, T and N.
#include "core/sequence/ambiguity_codes.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

const char* const BASES = "ACGTN";
const char* const AMBIGUITY_CODES = "RYKMSWBDHV";
// The most positions a notice lists; a soft-masked stretch may hold hundreds.
const std::size_t LISTED = 20;

bool isOneOf(char c, const char* letters) {
    return c != '\0' && std::strchr(letters, std::toupper(static_cast<unsigned char>(c))) != nullptr;
}

// A character as the user can find it in the file: a letter quoted, anything else by its code.
std::string shown(char c) {
    if (std::isgraph(static_cast<unsigned char>(c)))
        return std::string("'") + c + "'";
    char code[16];
    std::snprintf(code, sizeof code, "byte 0x%02x", static_cast<unsigned char>(c));
    return code;
}

} // namespace

bool primer3Bases(const std::string& window, long long offset, std::string& fed,
                  std::vector<AmbiguousBase>& changed, std::string& error) {
    std::string bases = window;
    std::vector<AmbiguousBase> found;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        const char c = bases[i];
        const long long position = offset + static_cast<long long>(i) + 1;
        if (isOneOf(c, BASES))
            continue;
        if (!isOneOf(c, AMBIGUITY_CODES)) {
            error = shown(c) + " at contig position " + std::to_string(position) +
                    " is no base (A, C, G, T, N or an ambiguity code R, Y, K, M, S, W, B, D, H, V)";
            return false;
        }
        found.push_back({position, c});
        bases[i] = std::isupper(static_cast<unsigned char>(c)) ? 'N' : 'n';
    }
    fed = std::move(bases);
    changed = std::move(found);
    return true;
}

std::string ambiguityNotice(const std::string& contig, const std::vector<AmbiguousBase>& changed) {
    const std::size_t count = changed.size();
    std::string notice = "contig " + contig + ": " + std::to_string(count) +
                         (count == 1 ? " ambiguity code" : " ambiguity codes") +
                         " handed to Primer3 as N, at " + (count == 1 ? "position " : "positions ");
    for (std::size_t i = 0; i < count && i < LISTED; ++i)
        notice += (i == 0 ? "" : ", ") + std::to_string(changed[i].position) + " (" + changed[i].letter + ")";
    if (count > LISTED)
        notice += " and " + std::to_string(count - LISTED) + " more";
    return notice;
}
