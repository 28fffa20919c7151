// A key/value map kept in the line-oriented text file format that every key/value file uses.
#include "core/config/config_io.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "core/system/atomic_write.h"
#include "core/text/progress_hook.h"
#include "core/text/text_utils.h"

namespace {

const std::string continuationMark = "|->|";
// The UTF-8 byte-order mark some editors put at a file's start.
const std::string byteOrderMark = "\xEF\xBB\xBF";

// One line of at most 1023 characters, as a 1024-byte buffer holds. The rest of a longer line comes
// back from the next calls as further lines, so the reading never stalls on it; a long value without
// "=" is thereby read whole, its pieces being appended to the key of its first piece. A line end of a file
// saved on Windows is a line end here too.
bool readLine(std::istream& in, std::string& line) {
    char buffer[1024];
    in.getline(buffer, sizeof buffer);
    if (in.bad() || (in.fail() && in.eof()))
        return false;
    if (in.fail())
        in.clear();
    line = buffer;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

template <class K, class V>
configIO<K, V>::configIO(V defaultValue, std::string fileName)
    : advMap<K, V>(defaultValue), fileName(fileName) {
    if (!fileName.empty())
        loadFile(fileName, false);
}

template <class K, class V> void configIO<K, V>::loadFile(std::string fileName, bool append) {
    if (fileName.empty())
        return;
    this->fileName = fileName;
    std::ifstream in(fileName);
    // An unreadable file reads as an empty one.
    loadStream(in, append);
}

template <class K, class V> void configIO<K, V>::loadStream(std::istream& in, bool append) {
    if (!append)
        this->clear();
    // Tokens are never empty, so an empty current key means "no key line read yet".
    K currentKey;
    auto appendToCurrent = [&](const std::string& text) {
        if (!currentKey.empty())
            (*this)(currentKey) += text;
    };
    std::string line;
    bool firstLine = true;
    while (readLine(in, line)) {
        if (firstLine && startsWith(line, byteOrderMark))
            line.erase(0, byteOrderMark.size());
        firstLine = false;
        if (line.empty() || startsWith(line, "//"))
            continue;
        if (startsWith(line, continuationMark)) {
            appendToCurrent(line.substr(continuationMark.size()));
            continue;
        }
        std::vector<std::string> tokens = str_split(line, "=");
        if (tokens.empty())
            continue;
        if (tokens.size() == 1 && line.back() != '=') {
            // A line of one token with no "=" behind it continues the current value.
            appendToCurrent(tokens[0]);
            continue;
        }
        V value;
        for (std::size_t i = 1; i < tokens.size(); ++i)
            value += (i == 1 ? "" : "=") + tokens[i];
        currentKey = tokens[0];
        this->setVal(currentKey, value);
    }
}

template <class K, class V>
void configIO<K, V>::saveFile(std::string fileName, bool append, bool writeHeader) {
    if (fileName.empty())
        return;
    this->fileName = fileName;
    std::ofstream out(fileName, append ? std::ios::app : std::ios::trunc);
    if (!out)
        return;
    if (writeHeader)
        out << "//Created by ConfigIO\n";
    dump(out);
}

template <class K, class V> bool configIO<K, V>::saveFileChecked(std::string fileName, std::string& error) {
    this->fileName = fileName;
    if (fileName.empty()) {
        error = "cannot save the settings: no file name is given";
        return false;
    }
    std::ostringstream text;
    dump(text);
    return replaceFileContents(fileName, text.str(), error);
}

template <class K, class V> void configIO<K, V>::dump(std::ostream& out) {
    for (const auto& entry : *this)
        out << entry.first << "=" << entry.second << "\n";
}

template <class K, class V> void configIO<K, V>::dump() {
    dump(runEcho());
}

template class configIO<std::string, std::string>;
