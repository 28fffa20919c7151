// The BLAST database's path given where its name in the database folder goes: said, with the name to
// give, in the settings editor as in a run; a name that may be meant passes.
#include "core/pipeline/database_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/setting_keys.h"
#include "core/pipeline/setting_edit_check.h"
#include "support/scratch.h"

namespace {

TEST(DatabaseFile, APathGivenAsTheNameIsSaidOnlyWhereItLeadsToAFileAndTheFolderHasNone) {
    ScratchDir scratch("database-file");
    const std::string folder = scratch.file("db");
    for (const char* made : {"db/sub", "other"})
        std::filesystem::create_directories(scratch.file(made));
    writeFile(folder + "/lambda.fa", ">a\nACGT\n");
    writeFile(folder + "/sub/x.fa", ">a\nACGT\n");
    writeFile(scratch.file("other/y.fa"), ">a\nACGT\n");
    // A name of a file in the folder, one in a subfolder of it, a BLAST database without its FASTA file
    // and a name nothing answers to (the search says so) may all be meant.
    for (const std::string name : {"lambda.fa", "sub/x.fa", "indexed-only", "sub/missing.fa"})
        EXPECT_EQ(misplacedDatabaseFile(folder, name), "") << name;
    const std::string path = folder + "/lambda.fa";
    EXPECT_EQ(misplacedDatabaseFile(folder, path),
              "the BLAST database file '" + path +
                  "' (CORE_BLAST_CONTIG FILENAME) is not in the database folder '" + folder +
                  "' (CORE_BLAST_DATABASE PATH): there is no " + folder + "/" + path +
                  "; give its name there, e.g. lambda.fa, as quorlen-cli's second value or in "
                  "CORE_BLAST_CONTIG FILENAME");
    const std::string elsewhere = scratch.file("other/y.fa");
    EXPECT_NE(misplacedDatabaseFile(folder, elsewhere)
                  .find("or set CORE_BLAST_DATABASE PATH to its folder '" + scratch.file("other") + "'"),
              std::string::npos);

    // The settings editor names it for the file name it was typed in.
    using namespace settingKey;
    const std::map<std::string, std::string> store = {{SNP_LOC, "2500"},
                                                      {GARANTEE_SIZE, "40"},
                                                      {PRIMER3_SIZEFED, "150"},
                                                      {BLAST_DATABASE_PATH, folder},
                                                      {BLAST_CONTIG_FILENAME, "lambda.fa"},
                                                      {SNP_CONTIG_PATH, "contig.fa"}};
    EXPECT_EQ(settingEditProblem(store, BLAST_CONTIG_FILENAME, "lambda.fa"), "");
    EXPECT_EQ(settingEditProblem(store, BLAST_CONTIG_FILENAME, path), misplacedDatabaseFile(folder, path));
}

} // namespace
