// An X server of its own for a desktop test (Xvfb), and what a user does on it: look, click, close.
#include "support/virtual_display.h"

// Before Xlib, whose None macro breaks GoogleTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "core/system/shell_command.h"

namespace {

// The display number that Xvfb writes to the descriptor given with -displayfd once it accepts clients.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    // The 20 seconds apply to each byte, not to the whole number. Silence for that long, or a pipe
    // closed by a server that ended, stops the loop with what has been read, which is nothing if
    // the server failed to start.
    while (::poll(&ready, 1, 20000) == 1) {
        char c;
        if (::read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return number;
}

} // namespace

// Xvfb chooses a free display itself and reports it through the pipe, so tests running side by
// side need not share out numbers. The constructor waits for that report, so the other methods can
// connect at once.
VirtualDisplay::VirtualDisplay(const std::string& screenSize) {
    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error(std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno));
    serverPid = ::fork();
    if (serverPid == 0) {
        ::close(channel[0]);
        // pipe() sets no close-on-exec flag, so the writing end stays open in Xvfb under the same
        // number, which is passed as text.
        const std::string fd = std::to_string(channel[1]);
        // The caller gives width and height only; 24 is the colour depth, so "1280x800" becomes
        // "1280x800x24".
        const std::string screen = screenSize + "x24";
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(channel[1]);
    // The parent's writing end has to be closed before this read: only then does a server that
    // dies end the pipe at once. A failed fork also leaves the number empty and so takes the same
    // error path.
    const std::string number = serverPid > 0 ? readDisplayNumber(channel[0]) : "";
    ::close(channel[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start (package xvfb)");
    display = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (serverPid > 0) {
        ::kill(serverPid, SIGTERM);
        ::waitpid(serverPid, nullptr, 0);
    }
}

// Runs a command line on this display and returns what it printed; a status other than 0 throws.
// The parentheses make the redirection cover the whole line, as in "search || true", and not just
// its last command. Calls share one capture file, so two must not overlap on the same object.
std::string VirtualDisplay::output(const std::string& commandLine) const {
    const std::string captured = scratch.file("output");
    CommandResult result = runShellCommand(
        "export DISPLAY=" + display + "; ( " + commandLine + " ) > " + shellQuote(captured), commandLine);
    if (!result.ok())
        throw std::runtime_error(result.failure);
    return readFile(captured);
}

std::vector<std::string> VirtualDisplay::visibleWindows(const std::string& searchOptions) const {
    // xdotool's search ends with status 1 when it finds nothing.
    std::istringstream ids(output("xdotool search --onlyvisible " + searchOptions + " || true"));
    std::vector<std::string> windows;
    for (std::string id; ids >> id;)
        windows.push_back(id);
    return windows;
}

std::string VirtualDisplay::waitForWindow(const std::string& searchOptions, double seconds) const {
    std::vector<std::string> found;
    // Each try overwrites found, so after the wait it holds the ids of the last search, or nothing
    // if the time ran out.
    waitUntil([&] { return !(found = visibleWindows(searchOptions)).empty(); }, seconds);
    return found.empty() ? "" : found.front();
}

ScreenBox VirtualDisplay::geometry(const std::string& window) const {
    // "X=0\nY=0\nWIDTH=900\nHEIGHT=650\nSCREEN=0\n"
    std::istringstream lines(output("xdotool getwindowgeometry --shell " + window));
    ScreenBox box;
    for (std::string line; std::getline(lines, line);) {
        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        // The value is converted before the key is looked at, so each line with an equals sign
        // must carry a number; SCREEN is converted and then dropped.
        const int value = std::stoi(line.substr(equals + 1));
        if (key == "X")
            box.x = value;
        else if (key == "Y")
            box.y = value;
        else if (key == "WIDTH")
            box.width = value;
        else if (key == "HEIGHT")
            box.height = value;
    }
    return box;
}

int VirtualDisplay::windowPid(const std::string& window) const {
    return std::stoi(output("xdotool getwindowpid " + window));
}

void VirtualDisplay::screenshot(const std::string& pngPath) const {
    output("import -window root " + shellQuote(pngPath));
}

// The coordinates count from the corner of the screen; for a place inside a window, add the x and
// y that geometry() gives.
void VirtualDisplay::click(int x, int y) const {
    output("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// Sends the message a window manager sends when the user presses the close button, so the program
// goes through its own closing steps, such as a question about unsaved work, instead of being
// killed.
void VirtualDisplay::requestClose(const std::string& window) const {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        throw std::runtime_error("cannot connect to the X server " + display);
    XEvent close{};
    close.xclient.type = ClientMessage;
    // The id is the decimal text that xdotool prints, as visibleWindows() returns it.
    close.xclient.window = std::stoul(window);
    close.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    // Format 32 says that the data are the long values in l, the first naming the request and the
    // second its time.
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that made the window,
    // whatever events that client selected. It may still sit in Xlib's buffer until XCloseDisplay
    // sends it out.
    XSendEvent(connection, close.xclient.window, False, NoEventMask, &close);
    XCloseDisplay(connection);
}

// Keys go to the window that has the focus, so --sync waits for the focus before the first one.
// keys is left unquoted so that "ctrl+a Delete" becomes two keys, whereas typeText() quotes its
// text to keep it one argument.
void VirtualDisplay::pressKeys(const std::string& window, const std::string& keys) const {
    output("xdotool windowfocus --sync " + window + " key --delay 60 " + keys);
}

void VirtualDisplay::typeText(const std::string& window, const std::string& text) const {
    output("xdotool windowfocus --sync " + window + " type --delay 60 " + shellQuote(text));
}

// Lets convert write the size and the raw pixels to two files. The raw form has three bytes a
// pixel, row after row, and no heading, so the size has to come separately.
ScreenImage::ScreenImage(const std::string& pngPath) {
    ScratchDir scratch("screen-image");
    const std::string size = scratch.file("size"), pixels = scratch.file("pixels");
    CommandResult result =
        runShellCommand("convert " + shellQuote(pngPath) + " -format '%w %h' info: > " + shellQuote(size) +
                            " && convert " + shellQuote(pngPath) + " -depth 8 rgb:" + shellQuote(pixels),
                        "convert");
    if (!result.ok())
        throw std::runtime_error(result.failure);
    std::istringstream(readFile(size)) >> columns >> rows;
    rgb = readFile(pixels);
    // A picture of 2 by 3 pixels must give 18 bytes. colourAt() relies on this when it indexes rgb
    // without a further check of the length.
    if (columns <= 0 || rows <= 0 || rgb.size() != static_cast<std::size_t>(columns) * rows * 3)
        throw std::runtime_error("cannot read the pixels of " + pngPath);
}

std::string ScreenImage::colourAt(int x, int y) const {
    // Outside the picture the answer is empty, so count() may be given a box that reaches over the
    // edge and finds nothing there.
    if (x < 0 || y < 0 || x >= columns || y >= rows)
        return "";
    // In a picture 900 wide, x 10 and y 2 give (2 * 900 + 10) * 3 = 5430, the place of the red
    // byte.
    const std::size_t at = (static_cast<std::size_t>(y) * columns + x) * 3;
    // Exactly "#", six digits and the closing zero. The casts below matter where char is signed: a
    // byte of FF would otherwise print as FFFFFFFF.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned char>(rgb[at]),
                  static_cast<unsigned char>(rgb[at + 1]), static_cast<unsigned char>(rgb[at + 2]));
    return text;
}

// Colours are compared as text, so colour must be written as colourAt() writes it, with upper-case
// digits: "#FF8000", not "#ff8000".
int ScreenImage::count(const ScreenBox& box, const std::string& colour) const {
    int found = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            found += colourAt(x, y) == colour;
    return found;
}

ScreenBox colourBox(const std::string& pngPath, const std::string& colour) {
    // Everything but the colour becomes black; "%@" is then the box around what is left.
    ScratchDir scratch("colour-box");
    const std::string captured = scratch.file("box");
    CommandResult result =
        runShellCommand("convert " + shellQuote(pngPath) + " -fill black +opaque " + shellQuote(colour) +
                            " -fill white -opaque " + shellQuote(colour) +
                            " -format '%@ %[fx:maxima]' info: > " + shellQuote(captured) + " 2> /dev/null",
                        "convert");
    if (!result.ok())
        throw std::runtime_error(result.failure);
    ScreenBox box;
    char x, plus1, plus2;
    double maximum = 0;
    std::istringstream text(readFile(captured));
    // "120x30+15+40 1" reads as width 120, height 30, x 15, y 40 and maximum 1. The maximum
    // decides whether the colour was there: without it the picture is black all over, the maximum
    // is 0 and the default box is returned.
    if (text >> box.width >> x >> box.height >> plus1 >> box.x >> plus2 >> box.y >> maximum && maximum > 0)
        return box;
    return ScreenBox{};
}

int distinctColours(const std::string& pngPath, const ScreenBox& box) {
    ScratchDir scratch("colours");
    const std::string captured = scratch.file("count");
    // The crop is written as width, height, then offset: a box of 100 by 50 at 20, 10 becomes
    // "100x50+20+10".
    const std::string crop = std::to_string(box.width) + "x" + std::to_string(box.height) + "+" +
                             std::to_string(box.x) + "+" + std::to_string(box.y);
    CommandResult result = runShellCommand("convert " + shellQuote(pngPath) + " -crop " + crop +
                                               " -format %k info: > " + shellQuote(captured),
                                           "convert");
    if (!result.ok())
        throw std::runtime_error(result.failure);
    const std::string count = readFile(captured);
    if (count.empty())
        throw std::runtime_error("convert counted no colours in " + pngPath);
    return std::stoi(count);
}

std::string screenshotPath(const std::string& name) {
    const std::string folder = std::string(QUORLEN_BIN_DIR) + "/../desk-screenshots";
    std::filesystem::create_directories(folder);
    // Tests run side by side: a shot named after its test is never read while another test writes it.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info and the name stands alone; inside one, "main"
    // becomes "Suite.Test-main.png".
    const std::string owner = test ? std::string(test->test_suite_name()) + "." + test->name() + "-" : "";
    return folder + "/" + owner + name + ".png";
}
