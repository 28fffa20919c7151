// Planning a batch: contigs found, positions checked, settings and identities made.
#include "batch/batch_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "core/config/setting_keys.h"
#include "core/config/source_identity.h"
#include "core/pipeline/pair_export.h"
#include "core/sequence/fasta_records.h"

namespace {

// The files a SNP's design reads besides its settings: its contig, the database and the known variants
// with their index, by path and content.
std::vector<std::pair<std::string, std::string>> sourcesOf(const SettingsMap& settings) {
    using namespace settingKey;
    const auto value = [&settings](const char* key) { return settingOf(settings, key); };
    std::vector<std::pair<std::string, std::string>> sources = {
        {"contig", value(SNP_CONTIG_PATH)},
        {"database", value(BLAST_DATABASE_PATH) + "/" + value(BLAST_CONTIG_FILENAME)}};
    const std::string variants = value(VARIANTS_VCF);
    if (!variants.empty())
        for (const char* suffix : {"", ".tbi", ".csi"})
            sources.emplace_back(*suffix ? "variants index" : "variants", variants + suffix);
    return sources;
}

std::string identityOf(const SettingsMap& settings, const std::string& primer3Text, SourceRecord& record) {
    using namespace settingKey;
    std::string identity;
    for (const auto& [key, value] : settings)
        identity += key + "=" + value + "\n";
    const auto value = [&settings](const char* key) { return settingOf(settings, key); };
    identity += "--- Primer3 settings\nxxh3 " + contentHashOfText(primer3Text) + "\n--- files\n";
    for (const auto& [what, path] : sourcesOf(settings))
        identity += what + " " + path + " " + record.contentOf(path) + "\n";
    // A result kept from a version with other pair columns is redone, so pairs.tsv never mixes layouts.
    identity += "--- pair columns\n" +
                pairExportHeader(value(DESIGN_WIDEN) == "YES", !value(VARIANTS_VCF).empty()) + "\n";
    return identity;
}

// The FASTA files of a batch, each opened and indexed once.
class ContigFiles {
public:
    // Null, with why saying what is wrong with the file, when it cannot be opened.
    FastaRecords* open(const std::string& path, std::string& why) {
        auto found = files.find(path);
        if (found == files.end()) {
            std::string problem;
            std::optional<FastaRecords> records = FastaRecords::open(path, problem);
            found = files
                        .emplace(path, Opened{records ? std::make_unique<FastaRecords>(std::move(*records))
                                                      : nullptr,
                                              problem})
                        .first;
        }
        why = found->second.why;
        return found->second.records.get();
    }

private:
    struct Opened {
        std::unique_ptr<FastaRecords> records;
        std::string why;
    };
    std::map<std::string, Opened> files;
};

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

BatchPlan planBatch(SnpList list, const SettingsMap& shared, const std::string& baseDir,
                    const std::string& genome, const std::string& primer3Text, SourceRecord& sources) {
    BatchPlan plan;
    // Every SNP's run exports its pairs, so its products are predicted and only the setting decides.
    plan.widens = settingOf(shared, settingKey::DESIGN_WIDEN) == "YES";
    plan.variantsChecked = !settingOf(shared, settingKey::VARIANTS_VCF).empty();
    plan.writesJson = !settingOf(shared, settingKey::EXPORT_JSON).empty();
    plan.primer3Text = primer3Text;
    ContigFiles contigs;
    const std::string genomePath = absoluteFrom(baseDir, genome);
    for (SnpEntry& snp : list.snps) {
        const auto bad = [&](const std::string& reason) {
            plan.list.bad.push_back({snp.line, snp.id, reason});
        };
        SnpSite site{absoluteFrom(baseDir, snp.contig), "", snp.position, snp.margin};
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
        FastaRecords* records = contigs.open(site.contigFile, why);
        if (!records) {
            bad("cannot read " + site.contigFile + " as an indexable FASTA file: " + why);
            continue;
        }
        if (records->size() == 0) {
            bad(site.contigFile + " holds no FASTA record");
            continue;
        }
        const std::optional<long> record =
            site.record.empty() ? std::optional<long>(0) : records->find(site.record);
        if (!record) {
            bad("genome " + genome + " has no record named '" + snp.contig + "'");
            continue;
        }
        const long long length = records->index(*record).length;
        if (snp.position > length) {
            bad("position " + std::to_string(snp.position) + " lies past the end of " +
                (site.record.empty() ? snp.contig : "record '" + site.record + "'") + ", which is " +
                std::to_string(length) + " bases long");
            continue;
        }
        SettingsMap settings = snpRunSettings(shared, baseDir, site);
        std::string identity = identityOf(settings, primer3Text, sources);
        std::vector<std::string> files;
        for (const auto& source : sourcesOf(settings))
            files.push_back(source.second);
        plan.snps.push_back({snp, std::move(settings), std::move(identity), std::move(files)});
        plan.list.snps.push_back(std::move(snp));
    }
    for (BadSnpLine& bad : list.bad)
        plan.list.bad.push_back(std::move(bad));
    std::sort(plan.list.bad.begin(), plan.list.bad.end(),
              [](const BadSnpLine& a, const BadSnpLine& b) { return a.line < b.line; });
    return plan;
}
