// The words over and beside the primer plots: each plot's title, and axis titles that say which per-base
// values are summed over which of each primer's bases.
#pragma once

#include <string>
#include <vector>

#include "desk/mode_table.h"
#include "desk/plots/plot_range.h"

inline constexpr const char* LEFT_PLOT_TITLE = "left primers";
inline constexpr const char* RIGHT_PLOT_TITLE = "right primers";

// The bases a range list names, in the words of the X and Y entries: "3' bases 1-5", "5' base 12",
// "5' base 2 to 3' base 3", "all bases" (5' base 1 to 3' base 1); several joined by "," and "and".
std::string basesText(const std::vector<range>& ranges);

// What the plots sum, named as the Plot values selector names it: the first mode of modes other than
// "(Default)" whose key is key, else the key itself; "" for no key (a mode name the file does not hold).
std::string plotValueName(const modeTable& modes, const std::string& key);

// One axis's title: "X: sum of hits per base, 3' bases 1-5"; without a value name it says that nothing is
// summed.
std::string axisTitle(const std::string& axis, const std::string& valueName,
                      const std::vector<range>& ranges);
