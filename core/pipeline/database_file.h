// The BLAST database's file, named by its folder (CORE_BLAST_DATABASE PATH) and its name inside it
// (CORE_BLAST_CONTIG FILENAME, the console's second value): the mistake of giving the file's path as its
// name, said before anything looks for it.
#pragma once

#include <string>

// The database's path: the folder, then the name in it.
std::string databaseFileOf(const std::string& folder, const std::string& name);
// Why the name cannot be meant as it stands: it holds a folder, nothing is at the path it makes, and a file
// is where it leads from the working folder. Says what the name is, what was looked for and which name to
// give. Empty when the name may be meant: a BLAST database without its FASTA file is named so too.
std::string misplacedDatabaseFile(const std::string& folder, const std::string& name);
