// Where a run's primers bind and what the plug-in scores them.
#include "core/design/primer_scorer.h"

#include <algorithm>
#include <optional>
#include <set>

#include "core/design/out_of_memory.h"
#include "core/design/primer_sites.h"
#include "core/design/product_search.h"
#include "core/genome/site_index_store.h"
#include "core/system/usable_cores.h"
#include "core/text/progress_hook.h"
#include "core/tools/blast_adaptor.h"
#include "core/tools/blast_presearch.h"
#include "core/tools/extern_score.h"

namespace {

// Turns a run's primers into scored records. prepare collects the distinct queries not yet scored,
// finds where they bind when the run predicts products, and may have BLAST search them all
// together; the caller then passes each record to handle. handle scores the first record of a
// prefix and sequence and copies the answers to later ones. The two steps meet in the member maps:
// prepare fills sites, which handle reads, while handle fills cache, which decides what a later
// prepare still has to search. A handle call made before its prepare leaves the binding sites
// unknown.
const double FRESHLY_SCORED = 10000.0;

// Where each query binds, by query; empty when unknown or not asked for.
using SitesByQuery = std::map<std::string, PrimerSites>;

std::vector<SearchedPrimer> searchedPrimers(const std::vector<std::string>& queries,
                                            const std::map<std::string, bool>& threePrimeAtQueryEnd) {
    std::vector<SearchedPrimer> primers;
    // at() throws for a query without an entry. prepare builds the map from the same primers the
    // queries come from, so each one has its entry.
    for (const std::string& query : queries)
        primers.push_back({query, threePrimeAtQueryEnd.at(query)});
    return primers;
}

SitesByQuery indexedSites(const std::string& database, const SiteSearch& search, const SiteIndexStore& index,
                          const std::vector<SearchedPrimer>& primers) {
    const auto found = indexedBindingSites(database, search, index, primers);
    SitesByQuery sites;
    // The answer carries no names: found[i] belongs to primers[i], so the order of primers must
    // not change between the search and this loop.
    for (std::size_t i = 0; i < primers.size(); ++i)
        sites[primers[i].query] = found[i];
    return sites;
}

// unknownReason: why where the primers bind stays unknown, when it does.
SitesByQuery blastSites(const SiteSearch& search, const SearchPlace& place,
                        const std::vector<SearchedPrimer>& primers, std::string& unknownReason) {
    std::vector<std::string> queries;
    for (const SearchedPrimer& primer : primers)
        queries.push_back(primer.query);
    SitesByQuery sites;
    const auto alignments = searchWhereQueriesBind(place, search.blastOptions, queries);
    // Returning an empty map, rather than empty site lists, keeps "unknown" apart from "binds
    // nowhere": handle then leaves the record's bindingSites null.
    if (!alignments) {
        unknownReason = "the BLAST command left no alignments";
        return sites;
    }
    SiteFinder finder(place.database, search.bindingRules);
    // searchWhereQueriesBind returns one list per query, empty where nothing aligned, so index i
    // is valid in all three containers.
    for (std::size_t i = 0; i < primers.size(); ++i)
        sites[queries[i]] = {finder.sitesOf((*alignments)[i], primers[i])};
    unknownReason = finder.unreadable();
    return sites;
}

} // namespace

std::string leftQuery(const Primer_data& left) {
    return left.seq.toString();
}

// The searches look for plus strand bases, so a right primer CGTT is searched as AACG. A left
// primer AACG has the same query, and one search serves both.
std::string rightQuery(const Primer_data& right) {
    return right.seq.reverse_DNA().getComplement().toString();
}

// The query keeps a pointer to the record, not a copy: handle writes its results through it, so
// the record must stay where it is until then.
PrimerQuery leftPrimerQuery(Primer_data& left) {
    return {"L", &left, leftQuery(left), true, 0};
}

// The flag is false because the reverse complement puts the primer's 3' end at the start of the
// query: for CGTT, the last T pairs with the first A of AACG.
PrimerQuery rightPrimerQuery(Primer_data& right) {
    return {"R", &right, rightQuery(right), false, 1};
}

