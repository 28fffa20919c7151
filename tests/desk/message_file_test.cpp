// The message file under load: the window process appends while the progress process takes.
#include "desk/message_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "desk/progress_channel.h"
#include "support/scratch.h"

namespace {

// Reads the digits between "msg" and the first space: a line that starts with msg00012 and a space
// gives 12.
int messageNumber(const std::string& line) {
    return std::stoi(line.substr(3, line.find(' ') - 3));
}

TEST(MessageFile, MessagesWrittenFastWhileTheReaderTicksAreNeitherLostNorDoubledAndKeepTheirOrder) {
    ScratchDir scratch("message-file");
    const std::filesystem::path saved = std::filesystem::current_path();
    // The working directory belongs to the whole process, so writer and reader both work in the
    // scratch folder. It is put back only after the writer has been joined.
    std::filesystem::current_path(scratch.path());

    const int count = 4000;
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int i = 0; i < count; ++i)
            tellProgressMsg("message " + std::to_string(i));
        // Cleared after the last message, so the reader's loop cannot stop while messages are
        // still being sent.
        writing = false;
    });
    configIO<std::string, std::string> reader("", "");
    std::vector<std::string> shown;
    int takes = 0;
    while (writing) {
        for (std::string& line : takeProgressMessages(reader))
            shown.push_back(std::move(line));
        ++takes;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    writer.join();
    // The loop may have made its last take before the final messages were written. With the writer
    // joined, one more take collects whatever remains.
    for (std::string& line : takeProgressMessages(reader))
        shown.push_back(std::move(line));
    std::filesystem::current_path(saved);

    ASSERT_EQ(shown.size(), static_cast<std::size_t>(count));
    // If all messages had come in one or two takes, the two sides would hardly have overlapped and
    // the checks below would prove little.
    EXPECT_GT(takes, 2) << "the reader never ran while the writer wrote";
    // The starting number is read from the first message instead of being assumed; only the steps
    // after it matter.
    const int first = messageNumber(shown.front());
    for (int i = 0; i < count; ++i) {
        // Consecutive numbers rule out a lost, doubled or misplaced message at once, and the text
        // then shows that number and content stayed together.
        ASSERT_EQ(messageNumber(shown[i]), first + i) << shown[i];
        ASSERT_EQ(shown[i].substr(shown[i].find("  ")), "  message " + std::to_string(i) + "\n");
    }
}

TEST(MessageFile, AFolderThatCannotHoldTheFileIsNamed) {
    ScratchDir scratch("message-file");
    std::string error;
    const std::string path = scratch.file("missing/pio.msg");
    EXPECT_FALSE(appendToMessageFile(path, "msg00001=x\n", error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // Taking from a file that does not exist is no error, it just gives no messages.
    EXPECT_EQ(takeMessageFile(path), "");
}

// A link planted at the message file is neither written nor read through: the appender puts a file of its
// own in its place, and a link the taker finds gives no messages.
TEST(MessageFile, ALinkAtTheNameIsNeverFollowedAndTheChannelKeepsWorking) {
    ScratchDir scratch("message-file"), outside("message-file-outside");
    const std::string own = outside.file("own.txt"), path = scratch.file("pio.msg");
    writeFile(own, "msg00001=not a message of this run\n");
    std::filesystem::create_symlink(own, path);
    EXPECT_EQ(takeMessageFile(path), "");
    // The link must not live on under the name used for taken messages either.
    EXPECT_FALSE(std::filesystem::is_symlink(scratch.file("pio.msg.taken")));

    // Removes the link itself, not its target, and does nothing if the taker has already cleared
    // the name, so the second link can be planted.
    std::filesystem::remove(path);
    std::filesystem::create_symlink(own, path);
    std::string error;
    ASSERT_TRUE(appendToMessageFile(path, "msg00002=sent\n", error)) << error;
    EXPECT_EQ(readFile(own), "msg00001=not a message of this run\n");
    // Only the appended message comes back, which shows that the taker reads the new file and not
    // the one the link led to.
    EXPECT_EQ(takeMessageFile(path), "msg00002=sent\n");
}

} // namespace
