// A run's SNP, settings, ranked pairs and genotyping assays as JSON.
#include "core/report/json_export.h"

#include <nlohmann/json.hpp>

#include "core/config/setting_keys.h"
#include "core/design/pair_products.h"
#include "core/report/assay_table.h"
#include "core/report/product_list.h"
#include "core/sequence/fasta_index.h"
#include "core/sequence/fasta_index_store.h"
#include "core/sequence/pcr_products.h"
#include "core/system/atomic_write.h"
#include "core/system/source_identity.h"

using nlohmann::json;

namespace {

// Primer3 gives 0 when it gave no figure.
json figure(double value) {
    // A default-constructed json is null, so a missing figure can't be taken for a measured zero.
    return value == 0.0 ? json() : json(value);
}

json variantJson(const KnownVariant& variant) {
    // An unknown allele frequency becomes null, apart from a frequency that is known to be 0.
    return {{"chromosome", variant.chromosome},
            {"position", variant.position},
            {"id", variant.id},
            {"reference", variant.reference},
            {"alternatives", variant.alternatives},
            {"af", variant.alleleFrequency ? json(*variant.alleleFrequency) : json()}};
}

// The content hashes of the files a run was made from: the contig's, the database's and the Primer3
// settings'.
struct SourceHashes {
    // hashesOf fills all three together or none of them.
    std::string contig, database, primer3Settings;
};

json settingsJson(const RunSettings& run, const primerSet& set, const SourceHashes& hashes) {
    // Stays null unless the run names a variants file. With a file, kept_out starts as an explicit
    // empty array, so a run that kept nothing out reads as [] and differs from one that had no
    // variants to look at.
    json variants;
    if (!run.variants.file.empty()) {
        variants = {{"file", run.variants.file},
                    {"min_af", run.variants.minAlleleFrequency},
                    {"kept_out", json::array()}};
        for (const KnownVariant& variant : set.keptOutVariants)
            variants["kept_out"].push_back(variantJson(variant));
    }
    // The engine decides which search settings mean something: the index has mismatches and a site
    // limit, the other has its option text. Those of the engine not used are written as null, so
    // the keys are the same for both.
    const bool index = run.sites.engine == SiteEngine::index;
    // nlohmann::json reads a braced list as an object when every element is a pair that starts
    // with a string, so each entry here must stay a key and one value.
    return {{"window_half_size", run.target.halfWindow},
            {"primer3_settings", run.primer3.constraints},
            {"primer3_settings_hash", hashes.primer3Settings},
            {"database", run.database},
            {"database_hash", hashes.database},
            {"rank_by_products", run.ranking.on},
            {"max_product_size", run.ranking.maxProductSize},
            {"binding_rules",
             {{"three_prime_bases", run.sites.bindingRules.threePrimeBases},
              {"three_prime_mismatches", run.sites.bindingRules.threePrimeMismatchesThatUnbind},
              {"mismatches", run.sites.bindingRules.mismatchesThatUnbind}}},
            {"site_search",
             {{"engine", index ? "INDEX" : "BLAST"},
              {"mismatches", index ? json(run.sites.mismatches) : json()},
              {"site_limit", index ? json(run.sites.siteLimit) : json()},
              {"blast_options", index ? json() : json(run.sites.blastOptions)}}},
            {"check_combinations", run.primer3.checkCombinations},
            {"widen", run.widens()},
            {"design_steps", set.designSteps},
            {"sort_key", run.keys.sortKey},
            {"known_variants", variants}};
}

// The list is empty both for a primer that binds nowhere and for one whose sites are unknown. The
// callers write binding_sites beside it, which is 0 in the first case and null in the second.
json sitesJson(const Primer_data& primer, const RecordNames& records) {
    json sites = json::array();
    if (primer.bindingSites)
        for (const BindingSite& site : *primer.bindingSites)
            sites.push_back({{"subject", site.subject},
                             {"record", records.nameOf(site.subject)},
                             {"strand", site.extendsUp ? "+" : "-"},
                             {"five_prime", site.fivePrime},
                             {"three_prime", site.threePrime},
                             {"mismatches", site.mismatches}});
    return sites;
}

// Expects primer.pos to be the 5' end for both sides, and isRight to match the side, since the
// strand and the covered range are derived from it alone.
json primerJson(const Primer_data& primer, bool isRight, fastaLoader& contig, bool variantsChecked) {
    const long long position = contig.local2Global(primer.pos);
    // A right primer runs down from its 5' end, a left one up. At position 300 with 20 bases, a
    // right primer covers 281 to 300; a left one at 101 covers 101 to 120. start is the lower
    // bound on either strand, and both bounds are inclusive.
    const long long first = isRight ? position - primer.len + 1 : position;
    // known_variants is null when the run made no variant check, so an empty result means that a
    // check was made and found nothing.
    return {{"name", primer.name},
            {"sequence", primer.seq.toString()},
            {"position", position},
            {"start", first},
            {"end", first + primer.len - 1},
            {"strand", isRight ? "-" : "+"},
            {"length", primer.len},
            {"tm", figure(primer.tm)},
            {"gc_percent", figure(primer.gcPercent)},
            {"score", primer.ss},
            {"binding_sites", primer.bindingSites ? json(primer.bindingSites->size()) : json()},
            {"binding_sites_capped", primer.bindingSitesCapped},
            {"known_variants", variantsChecked ? json(primer.knownVariants) : json()}};
}

// Every distinct primer of the tables once, with where it binds: a primer of many sites would otherwise
// repeat them in each of its pairs.
json primerSitesJson(const resultSections& sections, const RecordNames& records) {
    // Left primers come first, then right ones, in the order of their tables. The pairs give only
    // the number of sites, so this list is where a pair's primer is looked up for the places
    // themselves.
    json primers = json::array();
    for (const std::vector<Primer_data*>* side : {&sections.left, &sections.right})
        for (const Primer_data* primer : *side)
            primers.push_back(
                {{"name", primer->name},
                 {"sequence", primer->seq.toString()},
                 {"binding_sites", primer->bindingSites ? json(primer->bindingSites->size()) : json()},
                 {"binding_sites_capped", primer->bindingSitesCapped},
                 {"sites", sitesJson(*primer, records)}});
    return primers;
}

const char* kindText(ProductKind kind) {
    // The two kinds made by one primer alone are named; the default takes the ordinary left-right
    // product and also gives the function a return value on every path.
    switch (kind) {
    case ProductKind::leftLeft:
        return "left-left";
    case ProductKind::rightRight:
        return "right-right";
    default:
        return "left-right";
    }
}

// The counts come from the caller, while the products themselves are predicted again from the two
// primers' sites. The size limit has to be the one used for the counts, or the list and the
// off_target figure would disagree.
json productsJson(const Primer_data& left, const Primer_data& right, const PairProducts& counted,
                  long maxProductSize, const RecordNames& records) {
    json products = json::array();
    // This test also guards the dereferences below: known may be true only when both primers have
    // their site lists. When it is false the list stays empty and off_target is null, so "known"
    // tells this case from a pair without products.
    if (counted.known)
        for (const PredictedProduct& product :
             predictProducts(*left.bindingSites, *right.bindingSites, maxProductSize))
            products.push_back({{"kind", kindText(product.kind)},
                                {"subject", product.subject},
                                {"record", records.nameOf(product.subject)},
                                {"from", product.from},
                                {"to", product.to},
                                {"size", product.size()},
                                {"mismatches", product.mismatches()}});
    return {{"known", counted.known},
            {"capped", counted.capped},
            {"off_target", counted.known ? json(counted.offTarget) : json()},
            {"products", products}};
}

// Every pair is written, also those that break a Primer3 pair rule; they follow the passing ones
// and primer3_pair_rules tells them apart. Ranks count from 1 in that order.
json pairsJson(const resultSections& sections, fastaLoader& contig, long maxProductSize,
               const RecordNames& records) {
    json pairs = json::array();
    const std::vector<std::size_t> order = passingFirst(sections);
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const std::size_t i = order[rank];
        const Primer_pair& pair = sections.combinations[i];
        // combinationProducts runs parallel to combinations but is read only when the ranking went
        // by products; in the other case the counts are made here from the primers' sites.
        const PairProducts counted = sections.rankedByProducts
                                         ? sections.combinationProducts[i]
                                         : productsOfPair(*pair.left, *pair.right, maxProductSize);
        // Both positions are 5' ends, so the size includes both: 300 - 101 + 1 = 200. The leading
        // 0LL makes the whole sum long long before anything is subtracted. The design step is read
        // from the left primer and stands for the pair.
        pairs.push_back({{"rank", rank + 1},
                         {"score", pair.score},
                         {"product_size", 0LL + contig.local2Global(pair.right->pos) -
                                              contig.local2Global(pair.left->pos) + 1},
                         {"primer3_pair_rules", pairCheckText(pair, sections.combinationsChecked)},
                         {"design_step", pair.left->step},
                         {"left", primerJson(*pair.left, false, contig, sections.variantsChecked)},
                         {"right", primerJson(*pair.right, true, contig, sections.variantsChecked)},
                         {"predicted_products",
                          productsJson(*pair.left, *pair.right, counted, maxProductSize, records)}});
    }
    return pairs;
}

