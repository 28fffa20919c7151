// quorlen-check's command line: bare arguments are the primers or the list, each -KEY takes the argument
// after it as its value, wherever the pairs stand.
#include "check/check_arguments.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckArguments, TellsInputsFromSettingPairs) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> inputs;
        std::vector<std::string> settings;
    } cases[] = {
        {{"AAAA", "CCCC"}, {"AAAA", "CCCC"}, {}},
        {{"-CORE_PCR_SEARCH MISMATCHES", "1", "AAAA", "CCCC"},
         {"AAAA", "CCCC"},
         {"-CORE_PCR_SEARCH MISMATCHES", "1"}},
        {{"pairs.tsv", "-A", "1", "-B", "2"}, {"pairs.tsv"}, {"-A", "1", "-B", "2"}},
        // A key straight after a key: the first has no value, as the settings' loader then says.
        {{"-A", "-B", "2", "AAAA"}, {"AAAA"}, {"-A", "-B", "2"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        const CheckArguments split = splitCheckArguments(c.arguments);
        EXPECT_EQ(split.inputs, c.inputs);
        EXPECT_EQ(split.settings, c.settings);
    }
}

} // namespace
