// Reads BLAST+'s XML output (-outfmt 5) of a one-query blastn search.
#include "compat/blastall/blast_xml_reader.h"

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

// Works in one pass and never rescans what it has written, so "&amp;lt;" gives "&lt;" and not "<".
// An entity outside the table, such as "&#39;", is copied as it stands.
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
                    // The loop's own ++i steps over the entity's last character: "&lt;" moves i by
                    // 3 here and by 1 there.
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
    // tag and value are views into line, so they last no longer than its text does. "
    // <Hsp_hit-to>57</Hsp_hit-to>" gives the tag "Hsp_hit-to" and the value "57"; a closing tag
    // alone on its line is refused.
    size_t open = line.find('<');
    if (open == std::string_view::npos || open + 1 >= line.size() || line[open + 1] == '/')
        return false;
    size_t close = line.find('>', open);
    if (close == std::string_view::npos)
        return false;
    tag = line.substr(open + 1, close - open - 1);
    size_t end = line.find("</"sv, close);
    hasValue = end != std::string_view::npos;
    // Without a closing tag, value keeps what an earlier line left in it, so callers must look at
    // hasValue first.
    if (hasValue)
        value = line.substr(close + 1, end - close - 1);
    return true;
}

// number is written only on success; a caller's earlier value survives a failed read.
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
    // Null tells the caller that the tag is no coordinate, and it goes on to the other HSP
    // elements.
    return nullptr;
}

} // namespace

// Walks the lines as a small state machine: bare opening tags move result and hsp to a new search
// or piece, and elements with a value fill whatever these point at. The alignments are checked
// only after the last line. On false, searches may hold a partial answer. The database name is not
// set here.
bool readBlastXmlSearches(std::istream& in, std::vector<BlastSearchResult>& searches, std::string& error) {
    // One search a query: each <Iteration> after the first starts the next one.
    searches.assign(1, BlastSearchResult());
    BlastSearchResult* result = &searches.back();
    std::string programVersion;
    int iterations = 0;
    long subjectRank = -1;
    long subjectOrdinal = 0;
    std::string subjectTitle;
    // Null while no piece is open, which keeps HSP values from being stored before an <Hsp> line.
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
        // The whole line must equal the tag, with no blanks around it.
        complete = complete || line == "</BlastOutput>"sv;
        bool hasValue = false;
        if (!readElement(line, tag, value, hasValue))
            continue;
        if (!hasValue) {
            // The count rises only on <Iteration> lines. The first compares 0 > 0 and keeps the
            // search made up front; the second compares 1 > 0 and adds one.
            if (tag == "Iteration"sv && iterations++ > 0) {
                // Growing the vector may move its elements, so result is taken afresh from
                // emplace_back.
                result = &searches.emplace_back();
                subjectRank = -1;
                hsp = nullptr;
            } else if (tag == "Hit"sv) {
                // The rank starts at -1, so a query's first hit gets 0. It stands unless a Hit_id
                // line then replaces it.
                subjectOrdinal = ++subjectRank;
                subjectTitle.clear();
                hsp = nullptr;
            } else if (tag == "Hsp"sv) {
                // The subject's ordinal and title are copied now, so Hit_id and Hit_def must come
                // before the subject's first <Hsp>.
                hsp = &result->hsps.emplace_back();
                hsp->subjectOrdinal = subjectOrdinal;
                hsp->subjectTitle = subjectTitle;
            }
            continue;
        }
        long long number = 0;
        double real = 0;
        if (tag == "BlastOutput_version"sv) {
            // Kept aside because it belongs to the whole output; the loop at the end copies it
            // into each search.
            programVersion = unescapeXml(value);
        } else if (tag == "Statistics_db-num"sv || tag == "Statistics_db-len"sv) {
            if (!readLong(value, number))
                return fail("bad number '" + std::string(value) + "' in " + std::string(tag));
            if (tag == "Statistics_db-num"sv)
                result->databaseSequences = static_cast<long>(number);
            else
                result->databaseLetters = number;
        } else if (tag == "Hit_id"sv) {
            // "gnl|BL_ORD_ID|41" gives 41. An id whose rest is no number keeps the rank and is not
            // an error.
            if (value.substr(0, ordinalIdPrefix.size()) == ordinalIdPrefix &&
                readLong(value.substr(ordinalIdPrefix.size()), number))
                subjectOrdinal = static_cast<long>(number);
        } else if (tag == "Hit_def"sv) {
            subjectTitle = unescapeXml(value);
        } else if (hsp == nullptr) {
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
            hsp->querySeq = std::string(value);
        } else if (tag == "Hsp_hseq"sv) {
            hsp->subjectSeq = std::string(value);
        }
    }
    // Without this check, output cut off between two hits would pass as a shorter but whole
    // answer.
    if (!complete) {
        error = "the output ends early (no closing </BlastOutput>)";
        return false;
    }
    for (std::size_t query = 0; query < searches.size(); ++query) {
        BlastSearchResult& search = searches[query];
        search.programVersion = programVersion;
        for (std::size_t i = 0; i < search.hsps.size(); ++i) {
            // Checked here because a piece's coordinates and strings arrive on separate lines. The
            // message counts from 1 and names the query only when there are several: "alignment 2
            // (subject 41) of query 3 does not fit its coordinates".
            if (!alignmentFitsItsCoordinates(search.hsps[i].queryStart, search.hsps[i].queryEnd,
                                             search.hsps[i].subjectStart, search.hsps[i].subjectEnd,
                                             search.hsps[i].querySeq, search.hsps[i].subjectSeq)) {
                error = "alignment " + std::to_string(i + 1) + " (subject " +
                        std::to_string(search.hsps[i].subjectOrdinal) + ")" +
                        (searches.size() > 1 ? " of query " + std::to_string(query + 1) : "") +
                        " does not fit its coordinates";
                return false;
            }
        }
    }
    return true;
}
