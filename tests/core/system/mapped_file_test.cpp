// Tests of reading a file through a read-only mapping.
#include "core/system/mapped_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scratch.h"

namespace {

TEST(MappedFile, MapsTheBytesAndKeepsThemReadableAfterLettingPagesGo) {
    ScratchDir dir("mapped-file");
    std::string text;
    for (int i = 0; text.size() < (3u << 20); ++i)
        text += std::to_string(i) + (i % 7 == 0 ? "\n" : "ACGT");
    writeFile(dir.file("genome.fa"), text);
    const auto mapped = MappedFile::open(dir.file("genome.fa"));
    ASSERT_NE(mapped, nullptr);
    ASSERT_EQ(mapped->bytes(), text);
    // Pages let go are read again from the file, not lost: a stretch that is not page-aligned included.
    mapped->letGo(123, text.size() - 456);
    mapped->letGo(0, text.size() + 1);
    EXPECT_EQ(mapped->bytes(), text);
}

TEST(MappedFile, AnEmptyFileMapsToNoBytesAndWhatCannotBeOpenedToNothing) {
    ScratchDir dir("mapped-file");
    writeFile(dir.file("empty.fa"), "");
    const auto empty = MappedFile::open(dir.file("empty.fa"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->bytes().empty());
    EXPECT_EQ(MappedFile::open(dir.file("missing.fa")), nullptr);
    EXPECT_EQ(MappedFile::open(dir.path()), nullptr) << "a folder";
}

} // namespace
