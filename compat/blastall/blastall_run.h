// One legacy blastall run: options in, BLAST+ search (or what a batch of queries found), "-m 5" report out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs a blastn search for the arguments after the program name and writes the report to the -o file. A
// query file of several records is searched by one blastn run, one report after another, and what each
// query found is kept in the folder "search-cache" beside the query file; a query file of one record whose
// bases were found that way, with the same database files, blastn and options, is answered from there
// (unless the entry does not match its hash, or the folder is a link or cannot be written: see
// search_cache.h).
// A query file of one record also gets its alignments (subject, strand, both sides' bases) in the -o
// file's name followed by ".alignments".
// Returns 0 on success, 2 on a bad command line and 1 when a file, makeblastdb or blastn fails; each
// failure puts one line on err.
int runBlastall(const std::vector<std::string>& args, std::ostream& err);
