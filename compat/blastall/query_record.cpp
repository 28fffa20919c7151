// Reads the query file of a search: FASTA records (or bare sequence lines for one query).
#include "compat/blastall/query_record.h"

#include <cctype>

namespace {

// Parses query text into records and refuses input in which a record has no bases. splitRecords
// starts a record at each line beginning with '>' and gathers the other lines, without white
// space, into the latest one; bases before the first title open an untitled record.
// readQueryRecords then has eachHoldsASequence check the outcome, so success means at least one
// record and no empty sequence.
std::vector<QueryRecord> splitRecords(std::istream& in) {
    std::vector<QueryRecord> queries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '>') {
            QueryRecord& query = queries.emplace_back();
            query.title = line.substr(1);
            if (!query.title.empty() && query.title.back() == '\r')
                query.title.pop_back();
            continue;
        }
        for (char c : line) {
            if (std::isspace(static_cast<unsigned char>(c)))
                continue;
            if (queries.empty())
                queries.emplace_back();
            queries.back().sequence += c;
        }
    }
    return queries;
}

bool eachHoldsASequence(const std::vector<QueryRecord>& queries, std::string& error) {
    if (queries.empty()) {
        error = "holds no query sequence";
        return false;
    }
    for (std::size_t i = 0; i < queries.size(); ++i) {
        if (queries[i].sequence.empty()) {
            // Worded to follow the file name that runBlastall puts in front. Records are counted
            // from 1, and the number is given when there are several to tell apart.
            error = queries.size() == 1 ? "holds no query sequence"
                                        : "holds no sequence in query record " + std::to_string(i + 1) +
                                              " ('" + queries[i].title + "')";
            return false;
        }
    }
    return true;
}

} // namespace

bool readQueryRecords(std::istream& in, std::vector<QueryRecord>& queries, std::string& error) {
    queries = splitRecords(in);
    return eachHoldsASequence(queries, error);
}
