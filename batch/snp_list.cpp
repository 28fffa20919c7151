// The SNPs of a batch as its input lists them, read from text the caller opened.
#include "batch/snp_list.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "core/config/setting_keys.h"
#include "core/text/shown_value.h"

namespace {

const std::string UTF8_BOM = "\xEF\xBB\xBF";
constexpr std::size_t VCF_MIN_COLUMNS = 5;
constexpr std::size_t VCF_REF_COLUMN = 3;
constexpr std::size_t VCF_ALT_COLUMN = 4;
constexpr std::size_t TSV_MIN_COLUMNS = 3;
constexpr std::size_t TSV_OPTIONAL_COLUMNS = 3; // margin, ref and alleles at most
constexpr std::size_t NO_COLUMN = std::string::npos;
const std::string REF_HEADER = "ref";
const std::string ALLELES_HEADER = "alleles";
const std::string BASES = "ACGTNacgtn";

std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isStemSafe(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == '-';
}

// A value as a reason shows it: in quotes, control bytes as '?', cut when long.
std::string quoted(const std::string& value) {
    std::string shown = shownValue(value);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return "'" + shown + "'";
}

std::string withoutLineEnd(std::string line) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Reads text written in digits only into value, which must be at least lowest. Nothing when it reads;
// else the reason, naming what the value is and the value.
std::optional<std::string> readCount(const std::string& what, const std::string& text, long lowest,
                                     long& value) {
    if (text.empty())
        return what + " is empty";
    const bool negative = text[0] == '-' && text.size() > 1;
    long read = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return what + " " + quoted(text) + " is not a whole number";
        const int digit = text[i] - '0';
        if (read > (std::numeric_limits<long>::max() - digit) / 10)
            return what + " " + quoted(text) + " is too large";
        read = read * 10 + digit;
    }
    if (negative && read == 0)
        return what + " " + quoted(text) + " is not a whole number";
    if (negative || read < lowest)
        return what + " " + quoted(text) + " is below " + std::to_string(lowest);
    value = read;
    return std::nullopt;
}

std::string fieldCountReason(const std::string& line, std::size_t count, const std::string& expected) {
    std::string reason = "has " + std::to_string(count) + (count == 1 ? " field" : " fields") + ", " +
                         expected + " separated by tabs";
    if (count == 1 && line.find(' ') != std::string::npos)
        reason += " (are the columns separated by spaces?)";
    return reason;
}

// Why text cannot be the genome's bases at a SNP, or nothing when it can.
std::optional<std::string> refFault(const std::string& what, const std::string& text) {
    if (text.empty() || text.find_first_not_of(BASES) != std::string::npos)
        return what + " " + quoted(text) + " is not bases (A, C, G, T or N)";
    return std::nullopt;
}

// What an assay type other than PAIR asks of the SNP's alleles, as a reason ends: "a KASP assay (...)".
std::string assayAsked(AssayType assay) {
    return std::string("a ") + assayTypeName(assay) + " assay (" + settingKey::ASSAY_TYPE + ")";
}

// Why a VCF line's REF and ALT are not the two alleles of a SNP the assay can tell apart, or nothing after
// alleles holds them.
std::optional<std::string> vcfAllelesFault(const std::string& ref, const std::string& alt, AssayType assay,
                                           std::string& alleles) {
    const std::string both = "REF " + quoted(ref) + " and ALT " + quoted(alt);
    if (alt.find(',') != std::string::npos)
        return "ALT " + quoted(alt) + " holds several alleles: " + assayAsked(assay) + " tells two apart";
    // A symbolic ALT ("<DEL>") is no bases, which the last reason says.
    if ((ref.size() > 1 || alt.size() > 1) && alt.find_first_not_of(BASES) == std::string::npos)
        return both + (ref.size() == alt.size() ? " change several bases" : " are an indel") + ": " +
               assayAsked(assay) + " is designed for a SNP of one base";
    const std::optional<SnpAlleles> read = parseAlleles(ref + "/" + alt);
    if (!read)
        return both + " are not two different bases (A, C, G or T): " + assayAsked(assay) +
               " needs the SNP's two alleles";
    alleles = read->text();
    return std::nullopt;
}

// One data line read into entry, or why it cannot be.
struct LineReading {
    SnpEntry entry;
    std::optional<std::string> fault;
};

