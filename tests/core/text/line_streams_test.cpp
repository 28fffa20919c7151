// Tests that a LineWriter hands its descriptor each line in one write, however the line was put together.
#include "core/text/line_streams.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A socket whose reader sees each write on its own, as it was written.
class WriteRecorder {
public:
    WriteRecorder() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0); }
    ~WriteRecorder() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    int fd() const { return ends[1]; }
    // The writes so far, oldest first.
    std::vector<std::string> writes() {
        std::vector<std::string> taken;
        char buffer[4096];
        for (ssize_t size; (size = ::recv(ends[0], buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            taken.emplace_back(buffer, static_cast<std::size_t>(size));
        return taken;
    }

private:
    int ends[2] = {-1, -1};
};

TEST(LineWriter, EachLineGoesOutInOneWriteHoweverItWasPutTogether) {
    WriteRecorder recorder;
    {
        LineWriter writer(recorder.fd());
        std::ostream out(&writer);
        // The trace that another process's line once cut in two.
        out << "progress " << 6 << " of " << 11 << std::endl;
        EXPECT_EQ(recorder.writes(), (std::vector<std::string>{"progress 6 of 11\n"}));
        // Several lines in one piece go out a line at a time; the open rest waits for its line end.
        out << "first\nsecond\n\nthird, ";
        EXPECT_EQ(recorder.writes(), (std::vector<std::string>{"first\n", "second\n", "\n"}));
        out << 'x' << '\n';
        EXPECT_EQ(recorder.writes(), (std::vector<std::string>{"third, x\n"}));
        // A flush writes a line left open on purpose (a prompt, or before a fork).
        out << "starting" << std::flush;
        EXPECT_EQ(recorder.writes(), (std::vector<std::string>{"starting"}));
        out << "left open";
    }
    EXPECT_EQ(recorder.writes(), (std::vector<std::string>{"left open"})) << "kept text lost at the end";
}

TEST(LineWriter, AWriteThatFailsIsTheStreamsError) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[1]);
    LineWriter writer(ends[0]); // read-only: every write fails
    std::ostream out(&writer);
    out << "a line\n";
    EXPECT_TRUE(out.bad());
    ::close(ends[0]);
}

} // namespace
