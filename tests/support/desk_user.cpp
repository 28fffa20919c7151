// What a user does on a desktop program beyond a single click, and what a test reads off the screen.
#include "support/desk_user.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "core/system/shell_command.h"

namespace {

// Runs a command line; its standard output, or a throw naming it when it fails.
std::string outputOf(const std::string& commandLine) {
    // The parentheses around the command line make the redirection cover all of it, even several
    // commands joined by semicolons. The output is read back before the scratch folder goes out of
    // scope.
    ScratchDir scratch("desk-user");
    const std::string captured = scratch.file("output");
    CommandResult result = runShellCommand("( " + commandLine + " ) > " + shellQuote(captured), commandLine);
    if (!result.ok())
        throw std::runtime_error(result.failure);
    return readFile(captured);
}

// The export lasts only for the shell that runs this command line, so the test process keeps its
// own DISPLAY.
std::string onDisplay(const VirtualDisplay& display, const std::string& commandLine) {
    return outputOf("export DISPLAY=" + display.name() + "; " + commandLine);
}

// The form that convert takes for -crop: width x height + x + y.
std::string box(const ScreenBox& area) {
    return std::to_string(area.width) + "x" + std::to_string(area.height) + "+" + std::to_string(area.x) +
           "+" + std::to_string(area.y);
}

// Asks the owner of the selection (PRIMARY or CLIPBOARD) for its text as UTF-8; "" when nobody answers within
// seconds.
std::string askForSelection(Display* connection, Atom selection, double seconds) {
    // A selection is delivered to a window, so one is made for the purpose. It is never mapped and
    // so never appears on screenshots.
    const Window asking = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
    const Atom into = XInternAtom(connection, "QUORLEN_TEST_SELECTION", False);
    // The owner stores the text in the property named by into on the asking window, then a
    // SelectionNotify event follows. A refusal comes as the same event with property None, which
    // is why the event alone does not prove that there is text.
    XConvertSelection(connection, selection, XInternAtom(connection, "UTF8_STRING", False), into, asking,
                      CurrentTime);
    XFlush(connection);
    std::string text;
    XEvent answer;
    if (waitUntil([&] { return XCheckTypedWindowEvent(connection, asking, SelectionNotify, &answer) != 0; },
                  seconds) &&
        answer.xselection.property != None) {
        Atom type;
        int format;
        unsigned long length, left;
        unsigned char* data = nullptr;
        // The length is given in units of four bytes, so 1 << 24 reads up to 64 MiB in one go.
        // True deletes the property once it has been read to its end. For text in 8-bit format,
        // the returned length counts bytes, as assign needs.
        XGetWindowProperty(connection, asking, into, 0, 1 << 24, True, AnyPropertyType, &type, &format,
                           &length, &left, &data);
        if (data) {
            text.assign(reinterpret_cast<char*>(data), length);
            XFree(data);
        }
    }
    XDestroyWindow(connection, asking);
    return text;
}

std::string selectionText(const VirtualDisplay& display, const char* selection, double seconds) {
    // A failed connection throws, so that it cannot be mistaken for an empty selection.
    Display* connection = XOpenDisplay(display.name().c_str());
    if (!connection)
        throw std::runtime_error("cannot connect to the X server " + display.name());
    std::string text = askForSelection(connection, XInternAtom(connection, selection, False), seconds);
    XCloseDisplay(connection);
    return text;
}

} // namespace

