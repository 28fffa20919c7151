// Fuzzes the reading of Primer3's answer to the check of every combination: the rule each pair breaks, for
// as many pairs as the answer holds records and for one more.
#include <sstream>
#include <vector>

#include "core/tools/pair_check_answer.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = inputText(data, size);
    std::size_t records = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        records += line == "=" || line == "=\r";
    for (std::size_t pairs : {records, records + 1}) {
        std::istringstream answer(text);
        std::vector<CheckedPair> rules;
        std::string error;
        if (readPairCheckAnswer(answer, pairs, rules, error) && rules.size() != pairs)
            __builtin_trap();
    }
    return 0;
}
