// Reads the query file of a search: one FASTA record (or bare sequence lines).
#include "compat/blastall/query_record.h"

#include <cctype>

bool readQueryRecord(std::istream& in, QueryRecord& query, std::string& error) {
    query = QueryRecord();
    bool sawTitle = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '>') {
            if (sawTitle || !query.sequence.empty()) {
                error = "holds more than one query record (only one is supported)";
                return false;
            }
            sawTitle = true;
            query.title = line.substr(1);
            if (!query.title.empty() && query.title.back() == '\r')
                query.title.pop_back();
            continue;
        }
        for (char c : line) {
            if (!std::isspace(static_cast<unsigned char>(c)))
                query.sequence += c;
        }
    }
    if (query.sequence.empty()) {
        error = "holds no query sequence";
        return false;
    }
    return true;
}
