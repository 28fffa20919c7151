// quorlen-desk started in a working directory on phage lambda on a display of its own, and the ways a user
// reaches its pages.
#include "support/desk_session.h"

#include <sstream>

#include "core/config/config_io.h"
#include "desk/settings_tree.h"

namespace {

// Works quorlen-desk through its screen: takes a screenshot, finds an image by its colour, clicks
// the middle of it, then waits for windows, output or files to show the effect. start has to come
// first, since it sets the process and the main window that later steps such as run and
// firstTreeRow read. Two free functions serve tests beside the session: one takes per-base values
// out of the printed tables, the other works out key presses from a settings file.
const char* const TABLES = "Displaying Result:";
const char* const RULE = "-----------------------";
const char* const LIST_WHITE = "#FFFFFF";
// The tree's rows are some 17 pixels high with the default font.
const int ROW_HEIGHT = 12;

// ".2.2.3" -> 2, 2, 3
std::vector<double> dottedValues(const std::string& text) {
    std::vector<double> values;
    std::istringstream parts(text);
    std::string value;
    // The text begins with a dot, so the first piece is empty; it is dropped here because
    // std::stod throws on an empty string.
    std::getline(parts, value, '.');
    while (std::getline(parts, value, '.'))
        values.push_back(std::stod(value));
    return values;
}

} // namespace

bool DeskSession::start() {
    desk = std::make_unique<BackgroundProgram>(display, work.path(),
                                               std::string(QUORLEN_BIN_DIR) + "/quorlen-desk");
    // Generous: a sanitized build under a loaded machine starts slowly.
    window = display.waitForWindow("--pid " + std::to_string(desk->pid()), 60);
    return !window.empty();
}

std::string DeskSession::screenshot(const std::string& name) const {
    const std::string shot = screenshotPath(name);
    display.screenshot(shot);
    return shot;
}

std::string DeskSession::look() const {
    const std::string shot = scratch.file("screen.png");
    display.screenshot(shot);
    return shot;
}

bool DeskSession::clickImage(const std::string& colour) const {
    const ScreenBox image = colourBox(look(), colour);
    if (image.empty())
        return false;
    display.click(image.centreX(), image.centreY());
    return true;
}

bool DeskSession::clickFirstTreeRow() const {
    const ScreenBox row = firstTreeRow();
    if (row.empty())
        return false;
    display.click(row.centreX(), row.centreY());
    return true;
}

ScreenBox DeskSession::firstTreeRow() const {
    const std::string shot = look();
    const ScreenBox save = colourBox(shot, SAVE_BUTTON);
    if (save.empty())
        return {};
    // Below the Save button and the column titles, the tree's first row is where its white area begins: the
    // first white run of a row's height (the titles' bevels are white lines of one pixel).
    const ScreenBox frame = display.geometry(window);
    const ScreenImage pixels(shot);
    const int x = frame.centreX();
    int white = 0;
    for (int y = save.y + save.height; y < frame.y + frame.height; ++y) {
        // A pixel of another colour sets the count back to 0, so separate white lines of one pixel
        // never add up to a row's 12.
        white = pixels.colourAt(x, y) == LIST_WHITE ? white + 1 : 0;
        if (white == ROW_HEIGHT)
            return {x - 1, y - ROW_HEIGHT, 3, ROW_HEIGHT};
    }
    return {};
}

std::string DeskSession::waitForWindow(const std::string& name, double seconds) const {
    return display.waitForWindow("--name '" + name + "'", seconds);
}

bool DeskSession::waitForNoWindow(const std::string& name, double seconds) const {
    return waitUntil([&] { return display.visibleWindows("--name '" + name + "'").empty(); }, seconds);
}

bool DeskSession::run() {
    // standardOutput returns everything printed since the start, so the listings are counted: the
    // second call waits for two of them and is not satisfied by the first run's.
    ++runs;
    return clickImage(RUN_BUTTON) && waitUntil(
                                         [&] {
                                             // Both conditions must hold in the same look, so a
                                             // listing that is printed while the status file still
                                             // says something else does not end the wait.
                                             return occurrences(desk->standardOutput(), TABLES) >= runs &&
                                                    work.readFile("pio.status") == "run=no\n";
                                         },
                                         240);
}

bool DeskSession::waitForError(const std::string& text, double seconds) const {
    return waitUntil([&] { return desk->standardError().find(text) != std::string::npos; }, seconds);
}

std::map<std::string, std::vector<double>> primerValues(const std::string& out, const std::string& title) {
    std::map<std::string, std::vector<double>> values;
    // The output grows with each run, so the search for the title starts at the last listing, or
    // at the beginning when there is none.
    const std::size_t listing = out.rfind(TABLES);
    const std::size_t table = out.find(title + "\n", listing == std::string::npos ? 0 : listing);
    if (table == std::string::npos)
        return values;
    std::istringstream lines(out.substr(table));
    int rules = 0;
    // The rows lie between the first and the second rule below the title. Stopping at the second
    // keeps the rows of a following table out.
    for (std::string line; rules < 2 && std::getline(lines, line);) {
        if (line.rfind(RULE, 0) == 0) {
            ++rules;
            continue;
        }
        // A row "1\t100,20 acgt\t.2.2.3" gives the key "100,20 acgt" with the values 2, 2, 3.
        // Without any tab, first + 1 wraps round to 0 and the second search fails too, so the line
        // is skipped.
        const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
        if (rules == 1 && second != std::string::npos)
            values[line.substr(first + 1, second - first - 1)] = dottedValues(line.substr(second + 1));
    }
    return values;
}

std::string keysToSettingRow(const std::string& conf, const std::string& key, const std::string& separator) {
    configIO<std::string, std::string> store("", "");
    store.loadFile(conf, false);
    SettingsTree tree(separator);
    tree.build(store);
    std::string keys = "ctrl+Home";
    SettingsTree::RowId parent = SettingsTree::NO_ROW;
    const std::vector<std::string> path = tree.split(key);
    for (std::size_t part = 0; part < path.size(); ++part) {
        // Counting key presses this way relies on row ids rising in the order in which the tree
        // shows the siblings.
        std::vector<SettingsTree::RowId> siblings;
        for (SettingsTree::RowId id = 0; id < tree.rows().size(); ++id)
            if (tree.row(id).parent == parent)
                siblings.push_back(id);
        for (SettingsTree::RowId sibling : siblings) {
            if (tree.row(sibling).label == path[part]) {
                parent = sibling;
                break;
            }
            keys += " Down";
        }
        // Plus opens the branch and Down enters its first child. The last part is not opened, so
        // the focus stays on the key's own row. A key that is the first child of the second top
        // row gives "ctrl+Home Down plus Down".
        if (part + 1 < path.size())
            keys += " plus Down";
    }
    return keys;
}
