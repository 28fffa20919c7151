// Reads BLAST+'s XML output (-outfmt 5) of a one-query blastn search.
#include "compat/blastall/blast_xml_reader.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "core/sequence/binding_site.h"
#include "core/text/line_source.h"
#include "core/text/text_utils.h"

namespace {

// Tags are compared as string views, which compare lengths before any byte: a repeat-site answer has
// millions of lines.
using namespace std::string_view_literals;

constexpr std::string_view ordinalIdPrefix = "gnl|BL_ORD_ID|"sv;

// Decodes in one pass from left to right and never rereads what it has written, so "a&amp;lt;b"
// gives "a&lt;b" and not "a<b". An entity outside the table, a numeric one among them, is copied
// as it stands.
std::string unescapeXml(std::string_view text) {
    static const std::pair<std::string_view, char> entities[] = {
        {"&amp;"sv, '&'}, {"&lt;"sv, '<'}, {"&gt;"sv, '>'}, {"&quot;"sv, '"'}, {"&apos;"sv, '\''}};
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, c] : entities) {
                if (text.compare(i, entity.size(), entity) == 0) {
                    plain += c;
                    // The loop's own ++i steps over the entity's last character: "&amp;" at index
                    // 1 moves i to 5 here and to 6 for the next turn.
                    i += entity.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            plain += text[i];
    }
    return plain;
}

// "<Tag>value</Tag>" or a bare "<Tag>": the tag name, and the value when the element closes on the line.
bool readElement(std::string_view line, std::string_view& tag, std::string_view& value, bool& hasValue) {
    size_t open = line.find('<');
    // Closing tags are turned away, so the caller gets nothing from "</Hit>" and its state changes
    // only at opening tags.
    if (open == std::string_view::npos || open + 1 >= line.size() || line[open + 1] == '/')
        return false;
    size_t close = line.find('>', open);
    if (close == std::string_view::npos)
        return false;
    // Both tag and value are views into line and last only as long as its text; whatever must
    // outlive the line has to be copied.
    tag = line.substr(open + 1, close - open - 1);
    // In "<Hit_len>950</Hit_len>" close is 8 and end is 12, so the value has 12 - 8 - 1 = 3
    // characters. An element closed with nothing inside still has a value, the empty one; without
    // a closing tag, value keeps what it held before.
    size_t end = line.find("</"sv, close);
    hasValue = end != std::string_view::npos;
    if (hasValue)
        value = line.substr(close + 1, end - close - 1);
    return true;
}

// The number is written only on success, so a caller's fallback survives text that does not read.
bool readLong(std::string_view text, long long& number) {
    const std::optional<long long> read = wholeLongOf(text);
    if (!read)
        return false;
    number = *read;
    return true;
}

bool readDouble(std::string_view text, double& number) {
    const std::optional<double> read = wholeRealOf(text);
    if (!read)
        return false;
    number = *read;
    return true;
}

// Where each numeric element of an HSP goes.
long* hspField(BlastHsp& hsp, std::string_view tag) {
    if (tag == "Hsp_query-from"sv)
        return &hsp.queryStart;
    if (tag == "Hsp_query-to"sv)
        return &hsp.queryEnd;
    if (tag == "Hsp_hit-from"sv)
        return &hsp.subjectStart;
    if (tag == "Hsp_hit-to"sv)
        return &hsp.subjectEnd;
    // Null sends the caller on to the elements that are not plain coordinates.
    return nullptr;
}

std::string span(long from, long to) {
    return std::to_string(from) + "-" + std::to_string(to);
}

// Why a piece's coordinates cannot be, measured against the query's and the subject's lengths the output
// states (not the database's total, which -dbsize may set): empty when they can.
std::string pastTheLengths(const BlastHsp& hsp, long long queryLength, long long subjectLength) {
    // A length of 0 means the output stated none, which switches that test off. Testing the end is
    // enough here because queryStart <= queryEnd.
    if (queryLength > 0 && hsp.queryEnd > queryLength)
        return "query coordinates " + span(hsp.queryStart, hsp.queryEnd) + " lie past the query's end (" +
               std::to_string(queryLength) + " bases)";
    // On the minus strand the start is the larger coordinate: a piece at 120-61 lies past a
    // subject of 100 bases although its end fits.
    if (subjectLength > 0 && std::max(hsp.subjectStart, hsp.subjectEnd) > subjectLength)
        return "subject coordinates " + span(hsp.subjectStart, hsp.subjectEnd) +
               " lie past the end of that database sequence (" + std::to_string(subjectLength) + " bases)";
    return "";
}

} // namespace

