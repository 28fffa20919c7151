// A run's genotyping assays: KASP and TaqMan from Primer3's candidates, CAPS from the design's pairs.
#include "core/design/assay_design.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <tuple>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/design/assay_products.h"
#include "core/design/caps_assays.h"
#include "core/design/out_of_memory.h"
#include "core/sequence/allele_oligos.h"
#include "core/text/progress_hook.h"
#include "core/tools/run_failure.h"

namespace {

// TaqMan probes' dyes: FAM on the first allele's, VIC on the second's, each with a quencher at the 3' end.
const char* const PROBE_1_MODIFICATIONS = "5' FAM; 3' NFQ-MGB";
const char* const PROBE_2_MODIFICATIONS = "5' VIC; 3' NFQ-MGB";
// The primers' Tm a probe is chosen above when the Primer3 settings name none (Primer3's own default).
const double PRIMER3_DEFAULT_OPT_TM = 60.0;
// The name prefixes of oligos that are no pair's primers: allele primers and probes.
const char* const ALLELE_PRIMER_PREFIX = "A";
const char* const PROBE_PREFIX = "P";

// The oligo with other bases at the same place, whose Tm and GC Primer3 is yet to tell.
AssayOligo formOf(AssayOligo oligo, OligoRole role, const std::string& bases, char allele) {
    oligo.role = role;
    oligo.allele = allele;
    if (bases != oligo.primer.seq.toString()) {
        oligo.primer.seq = NucleoString(bases);
        oligo.primer.tm = 0.0;
        oligo.primer.gcPercent = 0.0;
    }
    return oligo;
}

// The two allele forms of one oligo, in their roles.
std::pair<AssayOligo, AssayOligo> formsOf(const AssayOligo& base, OligoRole firstRole, OligoRole secondRole,
                                          const AlleleForms& forms, const SnpAlleles& alleles) {
    return {formOf(base, firstRole, forms.first, alleles.first),
            formOf(base, secondRole, forms.second, alleles.second)};
}

// An assay of Primer3's candidate pair, its oligos yet to be placed.
GenotypingAssay assayOf(AssayType type, const SnpAlleles& alleles, const AssayCandidate& candidate) {
    GenotypingAssay assay;
    assay.type = type;
    assay.alleles = alleles;
    assay.penalty = candidate.penalty;
    assay.productSize = candidate.right.pos - candidate.left.pos + 1;
    return assay;
}

// Primer3's candidates for the assay; where the window's repeats leave no room, those the known variants
// alone allow (said in notes).
std::vector<AssayCandidate> candidatesOf(const RunSettings& s, const DesignWindow& window, char allele,
                                         const std::vector<std::string>& lines,
                                         const std::vector<std::string>& tags,
                                         std::vector<std::string>& notes) {
    std::vector<AssayCandidate> candidates = duringStep("designing the assay's pairs with Primer3", [&] {
        return assayCandidates(s.primer3, window, allele, lines, tags, window.excluded);
    });
    if (candidates.empty() && window.excluded.size() > window.variants.size()) {
        candidates = duringStep("designing the assay's pairs with Primer3", [&] {
            return assayCandidates(s.primer3, window, allele, lines, tags, window.variants);
        });
        if (!candidates.empty())
            notes.push_back(
                "no assay fits between the window's repeats: designed with oligos in the repeats");
    }
    return candidates;
}

// KASP's assays of one orientation: the allele primers' 3' end on the SNP, as left primers (alleleOnLeft)
// or as right primers, with a common primer on the other side.
void kaspAssays(const RunSettings& s, const SnpAlleles& alleles, const DesignWindow& window,
                bool alleleOnLeft, const AssaySettings& settings, std::vector<GenotypingAssay>& assays,
                std::vector<std::string>& notes) {
    for (const AssayCandidate& candidate :
         candidatesOf(s, window, alleles.first, settings.lines,
                      kaspSequenceTags(window.snpInWindow, alleleOnLeft), notes)) {
        const Primer_data& allelePrimer = alleleOnLeft ? candidate.left : candidate.right;
        const int threePrime =
            alleleOnLeft ? allelePrimer.pos + allelePrimer.len - 1 : allelePrimer.pos - allelePrimer.len + 1;
        if (threePrime != window.snpInWindow)
            continue;
        const AlleleForms forms =
            allelePrimerForms(allelePrimer.seq.toString(), !alleleOnLeft, alleles, s.assay.kaspMismatch);
        GenotypingAssay assay = assayOf(AssayType::kasp, alleles, candidate);
        auto [first, second] =
            formsOf(assayOligoOf(OligoRole::allele1, allelePrimer, alleleOnLeft, window.offset),
                    OligoRole::allele1, OligoRole::allele2, forms, alleles);
        first.tail = s.assay.tail1;
        second.tail = s.assay.tail2;
        first.deliberateMismatches = second.deliberateMismatches = forms.deliberateMismatches;
        assay.oligos = {first, second,
                        assayOligoOf(OligoRole::common, alleleOnLeft ? candidate.right : candidate.left,
                                     !alleleOnLeft, window.offset)};
        assays.push_back(std::move(assay));
    }
}

// TaqMan's assays: pairs with a probe over the SNP, at least 3 bases on either side of it; where some
// probe has the SNP in its middle third, only those.
void taqmanAssays(const RunSettings& s, const SnpAlleles& alleles, const DesignWindow& window,
                  const AssaySettings& settings, std::vector<GenotypingAssay>& assays,
                  std::vector<std::string>& notes) {
    std::vector<GenotypingAssay> centred, offCentre;
    for (const AssayCandidate& candidate : candidatesOf(s, window, alleles.first, settings.lines,
                                                        taqmanSequenceTags(window.snpInWindow), notes)) {
        if (!candidate.probe)
            continue;
        const Primer_data& probe = *candidate.probe;
        const int before = window.snpInWindow - probe.pos,
                  after = probe.pos + probe.len - 1 - window.snpInWindow;
        if (before < 3 || after < 3)
            continue;
        const AlleleForms forms =
            alleleProbeForms(probe.seq.toString(), static_cast<std::size_t>(before), true, alleles);
        GenotypingAssay assay = assayOf(AssayType::taqman, alleles, candidate);
        auto [first, second] = formsOf(assayOligoOf(OligoRole::probe1, probe, true, window.offset),
                                       OligoRole::probe1, OligoRole::probe2, forms, alleles);
        first.modifications = PROBE_1_MODIFICATIONS;
        second.modifications = PROBE_2_MODIFICATIONS;
        assay.oligos = {assayOligoOf(OligoRole::left, candidate.left, true, window.offset),
                        assayOligoOf(OligoRole::right, candidate.right, false, window.offset), first, second};
        const int third = probe.len / 3;
        (before >= third && after >= third ? centred : offCentre).push_back(std::move(assay));
    }
    for (GenotypingAssay& assay : centred.empty() ? offCentre : centred)
        assays.push_back(std::move(assay));
}

bool isProbe(OligoRole role) {
    return role == OligoRole::probe1 || role == OligoRole::probe2;
}

// Primer3's Tm and GC of every oligo Primer3 did not propose as it is (the allele forms), by one call.
void checkAlleleForms(const RunSettings& s, std::vector<GenotypingAssay>& assays) {
    std::vector<OligoToCheck> asked;
    // Each distinct form is asked once: the assays of one allele primer share its forms.
    std::map<std::pair<int, std::string>, std::size_t> askedAt;
    std::vector<std::pair<AssayOligo*, std::size_t>> forms;
    for (GenotypingAssay& assay : assays)
        for (AssayOligo& oligo : assay.oligos)
            if (oligo.primer.tm == 0.0) {
                const OligoKind kind = isProbe(oligo.role) ? OligoKind::probe : OligoKind::primer;
                const auto [at, added] = askedAt.emplace(
                    std::make_pair(static_cast<int>(kind), oligo.primer.seq.toString()), asked.size());
                if (added)
                    asked.push_back({oligo.primer.seq.toString(), kind});
                forms.emplace_back(&oligo, at->second);
            }
    const std::vector<OligoFigures> figures =
        duringStep("checking the allele oligos with Primer3", [&] { return checkOligos(s.primer3, asked); });
    for (const auto& [oligo, at] : forms) {
        oligo->primer.tm = figures[at].tm;
        oligo->primer.gcPercent = figures[at].gcPercent;
    }
}

// What the searches look for and how the plug-in reads it: a probe and a left primer as they are, a right
// primer as the plus strand's bases.
PrimerQuery queryOf(AssayOligo& oligo) {
    const bool left = oligo.plusStrand;
    const std::string prefix = isProbe(oligo.role) ? PROBE_PREFIX
                               : oligo.role == OligoRole::allele1 || oligo.role == OligoRole::allele2
                                   ? ALLELE_PRIMER_PREFIX
                               : left ? "L"
                                      : "R";
    const bool secondAllele = oligo.role == OligoRole::allele2 || oligo.role == OligoRole::probe2;
    return {prefix, &oligo.primer, left ? leftQuery(oligo.primer) : rightQuery(oligo.primer),
            left,   left ? 0 : 1,  secondAllele};
}

void scoreOligos(PrimerScorer& scorer, std::vector<GenotypingAssay>& assays, std::string& unknownReason) {
    std::vector<PrimerQuery> queries;
    for (GenotypingAssay& assay : assays)
        for (AssayOligo& oligo : assay.oligos)
            queries.push_back(queryOf(oligo));
    const std::string scoring =
        "searching and scoring the oligos of " + std::to_string(assays.size()) + " assays";
    scorer.prepare(queries, scoring, unknownReason);
    duringStep(scoring, [&] {
        for (std::size_t i = 0; i < queries.size(); ++i) {
            scorer.handle(queries[i]);
            pipelineProgressValue(static_cast<int>(i) + 1, static_cast<int>(queries.size()));
        }
    });
}

bool samePlace(const BindingSite& a, const BindingSite& b) {
    return a.subject == b.subject && a.extendsUp == b.extendsUp && a.fivePrime == b.fivePrime;
}

// The allele_2 primer's site at the SNP, judged on the genome with allele 2 there, is the allele_1 primer's
// site there: the allele_1 combination's designed product tells where it lies.
void judgeAlleleTwoOnItsGenome(GenotypingAssay& assay, long maxProductSize) {
    const AssayOligo* first = assay.oligo(OligoRole::allele1);
    AssayOligo* second = assay.oligo(OligoRole::allele2);
    const std::vector<AssayCombination> combinations = combinationsOf(assay);
    if (first == nullptr || second == nullptr || combinations.empty() || !first->primer.bindingSites ||
        !second->primer.bindingSites)
        return;
    for (const PairProduct& listed : combinationProducts(combinations.front(), maxProductSize)) {
        if (!listed.designed)
            continue;
        const long fivePrime = first->plusStrand ? listed.product.from : listed.product.to;
        for (const BindingSite& site : *first->primer.bindingSites) {
            if (site.subject != listed.product.subject || site.extendsUp != first->plusStrand ||
                site.fivePrime != fivePrime)
                continue;
            std::vector<BindingSite> sites;
            for (const BindingSite& other : *second->primer.bindingSites)
                if (!samePlace(other, site))
                    sites.push_back(other);
            sites.push_back(site);
            sortByPlace(sites);
            second->primer.bindingSites = std::make_shared<const std::vector<BindingSite>>(std::move(sites));
            return;
        }
    }
}

// A probe's sites inside any product of the assay's pairs but the one it was designed to lie at.
int strayProbeSites(const GenotypingAssay& assay, const AssayOligo& probe,
                    const std::vector<std::vector<PairProduct>>& products) {
    const AssayOligo* left = assay.oligo(OligoRole::left);
    int stray = 0;
    for (const BindingSite& site : *probe.primer.bindingSites) {
        const long low = std::min(site.fivePrime, site.threePrime),
                   high = std::max(site.fivePrime, site.threePrime);
        for (const std::vector<PairProduct>& listed : products)
            for (const PairProduct& product : listed) {
                const PredictedProduct& made = product.product;
                if (site.subject != made.subject || low < made.from || high > made.to)
                    continue;
                const bool designed =
                    product.designed && left != nullptr && low - made.from == probe.start - left->start;
                stray += designed ? 0 : 1;
            }
    }
    return stray;
}

// What the assay's combinations amplify: each must make its designed product alone, and no probe may lie in
// a product but where it was designed to.
void judgeAssay(GenotypingAssay& assay, long maxProductSize) {
    judgeAlleleTwoOnItsGenome(assay, maxProductSize);
    assay.productsKnown = std::all_of(assay.oligos.begin(), assay.oligos.end(), [](const AssayOligo& oligo) {
        return oligo.primer.bindingSites != nullptr;
    });
    assay.capped = std::any_of(assay.oligos.begin(), assay.oligos.end(),
                               [](const AssayOligo& oligo) { return oligo.primer.bindingSitesCapped; });
    assay.offTargetProducts = 0;
    if (!assay.productsKnown) {
        assay.specific = false;
        return;
    }
    bool eachMakesItsOwn = true;
    std::vector<std::vector<PairProduct>> products;
    for (const AssayCombination& combination : combinationsOf(assay)) {
        products.push_back(combinationProducts(combination, maxProductSize));
        const long designed = std::count_if(products.back().begin(), products.back().end(),
                                            [](const PairProduct& product) { return product.designed; });
        eachMakesItsOwn = eachMakesItsOwn && designed == 1;
        assay.offTargetProducts += static_cast<int>(products.back().size() - designed);
    }
    for (const AssayOligo& oligo : assay.oligos)
        if (isProbe(oligo.role))
            assay.offTargetProducts += strayProbeSites(assay, oligo, products);
    assay.specific = eachMakesItsOwn && !assay.capped && assay.offTargetProducts == 0 && !products.empty();
}

// The plug-in's score of the assay under the sort key: no number when an oligo was found nowhere.
double scoreOf(GenotypingAssay& assay, const std::string& sortKey) {
    double score = 0.0;
    for (AssayOligo& oligo : assay.oligos) {
        if (oligo.primer.foundNowhere)
            return std::nan("");
        score += oligo.primer.refreshSingleScore(sortKey);
    }
    return score;
}

long offTargetOrder(const GenotypingAssay& assay) {
    if (!assay.productsKnown)
        return LONG_MAX;
    return assay.capped ? LONG_MAX - 1 : assay.offTargetProducts;
}

} // namespace

