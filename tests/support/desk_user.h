// What a user does on a desktop program beyond a single click, and what a test reads off the screen:
// several clicks, typing into a field, the text selected with the pointer, fields and rows on a screenshot.
#pragma once

#include <string>
#include <vector>

#include "support/virtual_display.h"

// times presses and releases of the left mouse button at x, y, as quickly as a user's double or triple click.
void clickTimes(const VirtualDisplay& display, int x, int y, int times);
// Clicks into the text field at x, y, selects its text and types text over it.
void typeInto(const VirtualDisplay& display, int x, int y, const std::string& text);
// Selects everything in the focused text (Ctrl+A).
void selectAll(const VirtualDisplay& display);
// The text that the user has selected (X's primary selection); "" when there is none within seconds.
std::string selectedText(const VirtualDisplay& display, double seconds);
// The text that a program put on the clipboard (X's CLIPBOARD selection); "" when there is none within
// seconds.
std::string clipboardText(const VirtualDisplay& display, double seconds);

// The one-line text fields of a PNG screenshot (white boxes of an entry's size), top to bottom, then left
// to right.
std::vector<ScreenBox> textFields(const std::string& pngPath);
// The separate rows of box that hold pixels of exactly this colour ("#RRGGBB"): the rows where such pixels
// start again after rows without them.
std::vector<int> rowsHolding(const std::string& pngPath, const ScreenBox& box, const std::string& colour);
// How many pixels of two PNG screenshots of the same size differ.
long differingPixels(const std::string& pngPath, const std::string& otherPngPath);
