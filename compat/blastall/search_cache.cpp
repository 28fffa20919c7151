// What earlier searches found, kept beside the query files; entries keyed by everything that shapes them
// and sealed by a hash of their content.
#include "compat/blastall/search_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <tuple>
#include <utility>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "core/system/temp_file.h"
#include "core/text/text_utils.h"

namespace fs = std::filesystem;

namespace {

// Entries of format 1 carried no hash: they are refused as another format and searched again.
const std::string_view ENTRY_HEADER = "quorlen-blast-cache 2\n";
const std::string_view ENTRY_SUFFIX = ".hits";
const std::string_view TEMP_PREFIX = "entry-";
const std::size_t NAME_HEX_DIGITS = 16;
const std::size_t HASH_HEX_DIGITS = 16;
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

std::string hashOf(std::string_view text) {
    char hex[HASH_HEX_DIGITS + 1];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(XXH3_64bits(text.data(), text.size())));
    return hex;
}

// The shortest text that reads back as the same value.
std::string formatReal(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    // to_chars writes no terminating null; the returned ptr marks the end.
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Cuts the next line, without its newline, off the front of text; false when no whole line is left.
bool takeLine(std::string_view& text, std::string_view& line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// Cuts count tab-ended fields off the front of line, leaving what follows the last tab.
bool cutFields(std::string_view& line, std::string_view* fields, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        fields[k] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    return true;
}

std::optional<long long> countOf(std::string_view text) {
    const std::optional<long long> read = wholeLongOf(text);
    return read && *read >= 0 ? read : std::nullopt;
}

// One piece's line: nine tab-ended fields, then the subject's title. A repeat site's entry has hundreds of
// thousands of them, so the fields are cut out in place.
bool readPiece(std::string_view line, BlastHsp& hsp) {
    std::string_view fields[9];
    if (!cutFields(line, fields, 9))
        return false;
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
    hsp.subjectTitle = std::string(line);
    return true;
}

// The body after the key: the version, the counts, the pieces and the end line, with nothing after it.
bool readSearch(std::string_view rest, BlastSearchResult& result) {
    std::string_view line;
    if (!takeLine(rest, line))
        return false;
    result.programVersion = std::string(line);
    std::string_view counts[2];
    if (!takeLine(rest, line) || !cutFields(line, counts, 2))
        return false;
    const std::optional<long long> sequences = countOf(counts[0]), letters = countOf(counts[1]),
                                   pieces = countOf(line);
    if (!sequences || !letters || !pieces)
        return false;
    result.databaseSequences = static_cast<long>(*sequences);
    result.databaseLetters = *letters;
    // The count is the entry's own word: a damaged one must not ask for memory it cannot have.
    result.hsps.reserve(std::min<std::size_t>(static_cast<std::size_t>(*pieces), 1U << 20));
    for (long long i = 0; i < *pieces; ++i) {
        BlastHsp hsp;
        if (!takeLine(rest, line) || !readPiece(line, hsp))
            return false;
        result.hsps.push_back(std::move(hsp));
    }
    return takeLine(rest, line) && line == "end" && rest.empty();
}

// The whole file, read once into memory so that what is checked is what is parsed; nothing when it is not
// a plain file or cannot be read. A link in an entry's place is not followed.
std::optional<std::string> entryFileText(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.emplace(static_cast<std::size_t>(info.st_size) + 1, '\0');
        std::size_t have = 0;
        for (;;) {
            if (have == text->size())
                text->resize(text->size() * 2);
            const ssize_t got = read(fd, text->data() + have, text->size() - have);
            if (got == 0)
                break;
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                text.reset();
                break;
            }
            have += static_cast<std::size_t>(got);
        }
        if (text)
            text->resize(have);
    }
    close(fd);
    return text;
}

// Writes text into the fresh file at path, which must still be the file made there, not a link put in its
// place; false with errno set when it cannot.
bool writeEntryFile(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool whole = true;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else {
            if (wrote == 0)
                errno = EIO;
            whole = false;
            break;
        }
    }
    const int failure = errno;
    if (close(fd) != 0)
        return false;
    errno = failure;
    return whole;
}

