// Running out of memory in a step of a design run: said as the one line that fails the run, naming the step,
// instead of the abort an uncaught std::bad_alloc ends in.
#pragma once

#include <new>
#include <string>

#include "core/pipeline/run_failure.h"

// "out of memory while <step> (<the address-space limit, or that the machine's memory is used up>)".
std::string outOfMemoryText(const std::string& step);

// Runs step; running out of memory in it fails the run with outOfMemoryText(what). A step inside another
// names itself: its RunFailure passes the outer one untouched.
template <typename Step> auto duringStep(const std::string& what, Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        throw RunFailure(outOfMemoryText(what));
    }
}
