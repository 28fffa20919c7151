// The legacy blastall command line: which options this program takes and what they mean.
#include "compat/blastall/blastall_options.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <optional>

#include "core/text/text_utils.h"

namespace {

// Turns a flat list of option and value strings into a filled BlastallOptions, or into one error
// message. parseBlastallOptions walks the list in pairs and hands each to applyOption, which deals
// with the text options itself and leaves the integer ones to setInteger, driven by the
// integerOptions table. The read helpers refuse bad text before writing to their output, so a
// rejected value leaves its field as it was. Required options are checked after the walk, so
// options may come in any order.
bool startsLikeANumber(const std::string& text) {
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

bool readInteger(const std::string& text, int& value) {
    const std::optional<int> read = wholeNumberOf(text);
    if (!startsLikeANumber(text) || !read)
        return false;
    value = *read;
    return true;
}

// The digit test refuses signs, blanks and decimal points, so '-5', '+5' and '5.0' all fail.
bool readWholeNumber(const std::string& text, long long& value) {
    const std::optional<long long> read = wholeLongOf(text);
    if (text.find_first_not_of("0123456789") != std::string::npos || !read)
        return false;
    value = *read;
    return true;
}

// Checks the number without handing it back, since the caller keeps the text as typed. Zero,
// negatives, infinity and NaN are refused.
bool readPositiveReal(const std::string& text) {
    const std::optional<double> read = wholeRealOf(text);
    return startsLikeANumber(text) && read && std::isfinite(*read) && *read > 0;
}

// An integer option with BLAST+'s bounds; the value keepDefault (legacy blastall's "use the default")
// leaves the default in place.
struct IntegerOption {
    const char* name;
    int BlastallOptions::*field;
    std::optional<int> keepDefault;
    int lowest;
    int highest;
};

const IntegerOption integerOptions[] = {
    {"-W", &BlastallOptions::wordSize, 0, 4, INT_MAX},
    {"-r", &BlastallOptions::reward, std::nullopt, 0, INT_MAX},
    {"-q", &BlastallOptions::penalty, std::nullopt, INT_MIN, 0},
    {"-G", &BlastallOptions::gapOpen, -1, 0, INT_MAX},
    {"-E", &BlastallOptions::gapExtend, -1, 0, INT_MAX},
    {"-a", &BlastallOptions::processors, std::nullopt, 1, INT_MAX},
};

bool setInteger(const IntegerOption& option, const std::string& value, BlastallOptions& options,
                std::string& error) {
    int parsed = 0;
    if (!readInteger(value, parsed)) {
        error = std::string("option ") + option.name + " needs a whole number, not '" + value + "'";
        return false;
    }
    // Tested before the range because the keep-default value lies outside it: -W 0 is below 4 and
    // -G -1 is below 0, yet both are accepted and leave the field untouched. An empty keepDefault
    // equals no int, so -r, -q and -a go on to the range test.
    if (parsed == option.keepDefault)
        return true;
    // The message names the bound that was passed: -W 3 is told it needs a whole number >= 4.
    if (parsed < option.lowest || parsed > option.highest) {
        error = std::string("option ") + option.name + " needs a whole number " +
                (parsed < option.lowest ? ">= " + std::to_string(option.lowest)
                                        : "<= " + std::to_string(option.highest)) +
                ", not '" + value + "'";
        return false;
    }
    options.*option.field = parsed;
    return true;
}

bool applyOption(const std::string& option, const std::string& value, BlastallOptions& options,
                 std::string& error) {
    // -p and -m accept one value each, so nothing is stored for them; parseBlastallOptions notes
    // that they were seen.
    if (option == "-p") {
        if (value == "blastn")
            return true;
        error = "option -p: program '" + value + "' is not supported (only blastn)";
        return false;
    }
    if (option == "-m") {
        if (value == "5")
            return true;
        error = "option -m: alignment view '" + value + "' is not supported (only 5)";
        return false;
    }
    if (option == "-i") {
        options.queryFile = value;
        return true;
    }
    if (option == "-o") {
        options.reportFile = value;
        return true;
    }
    if (option == "-d") {
        options.database = value;
        return true;
    }
    if (option == "-e") {
        if (!readPositiveReal(value)) {
            error = "option -e needs a positive number, not '" + value + "'";
            return false;
        }
        options.evalue = value;
        return true;
    }
    if (option == "-z") {
        if (!readWholeNumber(value, options.databaseLength)) {
            error = "option -z needs a whole number of bases, not '" + value + "'";
            return false;
        }
        return true;
    }
    if (option == "-F") {
        if (value != "T" && value != "F") {
            error = "option -F needs T or F, not '" + value + "'";
            return false;
        }
        options.filter = value == "T";
        return true;
    }
    for (const IntegerOption& integer : integerOptions) {
        if (option == integer.name)
            return setInteger(integer, value, options, error);
    }
    error = "unknown option '" + option + "'";
    return false;
}

} // namespace

bool parseBlastallOptions(const std::vector<std::string>& args, BlastallOptions& options,
                          std::string& error) {
    bool sawProgram = false;
    bool sawView = false;
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& option = args[i];
        // Name and value must be separate arguments: '-pblastn' is longer than two characters and
        // is refused as unknown.
        if (option.size() != 2 || option[0] != '-') {
            error = "unknown option '" + option + "'";
            return false;
        }
        if (i + 1 == args.size()) {
            error = "option " + option + " needs a value";
            return false;
        }
        // The value is taken by position, whatever it starts with, so '-q -3' reads as a penalty
        // of -3.
        if (!applyOption(option, args[i + 1], options, error))
            return false;
        sawProgram = sawProgram || option == "-p";
        sawView = sawView || option == "-m";
    }
    // The order here decides which missing option is reported, as the loop stops at the first. An
    // empty value counts as missing too: -i '' leaves queryFile empty.
    const std::pair<bool, const char*> required[] = {{sawProgram, "-p blastn"},
                                                     {!options.queryFile.empty(), "-i (query file)"},
                                                     {!options.reportFile.empty(), "-o (report file)"},
                                                     {!options.database.empty(), "-d (database)"},
                                                     {sawView, "-m 5"}};
    for (const auto& [given, what] : required) {
        if (!given) {
            error = std::string("missing option ") + what;
            return false;
        }
    }
    return true;
}
