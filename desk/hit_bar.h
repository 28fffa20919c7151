// The hit bar: a primer's per-base values painted as a strip of red shades, written as an XPM image.
#pragma once

#include <ostream>
#include <vector>

#include "desk/hit_bar_scale.h"

// Stores value as a byte (so it wraps modulo 256) at pixel x of row y.
void setPixel(unsigned char* pixels, int x, int y, int width, int value);
// The byte of pixel x of row y, 0 to 255.
int getPixel(const unsigned char* pixels, int x, int y, int width);

// The XPM text of a one-byte-per-pixel image whose 256 colours run from black (00) to full red (FF).
void writePixmap(const unsigned char* pixels, int width, int height, std::ostream& out);
// writePixmap into the file named by the setting "GUI_HITBAR_TEMP XPM", readable and writable by its
// owner only; a file that cannot be written is named on standard error. Returns 0.
int createPixmap(unsigned char* pixels, int width, int height);

// Width in pixels of one value's block in the hit bar, and the bar's height.
constexpr int HITBAR_BLOCK = 10;
// The most values a bar shows: an X pixmap is at most 32767 pixels wide, and a primer has far fewer bases.
constexpr int HITBAR_MOST_VALUES = 3000;
// The width in pixels of the hit bar of values: a block for each of the first HITBAR_MOST_VALUES.
int hitBarWidth(const std::vector<double>& values);
// The hit bar image of values, hitBarWidth wide: a 10 x 10 block per value, coloured by hitBarColour (by
// default min(value, 255) truncated toward zero).
std::vector<unsigned char> hitBarPixels(const std::vector<double>& values, const HitBarColours& colours = {});
// Writes the hit bar of values with createPixmap. Returns 0.
int createHitBar(std::vector<double>& values, const HitBarColours& colours = {});
