// The ".fai" index of a one-record FASTA contig: building it from the file's layout, taking it through the
// checked index beside the contig, and reading a window by seeking.
#include "core/sequence/fasta_index.h"

#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "core/sequence/fasta_index_store.h"

namespace fs = std::filesystem;

namespace {

// Walks the sequence lines after the header and checks that they keep one layout.
class LayoutCheck {
public:
    // One line without its "\n"; ended tells whether a "\n" followed it. False when the layout breaks.
    bool add(const char* line, std::size_t size, bool ended) {
        if (finished)
            return false; // a line after a short (or unended) one
        std::size_t bases = size;
        // A "\r" counts as part of the line end only when "\n" follows it. In an unended last line
        // it stays among the bases, so the check below refuses the line.
        const bool crlf = ended && size > 0 && line[size - 1] == '\r';
        if (crlf)
            --bases;
        // The test for no bases comes first, so line[0] is read only when the line holds a
        // character.
        if (bases == 0 || line[0] == '>' || std::memchr(line, '\r', bases) != nullptr)
            return false;
        // An unended line is counted as if "\n" followed it, so a record of one unended line still
        // gets a usable lineBytes, one more than its bases.
        const long long bytes = static_cast<long long>(bases) + (crlf ? 2 : 1);
        if (index.lineBases == 0) {
            index.lineBases = static_cast<long long>(bases);
            // The first line sets the layout. Later ones may be shorter but not longer, and must
            // have the same line end, except an unended last line, which has none to compare.
            index.lineBytes = bytes;
        } else if (static_cast<long long>(bases) > index.lineBases ||
                   (ended && bytes - static_cast<long long>(bases) != index.lineBytes - index.lineBases)) {
            return false;
        }
        index.length += static_cast<long long>(bases);
        // A short line is accepted here, but it must be the last: byte positions are worked out by
        // division, which holds only while every line before the last is full.
        finished = !ended || static_cast<long long>(bases) < index.lineBases;
        return true;
    }

    // add fills in the length and the line sizes; the caller sets the name and offset.
    FastaIndex index;

private:
    bool finished = false;
};

long long sizeOf(const fs::path& path) {
    std::error_code failure;
    const auto size = fs::file_size(path, failure);
    // -1 stands for a size that cannot be read, so the saved index does not fit and nothing is
    // thrown.
    return failure ? -1 : static_cast<long long>(size);
}

// A saved index fits the contig when it describes the contig's size.
bool indexFitsSize(const FastaIndex& index, const fs::path& contig) {
    const long long size = sizeOf(contig);
    // The index does not say whether the last line is ended, so either size fits.
    return size == index.fileSize(true) || size == index.fileSize(false);
}

} // namespace

// With offset 6, 10 bases, 4 bases and 5 bytes a line, two full lines and 2 bases give 6 + 10 + 2
// = 18 bytes, or 19 with the last line ended. With 8 bases the full lines already include the last
// line end: 16, or 15 without it. lineBases must not be 0.
long long FastaIndex::fileSize(bool lastLineEnded) const {
    const long long lineEnd = lineBytes - lineBases;
    const long long rest = length % lineBases;
    long long size = offset + (length / lineBases) * lineBytes + rest;
    if (rest > 0 && lastLineEnded)
        size += lineEnd;
    if (rest == 0 && !lastLineEnded)
        size -= lineEnd;
    return size;
}

std::string recordNameOf(const std::string& header) {
    // A window never loaded has no header, not even its ">".
    if (header.empty())
        return "";
    // For ">chr1 x" the blank is at 5, so 4 characters are taken. With no blank, npos - 1 is still
    // past the end and the whole rest is taken.
    return header.substr(1, header.find_first_of(" \t") - 1);
}

std::string formatFastaIndex(const FastaIndex& index) {
    return index.name + "\t" + std::to_string(index.length) + "\t" + std::to_string(index.offset) + "\t" +
           std::to_string(index.lineBases) + "\t" + std::to_string(index.lineBytes) + "\n";
}

std::optional<FastaIndex> parseFastaIndex(const std::string& text) {
    std::istringstream in(text);
    std::string line, rest;
    if (!std::getline(in, line) || std::getline(in, rest))
        return std::nullopt;
    std::istringstream fields(line);
    FastaIndex index;
    std::getline(fields, index.name, '\t');
    char tab[3] = {};
    // Blanks are no longer skipped after the length, so each separator must be exactly one tab.
    // The peek refuses anything after the fifth field, such as a sixth column or a "\r".
    if (!(fields >> index.length >> std::noskipws >> tab[0] >> index.offset >> tab[1] >> index.lineBases >>
          tab[2] >> index.lineBytes) ||
        fields.peek() != std::char_traits<char>::eof() || std::string(tab, 3) != "\t\t\t")
        return std::nullopt;
    // The line end must be 1 byte ("\n") or 2 ("\r\n"); a positive lineBases keeps the divisions
    // by it defined.
    const long long lineEnd = index.lineBytes - index.lineBases;
    if (index.length <= 0 || index.offset <= 0 || index.lineBases <= 0 || lineEnd < 1 || lineEnd > 2)
        return std::nullopt;
    return index;
}