SnpAlleles allelesForAssay(const RunSettings& s, char contigBase) {
    SnpAlleles alleles;
    std::string error;
    if (!resolveAlleles(s.assay.alleles, contigBase, alleles, error))
        throw RunFailure(error + " (" + settingKey::SNP_ALLELES + ", SNP at " + s.target.contigFile + ":" +
                         std::to_string(s.target.snpPosition) + ")");
    if (!alleles.known())
        throw RunFailure(
            std::string("a ") + assayTypeName(s.assay.type) + " assay needs the SNP's two alleles: set " +
            settingKey::SNP_ALLELES +
            " (e.g. C/T, the contig's base first) or write an ambiguity code (e.g. Y) at the SNP in " +
            s.target.contigFile);
    return alleles;
}

void rankAssays(std::vector<GenotypingAssay>& assays) {
    std::stable_sort(assays.begin(), assays.end(), [](const GenotypingAssay& a, const GenotypingAssay& b) {
        if (a.specific != b.specific)
            return a.specific;
        if (offTargetOrder(a) != offTargetOrder(b))
            return offTargetOrder(a) < offTargetOrder(b);
        if (std::isnan(a.score) || std::isnan(b.score)) {
            if (std::isnan(a.score) != std::isnan(b.score))
                return !std::isnan(a.score);
        } else if (a.score != b.score) {
            return a.score < b.score;
        }
        return a.penalty < b.penalty;
    });
}

