// Fuzzes the design steps' list (CORE_DESIGN WIDEN STEPS) and the reading of the Primer3 settings a wider
// step copies.
#include <cstdlib>
#include <sstream>

#include "core/design/design_steps.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = inputText(data, size);
    std::vector<DesignStep> steps;
    std::string error;
    if (parseDesignSteps(text, steps, error)) {
        // Every step read is wider than the one before and its range runs upward.
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].shortestProduct > steps[i].longestProduct ||
                (i > 0 && steps[i].halfWindow <= steps[i - 1].halfWindow))
                std::abort();
        if (pairsForStep(20, steps.front().halfWindow, steps.back().halfWindow) < 20)
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    std::istringstream constraints(text);
    (void)primer3PairsAsked(constraints);
    std::istringstream again(text);
    std::ostringstream step;
    writeStepConstraints(again, DesignStep{300, 90, 600}, 40, step);
    return 0;
}
