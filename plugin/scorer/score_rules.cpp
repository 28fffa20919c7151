// The scorer's method text: rules NAME:GAPFACTOR:LETTERFACTOR, each naming one key of the answer.
#include "plugin/scorer/score_rules.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "core/text/text_utils.h"

namespace {

std::invalid_argument malformed(const std::string& word, const std::string& why) {
    return std::invalid_argument("malformed rule \"" + word +
                                 "\" (expected NAME:GAPFACTOR:LETTERFACTOR): " + why);
}

double parseFactor(const std::string& field, const std::string& word) {
    char* end = nullptr;
    double value = field.empty() ? 0.0 : std::strtod(field.c_str(), &end);
    if (field.empty() || *end != '\0' || !std::isfinite(value))
        throw malformed(word, "\"" + field + "\" is not a finite number");
    return value;
}

void checkName(const std::string& name, const std::string& word, const std::set<std::string>& taken) {
    if (name.empty())
        throw malformed(word, "the name is empty");
    // The answer is a key/value file: these would not read back as this key.
    if (name.find('=') != std::string::npos || startsWith(name, "//") || startsWith(name, "|->|"))
        throw malformed(word, "the name \"" + name + "\" cannot be a key of the answer");
    if (name == "HITS" || name == "BASEHITS")
        throw malformed(word, "the name \"" + name + "\" is always in the answer");
    if (taken.count(name))
        throw malformed(word, "the name \"" + name + "\" is given twice");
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

} // namespace

std::vector<scoreRule> parseScoreRules(const std::vector<std::string>& arguments) {
    std::vector<scoreRule> rules;
    std::set<std::string> names;
    for (const std::string& argument : arguments) {
        for (const std::string& word : str_split(argument, " \t\n")) {
            std::vector<std::string> fields = splitFields(word);
            if (fields.size() != 3)
                throw malformed(word, "it has " + std::to_string(fields.size()) + " fields");
            checkName(fields[0], word, names);
            names.insert(fields[0]);
            rules.push_back({fields[0], parseFactor(fields[1], word), parseFactor(fields[2], word)});
        }
    }
    return rules;
}
