// Lays out BLAST pieces as legacy blastall's "-m 5" alignment blocks: query-anchored, no identities,
// blunt ends.
#include "compat/blastall/m5_alignment.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace {

constexpr long blockWidth = 60;
const std::string queryLabel = "QUERY";

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

struct Insertion {
    long afterQueryPos;
    std::string bases;
};

// One piece spread over its query positions, so each block takes its slice without searching.
struct Row {
    std::string label;
    long queryStart = 0;
    long queryEnd = 0;
    long subjectStart = 0;
    long step = 1;                     // -1 on the minus strand
    std::string bases;                 // the subject's character at each query position
    std::vector<long> consumedThrough; // subject bases used up to each query position and its insertion
    std::vector<Insertion> insertions; // in query order
    size_t nextInsertion = 0;          // the first insertion not yet written
};

Row layOut(const BlastHsp& hsp) {
    Row row;
    row.label = std::to_string(hsp.subjectOrdinal);
    row.queryStart = hsp.queryStart;
    row.queryEnd = hsp.queryEnd;
    row.subjectStart = hsp.subjectStart;
    row.step = hsp.subjectStart <= hsp.subjectEnd ? 1 : -1;
    row.bases.reserve(hsp.querySeq.size());
    row.consumedThrough.reserve(row.bases.capacity());
    long consumed = 0;
    for (size_t column = 0; column < hsp.querySeq.size() && column < hsp.subjectSeq.size(); ++column) {
        char subject = lower(hsp.subjectSeq[column]);
        if (hsp.querySeq[column] != '-') {
            row.bases += subject;
            consumed += subject != '-';
            row.consumedThrough.push_back(consumed);
        } else if (!row.consumedThrough.empty()) {
            long after = row.queryStart + static_cast<long>(row.bases.size()) - 1;
            if (row.insertions.empty() || row.insertions.back().afterQueryPos != after)
                row.insertions.push_back({after, ""});
            row.insertions.back().bases += subject;
            row.consumedThrough.back() = ++consumed;
        }
    }
    return row;
}

struct Layout {
    size_t labelWidth = 0;
    size_t coordinateWidth = 0;
    size_t prefixWidth() const { return labelWidth + coordinateWidth; }
};

// Appends text, then blanks up to width.
void appendPadded(std::string& line, std::string_view text, size_t width) {
    line += text;
    if (text.size() < width)
        line.append(width - text.size(), ' ');
}

// One line of a block, built in one string: a repeat site's report has hundreds of thousands of them.
void writeLine(std::ostream& out, const Layout& layout, const std::string& label, long start,
               std::string_view bases, long end) {
    char number[24];
    std::string line;
    line.reserve(layout.prefixWidth() + bases.size() + 24);
    appendPadded(line, label, layout.labelWidth);
    appendPadded(line,
                 std::string_view(number, std::to_chars(number, number + sizeof number, start).ptr - number),
                 layout.coordinateWidth);
    line += bases;
    line += ' ';
    line.append(number, std::to_chars(number, number + sizeof number, end).ptr);
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// The three lines that show the row's insertions after query positions up to blockEnd.
void writeInsertions(std::ostream& out, const Layout& layout, Row& row, long blockStart, long blockEnd) {
    std::string markers, bars, bases;
    for (; row.nextInsertion < row.insertions.size(); ++row.nextInsertion) {
        const Insertion& insertion = row.insertions[row.nextInsertion];
        if (insertion.afterQueryPos > blockEnd)
            break;
        size_t column = layout.prefixWidth() + static_cast<size_t>(insertion.afterQueryPos - blockStart);
        markers.resize(column, ' ');
        markers += '\\';
        bars.resize(column, ' ');
        bars += '|';
        // Long insertions close together would overlap; keep one blank between them.
        bases.resize(std::max(column, bases.empty() ? 0 : bases.size() + 1), ' ');
        bases += insertion.bases;
    }
    if (!markers.empty())
        out << markers << '\n' << bars << '\n' << bases << '\n';
}

void writeRow(std::ostream& out, const Layout& layout, Row& row, long blockStart, long blockEnd) {
    long first = std::max(blockStart, row.queryStart);
    long last = std::min(blockEnd, row.queryEnd);
    size_t from = static_cast<size_t>(first - row.queryStart);
    size_t to = static_cast<size_t>(last - row.queryStart);
    long usedBefore = from == 0 ? 0 : row.consumedThrough[from - 1];
    std::string line(static_cast<size_t>(first - blockStart), '-');
    line.append(row.bases, from, to - from + 1);
    line.append(static_cast<size_t>(blockEnd - last), '-');
    writeLine(out, layout, row.label, row.subjectStart + row.step * usedBefore, line,
              row.subjectStart + row.step * (row.consumedThrough[to] - 1));
    writeInsertions(out, layout, row, blockStart, blockEnd);
}

} // namespace

