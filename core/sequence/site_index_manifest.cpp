// Cutting a database into chunks, and the manifest's text.
#include "core/sequence/site_index_manifest.h"

#include <algorithm>
#include <sstream>

namespace {

// Cuts records into overlapping pieces, packs them into chunks, and turns the resulting manifest
// into lines of text and back. The parser relies on the order the formatter writes: first line,
// fasta, layout, then each chunk line followed by its own pieces.
const char* const FIRST_LINE = "quorlen site index 1";

} // namespace

std::vector<IndexChunk> planChunks(const std::vector<long long>& recordLengths, const ChunkLayout& layout) {
    std::vector<IndexChunk> chunks;
    long long filled = layout.bases; // a new chunk is opened for the first piece
    // The overlap must be smaller than bases, or start would not advance. With bases 10 and
    // overlap 3 the step is 7, and a record of 20 gives pieces at 0, 7 and 14 with lengths 10, 10
    // and 6, owning 7, 7 and 6.
    const long long step = layout.bases - layout.overlap;
    for (std::size_t record = 0; record < recordLengths.size(); ++record) {
        const long long length = recordLengths[record];
        // A record of length zero gives no piece, but still uses up its record number.
        for (long long start = 0; start < length; start += step) {
            const long long bases = std::min(layout.bases, length - start);
            const bool last = start + bases >= length;
            // Only the newest chunk is tried. With bases 10, records of 4, 5 and 3 put the first
            // two together and the third in a new chunk.
            if (filled + bases > layout.bases) {
                chunks.emplace_back();
                filled = 0;
            }
            chunks.back().pieces.push_back({static_cast<long>(record), start, bases, last ? bases : step});
            filled += bases;
            // Without this, a record of exactly 10 in that layout would get a second piece at 7,
            // lying wholly inside the first.
            if (last)
                break;
        }
    }
    return chunks;
}

std::string formatSiteIndexManifest(const SiteIndexManifest& manifest) {
    std::ostringstream out;
    out << FIRST_LINE << "\nfasta " << manifest.fastaBytes << " " << manifest.fastaTime << "\nlayout "
        << manifest.layout.bases << " " << manifest.layout.overlap << "\n";
    for (const IndexChunk& chunk : manifest.chunks) {
        out << "chunk " << chunk.fileBytes << "\n";
        for (const IndexPiece& piece : chunk.pieces)
            out << "piece " << piece.record << " " << piece.start << " " << piece.length << " " << piece.owned
                << "\n";
    }
    return out.str();
}

std::optional<SiteIndexManifest> parseSiteIndexManifest(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    SiteIndexManifest manifest;
    // Any other first line is refused before a field is read, so changing that line invalidates
    // every manifest already saved.
    if (!std::getline(in, line) || line != FIRST_LINE || !std::getline(in, line))
        return std::nullopt;
    std::istringstream fasta(line);
    std::string word, layoutWord;
    if (!(fasta >> word >> manifest.fastaBytes >> manifest.fastaTime) || word != "fasta" ||
        !(fasta >> std::ws).eof() || !std::getline(in, line))
        return std::nullopt;
    std::istringstream layout(line);
    ChunkLayout& cut = manifest.layout;
    // Since overlap is at least 0 and below bases, bases is positive and the step between pieces
    // is too.
    if (!(layout >> layoutWord >> cut.bases >> cut.overlap) || layoutWord != "layout" ||
        !(layout >> std::ws).eof() || cut.overlap < 0 || cut.overlap >= cut.bases)
        return std::nullopt;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        if (!(fields >> word))
            return std::nullopt;
        if (word == "chunk") {
            manifest.chunks.emplace_back();
            fields >> manifest.chunks.back().fileBytes;
        } else if (word == "piece" && !manifest.chunks.empty()) {
            IndexPiece piece;
            fields >> piece.record >> piece.start >> piece.length >> piece.owned;
            // A piece cannot own match starts beyond the bases it holds.
            const bool sound = piece.record >= 0 && piece.start >= 0 && piece.length > 0 && piece.owned > 0 &&
                               piece.owned <= piece.length;
            if (!sound)
                return std::nullopt;
            manifest.chunks.back().pieces.push_back(piece);
        } else {
            return std::nullopt;
        }
        // Catches a missing or unreadable number as well as anything left over on the line.
        if (fields.fail() || !(fields >> std::ws).eof())
            return std::nullopt;
    }
    const auto empty = [](const IndexChunk& chunk) { return chunk.pieces.empty(); };
    // Two chunk lines in a row each read well alone, so a chunk without pieces shows up only here.
    if (manifest.chunks.empty() || std::any_of(manifest.chunks.begin(), manifest.chunks.end(), empty))
        return std::nullopt;
    return manifest;
}
