// The scorer's method text: rules NAME:GAPFACTOR:LETTERFACTOR, each naming one key of the answer.
#include "plugin/scorer/score_rules.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "core/text/text_utils.h"

namespace {

std::string malformed(const std::string& word, const std::string& why) {
    return "malformed rule \"" + word + "\" (expected NAME:GAPFACTOR:LETTERFACTOR): " + why;
}

// Why field is not a finite number; empty when it is one.
std::string factorProblem(const std::string& field, double& value) {
    char* end = nullptr;
    value = field.empty() ? 0.0 : std::strtod(field.c_str(), &end);
    if (field.empty() || *end != '\0' || !std::isfinite(value))
        return "\"" + field + "\" is not a finite number";
    return "";
}

// Why name cannot name a rule; empty when it can.
std::string nameProblem(const std::string& name, const std::set<std::string>& taken) {
    if (name.empty())
        return "the name is empty";
    // The answer is a key/value file: these would not read back as this key.
    if (name.find('=') != std::string::npos || startsWith(name, "//") || startsWith(name, "|->|"))
        return "the name \"" + name + "\" cannot be a key of the answer";
    if (name == "HITS" || name == "BASEHITS")
        return "the name \"" + name + "\" is always in the answer";
    if (taken.count(name))
        return "the name \"" + name + "\" is given twice";
    return "";
}

// Fields between ":", empty ones kept (str_split would drop them and let "X::1" pass).
std::vector<std::string> splitFields(const std::string& word) {
    std::vector<std::string> fields(1);
    for (char c : word) {
        if (c == ':')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The rule word states, or why it states none.
std::string ruleProblem(const std::string& word, const std::set<std::string>& taken, scoreRule& rule) {
    const std::vector<std::string> fields = splitFields(word);
    if (fields.size() != 3)
        return "it has " + std::to_string(fields.size()) + " fields";
    std::string problem = nameProblem(fields[0], taken);
    if (problem.empty())
        problem = factorProblem(fields[1], rule.gapFactor);
    if (problem.empty())
        problem = factorProblem(fields[2], rule.letterFactor);
    rule.name = fields[0];
    return problem;
}

} // namespace

bool parseScoreRules(const std::vector<std::string>& arguments, std::vector<scoreRule>& rules,
                     std::string& error) {
    std::vector<scoreRule> read;
    std::set<std::string> names;
    for (const std::string& argument : arguments) {
        for (const std::string& word : str_split(argument, " \t\n")) {
            scoreRule rule;
            const std::string problem = ruleProblem(word, names, rule);
            if (!problem.empty()) {
                error = malformed(word, problem);
                return false;
            }
            names.insert(rule.name);
            read.push_back(rule);
        }
    }
    rules = std::move(read);
    return true;
}