std::vector<std::string> PrimerScorer::unscoredQueries(const std::vector<PrimerQuery>& primers) {
    std::vector<std::string> queries;
    // Whether a primer is scored is looked up by prefix and own sequence, but the list is
    // deduplicated by query. A left AACG and a right CGTT are two cache keys and add one query,
    // and the query is listed as long as either of them is unscored. A key not yet cached must
    // read as UNSCORED here.
    for (const PrimerQuery& primer : primers)
        if (cache[primer.prefix + primer.record->seq.toString()].ss == UNSCORED &&
            std::find(queries.begin(), queries.end(), primer.query) == queries.end())
            queries.push_back(primer.query);
    return queries;
}

std::vector<std::string> PrimerScorer::unsearchedSites(const std::vector<std::string>& queries) const {
    std::vector<std::string> unsearched;
    // Having an entry is what counts, not what it holds: a query that was searched and binds
    // nowhere is not searched again.
    for (const std::string& query : queries)
        if (sites.count(query) == 0)
            unsearched.push_back(query);
    return unsearched;
}

void PrimerScorer::prepare(const std::vector<PrimerQuery>& primers, const std::string& scoring,
                           std::string& sitesUnknownReason) {
    const RunSettings& s = settings;
    std::map<std::string, bool> threePrimeAtQueryEnd;
    // A query that is some record's right primer is searched as one.
    for (const PrimerQuery& primer : primers)
        if (!threePrimeAtQueryEnd.emplace(primer.query, primer.threePrimeAtQueryEnd).second &&
            !primer.threePrimeAtQueryEnd)
            threePrimeAtQueryEnd[primer.query] = false;
    const SearchPlace place{s.blast.folder, s.blast.queryName, s.blast.program, s.database, s.blast.threads};
    // Taken once, before any search, so both searches work from the same list; siteQueries is a
    // subset of it.
    const std::vector<std::string> queries = unscoredQueries(primers);
    const std::vector<std::string> siteQueries =
        s.predictsProducts() ? unsearchedSites(queries) : std::vector<std::string>();
    const auto primersText = [](std::size_t count) { return std::to_string(count) + " primers"; };
    const bool findsSites = !siteQueries.empty();
    const bool searchesAtOnce = s.blast.batchSearch && !queries.empty();
    // The long stages of the step, each told in the log and each running the progress bar from its start.
    const int stages = 1 + (searchesAtOnce ? 1 : 0) + (findsSites ? 1 : 0);
    int stage = 0;
    const auto beginStage = [&stage, stages](const std::string& what) {
        pipelineProgressMessage("stage " + std::to_string(++stage) + " of " + std::to_string(stages) + ": " +
                                what);
        pipelineProgressValue(0, 1);
    };
    // Where the primers bind is searched in the site index by this process while BLAST searches all primers
    // at once beside it. The index is opened first: on first use it is built then, before BLAST starts.
    const bool indexed = findsSites && s.sites.engine == SiteEngine::index;
    SiteIndexStore index;
    if (indexed)
        duringStep("opening the site index of " + s.database + ", built on first use",
                   [&] { openSiteIndex(s.database, index); });
    std::optional<PrimersAtOnce> batch;
    // Beside the index search blastn leaves that search's thread its core.
    SearchPlace besideIndex = place;
    besideIndex.threads = coresLeftBeside(place.threads, 1);
    // Called twice below, and the check on batch makes the second call do nothing if the first one
    // started the search. With the index engine the batch starts before the site search, otherwise
    // after it.
    const auto startBatch = [&] {
        if (searchesAtOnce && !batch)
            batch.emplace(indexed ? besideIndex : place, queries);
    };
    // The other engine is BLAST itself: two searches at once would each need their most memory together.
    if (indexed)
        startBatch();
    if (findsSites) {
        const std::string what = "searching where the " + primersText(siteQueries.size()) + " bind";
        beginStage(what);
        duringStep(what + " in " + s.database, [&] {
            const std::vector<SearchedPrimer> searched = searchedPrimers(siteQueries, threePrimeAtQueryEnd);
            const SitesByQuery found = indexed ? indexedSites(s.database, s.sites, index, searched)
                                               : blastSites(s.sites, place, searched, sitesUnknownReason);
            // insert leaves entries of earlier steps as they are. When BLAST left no alignments,
            // found is empty and these queries stay without an entry.
            sites.insert(found.begin(), found.end());
        });
        pipelineProgressValue(1, 1);
    }
    startBatch();
    if (searchesAtOnce) {
        beginStage("searching all " + primersText(queries.size()) + " at once with BLAST");
        // Has to come before the scoring stage, since the caller goes on to handle, which asks
        // BLAST about each primer by itself. The stage is announced only now, even if the batch
        // has been running beside the index search.
        batch->finish();
        pipelineProgressValue(1, 1);
    } else if (!s.blast.batchSearch) {
        // Reached only when batch search is switched off. With it on and no query left to score,
        // neither branch runs.
        forgetBatchedSearches(place);
    }
    beginStage(scoring);
}