// An empty text gives an empty list, not nothing, so callers must check the number of records
// themselves.
std::optional<std::vector<FastaIndex>> parseFastaIndexes(const std::string& text) {
    std::vector<FastaIndex> records;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::optional<FastaIndex> record = parseFastaIndex(line + "\n");
        if (!record)
            return std::nullopt;
        records.push_back(*record);
    }
    return records;
}

std::optional<FastaIndex> indexFastaLayout(std::istream& in) {
    std::string header;
    // eof here means the header had no line end, so no sequence follows.
    if (!std::getline(in, header) || header.empty() || header[0] != '>' || in.eof())
        return std::nullopt;
    LayoutCheck check;
    // Taken before the "\r" is dropped, as the offset counts bytes: ">chr1\r\n" gives 6 + 1 = 7.
    check.index.offset = static_cast<long long>(header.size()) + 1;
    if (header.back() == '\r')
        header.pop_back();
    check.index.name = recordNameOf(header);

    std::string partial; // a line that runs past the end of a block
    std::vector<char> block(1 << 20);
    // The last, short read sets the stream's fail state but still delivers bytes, so the loop goes
    // by gcount.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())).gcount() > 0) {
        const char* next = block.data();
        const char* const end = next + in.gcount();
        while (next != end) {
            const char* const lineEnd = static_cast<const char*>(std::memchr(next, '\n', end - next));
            if (lineEnd == nullptr) {
                partial.append(next, end);
                break;
            }
            // Only a line split between blocks is copied; the others are checked where they lie.
            // Joining first also keeps a "\r\n" split between two blocks whole.
            if (!partial.empty()) {
                partial.append(next, lineEnd);
                if (!check.add(partial.data(), partial.size(), true))
                    return std::nullopt;
                partial.clear();
            } else if (!check.add(next, static_cast<std::size_t>(lineEnd - next), true)) {
                return std::nullopt;
            }
            next = lineEnd + 1;
        }
    }
    // What is left over is a last line without "\n".
    if (!partial.empty() && !check.add(partial.data(), partial.size(), false))
        return std::nullopt;
    if (check.index.length == 0)
        return std::nullopt;
    return check.index;
}

std::optional<FastaIndex> fastaIndexFor(const std::string& path) {
    FastaIndexUse use;
    use.build = [](std::istream& in, std::string&) -> std::optional<std::vector<FastaIndex>> {
        if (std::optional<FastaIndex> index = indexFastaLayout(in))
            return std::vector<FastaIndex>{*index};
        return std::nullopt;
    };
    use.fits = [](const std::vector<FastaIndex>& records, const std::string& contig) {
        return records.size() == 1 && indexFitsSize(records[0], contig);
    };
    // In a folder that cannot be written, a saved index that passes its checks is still used, but
    // none is built.
    use.buildUnsaved = false;
    // A contig that cannot be indexed is read by scanning it: why does not matter here.
    std::string why;
    std::optional<std::vector<FastaIndex>> records = checkedFastaIndex(path, use, why);
    if (!records)
        return std::nullopt;
    return records->front();
}

// With offset 6, 4 bases and 5 bytes a line, bases 3 to 5 lie at bytes 9 to 12: 4 bytes, one of
// them a line end. The end is found from the last base, not the one after it, so no line end
// trails the stretch.
FileStretch indexedWindowStretch(const FastaIndex& index, long long start, long long length) {
    const long long end = length < 0 ? index.length : std::min(index.length, start + length);
    if (start >= end)
        return FileStretch();
    const auto byteOf = [&](long long position) {
        return index.offset + (position / index.lineBases) * index.lineBytes + position % index.lineBases;
    };
    const long long first = byteOf(start);
    return FileStretch{first, byteOf(end - 1) - first + 1};
}

namespace {

std::string withoutLineEnds(std::string_view bytes) {
    std::string window;
    window.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\n' && c != '\r')
            window += c;
    return window;
}

} // namespace

std::string readIndexedWindow(std::istream& in, const FastaIndex& index, long long start, long long length) {
    const FileStretch stretch = indexedWindowStretch(index, start, length);
    if (stretch.bytes == 0)
        return "";
    std::string bytes(static_cast<std::size_t>(stretch.bytes), '\0');
    // An earlier read may have left the stream at its end or failed, and seekg would then not move
    // it.
    in.clear();
    in.seekg(stretch.first);
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the index says gives a shorter window, not one padded with zero bytes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return withoutLineEnds(bytes);
}

std::string stretchBases(std::string_view file, const FileStretch& stretch) {
    // substr throws when it starts past the end, hence the check; a stretch that only runs over
    // the end is cut short.
    if (stretch.bytes == 0 || stretch.first >= static_cast<long long>(file.size()))
        return "";
    return withoutLineEnds(
        file.substr(static_cast<std::size_t>(stretch.first), static_cast<std::size_t>(stretch.bytes)));
}
