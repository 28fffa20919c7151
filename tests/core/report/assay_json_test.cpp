// The genotyping assays of the JSON export, from hand-built designs: each type holds to the schema kept in
// the repository (checked by python3-jsonschema) with its oligos, tails, alleles and enzyme; a design of
// pairs alone writes no assays and the document otherwise stays as it was.
#include <gtest/gtest.h>

#include "core/report/json_export.h"
#include "core/system/shell_command.h"
#include "support/hand_assays.h"
#include "support/scratch.h"

namespace {

// Each document validated against the schema, then what python3 prints of it by the given code (run: the
// document), one line a document.
std::string validated(const std::vector<std::string>& documents, const std::string& code) {
    // Returns what the script printed, so a caller compares the whole output of all documents in
    // one string, in the order they were passed.
    ScratchDir scratch("assay-json");
    std::string files;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string file = scratch.file("run" + std::to_string(i) + ".json");
        writeFile(file, documents[i]);
        files += " " + shellQuote(file);
    }
    // The given code is pasted as the last line of the loop body, behind four spaces, so it has to
    // be a single line with its statements joined by semicolons. A document that breaks the schema
    // makes validate raise, which ends the script before that code runs for it or for a later
    // document.
    writeFile(scratch.file("check.py"), "import json, sys, jsonschema\n"
                                        "schema = json.load(open(sys.argv[1]))\n"
                                        "for name in sys.argv[2:]:\n"
                                        "    run = json.load(open(name))\n"
                                        "    jsonschema.validate(run, schema)\n"
                                        "    " +
                                            code + "\n");
    const std::string out = scratch.file("out.txt");
    // argv[1] is the schema and argv[2] the first document, an order that callers' code may lean
    // on. Errors go to the same file as the output, so a Python traceback shows up in the failure
    // message below.
    const CommandResult result = runShellCommand("python3 " + shellQuote(scratch.file("check.py")) +
                                                     " " QUORLEN_SOURCE_DIR "/data/quorlen-run.schema.json" +
                                                     files + " > " + shellQuote(out) + " 2>&1",
                                                 "python3");
    // An ASSERT cannot stand in a function that returns a value, so a failed run is recorded here
    // and its output still goes back to be compared.
    EXPECT_TRUE(result.ok()) << readFile(out);
    return readFile(out);
}

// The run's files, which the document hashes: the contig, which is the database too, and the Primer3
// settings.
struct JsonRun {
    JsonRun() : files("assay-json-run"), run(runSettingsAsGiven({})) {
        contig.setHeader(">chrT test contig");
        contig.setSequence("AAAAAAAAAAAAAAGAAAAAAAAAAAAAAAAAAAAAAAAA");
        // The window's first base is contig position 1001, which makes the SNP at 1015 its 15th
        // base.
        contig.offset = 1000;
        run.target.snpPosition = 1015;
        run.target.halfWindow = 20;
        run.target.contigFile = run.database = files.file("db.fa");
        // Both files have to be on disk before document() is called, since their contents are
        // hashed there.
        writeFile(run.database, ">chrT test contig\n" + std::string(2000, 'A') + "\n");
        run.primer3.constraints = files.file("primer3.conf");
        writeFile(run.primer3.constraints, "PRIMER_NUM_RETURN=5\n");
    }

    // Puts the design in place of the last one and builds the sections anew, so one run can write
    // several documents that differ in their assays alone. A null design stands for pairs alone.
    std::string document(std::shared_ptr<const AssayDesign> design) {
        set.assays = std::move(design);
        std::string text, error;
        EXPECT_TRUE(runJson(buildResultSections(set, contig, {}), set, contig, run, text, error)) << error;
        return text;
    }

    ScratchDir files;
    fastaLoader contig;
    primerSet set;
    RunSettings run;
};

