// The hit bar image: colour index per value, the XPM text byte for byte, and the temporary file.
#include "desk/hit_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "support/scratch.h"

namespace {

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The image of the values 0 and 255: 20 x 10 pixels, each row ten black then ten full-red pixels.
std::string blackThenRedXpm() {
    // The header gives 20 columns, 10 rows, 256 colours and 2 characters per pixel.
    std::string text = "/* XPM */\nstatic char * a_xpm[] = {\n\"20 10 256 2\",\n";
    // The two-character code of a colour is its index in hexadecimal, which is also its red part:
    // index 255 gives the code FF and the colour #FF0000. An entry takes 16 characters, which fits
    // the buffer with its closing zero.
    for (int k = 0; k < 256; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "\"%02X\tc #%02X0000\",\n", k, k);
        text += line;
    }
    std::string row = "\"" + repeat("00", 10) + repeat("FF", 10) + "\"";
    // Nine rows end in a comma and a newline; the tenth is followed directly by the closing brace.
    return text + repeat(row + ",\n", 9) + row + "};";
}

// The mask drops the file type and keeps the permission bits. A path that cannot be examined gives
// -1, which equals no real mode. stat follows links, so the mode of a link is that of its target.
int permissions(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

TEST(HitBar, EachValueFillsATenByTenBlockWithItsColourIndex) {
    // Fractions are cut towards zero before the byte is taken: -1.5 becomes -1 and then 256 - 1 =
    // 255, while -255 becomes 256 - 255 = 1.
    const struct {
        double value;
        int colour;
    } cases[] = {
        {0, 0},
        {1.9, 1},
        {255, 255},
        {255.9, 255},
        {300, 255},
        {1E152, 255},
        // Negative values wrap modulo 256 as bytes.
        {-1, 255},
        {-1.5, 255},
        {-255, 1},
        {-256, 0},
        // Beyond int: clamped before the byte is taken; NaN counts as 0.
        {-1E152, 0},
        {NAN, 0},
        {INFINITY, 255},
    };
    // All the values go into a single bar, so case i owns the columns 10i to 10i + 9 and a block
    // of the wrong width would shift its neighbours.
    std::vector<double> values;
    for (const auto& c : cases)
        values.push_back(c.value);
    std::vector<unsigned char> pixels = hitBarPixels(values);
    const int width = 10 * static_cast<int>(values.size());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * 10);
    for (std::size_t i = 0; i < values.size(); ++i)
        for (int x = 10 * static_cast<int>(i); x < 10 * static_cast<int>(i) + 10; ++x)
            for (int y = 0; y < 10; ++y)
                ASSERT_EQ(getPixel(pixels.data(), x, y, width), cases[i].colour)
                    << "value " << cases[i].value << " at " << x << "," << y;
}

TEST(HitBar, AnOversizeListShowsItsFirstValuesInABarXCanHold) {
    std::vector<double> values(HITBAR_MOST_VALUES + 1, 7);
    // Marks the last value that still fits. Finding 9 in the bar's last pixel shows that the list
    // was cut at its end, and that the 7 after it was dropped.
    values[HITBAR_MOST_VALUES - 1] = 9;
    const int width = hitBarWidth(values);
    EXPECT_EQ(width, 10 * HITBAR_MOST_VALUES);
    // X11 holds coordinates in signed 16-bit numbers, hence the bound.
    EXPECT_LE(width, 32767);
    const std::vector<unsigned char> pixels = hitBarPixels(values);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * 10);
    EXPECT_EQ(getPixel(pixels.data(), width - 1, 9, width), 9);
}

TEST(HitBar, PixmapTextOfBlackAndRedIsExact) {
    std::vector<unsigned char> pixels = hitBarPixels({0, 255});
    std::ostringstream text;
    writePixmap(pixels.data(), 20, 10, text);
    EXPECT_EQ(text.str(), blackThenRedXpm());
}

// An old image is replaced, and a link planted at its name is removed: neither the file it leads to nor that
// file's permissions change.
TEST(HitBar, CreateHitBarReplacesTheTemporaryFileReadableByItsOwnerOnly) {
    for (const bool planted : {false, true}) {
        SCOPED_TRACE(planted ? "a link to a file outside" : "an old image");
        ScratchDir dir("hitbar"), outside("hitbar-outside");
        const std::string path = dir.file("hitbar.xpm"), own = outside.file("own.xpm");
        // Far longer than the new image of some 4,600 characters, so any old text left behind it
        // would show in the comparison.
        writeFile(planted ? own : path, std::string(20000, 'x'));
        // Starts with every permission granted, so that 0600 can only result from what
        // createHitBar does.
        ASSERT_EQ(chmod((planted ? own : path).c_str(), 0777), 0);
        if (planted)
            std::filesystem::create_symlink(own, path);
        // createHitBar is given only the values; the path reaches it through the global settings.
        cio(settingKey::HITBAR_TEMP_XPM) = path;
        std::vector<double> values = {0, 255};
        EXPECT_EQ(createHitBar(values), 0);
        EXPECT_EQ(readFile(path), blackThenRedXpm());
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_EQ(permissions(path), 0600);
        if (planted) {
            EXPECT_EQ(readFile(own), std::string(20000, 'x'));
            EXPECT_EQ(permissions(own), 0777);
        }
    }
}

TEST(HitBar, AnUnwritableFileIsNamedOnStandardError) {
    ScratchDir dir("hitbar");
    const std::string path = dir.file("missing/hitbar.xpm");
    cio(settingKey::HITBAR_TEMP_XPM) = path;
    std::vector<double> values = {1};
    testing::internal::CaptureStderr();
    // The result is 0 here as well, so the failure shows only in the message on standard error.
    EXPECT_EQ(createHitBar(values), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
}

} // namespace