bool readBlastXmlSearches(std::istream& in, std::vector<BlastSearchResult>& searches, std::string& error) {
    // One search a query: each <Iteration> after the first starts the next one.
    searches.assign(1, BlastSearchResult());
    // Points into searches, so it must be set again after each emplace_back, which may move the
    // elements.
    BlastSearchResult* result = &searches.back();
    std::string programVersion;
    int iterations = 0;
    // Starts at -1 so that the first hit of a query gets rank 0.
    long subjectRank = -1;
    long subjectOrdinal = 0;
    long long subjectLength = 0;
    std::string subjectTitle;
    // The lengths BLAST+ states, a query each search and a subject each piece, that coordinates must keep
    // within; 0 where not stated.
    std::vector<long long> queryLengths(1, 0);
    // Runs parallel to the pieces: subjectLengths[q][i] belongs to searches[q].hsps[i], so both
    // must grow together.
    std::vector<std::vector<long long>> subjectLengths(1);
    // The piece being filled, null until a hit's first one opens. It points into result->hsps and
    // is renewed whenever that vector grows.
    BlastHsp* hsp = nullptr;
    LineSource lines(in);
    std::string_view line, tag, value;
    long lineNumber = 0;
    bool complete = false;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (lines.next(line)) {
        ++lineNumber;
        // Noted before readElement, which rejects closing tags. The line must match exactly,
        // without indentation.
        complete = complete || line == "</BlastOutput>"sv;
        bool hasValue = false;
        if (!readElement(line, tag, value, hasValue))
            continue;
        if (!hasValue) {
            // The count rises only on an Iteration tag, since && stops earlier for others. The
            // first one fills the search made up front; the second adds another.
            if (tag == "Iteration"sv && iterations++ > 0) {
                result = &searches.emplace_back();
                queryLengths.push_back(0);
                subjectLengths.emplace_back();
                subjectRank = -1;
                hsp = nullptr;
            } else if (tag == "Hit"sv) {
                // The rank is only the fallback, kept apart from the ordinal so that an id naming
                // subject 17 does not shift the rank of the hits after it.
                subjectOrdinal = ++subjectRank;
                // Cleared so that a hit which states no length or title does not inherit those of
                // the hit before.
                subjectLength = 0;
                subjectTitle.clear();
                hsp = nullptr;
            } else if (tag == "Hsp"sv) {
                // The piece copies the ordinal, title and length known at this moment, so the
                // hit's own elements have to come before its pieces.
                hsp = &result->hsps.emplace_back();
                hsp->subjectOrdinal = subjectOrdinal;
                hsp->subjectTitle = subjectTitle;
                subjectLengths.back().push_back(subjectLength);
            }
            continue;
        }
        long long number = 0;
        double real = 0;
        if (tag == "BlastOutput_version"sv) {
            programVersion = unescapeXml(value);
        } else if (tag == "Statistics_db-num"sv || tag == "Statistics_db-len"sv ||
                   tag == "Iteration_query-len"sv || tag == "Hit_len"sv) {
            if (!readLong(value, number))
                return fail("bad number '" + std::string(value) + "' in " + std::string(tag));
            if (tag == "Statistics_db-num"sv)
                result->databaseSequences = static_cast<long>(number);
            else if (tag == "Statistics_db-len"sv)
                result->databaseLetters = number;
            else if (tag == "Iteration_query-len"sv)
                queryLengths.back() = number;
            else
                subjectLength = number;
        } else if (tag == "Hit_id"sv) {
            // An id with the prefix but no readable number is not an error; the rank stays as the
            // ordinal.
            if (value.substr(0, ordinalIdPrefix.size()) == ordinalIdPrefix &&
                readLong(value.substr(ordinalIdPrefix.size()), number))
                subjectOrdinal = static_cast<long>(number);
        } else if (tag == "Hit_def"sv) {
            subjectTitle = unescapeXml(value);
        } else if (hsp == nullptr) {
            // Outside a piece the remaining elements have nowhere to go.
            continue;
        } else if (long* field = hspField(*hsp, tag)) {
            if (!readLong(value, number))
                return fail("bad number '" + std::string(value) + "' in " + std::string(tag));
            *field = static_cast<long>(number);
        } else if (tag == "Hsp_bit-score"sv || tag == "Hsp_evalue"sv) {
            if (!readDouble(value, real))
                return fail("bad number '" + std::string(value) + "' in " + std::string(tag));
            (tag == "Hsp_bit-score"sv ? hsp->bitScore : hsp->evalue) = real;
        } else if (tag == "Hsp_qseq"sv) {
            // Copied, because value does not outlive the line.
            hsp->querySeq = std::string(value);
        } else if (tag == "Hsp_hseq"sv) {
            hsp->subjectSeq = std::string(value);
        }
    }
    // Tested before the pieces, so that output cut off inside an alignment is reported as ending
    // early and not as a misfit.
    if (!complete) {
        error = "the output ends early (no closing </BlastOutput>)";
        return false;
    }
    for (std::size_t query = 0; query < searches.size(); ++query) {
        BlastSearchResult& search = searches[query];
        // The version is stated once for the whole output, so every search gets a copy.
        search.programVersion = programVersion;
        for (std::size_t i = 0; i < search.hsps.size(); ++i) {
            const BlastHsp& piece = search.hsps[i];
            // Alignments and queries are counted from 1 in the message, while the subject keeps
            // its 0-based ordinal: the first piece may read "alignment 1 (subject 0)".
            const std::string which = "alignment " + std::to_string(i + 1) + " (subject " +
                                      std::to_string(piece.subjectOrdinal) + ")" +
                                      (searches.size() > 1 ? " of query " + std::to_string(query + 1) : "");
            // Comes before the fit test so that a piece out of range is reported with its
            // coordinates and the length it exceeds.
            const std::string past = pastTheLengths(piece, queryLengths[query], subjectLengths[query][i]);
            if (!past.empty()) {
                error = which + ": " + past;
                return false;
            }
            if (!alignmentFitsItsCoordinates(piece.queryStart, piece.queryEnd, piece.subjectStart,
                                             piece.subjectEnd, piece.querySeq, piece.subjectSeq)) {
                error = which + " does not fit its coordinates";
                return false;
            }
        }
    }
    return true;
}
