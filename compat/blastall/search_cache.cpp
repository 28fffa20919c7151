// What earlier searches found, kept beside the query files; entries keyed by everything that shapes them.
#include "compat/blastall/search_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/config/temp_file.h"
#include "core/text/text_utils.h"

namespace fs = std::filesystem;

namespace {

// Lets a search be answered from a file written by an earlier one. A caller joins
// searchToolsIdentity's text with the options and bases through searchKey, and that key drives
// everything else: its hash names the entry's file, and its full text is stored inside and
// compared on reading. The writer and the reader agree only on the order of fields, so they must
// change together, with a new ENTRY_HEADER so that entries in the former layout are refused. A
// refused entry is simply a miss, which a later store under the same key replaces.
const char* const ENTRY_HEADER = "quorlen-blast-cache 1";
const char* const ENTRY_SUFFIX = ".hits";
const char* const BLASTN = "blastn";
// The files makeblastdb writes for a nucleotide database (or the alias that lists its volumes).
const char* const INDEX_SUFFIXES[] = {".nal", ".nin", ".nsq", ".nhr"};

// A file that stat cannot reach adds nothing to the identity. An absent index file therefore costs
// no error, yet its later appearance changes the key.
std::string fileIdentity(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return "";
    std::ostringstream text;
    text << path << ' ' << info.st_size << ' ' << info.st_mtim.tv_sec << '.' << info.st_mtim.tv_nsec << ' '
         << info.st_ino << '\n';
    return text.str();
}

std::string programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    // An empty PATH element stands for the working directory, hence the "." below. When no folder
    // holds the program, the bare name is returned and fileIdentity looks it up relative to the
    // working directory.
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return name;
}

// The shortest text that reads back as the same value.
std::string formatReal(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    // to_chars writes no terminating null; the returned ptr marks the end.
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// One piece's line: nine tab-ended fields, then the subject's title. A repeat site's entry has hundreds of
// thousands of them, so the fields are cut out in place rather than streamed.
bool readPiece(std::string_view line, BlastHsp& hsp) {
    std::string_view fields[9];
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        field = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    // Matched by position with wholeFields below. Fields 1 and 2 are the two real numbers, and 7
    // and 8 the aligned sequences, so a new field shifts these indexes as well as the order in
    // writeCachedSearch.
    long* const wholes[] = {&hsp.subjectOrdinal, &hsp.queryStart, &hsp.queryEnd, &hsp.subjectStart,
                            &hsp.subjectEnd};
    const std::string_view wholeFields[] = {fields[0], fields[3], fields[4], fields[5], fields[6]};
    for (std::size_t k = 0; k < 5; ++k) {
        const std::optional<long long> read = wholeLongOf(wholeFields[k]);
        if (!read)
            return false;
        *wholes[k] = static_cast<long>(*read);
    }
    for (auto [field, real] : {std::pair(fields[1], &hsp.bitScore), std::pair(fields[2], &hsp.evalue)}) {
        const std::optional<double> read = wholeRealOf(field);
        if (!read)
            return false;
        *real = *read;
    }
    if (fields[7].empty() || fields[8].empty())
        return false;
    hsp.querySeq = std::string(fields[7]);
    hsp.subjectSeq = std::string(fields[8]);
    // What is left lies behind the ninth tab, so a title may contain tabs itself or be empty.
    hsp.subjectTitle = std::string(line);
    return true;
}

} // namespace

std::string searchToolsIdentity(const std::string& database) {
    std::string identity = fileIdentity(programOnPath(BLASTN));
    for (const char* suffix : INDEX_SUFFIXES)
        identity += fileIdentity(database + suffix);
    return identity;
}

std::string searchKey(const std::string& toolsIdentity, const std::vector<std::string>& searchOptions,
                      const std::string& bases) {
    std::string key = toolsIdentity;
    // The tab after each option keeps the boundaries visible: "a", "bc" gives a different key from
    // "ab", "c".
    for (const std::string& option : searchOptions)
        key += option + '\t';
    return key + '\n' + bases;
}