// Where a TSV keeps its optional columns (0-based).
struct TsvColumns {
    std::size_t margin = 3;
    std::size_t ref = 4;
    std::size_t alleles = NO_COLUMN;

    std::size_t most() const { return TSV_MIN_COLUMNS + TSV_OPTIONAL_COLUMNS - (alleles == NO_COLUMN); }
    // "id, contig, position, margin, ref" in the order of the columns.
    std::string names() const {
        std::vector<std::string> named = {"id", "contig", "position", "", "", ""};
        named[margin] = "margin";
        named[ref] = "ref";
        if (alleles != NO_COLUMN)
            named[alleles] = ALLELES_HEADER;
        std::string text = named[0];
        for (std::size_t i = 1; i < most(); ++i)
            text += ", " + named[i];
        return text;
    }
};

TsvColumns tsvColumnsOf(const std::vector<std::string>& header) {
    TsvColumns columns;
    const std::size_t end = std::min(header.size(), TSV_MIN_COLUMNS + TSV_OPTIONAL_COLUMNS);
    for (std::size_t i = TSV_MIN_COLUMNS; i < end && columns.alleles == NO_COLUMN; ++i)
        if (equalsIgnoringCase(header[i], ALLELES_HEADER))
            columns.alleles = i;
    // The margin and the ref take the other optional columns, in that order unless the header names the ref
    // first of them.
    std::vector<std::size_t> others;
    for (std::size_t i = TSV_MIN_COLUMNS; i < columns.most(); ++i)
        if (i != columns.alleles)
            others.push_back(i);
    const bool refFirst = header.size() > others[0] && equalsIgnoringCase(header[others[0]], REF_HEADER);
    columns.margin = others[refFirst ? 1 : 0];
    columns.ref = others[refFirst ? 0 : 1];
    return columns;
}

LineReading readTsvLine(const std::string& line, const TsvColumns& columns, AssayType assay) {
    LineReading reading;
    const std::vector<std::string> fields = tabFields(line);
    SnpEntry& entry = reading.entry;
    entry.id = fields[0];
    if (fields.size() < TSV_MIN_COLUMNS || fields.size() > columns.most()) {
        reading.fault = fieldCountReason(
            line, fields.size(), "not 3 to " + std::to_string(columns.most()) + " (" + columns.names() + ")");
        return reading;
    }
    entry.contig = fields[1];
    if (entry.id.empty())
        reading.fault = "id is empty";
    else if (entry.contig.empty())
        reading.fault = "contig is empty";
    else
        reading.fault = readCount("position", fields[2], 1, entry.position);
    // An empty optional column, as spreadsheets write for a blank cell, leaves the margin to the settings
    // and the base unchecked.
    if (!reading.fault && fields.size() > columns.margin && !fields[columns.margin].empty()) {
        long margin = 0;
        reading.fault = readCount("margin", fields[columns.margin], 0, margin);
        entry.margin = margin;
    }
    if (!reading.fault && fields.size() > columns.ref && !fields[columns.ref].empty()) {
        reading.fault = refFault("ref", fields[columns.ref]);
        entry.ref = fields[columns.ref];
    }
    // A pair is designed whatever the alleles: the column is left unread.
    const bool allelesGiven = columns.alleles < fields.size() && !fields[columns.alleles].empty();
    if (!reading.fault && allelesGiven && assay != AssayType::pair) {
        const std::optional<SnpAlleles> alleles = parseAlleles(fields[columns.alleles]);
        if (alleles)
            entry.alleles = alleles->text();
        else
            reading.fault = "alleles " + quoted(fields[columns.alleles]) +
                            " are not two different bases written as C/T, which " + assayAsked(assay) +
                            " needs";
    }
    return reading;
}

