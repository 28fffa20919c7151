// An X server of its own for a desktop test (Xvfb), and what a user does on it: look, click, close.
#pragma once

#include <string>
#include <vector>

#include "support/scratch.h"
#include "support/wait_until.h"

struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width == 0 || height == 0; }
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
    bool inside(const ScreenBox& outer) const {
        return x >= outer.x && y >= outer.y && x + width <= outer.x + outer.width &&
               y + height <= outer.y + outer.height;
    }
};

class VirtualDisplay {
public:
    // Starts Xvfb with a screen of this size ("1024x700") on a free display number; throws when it cannot.
    explicit VirtualDisplay(const std::string& screenSize = "1280x1024");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return display; }

    // The ids of the mapped windows that `xdotool search` finds with these options ("--pid 12").
    std::vector<std::string> visibleWindows(const std::string& searchOptions) const;
    // Waits up to seconds for one such window; "" when none came.
    std::string waitForWindow(const std::string& searchOptions, double seconds) const;
    ScreenBox geometry(const std::string& window) const;
    int windowPid(const std::string& window) const;
    // The whole screen as a PNG file.
    void screenshot(const std::string& pngPath) const;
    // A press and release of the left mouse button at x, y.
    void click(int x, int y) const;
    // Asks the window to close as a window manager does when the user closes it (WM_DELETE_WINDOW).
    void requestClose(const std::string& window) const;
    // Gives the window the keyboard focus, as a window manager does for the window the user clicks, then
    // presses the keys one after another (xdotool's key names, blank-separated: "Home Down alt+o").
    void pressKeys(const std::string& window, const std::string& keys) const;
    // Gives the window the keyboard focus, then types text.
    void typeText(const std::string& window, const std::string& text) const;

private:
    // Runs a command line with this display; its standard output, or a throw naming it when it fails.
    std::string output(const std::string& commandLine) const;

    ScratchDir scratch{"xvfb"};
    std::string display;
    int serverPid = -1;
};

// The smallest box around the pixels of exactly this colour ("#RRGGBB") in a PNG file; empty when none.
ScreenBox colourBox(const std::string& pngPath, const std::string& colour);
// How many distinct colours the box of a PNG file holds: 1 for a blank area.
int distinctColours(const std::string& pngPath, const ScreenBox& box);
// The pixels of a PNG file, to look at single places of a screenshot.
class ScreenImage {
public:
    // Throws when the file cannot be read.
    explicit ScreenImage(const std::string& pngPath);
    // "#RRGGBB" of the pixel; "" outside the image.
    std::string colourAt(int x, int y) const;
    // How many pixels of the box hold exactly colour.
    int count(const ScreenBox& box, const std::string& colour) const;

private:
    int columns = 0;
    int rows = 0;
    std::string rgb;
};

// Where the tests keep their screenshots: a folder of the build, made on first use; each name starts
// with the running test's.
std::string screenshotPath(const std::string& name);
