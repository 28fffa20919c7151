// Reads the contig from the first record of a FASTA file, whole or as a window, or a window of a named
// record of a many-record file, and maps window to contig positions.
#pragma once

#include <ostream>
#include <string>

#include "core/config/config_io.h"
#include "core/text/int_conversion.h"

class FastaRecords;

class fastaLoader : public configIO<std::string, std::string> {
public:
    fastaLoader();

    // The file's first record, up to the next header line. start -1 with length -1: the whole record;
    // otherwise the window of length characters from record position start (0-based, clamped to 0).
    // Prints "fasta loading ..." for a window. A window is read by seeking with the ".fai" index beside
    // the contig (built on first use) where the layout allows it.
    // Returns 1 when the first line begins with ">", else 0 and nothing changes.
    int loadFastaFile(std::string path, int start, int length);
    // The window of length characters from position start (0-based, clamped to 0; a negative length: up
    // to the record's end) of record (0-based, which must be there) of a many-record file, read by seeking.
    // The header becomes ">" and the record's name. Prints "fasta loading <path> record <name> (...)".
    void loadFastaRecord(FastaRecords& records, long record, int start, int length);
    // Header, then the sequence in lines of width characters, no line end after the last.
    void saveFastaFile(std::string path, int width);

    std::string getHeader();
    std::string getSequence();
    void setHeader(std::string header);
    void setSequence(std::string sequence);

    // Positions come from outside (Primer3's answer, the settings): beyond the int range they clamp.
    int local2Global(int windowPosition) const { return clampToInt(0LL + windowPosition + offset); }
    int global2Local(int recordPosition) const { return clampToInt(0LL + recordPosition - offset); }

    int offset = 0; // record position of the window's first character
};

// The number of sequence characters of the file's first record (line ends not counted); 0 when unreadable.
long long fastaRecordLength(const std::string& path);
// The number of records (header lines) of the file; 0 when unreadable. -1, with why naming the name and
// both header lines, when two records share a name: no reader may take either.
long fastaRecordCount(const std::string& path, std::string& why);
// Whether the file begins with gzip's magic bytes.
bool isGzipFile(const std::string& path);
// What keeps the file at path from being read as FASTA at all, without the file's name: it cannot be
// read ("it does not exist", ...), it is gzip-compressed (with the command that unpacks it), it is empty,
// or its first line does not begin with ">"; empty when none of these.
std::string fastaFileProblem(const std::string& path);

// The contig window of the current run.
extern fastaLoader fasta;
