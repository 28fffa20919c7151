// The scorer's answer for one primer: a sum per rule, the hit count and the per-base hit counts.
#include "plugin/scorer/score_answer.h"

#include <charconv>

#include "core/text/text_utils.h"
#include "plugin/scorer/hit_scoring.h"

std::vector<std::string> readHitLines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

scoreAnswer computeScoreAnswer(const std::vector<std::string>& hitLines,
                               const std::vector<scoreRule>& rules) {
    std::vector<double> sums(rules.size(), 0.0);
    std::vector<double> perBase;
    for (const std::string& line : hitLines) {
        // scoreSequence gives a text's last character the highest weight, so the 3' end goes last.
        std::string text = reverseString(line);
        for (std::size_t r = 0; r < rules.size(); ++r) {
            std::vector<double> unusedCounts;
            sums[r] += scoreSequence(text, unusedCounts, rules[r].gapFactor, rules[r].letterFactor, 0);
        }
        // The same scorer counts the bases per place; this call is for the counts only.
        scoreSequence(text, perBase, 0.0, 0.0, 0);
    }

    scoreAnswer answer;
    answer["HITS"] = formatScoreNumber(static_cast<double>(hitLines.size()));
    std::string counts;
    for (std::size_t i = 0; i < perBase.size(); ++i)
        counts += (i ? "," : "") + formatScoreNumber(perBase[i]);
    answer["BASEHITS"] = counts;
    for (std::size_t r = 0; r < rules.size(); ++r)
        answer[rules[r].name] = formatScoreNumber(sums[r]);
    return answer;
}

std::string formatScoreNumber(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void writeScoreAnswer(std::ostream& out, const scoreAnswer& answer) {
    for (const auto& [key, value] : answer)
        out << key << '=' << value << '\n';
}