void clickTimes(const VirtualDisplay& display, int x, int y, int times) {
    // One xdotool call does the move and all clicks, 80 ms apart. Starting the tool anew for each
    // click could spread them too far for a double or triple click.
    onDisplay(display, "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                           " click --repeat " + std::to_string(times) + " --delay 80 1");
}

void typeInto(const VirtualDisplay& display, int x, int y, const std::string& text) {
    // The order matters: the click puts the focus into the field, Ctrl+A goes to whatever has the
    // focus, and the typed text then replaces the selection.
    display.click(x, y);
    selectAll(display);
    onDisplay(display, "xdotool type --delay 20 " + shellQuote(text));
}

void selectAll(const VirtualDisplay& display) {
    onDisplay(display, "xdotool key ctrl+a");
}

std::string selectedText(const VirtualDisplay& display, double seconds) {
    return selectionText(display, "PRIMARY", seconds);
}

std::string clipboardText(const VirtualDisplay& display, double seconds) {
    return selectionText(display, "CLIPBOARD", seconds);
}

std::vector<ScreenBox> textFields(const std::string& pngPath) {
    // Every white area with its box, one line each: "  7: 154x21+90+68 177.7,78.0 2724 srgb(255,255,255)".
    const std::string areas =
        outputOf("convert " + shellQuote(pngPath) +
                 " -fill black +opaque white -fill white -opaque white"
                 " -define connected-components:verbose=true -connected-components 4 null:");
    std::vector<ScreenBox> fields;
    std::istringstream lines(areas);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string id, geometry, centre, colour;
        long area = 0;
        ScreenBox field;
        char x, plus1, plus2;
        // Lines without a number in fourth place, such as a heading, fail to parse and are
        // skipped, as are the areas that were painted black.
        if (!(words >> id >> geometry >> centre >> area >> colour) || colour != "srgb(255,255,255)")
            continue;
        std::istringstream size(geometry);
        // In 154x21+90+68 the single characters take the x and the plus signs, leaving width 154,
        // height 21, x 90 and y 68. The size check below asks for two thirds white: with 2724 of
        // 3234 pixels, 8172 is at least 6468, so the field counts.
        if (!(size >> field.width >> x >> field.height >> plus1 >> field.x >> plus2 >> field.y))
            continue;
        // An entry's height, at least a tenth of the screen's width, mostly white around its text.
        if (field.height >= 15 && field.height <= 30 && field.width >= 100 && field.width <= 400 &&
            area * 3 >= 2L * field.width * field.height)
            fields.push_back(field);
    }
    std::sort(fields.begin(), fields.end(),
              [](const ScreenBox& a, const ScreenBox& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return fields;
}

std::vector<int> rowsHolding(const std::string& pngPath, const ScreenBox& area, const std::string& colour) {
    // The colour's pixels white, the rest black, each row then averaged into one pixel: "0,12: (0.58,…".
    const std::string column =
        outputOf("convert " + shellQuote(pngPath) + " -crop " + box(area) + " +repage -fill black +opaque " +
                 shellQuote(colour) + " -fill white -opaque " + shellQuote(colour) +
                 " -colorspace gray -scale 1x" + std::to_string(area.height) + "! txt:-");
    std::vector<int> starts;
    bool before = false;
    std::istringstream lines(column);
    for (std::string line; std::getline(lines, line);) {
        int x, y;
        char comma, colon, parenthesis;
        double grey = 0;
        std::istringstream pixel(line);
        // Lines that do not begin with a pixel position, such as the heading of the txt format,
        // fail here and are skipped.
        if (!(pixel >> x >> comma >> y >> colon >> parenthesis >> grey))
            continue;
        const bool holds = grey > 0;
        // Only the first row of a run is kept, counted from the top of the screenshot: rows 12 to
        // 20 of an area at y 300 give the single entry 312. As before starts out false, a run
        // touching the area's top edge counts too.
        if (holds && !before)
            starts.push_back(area.y + y);
        before = holds;
    }
    return starts;
}

// The redirection brings the count to where outputOf captures it, and "|| true" keeps differing
// images from looking like a failed command. If compare prints an error text instead of a number,
// std::stol throws.
long differingPixels(const std::string& pngPath, const std::string& otherPngPath) {
    // compare writes the count to standard error and ends with 1 when the images differ.
    return std::stol(outputOf("compare -metric AE " + shellQuote(pngPath) + " " + shellQuote(otherPngPath) +
                              " null: 2>&1 || true"));
}
