// The window a design step cuts around the SNP from the contig: the record it comes from, the SNP past the
// record's end, the bases as Primer3 reads them and the sequence file Primer3 is given.
#include "core/design/contig_window.h"

#include <fstream>
#include <optional>
#include <vector>

#include "core/config/setting_keys.h"
#include "core/sequence/ambiguity_codes.h"
#include "core/sequence/fasta_index.h"
#include "core/sequence/fasta_records.h"
#include "core/text/progress_hook.h"
#include "core/text/text_utils.h"
#include "core/tools/run_failure.h"
#include "core/tools/working_file.h"

namespace {

// Stops the run on a contig file that does not read as FASTA: a compressed one is named as such.
[[noreturn]] void failOnContigLayout(const std::string& contigFile, const std::string& problem) {
    if (isGzipFile(contigFile))
        throw RunFailure("contig " + contigFile + " is gzip-compressed: unpack it first (gunzip -k " +
                         contigFile + ")");
    throw RunFailure(problem);
}

// Loads the window from the record the settings name; returns the record's length.
long long loadNamedRecordWindow(const SnpTarget& s, fastaLoader& window, int start, int length) {
    std::string why;
    std::optional<FastaRecords> records = FastaRecords::open(s.contigFile, why);
    if (!records)
        failOnContigLayout(s.contigFile, "contig file " + s.contigFile +
                                             " cannot be indexed to find record '" + s.contigRecord +
                                             "': " + why);
    const std::optional<long> record = records->find(s.contigRecord);
    if (!record)
        throw RunFailure("contig file " + s.contigFile + " has no record named '" + s.contigRecord + "'");
    window.loadFastaRecord(*records, *record, start, length);
    return records->index(*record).length;
}

// Whether the SNP lies past the end of the record the window was cut from.
bool snpPastTheEnd(const SnpTarget& s, fastaLoader& window) {
    return window.global2Local(s.snpPosition) > static_cast<int>(window.getSequence().size());
}

[[noreturn]] void failPastTheEnd(const SnpTarget& s, const std::string& contig, long long length,
                                 const std::string& advice = "") {
    throw RunFailure("SNP position " + std::to_string(s.snpPosition) + " lies past the end of contig " +
                     contig + ", which is " + std::to_string(length) + " bases long" + advice);
}

// Loads the window from the file's first record. A file of several records is named (when sayRecords),
// since the SNP may lie in another one.
void loadFirstRecordWindow(const SnpTarget& s, fastaLoader& window, int start, int length, bool sayRecords) {
    if (window.loadFastaFile(s.contigFile, start, length) == 0)
        failOnContigLayout(s.contigFile, "contig " + s.contigFile +
                                             " is not a FASTA file (its first line does not begin with '>')");
    std::string why;
    const long records = fastaRecordCount(s.contigFile, why);
    if (records < 0)
        throw RunFailure("contig " + s.contigFile + " cannot be read: " + why);
    if (records < 2) {
        if (snpPastTheEnd(s, window))
            failPastTheEnd(s, s.contigFile, fastaRecordLength(s.contigFile));
        return;
    }
    const std::string count = std::to_string(records);
    const std::string name = recordNameOf(window.getHeader());
    if (snpPastTheEnd(s, window))
        failPastTheEnd(s, "'" + name + "' in " + s.contigFile, fastaRecordLength(s.contigFile),
                       ": it is the first of the file's " + count +
                           " records; name the one that holds the SNP in " + settingKey::SNP_CONTIG_RECORD);
    if (sayRecords)
        pipelineNotice("contig " + s.contigFile + " holds " + count +
                       " records: the SNP is taken in the first, '" + name + "' (" +
                       settingKey::SNP_CONTIG_RECORD + " names another)");
}

} // namespace

std::string loadWindow(const SnpTarget& s, fastaLoader& window, bool sayRecords) {
    if (!std::ifstream(s.contigFile))
        failOnFile("read the contig", s.contigFile);
    const int start = s.snpPosition - s.halfWindow - 1;
    if (s.contigRecord.empty()) {
        loadFirstRecordWindow(s, window, start, 2 * s.halfWindow, sayRecords);
    } else {
        const long long length = loadNamedRecordWindow(s, window, start, 2 * s.halfWindow);
        if (snpPastTheEnd(s, window))
            failPastTheEnd(s, "'" + s.contigRecord + "' in " + s.contigFile, length);
    }
    return window.getSequence();
}

std::string primer3Window(const std::string& contigFile, const std::string& bases, int offset) {
    std::string fed, error;
    std::vector<AmbiguousBase> changed;
    if (!primer3Bases(bases, offset, fed, changed, error))
        throw RunFailure("contig " + contigFile + ": " + error);
    if (!changed.empty())
        pipelineNotice(ambiguityNotice(contigFile, changed));
    return fed;
}

void writeSequenceFile(const std::string& path, const std::string& bases) {
    writeWorkingFile("write the Primer3 sequence file", path, "SEQUENCE=" + bases);
}
