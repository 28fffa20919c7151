// The chunk index through SeqAn's bidirectional FM index, stored with cereal.
#include "core/genome/site_index.h"

#include <cereal/archives/binary.hpp>
#include <cstdint>
#include <fstream>
#include <istream>
#include <mutex>
#include <seqan3/alphabet/nucleotide/dna4.hpp>
#include <seqan3/search/fm_index/bi_fm_index.hpp>
#include <seqan3/search/search.hpp>
#include <set>
#include <streambuf>
#include <utility>

namespace {

using Index = seqan3::bi_fm_index<seqan3::dna4, seqan3::text_layout::collection>;

std::vector<seqan3::dna4> dna4Of(const std::string& bases) {
    std::vector<seqan3::dna4> converted(bases.size());
    for (std::size_t i = 0; i < bases.size(); ++i)
        converted[i].assign_char(bases[i]);
    return converted;
}

// A text's bases; N and other letters, which dna4 would read as A, become bases of a fixed pseudo-random
// run instead: a long run of N's read as A's would match an A-rich primer at every place, each match then
// refused against the real bases, while a random run matches almost nowhere.
std::vector<seqan3::dna4> textOf(const std::string& bases, std::uint32_t& filler) {
    std::vector<seqan3::dna4> converted(bases.size());
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (seqan3::char_is_valid_for<seqan3::dna4>(bases[i]) && bases[i] != 'U' && bases[i] != 'u') {
            converted[i].assign_char(bases[i]);
        } else {
            filler = filler * 1664525U + 1013904223U;
            converted[i].assign_rank(static_cast<uint8_t>(filler >> 30));
        }
    }
    return converted;
}

// A stream buffer over bytes in memory, read in place: the archive copies straight out of them.
class BytesBuffer : public std::streambuf {
public:
    explicit BytesBuffer(std::string_view bytes) {
        char* start = const_cast<char*>(bytes.data()); // only read: a get area takes non-const pointers
        setg(start, start, start + bytes.size());
    }
};

} // namespace

struct ChunkIndex::Held {
    Index index;
};

bool writeChunkIndex(std::vector<std::string>& texts, const std::string& path, std::string& error) {
    std::vector<std::vector<seqan3::dna4>> converted;
    converted.reserve(texts.size());
    std::uint32_t filler = 1;
    for (std::string& text : texts) {
        converted.push_back(textOf(text, filler));
        std::string().swap(text);
    }
    // One construction at a time in a process: the index's library names the in-memory files of a
    // construction from a counter of its own that it does not guard, and two at once corrupt each other's
    // heap. The texts' reading and the index's writing and hashing still go on beside it.
    static std::mutex constructing;
    std::unique_lock<std::mutex> hold(constructing);
    const Index index{converted};
    hold.unlock();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    try {
        // cereal throws when the stream takes fewer bytes than it is given (a full disk).
        if (out) {
            cereal::BinaryOutputArchive archive{out};
            archive(index);
        }
    } catch (const std::exception&) {
        out.setstate(std::ios::badbit);
    }
    if (!out.flush()) {
        error = "cannot write the index file '" + path + "'";
        return false;
    }
    return true;
}

ChunkIndex::ChunkIndex() = default;
ChunkIndex::ChunkIndex(ChunkIndex&&) noexcept = default;
ChunkIndex& ChunkIndex::operator=(ChunkIndex&&) noexcept = default;
ChunkIndex::~ChunkIndex() = default;

bool ChunkIndex::load(std::string_view bytes, const std::string& path, std::string& error) {
    BytesBuffer buffer(bytes);
    std::istream in(&buffer);
    auto loaded = std::make_unique<Held>();
    try {
        cereal::BinaryInputArchive archive{in};
        archive(loaded->index);
    } catch (const std::exception& failure) {
        error = "cannot read the index file '" + path + "': " + failure.what();
        return false;
    }
    held = std::move(loaded);
    return true;
}

void ChunkIndex::searchExact(const std::string& query, const ChunkMatchSink& sink) const {
    // Through a cursor, so that only the matches taken are located: a repeat's query lies at many thousands.
    auto cursor = held->index.fwd_cursor();
    if (!cursor.extend_right(dna4Of(query)))
        return;
    for (const auto& [text, position] : cursor.lazy_locate())
        if (!sink(static_cast<long>(text), static_cast<long long>(position)))
            return;
}

void ChunkIndex::search(const std::string& query, int substitutions, const ChunkMatchSink& sink) const {
    using namespace seqan3::search_cfg;
    const error_count most{static_cast<uint8_t>(substitutions)};
    // Cursors rather than places, so that a query that lies at many thousands costs only the places taken.
    const seqan3::configuration config =
        max_error_total{most} | max_error_substitution{most} | max_error_insertion{error_count{0}} |
        max_error_deletion{error_count{0}} | hit_all{} | output_index_cursor{};
    // A string within reach of several of the search's schemes comes back once from each; the same string is
    // the same stretch of the suffix array, known by the first place it locates.
    std::set<std::pair<std::size_t, std::size_t>> seen;
    for (const auto& match : seqan3::search(dna4Of(query), held->index, config)) {
        bool first = true;
        for (const auto& [text, position] : match.index_cursor().lazy_locate()) {
            if (first && !seen.emplace(text, position).second)
                break;
            first = false;
            if (!sink(static_cast<long>(text), static_cast<long long>(position)))
                return;
        }
    }
}