json baseJson(char base) {
    // A char given to json directly would be stored as a number, so the base is made a one-letter
    // string first; 0 stands for no base and becomes null.
    return base == 0 ? json() : json(std::string(1, base));
}

// Where an oligo lies and binds; the sites in the form of the primers' list, each site its record.
json oligoJson(const AssayOligo& oligo, const RecordNames& records) {
    // Unlike a primer of the pairs, an oligo carries its start and end as contig positions
    // already, so no local2Global is applied. The sequence is the binding part alone; the tail
    // goes under its own key, null when there is none.
    const Primer_data& primer = oligo.primer;
    return {{"role", oligoRoleName(oligo.role)},
            {"sequence", primer.seq.toString()},
            {"tail", oligo.tail.empty() ? json() : json(oligo.tail)},
            {"allele", baseJson(oligo.allele)},
            {"tm", figure(primer.tm)},
            {"gc_percent", figure(primer.gcPercent)},
            {"start", oligo.start},
            {"end", oligo.end},
            {"strand", oligo.plusStrand ? "+" : "-"},
            {"binding_sites", primer.bindingSites ? json(primer.bindingSites->size()) : json()},
            {"binding_sites_capped", primer.bindingSitesCapped},
            {"sites", sitesJson(primer, records)}};
}

// Needs an assay that has an enzyme, which assaysJson checks before the call. Fragments are keyed
// by the allele's letter, for example "C": [120, 80] and "T": [200], so the two letters must
// differ for both lists to be kept.
json enzymeJson(const GenotypingAssay& assay) {
    json fragments = json::object();
    for (int allele = 0; allele < 2; ++allele)
        fragments[std::string(1, assay.alleles[allele])] = assay.enzyme->fragments[allele];
    return {{"name", assay.enzyme->name}, {"site", assay.enzyme->site}, {"fragments", fragments}};
}

