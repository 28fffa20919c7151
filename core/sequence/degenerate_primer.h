// A primer written with IUPAC ambiguity codes stands for every primer its codes spell out: each is searched
// on its own, and a lab's degenerate primer binds wherever one of them does.
#pragma once

#include <string>
#include <vector>

// Most primers one degenerate primer is searched as: past it the sites would say little and cost much.
constexpr unsigned long long MOST_PRIMER_EXPANSIONS = 256;

// Every primer that primer spells out (upper case, A C G T only, in the order of the codes' bases), at most
// most of them. False, with error naming the letter and its place, for a character that is neither a base
// nor an IUPAC code (R Y K M S W B D H V N, either case), and naming the count when it spells out more than
// most.
[[nodiscard]] bool expandDegeneratePrimer(const std::string& primer, unsigned long long most,
                                          std::vector<std::string>& expansions, std::string& error);
