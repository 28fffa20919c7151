// Fuzzes the scorer plug-in: its first input line is the method text (the rules), the rest its hits file.
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "plugin/scorer/score_answer.h"
#include "plugin/scorer/score_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [method, hitsText] = firstLineAndRest(inputText(data, size));
    std::vector<scoreRule> rules;
    std::string error;
    // The scorer stops on a malformed method; the hits are still worth reading with the shipped rules.
    if (!parseScoreRules({method}, rules, error) &&
        !parseScoreRules({"THREEPRIME:0:1.3 GAPONLY:1.25:0"}, rules, error))
        return 0;
    std::istringstream in(hitsText);
    std::ostringstream out;
    writeScoreAnswer(out, computeScoreAnswer(readHitLines(in), rules));
    return 0;
}
