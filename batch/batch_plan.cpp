// Planning a batch: contigs found, positions and reference bases checked, identities made.
#include "batch/batch_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "core/report/pair_export.h"
#include "core/sequence/fasta_records.h"
#include "core/sequence/known_variant.h"
#include "core/system/source_identity.h"

namespace {

// A list this many reference bases off, most of them, is told as one of another assembly.
constexpr std::size_t FEWEST_MISMATCHES_TOLD = 3;

// The files a SNP's design reads besides its settings, each with what it is to the design.
std::vector<std::pair<std::string, std::string>> sourcesOf(const RunSettings& run) {
    std::vector<std::pair<std::string, std::string>> sources = {{"contig", run.target.contigFile},
                                                                {"database", run.database}};
    const std::string& variants = run.variants.file;
    if (!variants.empty())
        for (const char* suffix : {"", ".tbi", ".csi"})
            sources.emplace_back(*suffix ? "variants index" : "variants", variants + suffix);
    return sources;
}

// The hash of everything the SNP's result is designed from; the text hashed is made and dropped here, so a
// long list keeps a hash a line.
std::string identityOf(const SettingsMap& settings, const std::string& primer3Text, SourceRecord& record) {
    std::string identity;
    for (const auto& [key, value] : settings)
        identity += key + "=" + value + "\n";
    const RunSettings run = runSettingsAsGiven(settings);
    identity += "--- Primer3 settings\nxxh3 " + contentHashOfText(primer3Text) + "\n--- files\n";
    for (const auto& [what, path] : sourcesOf(run))
        identity += what + " " + path + " " + record.contentOf(path) + "\n";
    // A result kept from a version with other pair columns is redone, so pairs.tsv never mixes layouts.
    identity +=
        "--- pair columns\n" + pairExportHeader(run.widening.widen, !run.variants.file.empty()) + "\n";
    return contentHashOfText(identity);
}

// A FASTA file of a batch, opened and indexed once, with the names of its records for the "chr" twin rule.
struct ContigFile {
    FastaRecords records;
    std::vector<std::string> names;
    // By a name the list gives: the record's name it is read as; nothing when neither it nor its twin is.
    std::map<std::string, std::optional<std::string>> recordNames;
};

// The FASTA files of a batch, each opened and indexed once.
class ContigFiles {
public:
    // Null, with why saying what is wrong with the file, when it cannot be opened.
    ContigFile* open(const std::string& path, std::string& why) {
        auto found = files.find(path);
        if (found == files.end()) {
            std::unique_ptr<ContigFile> file;
            if (std::optional<FastaRecords> records = FastaRecords::open(path, problems[path])) {
                file = std::make_unique<ContigFile>(ContigFile{std::move(*records), {}, {}});
                for (std::size_t i = 0; i < file->records.size(); ++i)
                    file->names.push_back(file->records.index(static_cast<long>(i)).name);
            }
            found = files.emplace(path, std::move(file)).first;
        }
        why = problems[path];
        return found->second.get();
    }

private:
    std::map<std::string, std::unique_ptr<ContigFile>> files;
    std::map<std::string, std::string> problems; // why each file that cannot be opened cannot
};

bool isFile(const std::string& path) {
    struct stat info {};
    // A folder does not count, so a contig named like a folder here is still looked for in the
    // genome.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

char upperBase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the genome's bases are those the line gives, whatever their case; an N of the line is any base.
bool sameBases(const std::string& given, const std::string& genome) {
    if (given.size() != genome.size())
        return false;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (upperBase(given[i]) != 'N' && upperBase(given[i]) != upperBase(genome[i]))
            return false;
    return true;
}

} // namespace

std::vector<std::string> sourceFilesOf(const SettingsMap& settings) {
    std::vector<std::string> files;
    for (const auto& source : sourcesOf(runSettingsAsGiven(settings)))
        files.push_back(source.second);
    return files;
}

SettingsMap plannedSettings(const BatchPlan& plan, const PlannedSnp& planned, const SettingsMap& shared,
                            const std::string& baseDir) {
    return snpRunSettings(shared, baseDir, planned.site, plan.primer3Copy);
}

BatchPlan planBatch(SnpList list, const SettingsMap& shared, const std::string& baseDir,
                    const std::string& genome, const std::string& primer3Text, const std::string& primer3Copy,
                    SourceRecord& sources) {
    BatchPlan plan;
    // Every SNP's run exports its pairs, so its products are predicted and only the setting decides.
    const RunSettings run = runSettingsAsGiven(shared);
    plan.widens = run.widening.widen;
    plan.variantsChecked = !run.variants.file.empty();
    plan.writesJson = !run.exports.json.empty();
    plan.writesAssays = run.assay.type != AssayType::pair;
    plan.primer3Copy = primer3Copy;
    plan.list.format = list.format;
    const bool vcf = list.format == SnpInputFormat::Vcf;
    const std::string refWord = vcf ? "REF" : "ref";
    std::size_t refsChecked = 0, refsWrong = 0;
    ContigFiles contigs;
    const std::string genomePath = absoluteFrom(baseDir, genome);
    for (SnpEntry& snp : list.snps) {
        const auto bad = [&](const std::string& reason) {
            plan.list.bad.push_back({snp.line, snp.id, reason});
        };
        SnpSite site{absoluteFrom(baseDir, snp.contig), "", snp.position, snp.margin, snp.id, snp.alleles};
        if (!isFile(site.contigFile)) {
            if (genome.empty()) {
                bad("contig '" + snp.contig +
                    "' is no file here (with -g GENOME it may name a genome record)");
                continue;
            }
            site.contigFile = genomePath;
            site.record = snp.contig;
        }
        std::string why;
        ContigFile* file = contigs.open(site.contigFile, why);
        if (!file) {
            bad("cannot read " + site.contigFile + " as an indexable FASTA file: " + why);
            continue;
        }
        if (file->records.size() == 0) {
            bad(site.contigFile + " holds no FASTA record");
            continue;
        }
        if (!site.record.empty()) {
            auto named = file->recordNames.find(site.record);
            if (named == file->recordNames.end()) {
                named =
                    file->recordNames.emplace(site.record, vcfChromosomeFor(site.record, file->names)).first;
                if (named->second && *named->second != site.record)
                    plan.notes.push_back("contig '" + site.record + "' of the SNP list is read as record '" +
                                         *named->second + "' of the genome " + genome);
            }
            if (!named->second) {
                bad("genome " + genome + " has no record named '" + snp.contig + "' nor '" +
                    chromosomeTwin(snp.contig) + "'");
                continue;
            }
            site.record = *named->second;
        }
        const long record = site.record.empty() ? 0 : *file->records.find(site.record);
        const long long length = file->records.index(record).length;
        const std::string where = site.record.empty() ? snp.contig : "record '" + site.record + "'";
        if (snp.position > length) {
            bad("position " + std::to_string(snp.position) + " lies past the end of " + where +
                ", which is " + std::to_string(length) + " bases long");
            continue;
        }
        if (!snp.ref.empty()) {
            ++refsChecked;
            const long last = snp.position + static_cast<long>(snp.ref.size()) - 1;
            const std::string has = file->records.bases(record, snp.position, last);
            if (!sameBases(snp.ref, has)) {
                ++refsWrong;
                bad(refWord + " " + snp.ref + " but " +
                    (site.record.empty() ? snp.contig : std::string("the genome")) + " has " +
                    (has.empty() ? "nothing" : has) + " at " +
                    (site.record.empty() ? "" : site.record + ":") + std::to_string(snp.position) +
                    " (is the " + (vcf ? "VCF" : "list") + " of another assembly?)");
                continue;
            }
        }
        const SettingsMap settings = snpRunSettings(shared, baseDir, site, primer3Copy);
        plan.snps.push_back({snp, std::move(site), identityOf(settings, primer3Text, sources)});
        plan.list.snps.push_back(std::move(snp));
    }
    if (refsWrong >= FEWEST_MISMATCHES_TOLD && refsWrong * 2 > refsChecked)
        plan.notes.insert(plan.notes.begin(),
                          "warning: " + std::to_string(refsWrong) + " of the " + std::to_string(refsChecked) +
                              " SNPs whose " + refWord + " was checked are not the genome's bases (" +
                              (genome.empty() ? std::string("their contig files") : genome) + "): is the " +
                              (vcf ? "VCF" : "list") + " of another assembly?");
    for (BadSnpLine& bad : list.bad)
        plan.list.bad.push_back(std::move(bad));
    std::sort(plan.list.bad.begin(), plan.list.bad.end(),
              [](const BadSnpLine& a, const BadSnpLine& b) { return a.line < b.line; });
    return plan;
}
