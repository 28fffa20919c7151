// The Help dialog's text.
#include "desk/help_text.h"

#include <vector>

namespace {

// Builds the help text from this fixed part and two closing entries, one for the installation
// folder and one for the source tree. helpText has documentsIn pick the documents present in each
// folder, and the caller's exists function answers every such question, so nothing here touches
// the file system itself.
const char* const ABOUT =
    "quorlen-desk designs PCR primer pairs for genotyping one SNP.\n\n"
    "SNP file: the contig, a FASTA file ([rfb]: the BLAST db file below, inside the database folder).\n"
    "SNP pos: the position of the SNP in the contig, counted from 1.\n"
    "Margin: the bases on each side of the SNP that every primer pair must enclose.\n"
    "BLAST db: the FASTA file, inside the database folder, that BLAST searches for other sites.\n\n"
    "Run designs the primers and lists them on the Run page, best first; the Log page keeps the last run's\n"
    "messages.\n"
    "All settings live in quorlen.conf in the working directory.\n\n";

// Adds a slash only where one is missing: "/opt/q" and "/opt/q/" both give "/opt/q/README.md". An
// empty folder gives the bare name, without a leading slash that would point at the root.
std::string inFolder(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The documentation as cmake --install lays it out, and as the source tree holds it.
const std::vector<const char*> INSTALLED_DOCUMENTS = {"README.md", "share/doc/quorlen/"};
const std::vector<const char*> SOURCE_DOCUMENTS = {"README.md", "docs/"};

// "README.md and docs/" as far as the folder holds them; empty when it holds neither.
std::string documentsIn(const std::string& folder, const std::vector<const char*>& names,
                        const std::function<bool(const std::string&)>& exists) {
    std::vector<std::string> found;
    for (const char* name : names)
        if (exists(inFolder(folder, name)))
            found.push_back(name);
    if (found.empty())
        return "";
    // Names two entries at most, so a list passed in must not grow past two without a change here.
    return found.size() == 1 ? found[0] : found[0] + " and " + found[1];
}

} // namespace

std::string helpText(const std::string& installDir, const std::string& sourceDir,
                     const std::function<bool(const std::string& path)>& exists) {
    // The conversion to std::string is needed, as two C strings cannot be added.
    std::string text = std::string(ABOUT) + "Installation folder: " + installDir + "\n";
    const std::string installed = documentsIn(installDir, INSTALLED_DOCUMENTS, exists);
    const std::string source = documentsIn(sourceDir, SOURCE_DOCUMENTS, exists);
    text += installed.empty() ? "  (nothing installed there yet: cmake --install puts the programs there)\n"
                              : "  documentation: " + installed + " there\n";
    text += "Source tree: " + sourceDir + "\n";
    // With only docs/ present this reads "documentation: docs/ there".
    text += source.empty() ? "  (not on this computer)\n" : "  documentation: " + source + " there\n";
    return text;
}