// Ranks follow the order of design.ranked, which is taken as best first. An empty ranking gives an
// empty array, not null.
json assaysJson(const AssayDesign& design, const RecordNames& records) {
    json assays = json::array();
    for (std::size_t rank = 0; rank < design.ranked.size(); ++rank) {
        const GenotypingAssay& assay = design.ranked[rank];
        json oligos = json::array();
        for (const AssayOligo& oligo : assay.oligos)
            oligos.push_back(oligoJson(oligo, records));
        json entry = {
            {"rank", rank + 1},
            {"type", assayTypeName(assay.type)},
            {"alleles", json::array({baseJson(assay.alleles.first), baseJson(assay.alleles.second)})},
            {"specific", assay.specific},
            {"product_size", assay.productSize},
            {"off_target_products", assay.productsKnown ? json(assay.offTargetProducts) : json()},
            {"off_target_capped", assay.capped},
            {"oligos", oligos}};
        // The key is left out altogether for an assay without an enzyme, unlike the figures above,
        // which become null.
        if (assay.enzyme)
            entry["enzyme"] = enzymeJson(assay);
        assays.push_back(std::move(entry));
    }
    return assays;
}

// Record names are needed only where binding sites are known; where none are (a search that told no
// alignments), the database need not be readable.
bool anySitesKnown(const resultSections& sections, const primerSet& set) {
    // One known list is enough, even an empty one: the question is whether the search told its
    // sites, not whether it found any.
    for (const std::vector<Primer_data*>* side : {&sections.left, &sections.right})
        for (const Primer_data* primer : *side)
            if (primer->bindingSites)
                return true;
    // Assay oligos hold primer data of their own, so their sites have to be looked for apart from
    // the two primer tables.
    if (set.assays)
        for (const GenotypingAssay& assay : set.assays->ranked)
            for (const AssayOligo& oligo : assay.oligos)
                if (oligo.primer.bindingSites)
                    return true;
    return false;
}

