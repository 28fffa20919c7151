// Lines written in one piece.
#include "core/text/whole_line.h"

void writeWholeLine(std::ostream& out, std::string text) {
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
}
