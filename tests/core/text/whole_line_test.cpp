// Tests that a line reaches its stream in one piece, its line end included.
#include "core/text/whole_line.h"

#include <gtest/gtest.h>

#include <streambuf>
#include <vector>

namespace {

// Keeps each piece a stream hands it, as a file descriptor would see each write.
class PieceBuffer : public std::streambuf {
public:
    std::vector<std::string> pieces;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pieces.emplace_back(text, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type character) override {
        if (!traits_type::eq_int_type(character, traits_type::eof()))
            pieces.emplace_back(1, traits_type::to_char_type(character));
        return character;
    }
};

TEST(WholeLine, TheTextAndItsLineEndGoOutAsOnePiece) {
    PieceBuffer buffer;
    std::ostream out(&buffer);
    writeWholeLine(out, "progress 6 of 11");
    writeWholeLine(out, "");
    EXPECT_EQ(buffer.pieces, (std::vector<std::string>{"progress 6 of 11\n", "\n"}));
}

} // namespace
