// quorlen-primer3-v1 run on version-1 records of phage lambda, through the real primer3_core.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/system/shell_command.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// Every TAG=VALUE line of Primer3's output; a tag given again keeps its last value.
std::map<std::string, std::string> outputTags(const std::string& output) {
    // The map holds one value per tag, so in the output of several records a later record's value
    // hides an earlier one's.
    std::map<std::string, std::string> tags;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        auto equals = line.find('=');
        // The check for a position above 0 drops the lone "=" that ends a record. Splitting at the
        // first '=' keeps later ones in the value: "PRIMER_ERROR=Unrecognized tag: FOO_BAR=1"
        // gives the value "Unrecognized tag: FOO_BAR=1".
        if (equals != std::string::npos && equals > 0)
            tags[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return tags;
}

// Splits Primer3's "position,length", so "185,20" gives 185 and 20. An empty value makes std::stoi
// throw, so callers first check that the pair was reported.
std::pair<int, int> positionAndLength(const std::string& value) {
    auto comma = value.find(',');
    return {std::stoi(value.substr(0, comma)), std::stoi(value.substr(comma + 1))};
}

class Primer3V1Program : public ::testing::Test {
protected:
    // The folder must exist before run() names it as TMPDIR. It holds nothing else, so whatever is
    // found there after a run was left by the program.
    void SetUp() override { fs::create_directory(dir / "tmp"); }

    // Bases 1001 to 1400 of phage lambda.
    std::string lambdaWindow() {
        // Offset 1000 is base 1001, so position p of the window, counted from 1, is base p + 1000
        // of lambda.
        unpackLambda((dir / "lambda.fa").string());
        return fastaBases((dir / "lambda.fa").string()).substr(1000, 400);
    }

    // Runs the program on record with its temporary files kept in dir/tmp; output and errors land in out,
    // err.
    CommandResult run(const std::string& record, const std::string& environment = "") {
        writeFile(dir / "in.txt", record);
        // The assignments stand before the command, so the shell sets them for this program alone.
        // The program is named by a path with slashes, so a changed PATH does not stop the shell
        // from finding it.
        return runShellCommand(environment + " TMPDIR=" + shellQuote((dir / "tmp").string()) + " " +
                                   shellQuote(QUORLEN_BIN_DIR "/quorlen-primer3-v1") + " < " +
                                   shellQuote((dir / "in.txt").string()) + " > " +
                                   shellQuote((dir / "out.txt").string()) + " 2> " +
                                   shellQuote((dir / "err.txt").string()),
                               "quorlen-primer3-v1");
    }
    std::string out() { return readFile(dir / "out.txt"); }
    std::string err() { return readFile(dir / "err.txt"); }

    // Must stay declared before dir, which is initialised from its path: members are initialised
    // in the order they are declared.
    ScratchDir scratch{"quorlen-p3v1-test"};
    const fs::path dir{scratch.path()};
};

} // namespace

TEST_F(Primer3V1Program, PicksPairsThatEncloseTheTarget) {
    std::string window = lambdaWindow();
    // substr returns fewer bases without complaint when the sequence is short, which would shift
    // or cut off the positions used below.
    ASSERT_EQ(window.size(), 400u);
    CommandResult result = run("SEQUENCE=" + window +
                               "\nTARGET=200,11\nPRIMER_FIRST_BASE_INDEX=1\n"
                               "PRIMER_PRODUCT_SIZE_RANGE=100-300\n=\n");
    ASSERT_TRUE(result.ok()) << result.failure << "\n" << err();
    std::map<std::string, std::string> tags = outputTags(out());
    EXPECT_EQ(tags.count("PRIMER_ERROR"), 0u) << tags["PRIMER_ERROR"];
    // Primer3 echoes its input tags, so the old TARGET coming back under this name shows that it
    // was renamed with its value unchanged.
    EXPECT_EQ(tags["SEQUENCE_TARGET"], "200,11");
    // A missing tag reads as an empty string, which atoi turns into 0. The next check then stops
    // the test, where the loop would otherwise pass without looking at a pair.
    int pairs = std::atoi(tags["PRIMER_PAIR_NUM_RETURNED"].c_str());
    ASSERT_GT(pairs, 0);

    // The target starts at 200 and is 11 bases long, so its last base is 200 + 11 - 1 = 210.
    const int targetFirst = 200, targetLast = 210;
    for (int i = 0; i < pairs; ++i) {
        std::string index = std::to_string(i);
        SCOPED_TRACE("pair " + index);
        ASSERT_EQ(tags.count("PRIMER_LEFT_" + index + "_SEQUENCE"), 1u);
        auto [leftStart, leftLength] = positionAndLength(tags["PRIMER_LEFT_" + index]);
        auto [rightEnd, rightLength] = positionAndLength(tags["PRIMER_RIGHT_" + index]);
        // Positions count from 1; the right primer's is its rightmost template base.
        EXPECT_EQ(window.substr(leftStart - 1, leftLength), tags["PRIMER_LEFT_" + index + "_SEQUENCE"]);
        // A right primer of "300,20" covers bases 281 to 300, which start at offset 300 - 20 = 280
        // in the string. Its sequence is read along the other strand, hence the reverse
        // complement.
        EXPECT_EQ(reverseComplement(window.substr(rightEnd - rightLength, rightLength)),
                  tags["PRIMER_RIGHT_" + index + "_SEQUENCE"]);
        // A left primer of "180,20" ends at 199 and passes; "181,20" ends at 200, inside the
        // target, and fails.
        EXPECT_LT(leftStart + leftLength - 1, targetFirst);
        // A right primer of "230,20" begins at 211 and passes; one base further left it would
        // touch the target.
        EXPECT_GT(rightEnd - rightLength + 1, targetLast);
    }
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the rewritten input was left behind";
}

