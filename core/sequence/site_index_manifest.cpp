// Cutting a database into chunks, and the manifest's text.
#include "core/sequence/site_index_manifest.h"

#include <algorithm>
#include <sstream>

namespace {

// A single walk over the record lengths, visitPlan, decides how records become pieces and chunks.
// planChunks collects what the walk yields, and describesRecords replays it against a saved
// manifest, so building and checking follow one rule. The rest turns a manifest into lines of text
// closed by a hash, and back. Parsing knows no record lengths: it proves the text intact and each
// piece sound in itself, and only describesRecords ties the pieces to a database.
const char* const FIRST_LINE = "quorlen site index 2";
const char* const EARLIER_FIRST_LINE = "quorlen site index 1";
const char* const CHECK_WORD = "check ";

// Hands each piece of the plan to visit, with whether it opens a new chunk, until visit answers false.
// False when it did.
bool visitPlan(const std::vector<long long>& recordLengths, const ChunkLayout& layout,
               const std::function<bool(bool newChunk, const IndexPiece& piece)>& visit) {
    long long filled = layout.bases; // a new chunk is opened for the first piece
    // Must be above 0, so overlap has to stay below bases, or the inner loop would not advance.
    // With bases 10 and overlap 3, a record of 20 gives pieces at 0, 7 and 14, of 10, 10 and 6
    // bases, owning 7, 7 and 6. Each opens a chunk, and a following record of 4 still fits beside
    // the 6.
    const long long step = layout.bases - layout.overlap;
    for (std::size_t record = 0; record < recordLengths.size(); ++record) {
        const long long length = recordLengths[record];
        // A record of length 0 yields no piece.
        for (long long start = 0; start < length; start += step) {
            const long long bases = std::min(layout.bases, length - start);
            const bool last = start + bases >= length;
            const bool newChunk = filled + bases > layout.bases;
            if (newChunk)
                filled = 0;
            // A match starting in the shared bases is left to the next piece; the last piece has
            // no successor and owns all it holds.
            if (!visit(newChunk, {static_cast<long>(record), start, bases, last ? bases : step}))
                return false;
            filled += bases;
            // Without this, a record of exactly layout.bases would get a second piece made up of
            // nothing but the overlap.
            if (last)
                break;
        }
    }
    return true;
}

bool isHash(const std::string& word) {
    return word.size() == 16 && word.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

bool operator==(const IndexPiece& a, const IndexPiece& b) {
    return a.record == b.record && a.start == b.start && a.length == b.length && a.owned == b.owned;
}

std::vector<IndexChunk> planChunks(const std::vector<long long>& recordLengths, const ChunkLayout& layout) {
    std::vector<IndexChunk> chunks;
    visitPlan(recordLengths, layout, [&chunks](bool newChunk, const IndexPiece& piece) {
        if (newChunk)
            chunks.emplace_back();
        // back() is valid because the first piece visited opens a chunk.
        chunks.back().pieces.push_back(piece);
        return true;
    });
    return chunks;
}

bool describesRecords(const SiteIndexManifest& manifest, const std::vector<long long>& recordLengths) {
    const std::vector<IndexChunk>& chunks = manifest.chunks;
    std::size_t chunk = 0, piece = 0; // the next piece of the manifest to compare
    bool first = true;
    const bool same =
        visitPlan(recordLengths, manifest.layout, [&](bool newChunk, const IndexPiece& planned) {
            if (newChunk && !first) {
                // The manifest's current chunk must be used up before the plan moves on. The index
                // is in range, since the piece before passed the check below.
                if (piece != chunks[chunk].pieces.size())
                    return false;
                ++chunk;
                piece = 0;
            }
            first = false;
            if (chunk >= chunks.size() || piece >= chunks[chunk].pieces.size())
                return false;
            return chunks[chunk].pieces[piece++] == planned;
        });
    // Catches chunks or pieces left over after the plan ends. Records without a base give no plan
    // and so match no manifest; testing first and the chunk count beforehand keeps the indexing in
    // range.
    return same && !first && chunk + 1 == chunks.size() && piece == chunks[chunk].pieces.size();
}

std::string formatSiteIndexManifest(const SiteIndexManifest& manifest) {
    std::ostringstream out;
    out << FIRST_LINE << "\nfasta " << formatSourceIdentity(manifest.fasta) << "\nlayout "
        << manifest.layout.bases << " " << manifest.layout.overlap << "\n";
    for (const IndexChunk& chunk : manifest.chunks) {
        out << "chunk " << chunk.fileBytes << " " << chunk.contentHash << "\n";
        for (const IndexPiece& piece : chunk.pieces)
            out << "piece " << piece.record << " " << piece.start << " " << piece.length << " " << piece.owned
                << "\n";
    }
    const std::string lines = out.str();
    return lines + CHECK_WORD + contentHashOfText(lines) + "\n";
}

std::optional<SiteIndexManifest> parseSiteIndexManifest(const std::string& text) {
    // Every line is read before the hash is compared, so that a fuzzer reaches the lines' reading.
    const std::size_t checkAt = text.rfind(std::string("\n") + CHECK_WORD);
    if (checkAt == std::string::npos)
        return std::nullopt;
    // Keeps the newline before the check line, since the hash was taken over it too.
    const std::string lines = text.substr(0, checkAt + 1);
    const std::string check = text.substr(checkAt + 1);
    std::istringstream in(lines);
    std::string line;
    SiteIndexManifest manifest;
    if (!std::getline(in, line) || line != FIRST_LINE || !std::getline(in, line) ||
        line.rfind("fasta ", 0) != 0)
        return std::nullopt;
    std::optional<SourceIdentity> fasta = parseSourceIdentity(line.substr(6));
    if (!fasta || !std::getline(in, line))
        return std::nullopt;
    manifest.fasta = std::move(*fasta);
    std::istringstream layout(line);
    std::string word;
    ChunkLayout& cut = manifest.layout;
    // The overlap test also forces bases above 0, which gives visitPlan a positive step.
    if (!(layout >> word >> cut.bases >> cut.overlap) || word != "layout" || !(layout >> std::ws).eof() ||
        cut.overlap < 0 || cut.overlap >= cut.bases)
        return std::nullopt;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        if (!(fields >> word))
            return std::nullopt;
        if (word == "chunk") {
            manifest.chunks.emplace_back();
            IndexChunk& chunk = manifest.chunks.back();
            if (!(fields >> chunk.fileBytes >> chunk.contentHash) || chunk.fileBytes < 0 ||
                !isHash(chunk.contentHash))
                return std::nullopt;
        } else if (word == "piece" && !manifest.chunks.empty()) {
            IndexPiece piece;
            fields >> piece.record >> piece.start >> piece.length >> piece.owned;
            // A field that does not parse, and those after it, stay 0, so owned fails here; a
            // number too large for its type is caught by fail() below.
            const bool sound = piece.record >= 0 && piece.start >= 0 && piece.length > 0 && piece.owned > 0 &&
                               piece.owned <= piece.length;
            if (!sound)
                return std::nullopt;
            manifest.chunks.back().pieces.push_back(piece);
        } else {
            // A piece line ahead of the first chunk line ends here too, having no chunk to join.
            return std::nullopt;
        }
        if (fields.fail() || !(fields >> std::ws).eof())
            return std::nullopt;
    }
    const auto empty = [](const IndexChunk& chunk) { return chunk.pieces.empty(); };
    // check runs to the end of the text, so anything after the hash's newline is refused as well.
    if (manifest.chunks.empty() || std::any_of(manifest.chunks.begin(), manifest.chunks.end(), empty) ||
        check != CHECK_WORD + contentHashOfText(lines) + "\n")
        return std::nullopt;
    return manifest;
}

bool isEarlierSiteIndexManifest(const std::string& text) {
    // The newline keeps a longer number that starts with the same digit from matching. The lines
    // after the first are not looked at.
    return text.rfind(std::string(EARLIER_FIRST_LINE) + "\n", 0) == 0;
}
