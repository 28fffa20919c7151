// The check's inputs told apart from its settings.
#include "check/check_arguments.h"

CheckArguments splitCheckArguments(const std::vector<std::string>& arguments) {
    CheckArguments split;
    bool valueDue = false;
    for (const std::string& argument : arguments) {
        const bool key = !argument.empty() && argument[0] == '-';
        if (key || valueDue)
            split.settings.push_back(argument);
        else
            split.inputs.push_back(argument);
        // A key straight after a key keeps the value due: in "-A -B 5 ACGT" both keys and 5 are
        // settings, ACGT an input.
        valueDue = key;
    }
    return split;
}