// The hash of each file, once for a file named twice (a contig taken from the database).
bool hashesOf(const RunSettings& run, SourceHashes& hashes, std::string& error) {
    // Each step returns at the first failure, so error keeps the reason for the file that could
    // not be hashed.
    std::optional<std::string> contig = fastaContentHash(run.target.contigFile, error);
    if (!contig)
        return false;
    // The paths are compared as text, so the saving applies when both settings spell the file
    // alike; two spellings cost a second hash but give the same value.
    std::optional<std::string> database =
        run.database == run.target.contigFile ? contig : fastaContentHash(run.database, error);
    if (!database)
        return false;
    std::optional<std::string> primer3 = contentHashOf(run.primer3.constraints, error);
    if (!primer3)
        return false;
    // Assigned only once all three are there, so a failure leaves the caller's struct as it was.
    hashes = {*contig, *database, *primer3};
    return true;
}

} // namespace

// Builds the whole document in memory and sets text as its last step, so on false the caller's
// text is unchanged and error holds the reason.
bool runJson(const resultSections& sections, const primerSet& set, fastaLoader& contig,
             const RunSettings& run, std::string& text, std::string& error) {
    // An empty set of names is enough when no sites are known, because names are looked up only
    // for a site or for a product predicted from sites.
    std::optional<RecordNames> records =
        anySitesKnown(sections, set) ? RecordNames::ofDatabase(run.database, error) : RecordNames({});
    SourceHashes hashes;
    // The names are tested first, so when the database can't be read the hashes are not tried and
    // the first error is not overwritten.
    if (!records || !hashesOf(run, hashes, error))
        return false;
    // nlohmann::json keeps an object's keys sorted by name, so the order written here is not the
    // order in the output; only arrays such as pairs keep theirs.
    json document = {{"version", QUORLEN_VERSION},
                     {"settings_hash", run.settingsHash},
                     {"snp",
                      {{"contig_file", run.target.contigFile},
                       {"contig_file_hash", hashes.contig},
                       {"contig", recordNameOf(contig.getHeader())},
                       {"position", run.target.snpPosition},
                       {"margin", run.target.margin}}},
                     {"settings", settingsJson(run, set, hashes)},
                     {"pairs", pairsJson(sections, contig, run.ranking.maxProductSize, *records)},
                     {"primers", primerSitesJson(sections, *records)}};
    // Both keys are missing when the run designed no assays. A design that found none still gives
    // an empty assays array, with the notes to say why.
    if (set.assays) {
        document["assays"] = assaysJson(*set.assays, *records);
        document["assay_notes"] = set.assays->notes;
    }
    text = document.dump(1) + "\n";
    return true;
}

bool exportRunJson(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                   const RunSettings& run, std::string& error) {
    // An export that was not asked for is a success, and none of the hashing or name reading is
    // done for it.
    if (run.exports.json.empty())
        return true;
    std::string text;
    // The file is replaced only after the document was made, so a failure in runJson leaves an
    // earlier export in place. Either failure leaves its reason in error, which the line below
    // puts behind the setting's name.
    if (!runJson(sections, set, contig, run, text, error) ||
        !replaceFileContents(run.exports.json, text, error)) {
        error = "cannot write the JSON export (" + std::string(settingKey::EXPORT_JSON) + "): " + error;
        return false;
    }
    return true;
}

// Joins finished documents of single runs into one array, in the order given. The first one that
// can't be used ends the whole batch with false, and text is then left as it was. No runs give an
// empty array.
bool batchJson(const std::vector<BatchRunJson>& runs, std::string& text, std::string& error) {
    json array = json::array();
    for (const BatchRunJson& run : runs) {
        // With exceptions turned off, parse returns a discarded value for bad input. That is not
        // an object, so the one test below refuses both broken text and valid JSON of another
        // shape, such as an array, to which no snp_id could be added.
        json document = json::parse(run.document, nullptr, false);
        if (!document.is_object()) {
            error = "the JSON document of SNP " + run.snpId + " does not read as JSON";
            return false;
        }
        // The id is added here because a run's own document holds the contig and position but not
        // the batch's name for the SNP.
        document["snp_id"] = run.snpId;
        array.push_back(std::move(document));
    }
    text = array.dump(1) + "\n";
    return true;
}
