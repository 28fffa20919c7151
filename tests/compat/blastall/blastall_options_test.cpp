// quorlen-blastall's command line and the BLAST+ commands it turns into.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "compat/blastall/blast_commands.h"
#include "compat/blastall/blastall_options.h"

namespace {

using Args = std::vector<std::string>;

// The smallest command line that parses: dropping any of these five options is an error. Tests of
// a missing option therefore write out their own list instead of adding to this one.
const Args pipelineArgs = {"-p", "blastn", "-i", "q.in", "-o", "q.out", "-d", "db.fa", "-m", "5"};

Args pipelineWith(const Args& more) {
    // The extra words go last. This lets a second -d override the first, and leaves a lone -e as
    // the final word with no value after it.
    Args args = pipelineArgs;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The search settings side by side, so one check shows every value that is off.
auto searchValues(const BlastallOptions& options) {
    // The e-value is held as text and compared as text, so 1e-5 must come back exactly as typed.
    // Expected tuples have to follow this order of fields.
    return std::make_tuple(options.evalue, options.wordSize, options.filter, options.reward, options.penalty,
                           options.gapOpen, options.gapExtend);
}

TEST(BlastallOptions, PipelineCommandLineGetsLegacyDefaults) {
    BlastallOptions options;
    std::string error;
    ASSERT_TRUE(parseBlastallOptions(pipelineArgs, options, error)) << error;
    EXPECT_EQ(options.queryFile, "q.in");
    EXPECT_EQ(options.reportFile, "q.out");
    EXPECT_EQ(options.database, "db.fa");
    EXPECT_EQ(searchValues(options), std::make_tuple(std::string("10"), 11, true, 1, -3, 5, 2));
}

TEST(BlastallOptions, SearchOptionsOverrideDefaults) {
    BlastallOptions options;
    std::string error;
    // The -5 after -q begins with a dash but is taken as the value: the word after an option
    // belongs to it, whatever it looks like.
    ASSERT_TRUE(parseBlastallOptions(
        pipelineWith({"-e", "1e-5", "-W", "7", "-F", "F", "-r", "2", "-q", "-5", "-G", "3", "-E", "1"}),
        options, error))
        << error;
    EXPECT_EQ(searchValues(options), std::make_tuple(std::string("1e-5"), 7, false, 2, -5, 3, 1));
}

TEST(BlastallOptions, LegacyDefaultMarkersKeepDefaultsAndLaterOptionsWin) {
    BlastallOptions options;
    std::string error;
    // The values 0 for -W and -1 for -G and -E ask for the default, so they are accepted although
    // they lie below the limits the error messages give for these options. -d appears twice here,
    // once from pipelineArgs, and the later one counts.
    ASSERT_TRUE(parseBlastallOptions(pipelineWith({"-W", "0", "-G", "-1", "-E", "-1", "-d", "other db"}),
                                     options, error))
        << error;
    EXPECT_EQ(options.wordSize, 11);
    EXPECT_EQ(options.gapOpen, 5);
    EXPECT_EQ(options.gapExtend, 2);
    EXPECT_EQ(options.database, "other db");
}

TEST(BlastallOptions, BadCommandLinesNameTheOptionOrValue) {
    struct Case {
        Args args;
        // Searched for within the message, so a case can give just the part that matters, such as
        // "not '0'".
        std::string errorPart;
    };
    // Numbers must be used up to the last character and fit their type: 1e-5x, a leading space and
    // 99999999999 for -G are refused. Near the default markers, -W 2 and -E -2 are still errors.
    // The size for -z takes plain digits only, so 1e8 is not read as a number.
    const Case cases[] = {
        {pipelineWith({"-x", "1"}), "unknown option '-x'"},
        {pipelineWith({"--evalue", "1"}), "unknown option '--evalue'"},
        {pipelineWith({"blastn"}), "unknown option 'blastn'"},
        {pipelineWith({"-e"}), "option -e needs a value"},
        {{"-p", "blastx", "-i", "q", "-o", "o", "-d", "d", "-m", "5"}, "program 'blastx'"},
        {{"-p", "blastn", "-i", "q", "-o", "o", "-d", "d", "-m", "0"}, "alignment view '0'"},
        {{"-p", "blastn", "-o", "o", "-d", "d", "-m", "5"}, "missing option -i"},
        {{"-p", "blastn", "-i", "q", "-d", "d", "-m", "5"}, "missing option -o"},
        {{"-p", "blastn", "-i", "q", "-o", "o", "-m", "5"}, "missing option -d"},
        {{"-i", "q", "-o", "o", "-d", "d", "-m", "5"}, "missing option -p"},
        {{"-p", "blastn", "-i", "q", "-o", "o", "-d", "d"}, "missing option -m"},
        {{}, "missing option -p"},
        {pipelineWith({"-e", "ten"}), "-e needs a positive number, not 'ten'"},
        {pipelineWith({"-e", "0"}), "not '0'"},
        {pipelineWith({"-e", "1e-5x"}), "not '1e-5x'"},
        {pipelineWith({"-e", "1e999"}), "not '1e999'"},
        {pipelineWith({"-W", "11.5"}), "-W needs a whole number, not '11.5'"},
        {pipelineWith({"-r", ""}), "-r needs a whole number, not ''"},
        {pipelineWith({"-q", " -3"}), "-q needs a whole number"},
        {pipelineWith({"-G", "99999999999"}), "-G needs a whole number"},
        {pipelineWith({"-W", "2"}), "-W needs a whole number >= 4, not '2'"},
        {pipelineWith({"-q", "1"}), "-q needs a whole number <= 0, not '1'"},
        {pipelineWith({"-E", "-2"}), "-E needs a whole number >= 0, not '-2'"},
        {pipelineWith({"-a", "0"}), "-a needs a whole number >= 1, not '0'"},
        {pipelineWith({"-F", "yes"}), "-F needs T or F, not 'yes'"},
        {pipelineWith({"-z", "1e8"}), "-z needs a whole number of bases, not '1e8'"},
        {pipelineWith({"-z", "-5"}), "not '-5'"},
        {pipelineWith({"-z", "99999999999999999999"}), "not '99999999999999999999'"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Fresh for each case, so that nothing set by one command line can carry over into the
        // next.
        BlastallOptions options;
        std::string error;
        EXPECT_FALSE(parseBlastallOptions(cases[i].args, options, error)) << "case " << i;
        EXPECT_NE(error.find(cases[i].errorPart), std::string::npos) << "case " << i << ": " << error;
    }
}

// The value that follows option in the argument words, or "(missing)".
std::string valueAfter(const std::vector<std::string>& words, const std::string& option) {
    // Finds the first place where the option stands. An option that is the last word has no value
    // and also gives "(missing)", which keeps the iterator from being read past the end.
    auto at = std::find(words.begin(), words.end(), option);
    return at == words.end() || at + 1 == words.end() ? "(missing)" : *(at + 1);
}

TEST(BlastallCommands, BlastnRunsClassicModeWithTheOptionsScores) {
    BlastallOptions options;
    // The path holds a space, a quote and a semicolon, and must reach the arguments unchanged:
    // quoting for the shell is the work of shellText. The database is different, because BLAST+
    // reads -db as a list of names split at spaces, so its path needs double quotes of its own.
    options.queryFile = "/tmp/q u'ery;.in";
    options.database = "/data/my db";
    CommandLine defaults = blastnCommand(options, "/tmp/x.xml");
    EXPECT_EQ(defaults.configured, "blastn");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"-task", "blastn"},        {"-query", "/tmp/q u'ery;.in"},
        {"-db", "\"/data/my db\""}, {"-out", "/tmp/x.xml"},
        {"-outfmt", "5"},           {"-evalue", "10"},
        {"-word_size", "11"},       {"-reward", "1"},
        {"-penalty", "-3"},         {"-gapopen", "5"},
        {"-gapextend", "2"},        {"-dust", "yes"}};
    for (const auto& option : expected)
        EXPECT_EQ(valueAfter(defaults.arguments, option.first), option.second) << option.first;
    EXPECT_EQ(valueAfter(defaults.arguments, "-dbsize"), "(missing)") << "the database's real length";
    EXPECT_EQ(valueAfter(defaults.arguments, "-num_threads"), "(missing)");

    // These three are set before the parse below, whose command line does not mention them. They
    // keep their values, as the checks for 1e-3, 7 and "no" show: parsing changes what it is given
    // and does not reset the rest.
    options.filter = false;
    options.evalue = "1e-3";
    options.wordSize = 7;
    std::string error;
    ASSERT_TRUE(parseBlastallOptions(pipelineWith({"-z", "3000000000", "-a", "3"}), options, error)) << error;
    CommandLine changed = blastnCommand(options, "/tmp/x.xml");
    EXPECT_EQ(valueAfter(changed.arguments, "-num_threads"), "3");
    // Threads give the same answer: a search cached with one is found with any other.
    EXPECT_EQ(valueAfter(blastnSearchOptions(options), "-num_threads"), "(missing)");
    // The size is larger than a signed 32-bit integer can hold, so it must be carried in a wider
    // type from the parser to the command.
    EXPECT_EQ(valueAfter(changed.arguments, "-dbsize"), "3000000000");
    EXPECT_EQ(valueAfter(changed.arguments, "-evalue"), "1e-3");
    EXPECT_EQ(valueAfter(changed.arguments, "-word_size"), "7");
    EXPECT_EQ(valueAfter(changed.arguments, "-dust"), "no");
}

TEST(BlastallCommands, MakeblastdbRunsInTheDatabaseFolder) {
    CommandLine odd = makeblastdbCommand("/data/a b;c/chr20.fa");
    // The path is split so that the folder goes to cd and the bare file name to -in and -out. The
    // && keeps makeblastdb from running if the folder cannot be entered. The ending sends standard
    // output to descriptor 8 and then closes that descriptor for the command.
    EXPECT_EQ(shellText(odd),
              "cd '/data/a b;c' && makeblastdb '-in' 'chr20.fa' '-dbtype' 'nucl' '-out' 'chr20.fa' >&8 8>&-");
    CommandLine plain = makeblastdbCommand("lambda.fa");
    // A name without a folder gives ".", not an empty text, as the place to run in.
    EXPECT_EQ(plain.workingDirectory, ".");
    EXPECT_EQ(plain.arguments,
              (std::vector<std::string>{"-in", "lambda.fa", "-dbtype", "nucl", "-out", "lambda.fa"}));
}

} // namespace
