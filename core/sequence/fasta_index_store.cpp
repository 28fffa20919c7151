// The ".fai" beside a FASTA file, checked against the record of the file it was built from and rebuilt,
// with a new record, when that file's content changed.
#include "core/sequence/fasta_index_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <streambuf>
#include <unistd.h>
#include <vector>

#include "core/config/file_names.h"
#include "core/system/atomic_write.h"
#include "core/system/file_text.h"
#include "core/system/source_identity.h"
#include "core/text/progress_hook.h"

namespace fs = std::filesystem;

namespace {

// Hands a file's bytes to the index being built and hashes each as it goes, so the hash recorded is of the
// very bytes the index describes, and the file is read once.
class HashingFileBuffer : public std::streambuf {
public:
    explicit HashingFileBuffer(const std::string& path)
        : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), block(1 << 20) {}
    ~HashingFileBuffer() override {
        if (fd >= 0)
            ::close(fd);
    }
    HashingFileBuffer(const HashingFileBuffer&) = delete;
    HashingFileBuffer& operator=(const HashingFileBuffer&) = delete;

    bool opened() const { return fd >= 0; }
    // The hash of the whole file, what the build left unread included; nothing when a read failed, since
    // the build then saw the file cut short.
    std::optional<std::string> wholeHash() {
        while (underflow() != traits_type::eof())
            setg(egptr(), egptr(), egptr());
        if (failed)
            return std::nullopt;
        return hasher.hex();
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (fd < 0 || failed)
            return traits_type::eof();
        ssize_t got = 0;
        do
            got = ::read(fd, block.data(), block.size());
        while (got < 0 && errno == EINTR);
        if (got <= 0) {
            failed = got < 0;
            return traits_type::eof();
        }
        hasher.add(block.data(), static_cast<std::size_t>(got));
        setg(block.data(), block.data(), block.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    int fd;
    std::vector<char> block;
    ContentHasher hasher;
    bool failed = false;
};

std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

bool exists(const std::string& path) {
    std::error_code failure;
    return fs::exists(path, failure);
}

std::optional<SourceIdentity> recordedSource(const std::string& path) {
    std::string text = fileText(path + fileName::FASTA_INDEX_SOURCE_SUFFIX);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return parseSourceIdentity(text);
}

std::optional<std::vector<FastaIndex>> savedIndex(const std::string& path, const FastaIndexUse& use) {
    const std::string fai = path + fileName::FASTA_INDEX_SUFFIX;
    if (!unreadableFileReason(fai).empty())
        return std::nullopt;
    std::optional<std::vector<FastaIndex>> records = parseFastaIndexes(fileText(fai));
    if (!records || !use.fits(*records, path))
        return std::nullopt;
    return records;
}

// The record goes after the index: a reader that finds the new record finds the new index too. A failure
// leaves the index of this run in memory, and the next run checks the file again.
void saveRecord(const std::string& path, const SourceIdentity& source) {
    std::string error;
    if (!replaceFileContents(path + fileName::FASTA_INDEX_SOURCE_SUFFIX, formatSourceIdentity(source) + "\n",
                             error))
        pipelineNotice("warning: " + error + "; " + path + " is checked again on its next use");
}

void saveIndex(const std::string& path, const std::vector<FastaIndex>& records,
               const SourceIdentity& source) {
    std::string text;
    for (const FastaIndex& record : records)
        text += formatFastaIndex(record);
    std::string error;
    if (!replaceFileContents(path + fileName::FASTA_INDEX_SUFFIX, text, error)) {
        pipelineNotice("warning: " + error + "; the index of " + path + " is kept in memory for this run");
        return;
    }
    saveRecord(path, source);
}

// The index built from the file as it is now, saved beside it when save is set. Its record holds the
// file's size and times from before it was read: should the file change meanwhile, they differ from what
// it then has, and the next use hashes it again.
std::optional<std::vector<FastaIndex>> buildIndex(const std::string& path, const FastaIndexUse& use,
                                                  bool save, std::string& why) {
    std::optional<SourceIdentity> source = statIdentityOf(path, why);
    HashingFileBuffer file(path);
    if (!source)
        return std::nullopt;
    if (!file.opened()) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::istream in(&file);
    std::optional<std::vector<FastaIndex>> records = use.build(in, why);
    std::optional<std::string> hash = file.wholeHash();
    if (records && !hash)
        why = "it cannot be read to its end";
    if (!records || !hash)
        return std::nullopt;
    source->contentHash = *hash;
    if (save)
        saveIndex(path, *records, *source);
    return records;
}

} // namespace

std::optional<std::vector<FastaIndex>> checkedFastaIndex(const std::string& path, const FastaIndexUse& use,
                                                         std::string& why) {
    // access() asks of the folder what a write would: its mode and a file system mounted read-only.
    const std::string folder = folderOf(path);
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    std::string stale; // why the index beside the file is not used, when the user should know
    if (const std::optional<SourceIdentity> recorded = recordedSource(path)) {
        const SourceCheck check = checkSource(path, *recorded);
        if (check.state == SourceState::Unreadable) {
            why = check.error;
            return std::nullopt;
        }
        if (check.state == SourceState::Changed) {
            stale = path + " changed since its index was built";
        } else if (std::optional<std::vector<FastaIndex>> saved = savedIndex(path, use)) {
            if (check.state == SourceState::Restated && writable)
                saveRecord(path, check.now);
            return saved;
        }
    } else if (!writable && exists(path + fileName::FASTA_INDEX_SUFFIX)) {
        // An index of an older version, or samtools', says nothing of what it was built from. Where a
        // record can be written it is rebuilt at once, which is cheap, and quietly.
        stale = path + fileName::FASTA_INDEX_SUFFIX + " holds no record of the file it was built from";
    }
    // A reader that goes without reads the file itself: nothing stale is used, and nothing to say.
    if (!writable && !use.buildUnsaved)
        return std::nullopt;
    std::optional<std::vector<FastaIndex>> built = buildIndex(path, use, writable, why);
    // Said only by a reader that could index the file: one whose index cannot describe its layout (a file
    // of several records read for its first) goes without, and another reader rebuilds it.
    if (built && !stale.empty())
        pipelineNotice(stale +
                       (writable ? ": rebuilding its .fai"
                                 : ": rebuilding its .fai in memory, as " + folder + " cannot be written"));
    return built;
}

std::optional<std::string> fastaContentHash(const std::string& path, std::string& error) {
    if (const std::optional<SourceIdentity> recorded = recordedSource(path)) {
        SourceCheck check = checkSource(path, *recorded);
        if (check.state == SourceState::Unreadable) {
            error = check.error;
            return std::nullopt;
        }
        return check.state == SourceState::Same ? recorded->contentHash : check.now.contentHash;
    }
    return contentHashOf(path, error);
}
