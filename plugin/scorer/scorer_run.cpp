// The scorer plug-in from start to end: rules from the arguments, hits in, answer out.
#include "plugin/scorer/scorer_run.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "plugin/scorer/score_answer.h"
#include "plugin/scorer/scorer_files.h"

int runScorer(const std::vector<std::string>& arguments) {
    try {
        std::vector<scoreRule> rules = parseScoreRules(arguments);
        std::string answerPath = requiredSetting(fileName::SETTINGS, settingKey::PLUGIN_TEMP_OUT);
        std::vector<std::string> hitLines = loadHitLines(fileName::PLUGIN_HITS);
        std::ostringstream answer;
        writeScoreAnswer(answer, computeScoreAnswer(hitLines, rules));
        replaceFile(answerPath, answer.str());
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quorlen-scorer: " << error.what() << '\n';
        return 1;
    }
}
