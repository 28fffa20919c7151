// Why the bases of a FASTA database cannot be read through a .fai index, in words a user can act on: asked
// only once reading them failed.
#pragma once

#include <string>

// The first thing of the file at path that keeps its bases from being read by place: it cannot be opened,
// it is gzip-compressed, it has no header line, a record holds no bases, or its lines differ in length
// (naming the line); a general reason when none of these is found.
std::string databaseLayoutProblem(const std::string& path);