void writeM5Alignments(std::ostream& out, const std::string& querySequence,
                       const std::vector<BlastHsp>& hsps) {
    if (hsps.empty())
        return;
    std::vector<Row> rows;
    rows.reserve(hsps.size());
    Layout layout;
    layout.labelWidth = queryLabel.size();
    long spanStart = hsps.front().queryStart;
    long spanEnd = hsps.front().queryEnd;
    long largestCoordinate = 0;
    for (const BlastHsp& hsp : hsps) {
        rows.push_back(layOut(hsp));
        layout.labelWidth = std::max(layout.labelWidth, rows.back().label.size());
        spanStart = std::min(spanStart, hsp.queryStart);
        spanEnd = std::max(spanEnd, hsp.queryEnd);
        largestCoordinate = std::max({largestCoordinate, hsp.subjectStart, hsp.subjectEnd});
    }
    layout.labelWidth += 1;
    layout.coordinateWidth = std::to_string(std::max(largestCoordinate, spanEnd)).size() + 1;
    // Pointers are sorted, not the rows, which hold strings and vectors.
    std::vector<Row*> ordered;
    ordered.reserve(rows.size());
    for (Row& row : rows)
        ordered.push_back(&row);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Row* a, const Row* b) {
        return a->queryStart != b->queryStart ? a->queryStart < b->queryStart : a->queryEnd > b->queryEnd;
    });

    // Rows enter the active list when a block reaches their start and leave after their last block,
    // so each row is visited once a block it spans. Blocks that no piece reaches are passed over, keeping
    // the blocks' columns: the layout costs what the pieces span, not the distance between them. Positions
    // are never stepped past spanEnd, which may lie at the end of long's range.
    std::vector<Row*> active;
    size_t nextRow = 0;
    for (long blockStart = spanStart;;) {
        if (active.empty())
            blockStart += (ordered[nextRow]->queryStart - blockStart) / blockWidth * blockWidth;
        const long blockEnd = blockStart + std::min(blockWidth - 1, spanEnd - blockStart);
        std::string queryBases;
        for (long column = 0; column <= blockEnd - blockStart; ++column) {
            const long pos = blockStart + column;
            queryBases +=
                pos <= static_cast<long>(querySequence.size()) ? lower(querySequence[pos - 1]) : 'n';
        }
        writeLine(out, layout, queryLabel, blockStart, queryBases, blockEnd);
        for (; nextRow < ordered.size() && ordered[nextRow]->queryStart <= blockEnd; ++nextRow)
            active.push_back(ordered[nextRow]);
        for (Row* row : active)
            writeRow(out, layout, *row, blockStart, blockEnd);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [blockEnd](const Row* row) { return row->queryEnd <= blockEnd; }),
                     active.end());
        out << '\n';
        if (active.empty() && nextRow == ordered.size())
            return;
        blockStart = blockEnd + 1;
    }
}