LineReading readVcfLine(const std::string& line, AssayType assay) {
    LineReading reading;
    const std::vector<std::string> fields = tabFields(line);
    SnpEntry& entry = reading.entry;
    entry.id = fields.size() > 2 ? fields[2] : "";
    if (fields.size() < VCF_MIN_COLUMNS)
        reading.fault = fieldCountReason(line, fields.size(),
                                         "a VCF data line needs at least 5 "
                                         "(CHROM, POS, ID, REF, ALT)");
    else if (fields[0].empty())
        reading.fault = "CHROM is empty";
    else
        reading.fault = readCount("POS", fields[1], 1, entry.position);
    if (!reading.fault)
        reading.fault = refFault("REF", fields[VCF_REF_COLUMN]);
    if (!reading.fault && assay != AssayType::pair)
        reading.fault = vcfAllelesFault(fields[VCF_REF_COLUMN], fields[VCF_ALT_COLUMN], assay, entry.alleles);
    if (reading.fault)
        return reading;
    entry.ref = fields[VCF_REF_COLUMN];
    entry.contig = fields[0];
    if (entry.id.empty() || entry.id == ".")
        entry.id = entry.contig + ":" + std::to_string(entry.position);
    return reading;
}

// The SNPs read so far by id and by stem, so a later line that would share an earlier one's result files
// is told apart.
class SnpNames {
public:
    // Why entry cannot join the list, or nothing after it has joined.
    std::optional<std::string> clash(const SnpEntry& entry) {
        const auto sameId = lineOfId_.find(entry.id);
        if (sameId != lineOfId_.end())
            return "id " + quoted(entry.id) + " repeats line " + std::to_string(sameId->second);
        const auto sameStem = ownerOfStem_.find(entry.stem);
        if (sameStem != ownerOfStem_.end())
            return "id " + quoted(entry.id) + " has the same file name as line " +
                   std::to_string(sameStem->second.line) + "'s id " + quoted(sameStem->second.id);
        lineOfId_.emplace(entry.id, entry.line);
        ownerOfStem_.emplace(entry.stem, Owner{entry.line, entry.id});
        return std::nullopt;
    }

private:
    struct Owner {
        long line;
        std::string id;
    };
    std::unordered_map<std::string, long> lineOfId_;
    std::unordered_map<std::string, Owner> ownerOfStem_;
};

bool isTsvHeader(const std::vector<std::string>& fields) {
    return equalsIgnoringCase(fields[0], "id");
}

} // namespace

SnpInputFormat snpInputFormatOf(const std::string& fileName, const std::string& firstLine) {
    const std::string ending = ".vcf";
    const bool vcfName = fileName.size() >= ending.size() &&
                         equalsIgnoringCase(fileName.substr(fileName.size() - ending.size()), ending);
    const bool vcfText = firstLine.rfind("##fileformat=VCF", 0) == 0;
    return vcfName || vcfText ? SnpInputFormat::Vcf : SnpInputFormat::Tsv;
}

std::string snpStemOf(const std::string& id) {
    std::string stem = id;
    for (char& c : stem)
        if (!isStemSafe(c))
            c = '_';
    // A leading '.' would hide the files, and "." or ".." would name a folder.
    if (stem.empty() || stem[0] == '.')
        stem.insert(0, "_");
    if (stem.size() > SNP_STEM_MAX_BYTES)
        stem.resize(SNP_STEM_MAX_BYTES);
    return stem;
}

SnpList parseSnpList(std::istream& in, SnpInputFormat format, AssayType assay) {
    SnpList list;
    list.format = format;
    SnpNames names;
    bool headerPossible = format == SnpInputFormat::Tsv;
    TsvColumns columns;
    std::string rawLine;
    for (long lineNumber = 1; std::getline(in, rawLine); ++lineNumber) {
        std::string line = withoutLineEnd(rawLine);
        if (lineNumber == 1 && line.rfind(UTF8_BOM, 0) == 0)
            line.erase(0, UTF8_BOM.size());
        if (isBlank(line) || line[0] == '#')
            continue;
        if (headerPossible) {
            headerPossible = false;
            const std::vector<std::string> fields = tabFields(line);
            if (isTsvHeader(fields)) {
                columns = tsvColumnsOf(fields);
                continue;
            }
        }
        LineReading reading =
            format == SnpInputFormat::Tsv ? readTsvLine(line, columns, assay) : readVcfLine(line, assay);
        SnpEntry& entry = reading.entry;
        entry.line = lineNumber;
        if (!reading.fault) {
            entry.stem = snpStemOf(entry.id);
            reading.fault = names.clash(entry);
        }
        if (reading.fault)
            list.bad.push_back({lineNumber, entry.id, *reading.fault});
        else
            list.snps.push_back(std::move(entry));
    }
    return list;
}
