// The scorer plug-in from start to end: rules from the arguments, hits in, answer out.
#include "plugin/scorer/scorer_run.h"

#include <iostream>
#include <sstream>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/system/fresh_file.h"
#include "plugin/scorer/score_answer.h"
#include "plugin/scorer/scorer_files.h"

namespace {

bool scoreHits(const std::vector<std::string>& arguments, std::string& error) {
    std::vector<scoreRule> rules;
    std::string answerPath;
    std::vector<std::string> hitLines;
    if (!parseScoreRules(arguments, rules, error) ||
        !requiredSetting(fileName::SETTINGS, settingKey::PLUGIN_TEMP_OUT, answerPath, error) ||
        !loadHitLines(fileName::PLUGIN_HITS, hitLines, error))
        return false;
    std::ostringstream answer;
    writeScoreAnswer(answer, computeScoreAnswer(hitLines, rules));
    // In one step, so the run never reads half an answer; a link at its name is replaced, never followed.
    return replaceWorkingFile(answerPath, answer.str(), error);
}

} // namespace

int runScorer(const std::vector<std::string>& arguments) {
    std::string error;
    if (!scoreHits(arguments, error)) {
        std::cerr << "quorlen-scorer: " << error << '\n';
        return 1;
    }
    return 0;
}
