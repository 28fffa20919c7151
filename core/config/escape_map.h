// Backslash escapes: the escape map and the function that undoes escapes.
#pragma once

#include <string>

#include "core/config/adv_map.h"

// Character after a backslash -> its replacement; default "".
extern advMap<std::string, std::string> ESCMAP;

void initAdvMap();
std::string evalEscapedString(std::string text, bool stripQuotes);
