// The result file of one SNP: a heading, the status and reason, the identity as a counted block, then the
// pair lines, the order sheet's lines, the pairs a pool may take and the run's warnings, counted too, so a
// cut file never reads as whole.
#include "batch/snp_result.h"

#include <cstring>
#include <sstream>

#include "core/system/source_identity.h"

namespace {

const char* const RESULT_HEADER = "quorlen-batch result 6";
// The last line: the hash of all before it, so that a damaged file is told from a whole one.
const char* const HASH_FIELD = "xxh3\t";
// The parser knows a status only through this list: one left out would still be written, but its
// file would be refused on reading.
const SnpStatus ALL_STATUSES[] = {SnpStatus::Designed, SnpStatus::NoPair, SnpStatus::NoSpecificPair,
                                  SnpStatus::Failed};

// Line ends (and, in a field, tabs) would break the layout.
std::string oneLine(std::string text, bool keepTabs = false) {
    // Each such byte becomes one space, so the length stays the same and "a\r\nb" turns into "a",
    // two spaces and "b".
    for (char& c : text)
        if (c == '\n' || c == '\r' || (c == '\t' && !keepTabs))
            c = ' ';
    return text;
}

// The tab is part of the comparison, so a longer name that merely begins with this one does not
// match. The value may be empty or hold further tabs.
bool readField(std::istream& in, const std::string& name, std::string& value) {
    std::string line;
    if (!std::getline(in, line) || line.compare(0, name.size() + 1, name + "\t") != 0)
        return false;
    value = line.substr(name.size() + 1);
    return true;
}

// Digits only rules out signs and spaces, and twelve digits fit a 64-bit unsigned long, so stoul
// does not throw there.
bool readCount(std::istream& in, const std::string& name, std::size_t& count) {
    std::string text;
    if (!readField(in, name, text) || text.empty() ||
        text.find_first_not_of("0123456789") != std::string::npos || text.size() > 12)
        return false;
    count = std::stoul(text);
    return true;
}

// A counted block of lines.
bool readLines(std::istream& in, const std::string& name, std::vector<std::string>& lines) {
    std::size_t count = 0;
    if (!readCount(in, name, count))
        return false;
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::getline(in, line))
            return false;
        lines.push_back(line);
    }
    return true;
}

void writeLines(std::ostream& out, const std::string& name, const std::vector<std::string>& lines,
                bool keepTabs) {
    out << name << "\t" << lines.size() << "\n";
    for (const std::string& line : lines)
        out << oneLine(line, keepTabs) << "\n";
}

// A counted block of text and the line end after it.
bool readBlock(std::istream& in, std::size_t size, std::string& block) {
    // Reading by size rather than by line lets the identity and the JSON hold line ends. A count
    // that is too small meets some other byte where the line end should be, and one that is too
    // large runs out of text.
    block.resize(size);
    return (size == 0 || in.read(&block[0], static_cast<std::streamsize>(size))) && in.get() == '\n';
}

// The result before its hash line.
std::optional<SnpResult> parseBody(const std::string& text) {
    std::istringstream in(text);
    std::string line, status;
    SnpResult result;
    std::size_t identitySize = 0;
    if (!std::getline(in, line) || line != RESULT_HEADER || !readField(in, "status", status) ||
        !readField(in, "reason", result.reason) || !readCount(in, "identity", identitySize))
        return std::nullopt;
    bool known = false;
    for (SnpStatus candidate : ALL_STATUSES)
        if (status == statusText(candidate)) {
            result.status = candidate;
            known = true;
        }
    if (!known || !readBlock(in, identitySize, result.identity) ||
        !readLines(in, "pairs", result.pairLines) || !readLines(in, "order", result.orderLines))
        return std::nullopt;
    std::size_t candidates = 0;
    if (!readCount(in, "candidates", candidates))
        return std::nullopt;
    for (std::size_t i = 0; i < candidates; ++i) {
        std::optional<PoolCandidate> candidate;
        if (!std::getline(in, line) || !(candidate = parsePoolCandidate(line)))
            return std::nullopt;
        result.candidates.push_back(std::move(*candidate));
    }
    if (!readLines(in, "warnings", result.warnings))
        return std::nullopt;
    std::size_t jsonSize = 0;
    // A result without JSON (none asked for) goes straight to its end.
    if (in.peek() == 'j' && (!readCount(in, "json", jsonSize) || !readBlock(in, jsonSize, result.json)))
        return std::nullopt;
    if (!std::getline(in, line) || line != "end" || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return result;
}

// The result, when its last line is there and holds the hash of all before it.
std::optional<SnpResult> parseHashed(const std::string& text) {
    const std::size_t last = text.size() < 2 ? std::string::npos : text.rfind('\n', text.size() - 2);
    if (last == std::string::npos || text.back() != '\n' ||
        text.compare(last + 1, std::strlen(HASH_FIELD), HASH_FIELD) != 0)
        return std::nullopt;
    const std::string body = text.substr(0, last + 1);
    if (text.compare(last + 1 + std::strlen(HASH_FIELD), std::string::npos, contentHashOfText(body) + "\n") !=
        0)
        return std::nullopt;
    return parseBody(body);
}

} // namespace

// These texts are also what the result file stores, and parseSnpResult matches against them;
// rewording one makes results already saved with it unreadable.
const char* statusText(SnpStatus status) {
    switch (status) {
    case SnpStatus::Designed:
        return "designed";
    case SnpStatus::NoPair:
        return "no pair";
    case SnpStatus::NoSpecificPair:
        return "no specific pair";
    case SnpStatus::Failed:
        break;
    }
    return "failed";
}

std::string formatSnpResult(const SnpResult& result) {
    std::ostringstream out;
    out << RESULT_HEADER << "\n"
        << "status\t" << statusText(result.status) << "\n"
        << "reason\t" << oneLine(result.reason) << "\n"
        << "identity\t" << result.identity.size() << "\n"
        << result.identity << "\n";
    writeLines(out, "pairs", result.pairLines, true);
    writeLines(out, "order", result.orderLines, true);
    out << "candidates\t" << result.candidates.size() << "\n";
    for (const PoolCandidate& candidate : result.candidates)
        out << formatPoolCandidate(candidate) << "\n";
    writeLines(out, "warnings", result.warnings, false);
    if (!result.json.empty())
        out << "json\t" << result.json.size() << "\n" << result.json << "\n";
    out << "end\n";
    const std::string body = out.str();
    return body + HASH_FIELD + contentHashOfText(body) + "\n";
}

std::optional<SnpResult> parseSnpResult(const std::string& text, bool* damaged) {
    std::optional<SnpResult> result = parseHashed(text);
    if (damaged)
        *damaged = !result && text.rfind(std::string(RESULT_HEADER) + "\n", 0) == 0;
    return result;
}
