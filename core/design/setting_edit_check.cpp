// A value typed for one setting, judged by the rules the programs read their settings with.
#include "core/design/setting_edit_check.h"

#include <algorithm>
#include <vector>

#include "core/config/setting_values.h"
#include "core/design/run_settings.h"

namespace {

// The run's problems with the settings as loaded from a file: trailing blanks dropped first.
std::vector<std::string> problemsOf(std::map<std::string, std::string> settings) {
    tidySettingValues(settings);
    return runSettingProblems(settings);
}

} // namespace

std::string settingEditProblem(const std::map<std::string, std::string>& store, const std::string& key,
                               const std::string& value) {
    if (std::string warning = yesNoWarning(key, value); !warning.empty())
        return warning;
    std::map<std::string, std::string> edited = store;
    edited[key] = value;
    const std::vector<std::string> before = problemsOf(store);
    for (const std::string& problem : problemsOf(edited))
        if (problem.find("(" + key + ")") != std::string::npos &&
            std::find(before.begin(), before.end(), problem) == before.end())
            return problem;
    return "";
}
