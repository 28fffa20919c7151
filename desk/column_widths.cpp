// Column widths that fit the widest cell, with the settings' widths as the floor.
#include "desk/column_widths.h"

#include <algorithm>

std::vector<int> fittedColumnWidths(const std::vector<int>& minimums, const std::vector<int>& needed) {
    std::vector<int> widths;
    for (std::size_t column = 0; column < needed.size(); ++column)
        widths.push_back(std::max(column < minimums.size() ? minimums[column] : 0, needed[column]));
    return widths;
}