TEST(AssayJson, EachTypeHoldsToTheSchemaWithItsOligosBestFirst) {
    JsonRun run;
    const std::vector<std::string> documents = {run.document(kaspDesign()), run.document(taqmanDesign()),
                                                run.document(capsDesign()), run.document(emptyCapsDesign())};
    // Prints one tuple an assay. A null tail stays None because the slice is taken only of a tail
    // that is there, and get() gives None for the types that have no enzyme key. GAAGGT opens both
    // allele tails, so the six letters show that a tail is present, not which one; the table's
    // test compares them whole.
    const std::string describe =
        "print(run['assay_notes'], [(a['rank'], a['type'], a['alleles'], a['specific'], a['product_size'], "
        "a['off_target_products'], a['off_target_capped'], a.get('enzyme'), "
        "[(o['role'], o['sequence'], o['tail'] and o['tail'][:6], o['allele'], o['tm'], o['strand'], "
        "o['start'], o['end'], o['binding_sites'], o['binding_sites_capped'], len(o['sites'])) "
        "for o in a['oligos']]) for a in run['assays']])";
    // Start is the lower position on either strand and both ends count: 1000 to 1015 is 16 bases,
    // and the first KASP product, 1000 to 1075, is 76. TaqMan's None for sites and off-target
    // products means unknown, unlike KASP's 0, which is a count. In CAPS the right primer's capped
    // sites go with a capped off-target count, and the G fragments 120 and 80 add up to the 200 of
    // the uncut A product.
    EXPECT_EQ(validated(documents, describe),
              "[] [(1, 'KASP', ['G', 'A'], True, 76, 0, False, None, ["
              "('allele_1', 'CATGACTTGCAGTCAG', 'GAAGGT', 'G', 61.24, '+', 1000, 1015, 1, False, 1), "
              "('allele_2', 'CATGACTTGCAGTCAA', 'GAAGGT', 'A', 60.06, '+', 1000, 1015, 1, False, 1), "
              "('common', 'TTGGCCAAGGTTCCAA', None, None, 60.51, '-', 1060, 1075, 1, False, 1)]), "
              "(2, 'KASP', ['G', 'A'], False, 90, 2, False, None, ["
              "('allele_1', 'AGTCAGTTGCATGAC', 'GAAGGT', 'G', 60.1, '-', 1015, 1029, 1, False, 1), "
              "('allele_2', 'AGTCAGTTGCATGAT', 'GAAGGT', 'A', 59.2, '-', 1015, 1029, 1, False, 1), "
              "('common', 'GGCCAAGGTTCCAAT', None, None, 60.0, '+', 940, 954, 1, False, 1)])]\n"
              "[] [(1, 'TAQMAN', ['G', 'A'], False, 96, None, False, None, ["
              "('left', 'ACGTGACTTGCAGTCA', None, None, 59.9, '+', 980, 995, None, False, 0), "
              "('right', 'TTGGCCAAGGTTCCAA', None, None, 60.2, '-', 1060, 1075, None, False, 0), "
              "('probe_1', 'CAGTCAGTTGCATG', None, 'G', 68.0, '+', 1005, 1018, None, False, 0), "
              "('probe_2', 'CAGTCAATTGCATG', None, 'A', 66.2, '+', 1005, 1018, None, False, 0)])]\n"
              "[] [(1, 'CAPS', ['G', 'A'], False, 200, 0, True, "
              "{'fragments': {'A': [200], 'G': [120, 80]}, 'name': 'HinfI', 'site': 'GANTC'}, ["
              "('left', 'ACGTGACTTGCAGTCA', None, None, 60.0, '+', 896, 911, 1, False, 1), "
              "('right', 'TTGGCCAAGGTTCCAA', None, None, 60.3, '-', 1080, 1095, 1, True, 1)])]\n"
              "[\"no enzyme of data/enzymes.tsv tells G/A apart in any pair's product\"] []\n");
}

TEST(AssayJson, APairDesignWritesNoAssaysAndAnAssayDesignChangesNothingElse) {
    // One run serves both documents, so settings and files are the same and the design is the only
    // difference.
    JsonRun run;
    const std::string pairs = run.document(nullptr);
    const std::string assays = run.document(kaspDesign());
    // The opening quote without a closing one catches assays and assay_notes alike.
    EXPECT_EQ(pairs.find("\"assay"), std::string::npos) << pairs;
    // The code runs once a document and compares each with argv[2], the pairs document. The first
    // True is therefore that document against itself, and the second is the one that tells. pop
    // has a default because the pairs document lacks both keys, and sorted keys keep their order
    // out of the comparison.
    EXPECT_EQ(validated({pairs, assays}, "run.pop('assays', None); run.pop('assay_notes', None); "
                                         "print(json.dumps(run, sort_keys=True) == "
                                         "json.dumps(json.load(open(sys.argv[2])), sort_keys=True))"),
              "True\nTrue\n");
}

} // namespace