void PrimerScorer::handle(const PrimerQuery& primer) {
    Primer_data& record = *primer.record;
    // The key uses the record's own sequence, not the query. The prefix keeps a left and a right
    // primer of equal sequence apart, as they are scored with different orientations.
    const std::string key = primer.prefix + record.seq.toString();
    if (cache[key].ss == UNSCORED) {
        hitRecordSet hits = blast(settings.blast.queryName, settings.blast.program, settings.blast.folder,
                                  settings.blast.folder, settings.database, primer.query, settings.blast.echo,
                                  settings.blast.threads);
        // The count rises only for newly scored sequences: the first two distinct left primers
        // become L0 and L1, and a repeat of the first is named L0 again through the cache.
        record.name = primer.prefix + std::to_string(counts[primer.prefix]++);
        record.ss = FRESHLY_SCORED;
        // An oligo built to mismatch its own site may rightly have no hit, so an empty result does
        // not mark it or raise the warning.
        record.foundNowhere = hits.hits.empty() && !primer.mismatchesOwnSite;
        const auto found = sites.find(primer.query);
        // Null means the sites are unknown or were not asked for; a primer searched without
        // finding any site still has its entry.
        record.bindingSites = found == sites.end() ? nullptr : found->second.sites;
        record.bindingSitesCapped = found != sites.end() && found->second.capped;
        if (record.foundNowhere)
            pipelineNotice("warning: BLAST finds primer " + record.name + " " + record.seq.toString() +
                           " nowhere, not even at its own site (masked as low-complexity?): it ranks last");
        Primer_data& entry = cache(key);
        // Moves the entry away from UNSCORED, so later records of this key take the other branch
        // and prepare no longer lists it for this key.
        entry.ss = record.ss;
        entry.foundNowhere = record.foundNowhere;
        entry.bindingSites = record.bindingSites;
        entry.bindingSitesCapped = record.bindingSitesCapped;
        entry.svec = record.svec;
        // Fills record.scores, so the check and the hand-over to the cache entry have to follow
        // it.
        extern_score(record, hits, primer.orientation, settings.scorer);
        checkAnswer(*record.scores, record.name + " " + record.seq.toString());
        entry.scores = record.scores;
        entry.name = record.name;
    } else {
        const Primer_data& entry = cache[key];
        record.ss = entry.ss;
        record.svec = entry.svec;
        record.name = entry.name;
        record.foundNowhere = entry.foundNowhere;
        record.bindingSites = entry.bindingSites;
        record.bindingSitesCapped = entry.bindingSitesCapped;
        if (entry.scores == nullptr)
            pipelineNotice("err scores empti");
        record.becomeSharer(entry.scores);
    }
}

// A key the plug-in does not answer would silently score every primer 0: said once, at its first answer.
// A key the first answer holds must be in every later one, or that primer alone would score 0.
void PrimerScorer::checkAnswer(const scoreStore& answer, const std::string& primer) {
    // answerChecked and keysAnswered last as long as the scorer, so the notices come once per
    // scorer, not once per prepare, and later answers are all held against the very first.
    if (answerChecked) {
        checkAnswerHolds(answer, keysAnswered, primer, settings.scorer.answerFile);
        return;
    }
    answerChecked = true;
    keysAnswered = keysEveryAnswerHolds(answer, settings.keys.sortKey, settings.keys.hitbarKey);
    for (const std::string& notice :
         unansweredKeyNotices(answer, settings.keys.sortKey, settings.keys.hitbarKey))
        pipelineNotice(notice);
}