void writeCachedSearch(std::ostream& out, const std::string& key, const BlastSearchResult& result) {
    out << ENTRY_HEADER << '\n'
        << key.size() << '\n'
        << key << '\n'
        << result.programVersion << '\n'
        << result.databaseSequences << '\t' << result.databaseLetters << '\t' << result.hsps.size() << '\n';
    for (const BlastHsp& hsp : result.hsps)
        out << hsp.subjectOrdinal << '\t' << formatReal(hsp.bitScore) << '\t' << formatReal(hsp.evalue)
            << '\t' << hsp.queryStart << '\t' << hsp.queryEnd << '\t' << hsp.subjectStart << '\t'
            << hsp.subjectEnd << '\t' << hsp.querySeq << '\t' << hsp.subjectSeq << '\t' << hsp.subjectTitle
            << '\n';
    out << "end\n";
}

bool readCachedSearch(std::istream& in, const std::string& key, BlastSearchResult& result) {
    result = BlastSearchResult();
    std::string line;
    std::size_t keyLength = 0;
    // Reading the number stops in front of its line feed, which in.get() must consume so that the
    // key starts at the right byte. Comparing the length first also keeps a damaged number from
    // sizing the buffer below.
    if (!std::getline(in, line) || line != ENTRY_HEADER || !(in >> keyLength) || keyLength != key.size() ||
        in.get() != '\n')
        return false;
    std::string storedKey(keyLength, '\0');
    if (!in.read(storedKey.data(), static_cast<std::streamsize>(keyLength)) || storedKey != key ||
        in.get() != '\n' || !std::getline(in, result.programVersion))
        return false;
    std::size_t pieces = 0;
    if (!std::getline(in, line) ||
        !(std::istringstream(line) >> result.databaseSequences >> result.databaseLetters >> pieces))
        return false;
    // The count is the entry's own word: a damaged one must not ask for memory it cannot have.
    result.hsps.reserve(std::min<std::size_t>(pieces, 1U << 20));
    for (std::size_t i = 0; i < pieces; ++i) {
        BlastHsp hsp;
        if (!std::getline(in, line) || !readPiece(line, hsp))
            return false;
        result.hsps.push_back(std::move(hsp));
    }
    // An entry cut short (a full disk) lacks its last line.
    return std::getline(in, line) && line == "end";
}

std::string SearchCache::entryPath(const std::string& key) const {
    char name[32];
    // Keys with the same hash share one file, so the later store replaces the earlier entry. The
    // comparison with the stored key then makes the other search a miss instead of giving it a
    // wrong answer.
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(key));
    return folder + "/" + name + ENTRY_SUFFIX;
}

bool SearchCache::find(const std::string& key, BlastSearchResult& result) const {
    std::ifstream entry(entryPath(key));
    return entry && readCachedSearch(entry, key, result);
}

bool SearchCache::store(const std::string& key, const BlastSearchResult& result, std::string& error) const {
    std::error_code made;
    // A folder that already exists is no error here.
    fs::create_directories(folder, made);
    if (made) {
        error = "cannot make the search cache folder '" + folder + "': " + made.message();
        return false;
    }
    TempFile file;
    // Created in the cache folder itself, so the rename at the end stays within one file system.
    if (!file.create("entry-", error, folder))
        return false;
    std::ofstream out(file.path());
    writeCachedSearch(out, key, result);
    // Closing flushes what is still buffered, so a full disk shows in the stream's state before
    // the entry gets its final name.
    out.close();
    if (!out) {
        error = "cannot write the search cache entry '" + file.path() + "': " + std::strerror(errno);
        return false;
    }
    return file.renameTo(entryPath(key), error);
}

void SearchCache::trim(std::size_t mostEntries, std::uintmax_t mostBytes) const {
    struct Entry {
        fs::file_time_type written;
        std::uintmax_t bytes;
        fs::path path;
    };
    std::vector<Entry> entries;
    // With a folder that does not exist yet, the error goes here, the loop has nothing to visit
    // and the trim does nothing.
    std::error_code failed;
    // Every file counts, so a temporary file a killed writer left also goes in time.
    for (const fs::directory_entry& file : fs::directory_iterator(folder, failed)) {
        std::error_code gone;
        Entry entry{file.last_write_time(gone), file.file_size(gone), file.path()};
        if (!gone)
            entries.push_back(std::move(entry));
    }
    // Newest first, so the entries to keep form the front of the list.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written > b.written; });
    std::uintmax_t bytes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The total also counts entries being removed, so once the limit is passed all older ones
        // go too. With a limit of 100 and sizes 60, 50 and 10, the totals are 60, 110 and 120: the
        // last two are removed, although the third alone would have fitted.
        bytes += entries[i].bytes;
        std::error_code ignored;
        if (i >= mostEntries || bytes > mostBytes)
            fs::remove(entries[i].path, ignored);
    }
}
