// quorlen-cli's JSON export end to end on phage lambda, with a database of two records (a copy of the
// stretch around the SNP, then lambda): the document holds to its schema, names each site's and product's
// record, and traces the result to the program's version, its settings and the content of its files.
#include <gtest/gtest.h>

#include <sstream>

#include "core/system/source_identity.h"
#include "support/workdir.h"

namespace {

std::string hashOf(const std::string& path) {
    std::string error;
    return contentHashOf(path, error).value_or("unreadable: " + error);
}

TEST(CliJsonExport, NamesEveryRecordAndTracesTheRunToWhatMadeIt) {
    TempWorkdir work;
    const std::string copy = work.contig().substr(19700, 600);
    work.writeFile("db/two.fa", ">copy of lambda\n" + copy + "\n" + work.readFile("db/lambda.fa"));
    work.setSetting("CORE_SNP_CONTIG PATH", "db/lambda.fa");
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "two.fa");
    work.setSetting("CORE_EXPORT JSON", "run.json");
    const ProgramRun run = work.run("bin/quorlen-cli");
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    // Validated by python3-jsonschema; then, of every site and product, whether its record is the one its
    // number names, and how many lie on the copy.
    const std::string check =
        "python3 -c 'import json, sys, jsonschema\n"
        "run = json.load(open(sys.argv[1]))\n"
        "jsonschema.validate(run, json.load(open(sys.argv[2])))\n"
        "names = [\"copy\", \"gi|9626243|ref|NC_001416.1|\"]\n"
        "sites = [s for p in run[\"primers\"] for s in p[\"sites\"]]\n"
        "products = [x for p in run[\"pairs\"] for x in p[\"predicted_products\"][\"products\"]]\n"
        "print(all(s[\"record\"] == names[s[\"subject\"]] for s in sites + products),\n"
        "      any(s[\"record\"] == \"copy\" for s in sites), any(x[\"record\"] == \"copy\" for x in "
        "products))\n"
        "print(run[\"version\"], run[\"settings_hash\"], run[\"snp\"][\"contig_file_hash\"],\n"
        "      run[\"settings\"][\"database_hash\"], run[\"settings\"][\"primer3_settings_hash\"])' "
        "run.json " QUORLEN_SOURCE_DIR "/data/quorlen-run.schema.json";
    const ProgramRun checked = work.run(check);
    ASSERT_EQ(checked.exitStatus, 0) << checked.err;
    const std::string records = checked.out.substr(0, checked.out.find('\n') + 1);
    EXPECT_EQ(records, "True True True\n");
    std::istringstream traced(checked.out.substr(records.size()));
    std::string version, settingsHash, contigHash, databaseHash, primer3Hash;
    traced >> version >> settingsHash >> contigHash >> databaseHash >> primer3Hash;
    EXPECT_EQ(version, QUORLEN_VERSION);
    EXPECT_EQ(contigHash, hashOf(work.file("db/lambda.fa")));
    EXPECT_EQ(databaseHash, hashOf(work.file("db/two.fa")));
    EXPECT_EQ(primer3Hash, hashOf(work.file("primer3.conf")));

    // The settings' hash is the same for the same settings and another for any other value.
    ASSERT_EQ(work.run("bin/quorlen-cli").exitStatus, 0);
    EXPECT_EQ(work.run(check).out, checked.out);
    work.setSetting("GUI_WIDTH", "901");
    ASSERT_EQ(work.run("bin/quorlen-cli").exitStatus, 0);
    const std::string changed = work.run(check).out;
    EXPECT_EQ(changed.find(settingsHash), std::string::npos) << changed;
    EXPECT_NE(changed.find(contigHash + " " + databaseHash), std::string::npos) << changed;
}

} // namespace
