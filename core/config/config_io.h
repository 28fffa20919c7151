// A key/value map kept in the line-oriented text file format that every key/value file uses.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "core/config/adv_map.h"

// Used with K = V = std::string only.
template <class K, class V> class configIO : public advMap<K, V> {
public:
    configIO(V defaultValue, std::string fileName);

    // Reads fileName; an empty name does nothing, an unreadable file reads as empty.
    void loadFile(std::string fileName, bool append);
    // The parsing step of loadFile, separate so it can be fed a literal.
    void loadStream(std::istream& in, bool append);
    // Silent: a file that cannot be written is simply not written.
    void saveFile(std::string fileName, bool append, bool writeHeader);
    // Writes the whole map, without header, in place of the file's contents in one step, so a failure
    // leaves the old file whole; false with error naming the file and the reason. Remembers fileName
    // as saveFile does.
    [[nodiscard]] bool saveFileChecked(std::string fileName, std::string& error);
    // key=value lines in key order, to standard output (or the given stream).
    void dump(std::ostream& out);
    void dump();

    std::string fileName;
};
