// quorlen-batch with known variants and JSON on chromosome 20: the runs' documents in one array that holds to
// the schema, each with its SNP's id, and the combined pairs counting the variants under each primer.
#include <gtest/gtest.h>

#include "support/workdir.h"

namespace {

TEST(BatchJson, EverySnpsRunIsOneDocumentOfTheArrayAndItsPrimersCountKnownVariants) {
    TempWorkdir work;
    unpackChromosome20Start(work.file("db/chr20.fa"), 422100);
    work.writeFile("known.vcf.gz", readFile("/usr/share/doc/vt/examples/normalize/01_IN.vcf.gz"));
    work.setSetting("CORE_VARIANTS VCF", "known.vcf.gz");
    work.setSetting("CORE_EXPORT JSON", "run.json");
    // 421740 lies beside the indel 20:421808; 30000 lies in the chromosome's leading N's: no pair.
    work.writeFile("snps.tsv",
                   "id\tcontig\tposition\nbeside\tdb/chr20.fa\t421740\nunknown\tdb/chr20.fa\t30000\n");
    const ProgramRun run = work.run("bin/quorlen-batch -j 2 snps.tsv");
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    const ProgramRun checked = work.run(
        "python3 -c 'import json, sys, jsonschema\n"
        "runs = json.load(open(sys.argv[1]))\n"
        "schema = json.load(open(sys.argv[2]))\n"
        "for run in runs:\n"
        "    jsonschema.validate(run, schema)\n"
        "    kept = [v[\"position\"] for v in run[\"settings\"][\"known_variants\"][\"kept_out\"]]\n"
        "    covered = sum(p[s][\"known_variants\"] for p in run[\"pairs\"] for s in (\"left\", \"right\"))\n"
        "    print(run[\"snp_id\"], run[\"snp\"][\"position\"], len(run[\"pairs\"]) > 0, kept, covered)' "
        "batch/runs.json " QUORLEN_SOURCE_DIR "/data/quorlen-run.schema.json");
    ASSERT_EQ(checked.exitStatus, 0) << checked.err;
    EXPECT_EQ(checked.out, "beside 421740 True [421808] 0\nunknown 30000 False [] 0\n");

    const std::string pairs = work.readFile("batch/pairs.tsv");
    EXPECT_NE(pairs.find("\tleft_known_variants\tright_known_variants\n"), std::string::npos) << pairs;
    EXPECT_NE(pairs.find("\nbeside\t20\t421740\t1\t"), std::string::npos) << pairs;
}

} // namespace
