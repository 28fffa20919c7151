// A long value cut for a message.
#include "core/text/shown_value.h"

std::string shownValue(const std::string& value, std::size_t most) {
    if (value.size() <= most)
        return value;
    return value.substr(0, most) + "... (" + std::to_string(value.size()) + " characters)";
}
