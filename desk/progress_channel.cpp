// The channel between the window process and the progress process.
#include "desk/progress_channel.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/system/fresh_file.h"
#include "core/text/int_conversion.h"
#include "core/text/text_utils.h"
#include "core/text/whole_line.h"
#include "desk/message_file.h"
#include "desk/run_progress.h"

// Passes the run state, the messages and the progress value from one process to another through
// files. Each writer clears the shared store, sets its single key and writes, so no file picks up
// another's key. State and value files are replaced whole, since only the latest counts, while
// messages are appended until the reader takes them. A failed write is reported on standard error
// and the run goes on.
configIO<std::string, std::string> pio("", "");

namespace {

const char* const RUN_KEY = "run";
const char* const VALUE_KEY = "val";
const char* const MESSAGE_KEY = "msg";

// Messages of the window process's whole life, never reset.
int messageCount = 0;
// The run under way or the last one: its messages and how far it has come.
std::vector<std::string> lastRunLog;
runProgress wholeRun;

// Replaces the file with the store in one step, so the reader never sees it half written. A link at its name
// is replaced, never followed: the file is the channel's own.
void replaceChannelFile(const std::string& fileName) {
    std::ostringstream text;
    pio.dump(text);
    std::string error;
    if (!replaceWorkingFile(fileName, text.str(), error))
        writeWholeLine(std::cerr, "quorlen-desk: " + error);
}

// Message keys carry their number with at least five digits: a longer key is a later message.
bool earlierMessage(const std::string& a, const std::string& b) {
    // "msg99999" comes before "msg100000" because it is shorter; comparing the text alone would
    // put them the other way round.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

void openProgressChannel() {
    setRunState(runState::IDLE);
    // setRunState leaves its "run" key in the store; without this clear it would be written into
    // the message file.
    pio.clear();
    replaceChannelFile(progressFile::MESSAGES);
}

void setRunState(const std::string& state) {
    pio.clear();
    pio(RUN_KEY) = state;
    replaceChannelFile(progressFile::STATUS);
}

void SHOWPROGRESS(std::string text) {
    if (settingIsOn(settingKey::SHOW_PROGRESS))
        writeWholeLine(std::cerr, std::move(text));
}

void SHOWPROGRESSMSG(std::string text) {
    SHOWPROGRESS(text);
    tellProgressMsg(text);
}

void tellProgressMsg(std::string text) {
    lastRunLog.push_back(text);
    if (wholeRun.heard(text))
        client_progress_set(wholeRun.done(), 1);
    ++messageCount;
    pio.clear();
    pio(MESSAGE_KEY + stroffill(messageCount, 5)) = text;
    std::ostringstream line;
    pio.dump(line);
    std::string error;
    if (!appendToMessageFile(progressFile::MESSAGES, line.str(), error))
        writeWholeLine(std::cerr, "quorlen-desk: " + error);
}

void client_progress_set(double done, double total) {
    pio.clear();
    // 3 of 12 gives 0.25 * 150 = 37.5, which server_progress_get later cuts to 37. The double
    // parameters keep integer counts from dividing to 0; total must be above zero.
    pio(VALUE_KEY) = strof2(done / total * PROGRESS_SCALE);
    replaceChannelFile(progressFile::PROGRESS);
}

void beginRunProgress() {
    lastRunLog.clear();
    wholeRun.start();
    client_progress_set(wholeRun.done(), 1);
}

void designBegins(bool assaysFollow) {
    wholeRun.start(assaysFollow);
}

void endRunProgress() {
    wholeRun.finish();
    client_progress_set(wholeRun.done(), 1);
}

const std::vector<std::string>& runLog() {
    return lastRunLog;
}

void updateProgress(int done, int total) {
    const std::string step =
        "blasting and scoring primer " + std::to_string(done) + " of " + std::to_string(total);
    writeWholeLine(std::cerr, step);
    SHOWPROGRESSMSG(step);
    wholeRun.moved(done, total);
    client_progress_set(wholeRun.done(), 1);
}

void stepProgress(int done, int total) {
    SHOWPROGRESS("progress " + std::to_string(done) + " of " + std::to_string(total));
    wholeRun.moved(done, total);
    client_progress_set(wholeRun.done(), 1);
}

RunHooks deskRunHooks() {
    RunHooks hooks;
    hooks.progressMessage = SHOWPROGRESSMSG;
    hooks.progressValue = stepProgress;
    hooks.pairScored = updateProgress;
    return hooks;
}

std::string readRunState(configIO<std::string, std::string>& store) {
    store.loadFile(progressFile::STATUS, false);
    return store[RUN_KEY];
}

std::vector<std::string> takeProgressMessages(configIO<std::string, std::string>& store) {
    std::istringstream text(takeMessageFile(progressFile::MESSAGES));
    store.loadStream(text, false);
    // Copied out to be sorted by message number, so the result does not depend on the store's own
    // order.
    std::vector<std::pair<std::string, std::string>> entries(store.begin(), store.end());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return earlierMessage(a.first, b.first); });
    std::vector<std::string> lines;
    for (const auto& entry : entries)
        lines.push_back(entry.first + "  " + entry.second + "\n");
    // The progress window passes pio itself, which server_progress_get loads into next; clearing
    // keeps old messages out of it.
    store.clear();
    return lines;
}

int server_progress_get() {
    pio.loadFile(progressFile::PROGRESS, false);
    // atof reads an empty text as 0, so a missing value becomes 0, which progressBarValue lifts to
    // 1.
    return truncToInt(std::atof(pio[VALUE_KEY].c_str()));
}

int progressBarValue(int value) {
    // 150 itself still shows a full bar; 151 starts over at 1.
    if (value > PROGRESS_SCALE)
        return 1;
    return std::max(value, 1);
}
