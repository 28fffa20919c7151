// Primer3's answer to a check of primer pairs, read as which of its pair rules each pair breaks.
#include "core/tools/pair_check_answer.h"

#include <cmath>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "core/text/text_utils.h"

namespace {

// The text without blanks or tabs around it.
std::string trim(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The tags of one answer record.
struct CheckRecord {
    std::map<std::string, std::string> tags;

    std::string tag(const std::string& name) const {
        const auto found = tags.find(name);
        return found == tags.end() ? std::string() : found->second;
    }
    // A version-2 answer numbers its first pair 0; a version-1 answer gives it no number.
    std::string figure(const std::string& side, const std::string& name) const {
        const std::string numbered = tag("PRIMER_" + side + "_0_" + name);
        return numbered.empty() ? tag("PRIMER_" + side + "_" + name) : numbered;
    }
};

// The settings Primer3 echoed so far: they hold for every later record until set again.
struct EchoedLimits {
    std::string sizeRange; // e.g. "90-290" or "100-150 200-300"; empty when the settings name none
    std::string maxTmDiff; // e.g. "5.0"
};

// "considered 3, tm diff too large 1, ok 0": each reason with a count other than 0, "considered" and "ok"
// left out.
std::vector<std::string> failedReasons(const std::string& explanation) {
    std::vector<std::string> reasons;
    for (const std::string& item : str_split(explanation, ",")) {
        const std::string part = trim(item);
        const std::string::size_type blank = part.rfind(' ');
        if (blank == std::string::npos)
            continue;
        const std::string reason = part.substr(0, blank);
        const std::optional<int> count = wholeNumberOf(part.substr(blank + 1));
        if (reason != "considered" && reason != "ok" && count && *count != 0)
            reasons.push_back(reason);
    }
    return reasons;
}

std::string productSizeRule(const CheckRecord& record, const EchoedLimits& limits) {
    const std::string size = record.tag("PRIMER_PAIR_0_PRODUCT_SIZE").empty()
                                 ? record.tag("PRIMER_PRODUCT_SIZE")
                                 : record.tag("PRIMER_PAIR_0_PRODUCT_SIZE");
    const std::optional<int> product = wholeNumberOf(size);
    const std::vector<std::string> bounds = str_split(limits.sizeRange, "-");
    if (product && bounds.size() == 2) {
        const std::optional<int> least = wholeNumberOf(bounds[0]), most = wholeNumberOf(bounds[1]);
        if (most && *product > *most)
            return "product " + size + " > " + trim(bounds[1]);
        if (least && *product < *least)
            return "product " + size + " < " + trim(bounds[0]);
    }
    const std::string range = limits.sizeRange.empty() ? "Primer3's product size range" : limits.sizeRange;
    return "product " + (product ? size : std::string("size")) + " outside " + range;
}

// One decimal unless that would hide that the difference lies above the limit.
std::string tmDifference(double difference, double limit) {
    for (int decimals : {1, 2, 3}) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(decimals) << difference;
        if (valOf(text.str()) > limit || decimals == 3)
            return text.str();
    }
    return "";
}

std::string tmDiffRule(const CheckRecord& record, const EchoedLimits& limits) {
    const std::string left = record.figure("LEFT", "TM"), right = record.figure("RIGHT", "TM");
    if (left.empty() || right.empty() || limits.maxTmDiff.empty())
        return "Tm difference too large";
    const double difference = std::fabs(valOf(left) - valOf(right));
    return "Tm difference " + tmDifference(difference, valOf(limits.maxTmDiff)) + " > " + limits.maxTmDiff;
}

std::string pairRule(const std::string& reason, const CheckRecord& record, const EchoedLimits& limits) {
    if (reason == "unacceptable product size")
        return productSizeRule(record, limits);
    if (reason == "tm diff too large")
        return tmDiffRule(record, limits);
    if (reason == "high any compl")
        return "pair complementarity (any)";
    if (reason == "high end compl")
        return "pair complementarity (3' end)";
    return reason; // Primer3's own words for the rarer rules (product Tm, mispriming)
}

std::string brokenRulesOf(const CheckRecord& record, const EchoedLimits& limits) {
    std::vector<std::string> rules;
    // Primer3 chose each primer under the same settings, so these should stay empty; said when they do not.
    for (const auto& [tag, side] :
         {std::make_pair("PRIMER_LEFT_EXPLAIN", "left"), std::make_pair("PRIMER_RIGHT_EXPLAIN", "right")})
        for (const std::string& reason : failedReasons(record.tag(tag)))
            rules.push_back(std::string(side) + " primer: " + reason);
    for (const std::string& reason : failedReasons(record.tag("PRIMER_PAIR_EXPLAIN")))
        rules.push_back(pairRule(reason, record, limits));
    std::string joined;
    for (const std::string& rule : rules)
        joined += (joined.empty() ? "" : "; ") + rule;
    return joined;
}

void echoLimit(const std::string& tag, const std::string& value, EchoedLimits& limits) {
    if (tag == "PRIMER_PRODUCT_SIZE_RANGE" || tag == "PRIMER_DEFAULT_PRODUCT")
        limits.sizeRange = trim(value);
    if (tag == "PRIMER_PAIR_MAX_DIFF_TM" || tag == "PRIMER_MAX_DIFF_TM")
        limits.maxTmDiff = trim(value);
}

} // namespace

bool readPairCheckAnswer(std::istream& answer, std::size_t pairs, std::vector<CheckedPair>& checked,
                         std::string& error) {
    std::vector<CheckedPair> rules;
    EchoedLimits limits;
    CheckRecord record;
    std::string line;
    while (std::getline(answer, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line != "=") {
            const std::string::size_type equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string tag = line.substr(0, equals), value = line.substr(equals + 1);
            record.tags[tag] = value;
            echoLimit(tag, value, limits);
            continue;
        }
        const std::string number = "record " + std::to_string(rules.size() + 1);
        if (!record.tag("PRIMER_ERROR").empty()) {
            error = number + " answered PRIMER_ERROR=" + record.tag("PRIMER_ERROR");
            return false;
        }
        if (record.tags.count("PRIMER_PAIR_EXPLAIN") == 0) {
            error = number + " holds no PRIMER_PAIR_EXPLAIN";
            return false;
        }
        const std::string productTm = record.figure("PAIR", "PRODUCT_TM");
        rules.push_back({brokenRulesOf(record, limits),
                         productTm.empty() ? std::nullopt : std::optional<double>(valOf(productTm))});
        record = CheckRecord();
    }
    if (rules.size() != pairs) {
        error = std::to_string(rules.size()) + " complete records for " + std::to_string(pairs) + " pairs";
        return false;
    }
    checked = std::move(rules);
    return true;
}
