// The hit bar: a primer's per-base values painted as a strip of red shades, written as an XPM image.
#include "desk/hit_bar.h"

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/system/fresh_file.h"
#include "core/text/text_utils.h"

void setPixel(unsigned char* pixels, int x, int y, int width, int value) {
    pixels[y * width + x] = static_cast<unsigned char>(value);
}

int getPixel(const unsigned char* pixels, int x, int y, int width) {
    return pixels[y * width + x];
}

void writePixmap(const unsigned char* pixels, int width, int height, std::ostream& out) {
    out << "/* XPM */\n"
        << "static char * a_xpm[] = {\n"
        << "\"" << width << " " << height << " 256 2\",\n";
    for (int k = 0; k < 256; ++k) {
        std::string h = hex256(k);
        out << "\"" << h << "\tc #" << h << "0000\",\n";
    }
    for (int y = 0; y < height; ++y) {
        out << "\"";
        for (int x = 0; x < width; ++x)
            out << hex256(getPixel(pixels, x, y, width));
        out << (y + 1 < height ? "\",\n" : "\"};");
    }
}

int createPixmap(unsigned char* pixels, int width, int height) {
    std::string path = cio[settingKey::HITBAR_TEMP_XPM];
    std::ostringstream image;
    writePixmap(pixels, width, height, image);
    // The image lives only until the list has loaded it; nobody else needs to read it, let alone write it.
    // Made afresh: a link at its name is removed, never written through.
    std::string error;
    if (!writeFreshFile(path, image.str(), error, S_IRUSR | S_IWUSR))
        std::cerr << "cannot write the hit bar image (setting " + std::string(settingKey::HITBAR_TEMP_XPM) +
                         "): " + error + "\n";
    return 0;
}

int hitBarWidth(const std::vector<double>& values) {
    // The plug-in's list may be of any length; the count is bounded before it is multiplied.
    return HITBAR_BLOCK * static_cast<int>(std::min<std::size_t>(values.size(), HITBAR_MOST_VALUES));
}

std::vector<unsigned char> hitBarPixels(const std::vector<double>& values, const HitBarColours& colours) {
    int width = hitBarWidth(values);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * HITBAR_BLOCK);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width / HITBAR_BLOCK); ++i) {
        int colour = hitBarColour(values[i], colours);
        int left = HITBAR_BLOCK * static_cast<int>(i);
        for (int x = left; x < left + HITBAR_BLOCK; ++x)
            for (int y = 0; y < HITBAR_BLOCK; ++y)
                setPixel(pixels.data(), x, y, width, colour);
    }
    return pixels;
}

int createHitBar(std::vector<double>& values, const HitBarColours& colours) {
    std::vector<unsigned char> pixels = hitBarPixels(values, colours);
    return createPixmap(pixels.data(), hitBarWidth(values), HITBAR_BLOCK);
}
