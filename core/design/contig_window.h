// The window a design step cuts around the SNP from the contig: the record it comes from, the SNP past the
// record's end, the bases as Primer3 reads them and the sequence file Primer3 is given.
#pragma once

#include <string>

#include "core/sequence/fasta_loader.h"

// The SNP a run designs for and the window around it.
struct SnpTarget {
    int snpPosition = 0; // contig position, counted from 1
    int margin = 0;      // bases every pair encloses on each side of the SNP
    int halfWindow = 0;  // bases on each side of the SNP handed to Primer3
    std::string contigFile;
    std::string contigRecord; // empty: the file's first record
};

// Loads the window of target.halfWindow bases on each side of the SNP into window and returns its bases:
// from the record target.contigRecord names, or the file's first one (a file of several records is said in
// a notice when sayRecords, since the SNP may lie in another one). A file that cannot be read, is not FASTA
// or compressed, a record that is not there and a SNP past the record's end stop the run.
std::string loadWindow(const SnpTarget& target, fastaLoader& window, bool sayRecords = true);

// The bases of the window beginning at contig position offset as Primer3 reads them: ambiguity codes as N,
// said in a notice. Any other character stops the run, naming contigFile.
std::string primer3Window(const std::string& contigFile, const std::string& bases, int offset);

// Writes Primer3's sequence file of the window's bases to path.
void writeSequenceFile(const std::string& path, const std::string& bases);
