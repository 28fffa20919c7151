// The ".fai" index of a one-record FASTA contig, in the format samtools faidx writes, so a window is
// read by seeking instead of by scanning the contig up to it.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a ".fai" file: name, bases, byte offset of the first base, bases a line, bytes a line.
struct FastaIndex {
    std::string name;
    long long length = 0;
    long long offset = 0;
    long long lineBases = 0;
    long long lineBytes = 0;

    // The size in bytes of a file laid out as the index says, with or without a line end after the last line.
    long long fileSize(bool lastLineEnded) const;
};

// A record's name as an index gives it: the first word after ">" of its header line.
std::string recordNameOf(const std::string& header);

// The index line as samtools writes it, line end included.
std::string formatFastaIndex(const FastaIndex& index);
// The one record of a ".fai" text; nothing when the text holds another number of lines or a bad field.
[[nodiscard]] std::optional<FastaIndex> parseFastaIndex(const std::string& text);
// The index lines of a ".fai" text, one a record; nothing when a line does not read.
[[nodiscard]] std::optional<std::vector<FastaIndex>> parseFastaIndexes(const std::string& text);

// The index of a FASTA text whose layout an index can describe exactly as the window loader reads it:
// a header, then sequence lines all of one length (the last may be shorter) with the same line end
// ("\n" or "\r\n") and no "\r" inside, no empty line and no second header. Nothing for any other layout.
[[nodiscard]] std::optional<FastaIndex> indexFastaLayout(std::istream& in);

// The index of the contig at path: the ".fai" file beside it when it was built from the contig as it is
// now and describes its size, else one built now and written beside it (kept in memory when it cannot be
// written). Nothing when the contig cannot be read or its layout cannot be indexed, and where no index can
// be written beside it: scanning up to the window then costs less than indexing the whole contig.
std::optional<FastaIndex> fastaIndexFor(const std::string& path);

// Where in the file the window of at most length bases from record position start (0-based) lies, line
// ends included: no bytes for an empty window. A negative length takes the rest of the record.
struct FileStretch {
    long long first = 0;
    long long bytes = 0;
};
FileStretch indexedWindowStretch(const FastaIndex& index, long long start, long long length);
// The window of at most length bases from record position start (0-based), read by seeking; shorter when
// it reaches past the record's end.
std::string readIndexedWindow(std::istream& in, const FastaIndex& index, long long start, long long length);
// The bases of a stretch of a file's bytes: its line ends left out.
std::string stretchBases(std::string_view file, const FileStretch& stretch);