// Every renamed tag must be one that Primer3 2.6.1 knows, or --strict_tags would reject the record.
TEST_F(Primer3V1Program, PrimerThreeAcceptsEveryRenamedTag) {
    std::string window = lambdaWindow();
    // One quality value for each base, separated by spaces, as Primer3 requires the two counts to
    // match.
    std::string quality;
    for (std::size_t i = 0; i < window.size(); ++i)
        quality += i ? " 40" : "40";
    // No "=" line ends this text, so it forms one record with the sequence tags that follow it.
    std::string globals =
        "PRIMER_MAX_MISPRIMING=12\nPRIMER_PAIR_MAX_MISPRIMING=24\nPRIMER_INTERNAL_OLIGO_MAX_MISHYB=12\n"
        "PRIMER_WT_REP_SIM=0\nPRIMER_PAIR_WT_REP_SIM=0\nPRIMER_IO_WT_REP_SIM=0\n"
        "PRIMER_NUM_NS_ACCEPTED=0\nPRIMER_MAX_DIFF_TM=100\nPRIMER_SALT_CONC=50\nPRIMER_DIVALENT_CONC=0\n"
        "PRIMER_TM_SANTALUCIA=0\nPRIMER_SELF_ANY=8\nPRIMER_SELF_END=3\nPRIMER_WT_COMPL_ANY=0\n"
        "PRIMER_WT_COMPL_END=0\nPRIMER_PAIR_ANY=8\nPRIMER_PAIR_END=3\nPRIMER_FILE_FLAG=0\n"
        "PRIMER_COMMENT=old "
        "comment\nCOMMENT=another\nPRIMER_DEFAULT_PRODUCT=100-300\nPRIMER_DEFAULT_SIZE=20\n"
        "PRIMER_INTERNAL_OLIGO_OPT_SIZE=20\nPRIMER_INTERNAL_OLIGO_MIN_SIZE=18\nPRIMER_INTERNAL_OLIGO_MAX_"
        "SIZE=27\n"
        "PRIMER_INTERNAL_OLIGO_OPT_TM=60\nPRIMER_INTERNAL_OLIGO_MIN_TM=57\nPRIMER_INTERNAL_OLIGO_MAX_TM=63\n"
        "PRIMER_INTERNAL_OLIGO_MIN_GC=20\nPRIMER_INTERNAL_OLIGO_OPT_GC_PERCENT=50\n"
        "PRIMER_INTERNAL_OLIGO_MAX_GC=80\nPRIMER_INTERNAL_OLIGO_DNA_CONC=50\nPRIMER_INTERNAL_OLIGO_DNTP_CONC="
        "0\n"
        "PRIMER_INTERNAL_OLIGO_MAX_POLY_X=5\nPRIMER_INTERNAL_OLIGO_MISHYB_LIBRARY=\n"
        "PRIMER_INTERNAL_OLIGO_MIN_QUALITY=0\nPRIMER_INTERNAL_OLIGO_SALT_CONC=50\n"
        "PRIMER_INTERNAL_OLIGO_DIVALENT_CONC=0\nPRIMER_INTERNAL_OLIGO_NUM_NS=0\n"
        "PRIMER_INTERNAL_OLIGO_SELF_ANY=12\nPRIMER_INTERNAL_OLIGO_SELF_END=12\nPRIMER_IO_WT_TM_GT=1\n"
        "PRIMER_IO_WT_TM_LT=1\nPRIMER_IO_WT_SIZE_LT=1\nPRIMER_IO_WT_SIZE_GT=1\nPRIMER_IO_WT_GC_PERCENT_LT=0\n"
        "PRIMER_IO_WT_GC_PERCENT_GT=0\nPRIMER_IO_WT_NUM_NS=0\nPRIMER_IO_WT_SEQ_QUAL=0\n"
        "PRIMER_IO_WT_COMPL_ANY=0\nPRIMER_IO_WT_COMPL_END=0\n";
    // Without PRIMER_FIRST_BASE_INDEX positions count from 0, so the included region 10,380 runs
    // from 10 to 389 and stays inside the 400 bases.
    std::string sequenceTags =
        "PRIMER_SEQUENCE_ID=first\nSEQUENCE=" + window + "\nPRIMER_SEQUENCE_QUALITY=" + quality +
        "\nINCLUDED_REGION=10,380\nTARGET=200,11\nEXCLUDED_REGION=100,5\n"
        "PRIMER_START_CODON_POSITION=-1000000\nPRIMER_INTERNAL_OLIGO_EXCLUDED_REGION=300,5\n=\n";
    // The given primers and oligo need a record of their own: Primer3 then picks nothing else. Two old names
    // of one new tag cannot share a record either.
    std::string givenPrimers =
        "MARKER_NAME=second\nPRIMER_INTERNAL_WT_REP_SIM=0\nSEQUENCE=" + window +
        "\nPRIMER_LEFT_INPUT=CGCAACACCCTTATCTGGTT\nPRIMER_RIGHT_INPUT=AGTTCATCATAACCCGCCAC\n"
        "PRIMER_INTERNAL_OLIGO_INPUT=GATAACACGCTCACCATGAA\nPRIMER_PICK_INTERNAL_OLIGO=1\n=\n";

    CommandResult result = run(globals + sequenceTags + givenPrimers);
    ASSERT_TRUE(result.ok()) << result.failure << "\n" << err();
    // Searched as plain text, because outputTags would keep only the second record's SEQUENCE_ID.
    std::string output = out();
    EXPECT_EQ(output.find("PRIMER_ERROR"), std::string::npos) << output;
    EXPECT_NE(output.find("SEQUENCE_ID=first\n"), std::string::npos);
    // The second record gave its name as MARKER_NAME, the first as PRIMER_SEQUENCE_ID; both must
    // come out as SEQUENCE_ID.
    EXPECT_NE(output.find("SEQUENCE_ID=second\n"), std::string::npos);
    // The given oligo returns as the internal oligo of the first result, so its renamed input tag
    // was used as well as accepted.
    EXPECT_NE(output.find("PRIMER_INTERNAL_0_SEQUENCE=GATAACACGCTCACCATGAA\n"), std::string::npos);
}

