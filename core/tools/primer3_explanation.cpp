// Primer3's own account of a search (its EXPLAIN and WARNING lines), read from its answer and put in words.
#include "core/tools/primer3_explanation.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "core/config/setting_keys.h"
#include "core/text/int_conversion.h"
#include "core/text/text_utils.h"

namespace {

// Primer3's reasons as a lab scientist would say them; a reason not listed keeps Primer3's words.
const std::map<std::string, std::string>& reasonWords() {
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid. The lookup is exact, including case: "low tm" and "low product Tm" must be
    // spelled as Primer3 writes them, or its own words are shown.
    static const std::map<std::string, std::string> words = {
        {"low tm", "low Tm"},
        {"high tm", "high Tm"},
        {"tm diff too large", "Tm difference too large"},
        {"low product Tm", "product Tm too low"},
        {"high product Tm", "product Tm too high"},
        {"overlap target", "overlap the region around the SNP"},
        {"no target", "do not enclose the region around the SNP"},
        {"unacceptable product size", "product size out of range"},
        {"GC content failed", "GC content out of range"},
        {"GC clamp failed", "no GC clamp"},
        {"high any compl", "self-complementary"},
        {"high end compl", "self-complementary at the 3' end"},
        {"high hairpin stability", "form a hairpin"},
        {"long poly-x seq", "long run of one base"},
        {"high 3' stability", "3' end too stable"},
        {"lowercase masking of 3' end", "3' end in masked (lower-case) sequence"},
    };
    return words;
}

std::string trimmed(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "too many Ns 97" gives ("too many Ns", 97); an item that does not end in a count gives a count of -1.
std::pair<std::string, int> reasonAndCount(const std::string& item) {
    // Splits at the last blank, because reasons hold blanks and digits themselves: "high 3'
    // stability 4" gives "high 3' stability" and 4. A lone number gives an empty reason with that
    // count.
    const std::string text = trimmed(item);
    const std::string::size_type blank = text.rfind(' ');
    const std::string last = blank == std::string::npos ? text : text.substr(blank + 1);
    if (last.empty() || last.find_first_not_of("0123456789") != std::string::npos)
        return {text, -1};
    return {blank == std::string::npos ? "" : text.substr(0, blank), intOf(last)};
}

std::vector<std::string> items(const std::string& explain) {
    return str_split(explain, ",");
}

} // namespace

// Reads whole lines, since explanations hold blanks, and splits at the first "=", so a value may
// contain further ones. If a tag comes again, the later explanation replaces the earlier, while
// warnings add up; blank parts between semicolons are dropped.
Primer3Account readPrimer3Account(std::istream& answer) {
    Primer3Account account;
    std::string line;
    while (std::getline(answer, line)) {
        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string tag = line.substr(0, equals), value = line.substr(equals + 1);
        if (tag == "PRIMER_LEFT_EXPLAIN")
            account.left = value;
        else if (tag == "PRIMER_RIGHT_EXPLAIN")
            account.right = value;
        else if (tag == "PRIMER_PAIR_EXPLAIN")
            account.pair = value;
        else if (tag == "PRIMER_WARNING")
            for (const std::string& warning : str_split(value, ";"))
                if (!trimmed(warning).empty())
                    account.warnings.push_back(trimmed(warning));
    }
    return account;
}

// Puts the count in front of the translated reason: "considered 12, low tm 9, ok 0" becomes "12
// considered, 9 low Tm". A zero "ok" is dropped, as the callers' sentences already say that
// nothing was found; an item without a count is shown as its words alone.
std::string explainCounts(const std::string& explain) {
    std::string words;
    for (const std::string& item : items(explain)) {
        const auto [reason, count] = reasonAndCount(item);
        if (reason == "ok" && count == 0)
            continue;
        auto known = reasonWords().find(reason);
        const std::string said = known == reasonWords().end() ? reason : known->second;
        words += (words.empty() ? "" : ", ") + (count < 0 ? said : std::to_string(count) + " " + said);
    }
    return words;
}

// Keeps two cases apart that primer3AccountLines treats differently: 0 means Primer3 accepted
// none, and -1 means the text gives no number for "ok", as when the explanation is missing.
int acceptedCount(const std::string& explain) {
    for (const std::string& item : items(explain)) {
        const auto [reason, count] = reasonAndCount(item);
        if (reason == "ok")
            return count;
    }
    return -1;
}

std::vector<std::string> primer3AccountLines(const Primer3Account& account, int pairsFound) {
    std::vector<std::string> lines;
    for (const std::string& warning : account.warnings)
        lines.push_back("Primer3 warning: " + warning);
    // Warnings are reported even when the search succeeded; the reasons below matter only when it
    // found nothing.
    if (pairsFound > 0)
        return lines;
    if (account.left.empty() && account.right.empty() && account.pair.empty()) {
        lines.push_back("Primer3 gave no reasons: PRIMER_EXPLAIN_FLAG=1 in its settings (" +
                        std::string(settingKey::PRIMER3_CONSTRAINTS) + ") makes it say them");
        return lines;
    }
    // A side with 0 gets its own line, and the pair counts are then left out, because without
    // primers on one side no pair could be formed. With 5 left and 3 right accepted, the fault
    // lies with the pairs and both numbers are named. If a count is unknown (-1) and neither is 0,
    // the pair explanation is given without numbers, provided there is one.
    const int left = acceptedCount(account.left), right = acceptedCount(account.right);
    if (left == 0)
        lines.push_back("no left primer: " + explainCounts(account.left));
    if (right == 0)
        lines.push_back("no right primer: " + explainCounts(account.right));
    if (left > 0 && right > 0)
        lines.push_back("no pair of the " + std::to_string(left) + " left and " + std::to_string(right) +
                        " right primers fits: " + explainCounts(account.pair));
    else if (left != 0 && right != 0 && !account.pair.empty())
        lines.push_back("no pair: " + explainCounts(account.pair));
    return lines;
}
