// A FASTA database's bases read through a .fai index, and the reason they cannot be.
#include "core/pipeline/database_layout.h"

#include <cerrno>
#include <new>

std::optional<FastaRecords> openDatabaseRecords(const std::string& path, std::string& why) {
    errno = 0;
    std::optional<FastaRecords> records = FastaRecords::open(path, why);
    if (!records && errno == ENOMEM)
        throw std::bad_alloc();
    return records;
}
