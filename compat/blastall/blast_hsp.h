// What one BLAST+ search found, in the shape the legacy report is rendered from.
#pragma once

#include <string>
#include <vector>

// One aligned piece (high-scoring pair) of the query against one database sequence.
struct BlastHsp {
    long subjectOrdinal = 0; // 0-based place of the subject in the database
    std::string subjectTitle;
    double bitScore = 0;
    double evalue = 0;
    long queryStart = 0; // 1-based, queryStart <= queryEnd
    long queryEnd = 0;
    long subjectStart = 0; // 1-based; subjectStart > subjectEnd on the minus strand
    long subjectEnd = 0;
    std::string querySeq; // the aligned strings, '-' marking a gap
    std::string subjectSeq;
};

struct BlastSearchResult {
    std::string programVersion; // e.g. "BLASTN 2.12.0+"
    std::string database;       // as the command line named it
    long databaseSequences = 0;
    long long databaseLetters = 0;
    std::vector<BlastHsp> hsps; // BLAST's order: subjects by rank, each subject's pieces by score
};

// The one query record of the search.
struct QueryRecord {
    std::string title; // the FASTA definition line without ">"
    std::string sequence;
};