// A name the cache gives its files: an entry (16 hex digits and the suffix) or a writer's temporary file
// (mkstemp's six letters and digits).
bool isCacheFileName(std::string_view name) {
    const auto onlyOf = [](std::string_view part, std::string_view letters) {
        return part.find_first_not_of(letters) == std::string_view::npos;
    };
    if (name.size() == NAME_HEX_DIGITS + ENTRY_SUFFIX.size())
        return name.substr(NAME_HEX_DIGITS) == ENTRY_SUFFIX &&
               onlyOf(name.substr(0, NAME_HEX_DIGITS), "0123456789abcdef");
    return name.size() == TEMP_PREFIX.size() + 6 && name.substr(0, TEMP_PREFIX.size()) == TEMP_PREFIX &&
           onlyOf(name.substr(TEMP_PREFIX.size()),
                  "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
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

std::string sealedEntry(std::string_view body) {
    std::string text;
    text.reserve(ENTRY_HEADER.size() + HASH_HEX_DIGITS + 1 + body.size());
    text.append(ENTRY_HEADER).append(hashOf(body)).append(1, '\n').append(body);
    return text;
}

std::optional<std::string_view> entryBody(std::string_view text) {
    if (text.substr(0, ENTRY_HEADER.size()) != ENTRY_HEADER)
        return std::nullopt;
    text.remove_prefix(ENTRY_HEADER.size());
    std::string_view hash;
    if (!takeLine(text, hash) || hash != hashOf(text))
        return std::nullopt;
    return text;
}

std::string cachedSearchText(const std::string& key, const BlastSearchResult& result) {
    std::ostringstream body;
    body << key.size() << '\n'
         << key << '\n'
         << result.programVersion << '\n'
         << result.databaseSequences << '\t' << result.databaseLetters << '\t' << result.hsps.size() << '\n';
    for (const BlastHsp& hsp : result.hsps)
        body << hsp.subjectOrdinal << '\t' << formatReal(hsp.bitScore) << '\t' << formatReal(hsp.evalue)
             << '\t' << hsp.queryStart << '\t' << hsp.queryEnd << '\t' << hsp.subjectStart << '\t'
             << hsp.subjectEnd << '\t' << hsp.querySeq << '\t' << hsp.subjectSeq << '\t' << hsp.subjectTitle
             << '\n';
    body << "end\n";
    return sealedEntry(body.str());
}

bool readCachedSearch(std::string_view text, const std::string& key, BlastSearchResult& result) {
    result = BlastSearchResult();
    const std::optional<std::string_view> body = entryBody(text);
    if (!body)
        return false;
    std::string_view rest = *body, line;
    if (!takeLine(rest, line) || countOf(line) != static_cast<long long>(key.size()) ||
        rest.substr(0, key.size()) != key)
        return false;
    rest.remove_prefix(key.size());
    return takeLine(rest, line) && line.empty() && readSearch(rest, result);
}

std::string SearchCache::unusableReason() const {
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0)
        return std::string("cannot be read: ") + std::strerror(errno);
    if (S_ISLNK(info.st_mode))
        return "is a symbolic link, which the search cache does not follow";
    if (!S_ISDIR(info.st_mode))
        return "is not a folder";
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::string("cannot be written: ") + std::strerror(errno);
    return "";
}

std::string SearchCache::entryPath(const std::string& key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(key));
    return folder + "/" + name + std::string(ENTRY_SUFFIX);
}

bool SearchCache::find(const std::string& key, BlastSearchResult& result) const {
    if (!unusableReason().empty())
        return false;
    const std::optional<std::string> text = entryFileText(entryPath(key));
    return text && readCachedSearch(*text, key, result);
}

bool SearchCache::store(const std::string& key, const BlastSearchResult& result, std::string& error) const {
    struct stat info {};
    std::error_code made;
    if (lstat(folder.c_str(), &info) != 0 && errno == ENOENT)
        fs::create_directories(folder, made);
    if (made) {
        error = "cannot make the search cache folder '" + folder + "': " + made.message();
        return false;
    }
    if (const std::string reason = unusableReason(); !reason.empty()) {
        error = "the search cache folder '" + folder + "' " + reason;
        return false;
    }
    TempFile file;
    if (!file.create(std::string(TEMP_PREFIX), error, folder))
        return false;
    if (!writeEntryFile(file.path(), cachedSearchText(key, result))) {
        error = "cannot write the search cache entry '" + file.path() + "': " + std::strerror(errno);
        return false;
    }
    return file.renameTo(entryPath(key), error);
}

void SearchCache::trim(std::size_t mostEntries, std::uintmax_t mostBytes) const {
    // The folder itself, never a link's target: every name below is looked up and removed within it.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0)
        return;
    DIR* const listing = fdopendir(folderFd);
    if (!listing) {
        close(folderFd);
        return;
    }
    struct Entry {
        timespec written;
        std::uintmax_t bytes;
        std::string name;
    };
    std::vector<Entry> entries;
    // A temporary file a killed writer left also counts, so it goes in time; other files are not ours.
    for (const dirent* file = readdir(listing); file; file = readdir(listing)) {
        struct stat info {};
        if (isCacheFileName(file->d_name) &&
            fstatat(folderFd, file->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            entries.push_back({info.st_mtim, static_cast<std::uintmax_t>(info.st_size), file->d_name});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.written.tv_sec, a.written.tv_nsec, a.name) >
               std::tie(b.written.tv_sec, b.written.tv_nsec, b.name);
    });
    std::uintmax_t bytes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bytes += entries[i].bytes;
        if (i >= mostEntries || bytes > mostBytes)
            unlinkat(folderFd, entries[i].name.c_str(), 0);
    }
    closedir(listing);
}
