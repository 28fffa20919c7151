// A value typed for one Primer3 setting, judged by Primer3's own rules before the settings page takes it.
#include "core/design/primer3_edit_check.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>

#include "core/design/primer_room.h"
#include "core/text/text_utils.h"

namespace {

// Each tag with its version-1 name, which the shipped settings use (compat/primer3 renames them).
const std::vector<const char*> PRODUCT_RANGE = {"PRIMER_PRODUCT_SIZE_RANGE", "PRIMER_DEFAULT_PRODUCT"};
const std::vector<const char*> MIN_SIZE = {"PRIMER_MIN_SIZE"};
const std::vector<const char*> OPT_SIZE = {"PRIMER_OPT_SIZE", "PRIMER_DEFAULT_SIZE"};
const std::vector<const char*> MAX_SIZE = {"PRIMER_MAX_SIZE"};
const std::vector<const char*> MIN_TM = {"PRIMER_MIN_TM"};
const std::vector<const char*> OPT_TM = {"PRIMER_OPT_TM"};
const std::vector<const char*> MAX_TM = {"PRIMER_MAX_TM"};
// It has no default beside it: checkNumbers judges this tag only when the store names it.
const char* const PAIRS = "PRIMER_NUM_RETURN";

// Primer3's own defaults where its settings name none, and its largest primer.
const int PRIMER3_DEFAULT_OPT_SIZE = 20;
// These stand in only for a tag the store leaves out. A store naming just PRIMER_MIN_TM as 61 is
// judged as 61, 60, 63, and checkOrder reports it because 61 exceeds the default optimum.
const double PRIMER3_DEFAULT_MIN_TM = 57, PRIMER3_DEFAULT_OPT_TM = 60, PRIMER3_DEFAULT_MAX_TM = 63;
// Only the largest size is held against this limit. The smallest and best sizes need no test of
// their own, since checkOrder already reports a set in which either exceeds the largest.
const int PRIMER3_LARGEST_PRIMER = 36;

// The tags Primer3 reads as whole numbers, and as real numbers.
const std::set<std::string> WHOLE_NUMBER_TAGS = {"PRIMER_NUM_RETURN",
                                                 "PRIMER_MIN_SIZE",
                                                 "PRIMER_OPT_SIZE",
                                                 "PRIMER_DEFAULT_SIZE",
                                                 "PRIMER_MAX_SIZE",
                                                 "PRIMER_FIRST_BASE_INDEX",
                                                 "PRIMER_EXPLAIN_FLAG",
                                                 "PRIMER_PRODUCT_OPT_SIZE",
                                                 "PRIMER_MAX_POLY_X",
                                                 "PRIMER_GC_CLAMP",
                                                 "PRIMER_MAX_END_GC",
                                                 "PRIMER_NUM_NS_ACCEPTED",
                                                 "PRIMER_MAX_NS_ACCEPTED",
                                                 "PRIMER_LIBERAL_BASE",
                                                 "PRIMER_PICK_ANYWAY",
                                                 "PRIMER_TM_SANTALUCIA",
                                                 "PRIMER_TM_FORMULA",
                                                 "PRIMER_SALT_CORRECTIONS",
                                                 "PRIMER_PICK_LEFT_PRIMER",
                                                 "PRIMER_PICK_RIGHT_PRIMER",
                                                 "PRIMER_PICK_INTERNAL_OLIGO",
                                                 "PRIMER_MIN_THREE_PRIME_DISTANCE"};
// No tag stands in both sets, so one value gets at most one number complaint. The product range
// tags are in neither, as rangesOf reads them, and a tag found in neither set passes checkNumbers
// unjudged.
const std::set<std::string> REAL_NUMBER_TAGS = {"PRIMER_MIN_TM",
                                                "PRIMER_OPT_TM",
                                                "PRIMER_MAX_TM",
                                                "PRIMER_MAX_DIFF_TM",
                                                "PRIMER_PAIR_MAX_DIFF_TM",
                                                "PRIMER_SALT_CONC",
                                                "PRIMER_SALT_MONOVALENT",
                                                "PRIMER_DIVALENT_CONC",
                                                "PRIMER_SALT_DIVALENT",
                                                "PRIMER_DNTP_CONC",
                                                "PRIMER_DNA_CONC",
                                                "PRIMER_MIN_GC",
                                                "PRIMER_OPT_GC_PERCENT",
                                                "PRIMER_MAX_GC",
                                                "PRIMER_SELF_ANY",
                                                "PRIMER_SELF_END",
                                                "PRIMER_MAX_SELF_ANY",
                                                "PRIMER_MAX_SELF_END",
                                                "PRIMER_PAIR_ANY",
                                                "PRIMER_PAIR_END",
                                                "PRIMER_PAIR_MAX_COMPL_ANY",
                                                "PRIMER_PAIR_MAX_COMPL_END",
                                                "PRIMER_PRODUCT_MIN_TM",
                                                "PRIMER_PRODUCT_OPT_TM",
                                                "PRIMER_PRODUCT_MAX_TM",
                                                "PRIMER_MAX_MISPRIMING",
                                                "PRIMER_PAIR_MAX_MISPRIMING",
                                                "PRIMER_INSIDE_PENALTY",
                                                "PRIMER_OUTSIDE_PENALTY"};

using Store = std::map<std::string, std::string>;

// 27, 57.5: as the user would write them.
std::string shown(double value) {
    // Default stream formatting drops trailing zeros and keeps six significant digits, so 57.0
    // comes out as 57, where std::to_string would write 57.000000.
    std::ostringstream text;
    text << value;
    return text.str();
}

// The carriage return counts as a blank, so a value from a file with CRLF line ends still reads.
// Text of blanks alone must be caught first, because substr throws when its start is npos. For "
// 57 " the first kept index is 1 and the last is 2, which gives a length of 2.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The tag the store names of its two spellings (the first when both), or nothing.
const std::string* tagIn(const Store& store, const std::vector<const char*>& names, std::string& tag) {
    // The order of names settles which spelling counts: once the first is found, a value under the
    // second is not looked at. The pointer handed back points into store, so it lasts only as long
    // as that entry does.
    for (const char* name : names)
        if (const auto found = store.find(name); found != store.end()) {
            tag = name;
            return &found->second;
        }
    // An absent tag still gets a name, so that a problem caused by a default can say which setting
    // to change and primer3EditProblem can match it to the edited key. This needs names to hold at
    // least one entry.
    tag = names.front();
    return nullptr;
}

// The number the store gives the tag, its default when the store names none; nothing when it does not read
// (that is a problem of its own).
std::optional<double> numberIn(const Store& store, const std::vector<const char*>& names, double fallback,
                               std::string& tag) {
    // The result has three cases: an absent tag gives the fallback, a readable value gives its
    // number, and an unreadable one gives nothing. Callers skip their test on nothing, which hides
    // no mistake because the size and Tm tags are all in the sets checkNumbers goes through.
    const std::string* value = tagIn(store, names, tag);
    return value ? wholeRealOf(trimmed(*value)) : std::optional<double>(fallback);
}

struct Range {
    // Every range rangesOf returns keeps 0 <= low <= high.
    long long low = 0, high = 0;
};

// The ranges of a product size range, or why it does not read.
std::vector<Range> rangesOf(const std::string& text, std::string& problem) {
    // The caller tells failure by an empty vector, so one bad part discards the ranges read before
    // it, and each empty return leaves a reason in problem.
    std::vector<Range> ranges;
    std::istringstream parts(text);
    for (std::string part; parts >> part;) {
        // The search starts at the second character so that a leading minus stays with the low
        // end: -5-90 splits into -5 and 90, not into an empty text and 5-90.
        const std::size_t dash = part.find('-', 1);
        const std::optional<long long> low =
            dash == std::string::npos ? std::nullopt : wholeLongOf(part.substr(0, dash));
        const std::optional<long long> high =
            dash == std::string::npos ? std::nullopt : wholeLongOf(part.substr(dash + 1));
        // A part such as 90 has no dash, so both ends are empty and it is refused here. The
        // character test also turns away forms like +90-290, whatever the number reader would
        // accept.
        if (!low || !high || part.find_first_not_of("0123456789-") != std::string::npos) {
            problem = part + " is not LOW-HIGH";
            return {};
        }
        // Equal ends pass, so 90-90 is a range of one size. A low end below 0 is named first, even
        // when it also lies above the high end.
        if (*low < 0 || *low > *high) {
            problem = part + (*low < 0 ? " starts below 0" : " starts above its end");
            return {};
        }
        ranges.push_back({*low, *high});
    }
    // Empty or blank text never enters the loop, so without this the caller would get a failure
    // with no reason.
    if (ranges.empty())
        problem = "it holds no range";
    return ranges;
}

const char* const RANGE_FORM =
    "Primer3 takes LOW-HIGH with LOW <= HIGH, ranges apart by blanks (90-290 300-500)";

// Judges each value alone, before any values are compared. The trimmed text is what gets read,
// while the message quotes the value as the store holds it. A PRIMER_MIN_SIZE of 18.5 is reported
// here as not whole.
void checkNumbers(const Store& store, std::vector<Primer3Problem>& problems) {
    for (const auto& [tag, raw] : store) {
        const std::string value = trimmed(raw);
        if (WHOLE_NUMBER_TAGS.count(tag) && !wholeNumberOf(value))
            problems.push_back(
                {{tag}, "'" + raw + "' (" + tag + ") is not a whole number: Primer3 reads it as one"});
        else if (REAL_NUMBER_TAGS.count(tag) && (!wholeRealOf(value) || !std::isfinite(*wholeRealOf(value))))
            problems.push_back(
                {{tag}, "'" + raw + "' (" + tag + ") is not a number: Primer3 reads it as one (57.5)"});
    }
    // A count that does not read was reported in the loop above, so only a whole number below 1,
    // such as 0, adds a problem here.
    if (const auto pairs = store.find(PAIRS); pairs != store.end())
        if (const std::optional<int> asked = wholeNumberOf(trimmed(pairs->second)); asked && *asked < 1)
            problems.push_back(
                {{PAIRS},
                 "'" + pairs->second + "' (" + PAIRS + ") asks for no pair: Primer3 needs 1 or more"});
}

// Three values of one kind that must not decrease (smallest, best, largest), each named by its tag.
void checkOrder(const Store& store, const char* what, const std::vector<const char*>* tags[3],
                const double fallbacks[3], std::vector<Primer3Problem>& problems) {
    std::string names[3];
    std::optional<double> values[3];
    // Each name becomes the spelling that was found, or the first spelling when the default is
    // used.
    for (int i = 0; i < 3; ++i)
        values[i] = numberIn(store, *tags[i], fallbacks[i], names[i]);
    // One unreadable value silences the comparison, as there is nothing sound to compare. Equal
    // neighbours pass: 20, 20, 20 is in order, while 18, 20, 19 is reported because the best
    // exceeds the largest.
    if (!values[0] || !values[1] || !values[2] || (*values[0] <= *values[1] && *values[1] <= *values[2]))
        return;
    // All three tags are attached because a change to any of them can break the order.
    problems.push_back({{names[0], names[1], names[2]},
                        std::string(what) + " " + shown(*values[0]) + ", " + shown(*values[1]) + ", " +
                            shown(*values[2]) + " (" + names[0] + ", " + names[1] + ", " + names[2] +
                            ") must not decrease: Primer3 needs smallest <= best <= largest"});
}

void checkSizes(const Store& store, std::vector<Primer3Problem>& problems) {
    std::string minTag, maxTag, rangeTag;
    const std::optional<double> smallest = numberIn(store, MIN_SIZE, PRIMER3_DEFAULT_MIN_SIZE, minTag);
    const std::optional<double> largest = numberIn(store, MAX_SIZE, PRIMER3_DEFAULT_MAX_SIZE, maxTag);
    // store.at throws for a tag the store lacks, so this message and the next rely on the default
    // smallest size being at least 1 and the default largest being within Primer3's maximum. Only
    // a value from the store can then reach them.
    if (smallest && *smallest < 1)
        problems.push_back(
            {{minTag}, "the smallest primer " + store.at(minTag) + " (" + minTag + ") must be 1 or more"});
    if (largest && *largest > PRIMER3_LARGEST_PRIMER)
        problems.push_back({{maxTag},
                            "the largest primer " + store.at(maxTag) + " (" + maxTag +
                                ") exceeds Primer3's built-in maximum of " +
                                std::to_string(PRIMER3_LARGEST_PRIMER)});
    const std::vector<const char*>* sizeTags[3] = {&MIN_SIZE, &OPT_SIZE, &MAX_SIZE};
    const double sizeDefaults[3] = {PRIMER3_DEFAULT_MIN_SIZE, PRIMER3_DEFAULT_OPT_SIZE,
                                    PRIMER3_DEFAULT_MAX_SIZE};
    checkOrder(store, "primer sizes", sizeTags, sizeDefaults, problems);
    const std::vector<const char*>* tmTags[3] = {&MIN_TM, &OPT_TM, &MAX_TM};
    const double tmDefaults[3] = {PRIMER3_DEFAULT_MIN_TM, PRIMER3_DEFAULT_OPT_TM, PRIMER3_DEFAULT_MAX_TM};
    checkOrder(store, "primer Tm", tmTags, tmDefaults, problems);

    const std::string* range = tagIn(store, PRODUCT_RANGE, rangeTag);
    std::string why;
    // The default range goes through the same reader as a written one, so the test against the
    // largest primer also runs when the store names no range.
    const std::vector<Range> ranges = rangesOf(range ? *range : PRIMER3_DEFAULT_PRODUCT_RANGE, why);
    // Leaving here is required: min_element on an empty vector returns end, which must not be
    // dereferenced below.
    if (ranges.empty()) {
        problems.push_back({{rangeTag},
                            "product size range '" + (range ? *range : "") + "' (" + rangeTag + "): " + why +
                                "; " + RANGE_FORM});
        return;
    }
    // The ranges may be written in any order, so the lowest start is searched for: 300-500 90-290
    // gives 90.
    const long long shortest =
        std::min_element(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) {
            return a.low < b.low;
        })->low;
    // With a largest primer of 27, a range of 20-300 is reported and one of 27-300 passes. Both
    // tags are named, so an edit of either can be blamed.
    if (largest && shortest < *largest)
        problems.push_back({{rangeTag, maxTag},
                            "the shortest product " + std::to_string(shortest) + " (" + rangeTag +
                                ") is shorter than the largest primer " + shown(*largest) + " (" + maxTag +
                                "): Primer3 refuses it"});
}

} // namespace

// Number problems come before size problems, and primer3EditProblem returns the first match, so a
// value that does not read is explained before its effect on other settings.
std::vector<Primer3Problem> primer3SettingProblems(const Store& store) {
    std::vector<Primer3Problem> problems;
    checkNumbers(store, problems);
    checkSizes(store, problems);
    return problems;
}

std::string primer3EditProblem(const Store& store, const std::string& key, const std::string& value) {
    // The edit is tried on a copy, and the assignment below adds the key when the store does not
    // have it yet.
    Store edited = store;
    edited[key] = value;
    std::vector<std::string> before;
    for (const Primer3Problem& problem : primer3SettingProblems(store))
        before.push_back(problem.text);
    // Problems are compared by their text, which includes the values. If sizes 30, 27, 28 are
    // already out of order and the largest is changed to 29, the text now reads 30, 27, 29 and
    // counts as new, so the edit is refused. A problem that does not list key among its tags is
    // passed over.
    for (const Primer3Problem& problem : primer3SettingProblems(edited))
        if (std::find(problem.tags.begin(), problem.tags.end(), key) != problem.tags.end() &&
            std::find(before.begin(), before.end(), problem.text) == before.end())
            return problem.text;
    return "";
}
