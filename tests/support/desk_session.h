// quorlen-desk started in a working directory on phage lambda on a display of its own, and the ways a user
// reaches its pages: the toolbar's images, the settings tree, the keyboard.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/desk_process.h"
#include "support/scratch.h"
#include "support/virtual_display.h"
#include "support/workdir.h"

// Toolbar images by a colour that only they hold on the screen.
inline constexpr const char* RUN_BUTTON = "#1B5E20";
inline constexpr const char* SETTINGS_BUTTON = "#8A8F98";
inline constexpr const char* PRIMER3_SETTINGS_BUTTON = "#6F7FB8";
inline constexpr const char* SAVE_BUTTON = "#3A5A8C";
inline constexpr const char* FILE_BUTTON = "#F4D27A";
// The Redraw button shows the Resort button's image; only one of the two is on the screen at a time.
inline constexpr const char* REDRAW_BUTTON = "#2F8191";

class DeskSession {
public:
    // On a screen of this size ("1024x700").
    explicit DeskSession(const std::string& screenSize = "1280x1024") : display(screenSize) {}
    // Starts quorlen-desk in the working directory; false when its main window does not show.
    bool start();
    // A screenshot of the whole screen, kept under the build folder.
    std::string screenshot(const std::string& name) const;
    // A screenshot of the whole screen to look at now, not kept: the same file each time.
    std::string look() const;
    // Clicks the image that holds colour on the screen now; false when no such image shows.
    bool clickImage(const std::string& colour) const;
    // Clicks the first row of the settings page on show, which gives its tree the keyboard focus; false when
    // no page with a Save button and a tree shows.
    bool clickFirstTreeRow() const;
    // Where the first row of the settings page on show is; empty when no page with a Save button and a tree
    // shows.
    ScreenBox firstTreeRow() const;
    // Presses keys in the main window.
    void pressKeys(const std::string& keys) const { display.pressKeys(window, keys); }
    // Waits for the window of this name; "" when it does not show within seconds.
    std::string waitForWindow(const std::string& name, double seconds) const;
    // Waits until no window of this name shows.
    bool waitForNoWindow(const std::string& name, double seconds) const;
    // Presses Run and waits until the run has listed its tables once more and the run state is back at "no".
    bool run();
    // Waits until standard error holds text.
    bool waitForError(const std::string& text, double seconds) const;

    TempWorkdir work;
    VirtualDisplay display;
    std::unique_ptr<BackgroundProgram> desk;
    std::string window;

private:
    ScratchDir scratch{"desk-session"};
    int runs = 0;
};

// The keys that take the keyboard focus of a settings page's tree over the settings file conf (keys split
// into paths at separator) to key's row: to the first row, then down past the siblings before each part of
// the key, opening each branch on the way (only the branches on the way are open, so each sibling before is
// one row).
std::string keysToSettingRow(const std::string& conf, const std::string& key,
                             const std::string& separator = "_");

// Of a run's tables on standard output, the per-base values of each single primer of the table with this
// title ("LEFT TABLE", "RIGHT TABLE"), keyed by "pos,len sequence", from the last listing.
std::map<std::string, std::vector<double>> primerValues(const std::string& out, const std::string& title);