TEST_F(Primer3V1Program, PassesOnPrimerThreesErrorForTagsItDoesNotKnow) {
    CommandResult result =
        run("SEQUENCE=" + lambdaWindow() + "\nFOO_BAR=1\nPRIMER_IO_WT_TEMPLATE_MISHYB=0\n=\n");
    // Primer3 ends with -4 (252) when its input holds an error.
    EXPECT_EQ(result.exitStatus, 252);
    // Primer3 reports both unknown tags in this one value, so each is looked for within it.
    std::string error = outputTags(out())["PRIMER_ERROR"];
    EXPECT_NE(error.find("Unrecognized tag: FOO_BAR=1"), std::string::npos) << error;
    // The message shows the tag under its old name: it has no new one and is passed on as it was
    // written.
    EXPECT_NE(error.find("Unrecognized tag: PRIMER_IO_WT_TEMPLATE_MISHYB=0"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the rewritten input was left behind";
}

TEST_F(Primer3V1Program, SaysSoWhenPrimerThreeIsMissing) {
    // PATH names only the empty temporary folder, so primer3_core cannot be found. The record is
    // never designed on, so its four bases are enough.
    CommandResult result = run("SEQUENCE=ACGT\n=\n", "PATH=" + shellQuote((dir / "tmp").string()));
    // 127 is the status a shell gives for a command it cannot find.
    EXPECT_EQ(result.exitStatus, 127);
    EXPECT_NE(err().find("primer3_core could not be started"), std::string::npos) << err();
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}
