// How wide the result list's columns are after a run: wide enough for their widest cell, never narrower than
// the settings' widths.
#pragma once

#include <vector>

// For each column, the larger of its minimum (a setting's width; 0 or less when unset or unreadable) and the
// width its widest cell needs; a column without a minimum takes the needed width.
std::vector<int> fittedColumnWidths(const std::vector<int>& minimums, const std::vector<int>& needed);
