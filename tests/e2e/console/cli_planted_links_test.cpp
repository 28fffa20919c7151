// quorlen-cli end to end with a link planted at every working file a run writes, each leading out of the
// working directory: the run makes its files afresh and writes nothing through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/copied_stretch.h"
#include "support/result_tables.h"
#include "support/scratch.h"
#include "support/workdir.h"

namespace fs = std::filesystem;

namespace {

// The working files of a run on lambda with the BLAST search of where primers bind and a wider step;
// kept: whether the run leaves the file behind (the others it removes once read).
const struct {
    const char* name;
    bool kept;
} WORKING_FILES[] = {
    {"temp/primer3/seq.txt", true},
    {"temp/primer3/input.txt", true},
    {"temp/primer3/output.txt", true},
    {"temp/primer3/step-constraints.txt", true},
    {"temp/primer3/check-input.txt", true},
    {"temp/primer3/check-output.txt", true},
    {"temp/blast/primer.in", true},
    {"temp/blast/primer.out", true},
    {"temp/blast/primer.out.alignments", true},
    {"temp/blast/primer-batch.in", true},
    {"temp/blast/primer-batch.out", false},
    {"temp/blast/primer-batch.out.alignments", false},
    {"plugin/temp/hits.in", true},
    {"plugin/temp/scores.out", true},
};
// In the folder of the search for where the primers bind, itself made by the run.
const char* const SITES_FOLDER = "temp/blast/sites";
const struct {
    const char* name;
    bool kept;
} SITES_FILES[] = {
    {"primer-sites.in", true},
    {"primer-sites.out", false},
    {"primer-sites.out.alignments", false},
};

// Every entry under folder with the bytes of its files.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries[entry.path().string()] = entry.is_regular_file() ? readFile(entry.path()) : "<folder>";
    return entries;
}

// A file outside the working directory with text of its own, and a link to it at the working file's name.
void plantLink(const TempWorkdir& work, const std::string& name, const std::string& outside) {
    writeFile(outside, "the user's own file, not a working file: " + name + "\n");
    fs::remove(work.file(name));
    fs::create_symlink(outside, work.file(name));
}

void expectWorkingFile(const std::string& path, bool kept) {
    const fs::file_status status = fs::symlink_status(path);
    EXPECT_FALSE(fs::is_symlink(status)) << path << " is still a link";
    if (kept) {
        EXPECT_TRUE(fs::is_regular_file(status)) << path << " was not written";
    }
}

TEST(CliPlantedLinks, ARunWritesNoFileThroughALinkAndLeavesItsOwnFilesInPlace) {
    // The sites folder holds links of its own, or is itself a link to a folder outside.
    for (const bool folderLink : {false, true}) {
        SCOPED_TRACE(folderLink ? "the sites folder is a link" : "links in the sites folder");
        TempWorkdir work;
        ScratchDir outside("planted-links-outside");
        copyStretchAroundTheSnp(work, 152);
        work.setSetting("CORE_PCR_SEARCH ENGINE", "BLAST");
        int planted = 0;
        for (const auto& file : WORKING_FILES)
            plantLink(work, file.name, outside.file("file-" + std::to_string(++planted)));
        const std::string outsideSites = outside.file("sites");
        fs::create_directory(folderLink ? outsideSites : work.file(SITES_FOLDER));
        if (folderLink)
            fs::create_directory_symlink(outsideSites, work.file(SITES_FOLDER));
        for (const auto& file : SITES_FILES) {
            const std::string name = std::string(SITES_FOLDER) + "/" + file.name;
            if (folderLink)
                writeFile(outsideSites + "/" + file.name, "the user's own file: " + name + "\n");
            else
                plantLink(work, name, outside.file("file-" + std::to_string(++planted)));
        }
        const auto before = snapshot(outside.path());

        const ProgramRun run =
            work.run("bin/quorlen-cli db/lambda.fa copies.fa " + std::to_string(LAMBDA_SNP));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.err.find("design step 2 of 3"), std::string::npos) << "no wider step: " << run.err;
        EXPECT_FALSE(tableRows(run.out, "BEST-PAIRED TABLE").empty()) << run.out;

        EXPECT_EQ(snapshot(outside.path()), before) << "a file outside the working directory changed";
        for (const auto& file : WORKING_FILES)
            expectWorkingFile(work.file(file.name), file.kept);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(work.file(SITES_FOLDER))));
        for (const auto& file : SITES_FILES)
            expectWorkingFile(work.file(std::string(SITES_FOLDER) + "/" + file.name), file.kept);
    }
}

} // namespace