std::shared_ptr<const AssayDesign> designAssays(const RunSettings& s, const SnpAlleles& alleles,
                                                const DesignWindow& window, PrimerScorer& scorer,
                                                const primerSet& pairs) {
    auto design = std::make_shared<AssayDesign>();
    design->type = s.assay.type;
    design->alleles = alleles;
    const std::string typeName = assayTypeName(s.assay.type);
    pipelineProgressMessage("designing " + typeName + " assays for " + alleles.text());
    runEcho() << "Designing " << typeName << " assays ..... " << std::endl;
    std::vector<GenotypingAssay>& assays = design->ranked;
    if (s.assay.type == AssayType::caps) {
        assays = capsAssays(s, alleles, window, pairs, design->notes);
    } else {
        std::ifstream constraints(s.primer3.constraints);
        const double primerTm = primer3OptimalTm(constraints).value_or(PRIMER3_DEFAULT_OPT_TM);
        // The eased settings only where the strict ones allow no assay at all.
        for (const bool eased : {false, true}) {
            if (!assays.empty())
                break;
            const AssaySettings settings =
                s.assay.type == AssayType::kasp ? kaspSettings(eased) : taqmanSettings(primerTm, eased);
            if (s.assay.type == AssayType::kasp) {
                kaspAssays(s, alleles, window, true, settings, assays, design->notes);
                kaspAssays(s, alleles, window, false, settings, assays, design->notes);
            } else {
                taqmanAssays(s, alleles, window, settings, assays, design->notes);
            }
            if (!assays.empty() && !settings.eased.empty())
                design->notes.push_back("designed with " + settings.eased);
        }
        checkAlleleForms(s, assays);
        std::string unknownReason;
        scoreOligos(scorer, assays, unknownReason);
        if (!unknownReason.empty())
            design->notes.push_back("where the oligos bind is unknown: " + unknownReason);
    }
    for (GenotypingAssay& assay : assays) {
        judgeAssay(assay, s.ranking.maxProductSize);
        assay.score = scoreOf(assay, s.keys.sortKey);
    }
    rankAssays(assays);
    if (assays.empty() && s.assay.type != AssayType::caps)
        design->notes.push_back("Primer3 found no " + typeName + " assay for " + alleles.text() +
                                " in the window (see " + s.primer3.folder + "/" +
                                fileName::ASSAY_PRIMER3_OUTPUT + ")");
    pipelineProgressMessage(std::to_string(assays.size()) + " " + typeName + " assays designed");
    return design;
}
