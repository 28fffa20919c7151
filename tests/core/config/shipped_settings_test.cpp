// The shipped "quorlen.conf": every key the programs read, images that load, a font the X server has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/config/config_io.h"
#include "core/config/setting_keys.h"
#include "core/text/text_utils.h"
#include "support/scratch.h"

namespace {

// Ends in a slash, so the file names taken from the settings can be appended directly.
const std::string DATA = std::string(QUORLEN_SOURCE_DIR) + "/data/";

configIO<std::string, std::string> shippedSettings() {
    return configIO<std::string, std::string>("", DATA + "quorlen.conf");
}

// Why the XPM text is not an image that an XPM reader takes; "" when it is one.
std::string xpmFault(const std::string& text) {
    // The checks run from the outside in and the first fault is returned. Later ones rely on
    // earlier ones: the rows may be indexed by colour and pixel number only after their count has
    // been checked.
    if (!startsWith(text, "/* XPM */"))
        return "no XPM comment in the first line";
    std::vector<std::string> rows;
    // Takes the text between each pair of quotes and ignores the C declaration around it. The
    // quotes themselves are not kept, so row lengths below count image characters only.
    static const std::regex quoted("\"([^\"]*)\"");
    for (std::sregex_iterator at(text.begin(), text.end(), quoted), end; at != end; ++at)
        rows.push_back((*at)[1]);
    if (rows.empty())
        return "no quoted rows";
    std::istringstream header(rows[0]);
    std::size_t width = 0, height = 0, colours = 0, perPixel = 0;
    // All four numbers must be readable. Zero colours pass here, but then no code is known and the
    // first pixel is reported as having no colour.
    if (!(header >> width >> height >> colours >> perPixel) || width == 0 || height == 0 || perPixel == 0)
        return "bad header \"" + rows[0] + "\"";
    // One header row, one row for each colour, one for each pixel line: "2 1 2 1" asks for 1 + 2 +
    // 1 = 4 rows.
    if (rows.size() != 1 + colours + height)
        return "expected " + std::to_string(1 + colours + height) + " rows, found " +
               std::to_string(rows.size());
    std::set<std::string> codes;
    // A colour is a hex triple, an X colour name or None, the transparent one.
    static const std::regex colour(R"(\s+c\s+(#[0-9A-Fa-f]{6}|[A-Za-z][A-Za-z0-9]*)\s*)");
    for (std::size_t i = 1; i <= colours; ++i) {
        // The length is tested first because substr throws when it starts past the end. The code
        // is cut off by its length, not at a blank, since a blank can itself be a code. With one
        // character per pixel, "a c #FF0000" gives the code "a" and leaves " c #FF0000" to match
        // as a whole.
        if (rows[i].size() < perPixel || !std::regex_match(rows[i].substr(perPixel), colour))
            return "bad colour row \"" + rows[i] + "\"";
        codes.insert(rows[i].substr(0, perPixel));
    }
    for (std::size_t y = 0; y < height; ++y) {
        const std::string& row = rows[1 + colours + y];
        // An exact length means the loop below reads whole codes: a width of 2 with one character
        // per pixel splits "ab" into "a" and "b".
        if (row.size() != width * perPixel)
            return "pixel row " + std::to_string(y) + " is " + std::to_string(row.size()) +
                   " characters long";
        for (std::size_t x = 0; x < width; ++x)
            if (!codes.count(row.substr(x * perPixel, perPixel)))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " has no colour";
    }
    return "";
}

TEST(ShippedSettings, HoldEveryKeyTheProgramsReadAndNoOther) {
    configIO<std::string, std::string> settings = shippedSettings();
    // Stops here when nothing was read; otherwise every known key would be reported as lacking.
    ASSERT_FALSE(settings.empty());
    const std::vector<std::string>& known = knownSettingKeys();
    for (const std::string& key : known)
        EXPECT_EQ(settings.count(key), 1u) << "data/quorlen.conf lacks \"" << key << "\"";
    // The other direction: the loop above finds keys missing from the file, this one finds keys in
    // the file that are not in the known list. The lookup relies on that list being sorted.
    for (const auto& entry : settings)
        EXPECT_TRUE(std::binary_search(known.begin(), known.end(), entry.first))
            << "data/quorlen.conf holds \"" << entry.first << "\", which no program reads";
}

TEST(ShippedSettings, EveryImageTheSettingsNameIsAWellFormedXpm) {
    configIO<std::string, std::string> settings = shippedSettings();
    int images = 0;
    for (const std::string& key : knownSettingKeys()) {
        // An image setting is recognised by its key: two prefixes and two single keys. An image
        // under any other key would be passed over without a failure.
        const bool image = startsWith(key, "GUI_BUTTON_") || startsWith(key, "GUI_LABEL_") ||
                           key == settingKey::LIST_BULLET || key == settingKey::PLOT_SEPERATOR_IMG;
        if (!image)
            continue;
        ++images;
        SCOPED_TRACE(key);
        const std::string file = settings[key];
        // A failed ASSERT ends the whole test, so the file is read only once it is known to exist,
        // and images after a missing one are not looked at.
        ASSERT_TRUE(endsWith(file, ".xpm")) << file;
        ASSERT_TRUE(std::filesystem::is_regular_file(DATA + file)) << DATA + file;
        EXPECT_EQ(xpmFault(readFile(DATA + file)), "") << file;
    }
    // Guards the filter above, which could otherwise match nothing and still pass. Adding or
    // removing an image key means changing this number.
    EXPECT_EQ(images, 22);
}

TEST(ShippedSettings, TheImageCheckFindsBrokenImages) {
    // The smallest useful image: 2 wide, 1 high, 2 colours, 1 character per pixel, one of the
    // colours transparent.
    const std::string good =
        "/* XPM */\nstatic char *x[] = {\n\"2 1 2 1 \",\n\"a c #FF0000\",\n\"b c None\",\n"
        "\"ab\"\n};\n";
    EXPECT_EQ(xpmFault(good), "");
    const struct {
        // Each entry spoils one thing: a pixel row too short, a pixel with the unknown code "c", a
        // colour of four hex digits, a header that asks for 1 + 2 + 2 = 5 rows where 4 are found,
        // and a wrong first comment.
        const char *from, *to;
    } breaks[] = {{"\"ab\"", "\"a\""},
                  {"\"ab\"", "\"ac\""},
                  {"#FF0000", "#FF00"},
                  {"\"2 1 2 1 \"", "\"2 2 2 1 \""},
                  {"/* XPM */", "/* PNG */"}};
    for (const auto& broken : breaks) {
        std::string text = good;
        // Each "from" text must occur in the good image: if find came back empty-handed, replace
        // would throw out_of_range.
        text.replace(text.find(broken.from), std::string(broken.from).size(), broken.to);
        EXPECT_NE(xpmFault(text), "") << text;
    }
}

TEST(ShippedSettings, PlotFontIsAnInstalledXFont) {
    const std::string font = shippedSettings()[settingKey::PLOT_FONT];
    ASSERT_FALSE(font.empty());
    bool found = false;
    // The iterator throws when the folder does not exist, so a machine without it fails here and
    // not at the message below.
    for (const auto& folder : std::filesystem::directory_iterator("/usr/share/fonts/X11")) {
        for (const char* list : {"fonts.alias", "fonts.dir"}) {
            // A folder may lack either list: the stream then fails to open and the loop below runs
            // zero times.
            std::ifstream in(folder.path() / list);
            std::string name;
            for (std::string line; std::getline(in, line);)
                if (std::istringstream(line) >> name && name == font)
                    found = true;
        }
    }
    EXPECT_TRUE(found) << "no X font or alias \"" << font
                       << "\" under /usr/share/fonts/X11 (package xfonts-base)";
}

} // namespace
