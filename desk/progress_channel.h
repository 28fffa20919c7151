// The channel between the window process and the progress process: three key/value files in the
// working directory. The window process publishes the run state, progress messages and the progress
// value; the progress process reads them every tick.
#pragma once

#include <string>
#include <vector>

#include "core/config/config_io.h"
#include "core/text/progress_hook.h"

namespace progressFile {
inline constexpr const char* STATUS = "pio.status";
inline constexpr const char* MESSAGES = "pio.msg";
inline constexpr const char* PROGRESS = "pio.progress";
} // namespace progressFile

// Run states kept under "run" in "pio.status".
namespace runState {
inline constexpr const char* IDLE = "no";
inline constexpr const char* RUNNING = "yes";
inline constexpr const char* QUIT = "quit";
} // namespace runState

// The progress bar runs from 1 to this value; the progress value is the done fraction scaled to it.
inline constexpr int PROGRESS_SCALE = 150;

// Each process's store for the channel files.
extern configIO<std::string, std::string> pio;

// Window process.

// Before the split: "pio.status" holds run=no and "pio.msg" no message.
void openProgressChannel();
// Writes the run state to "pio.status", replacing the file.
void setRunState(const std::string& state);
// With "CONSOLE_SHOW PROGRESS" at "YES": text and a line end on standard error.
void SHOWPROGRESS(std::string text);
// SHOWPROGRESS, then the text to the progress window.
void SHOWPROGRESSMSG(std::string text);
// Appends the next numbered message to "pio.msg" and to the run's log; a message that begins a stage of the
// run moves the progress value to it.
void tellProgressMsg(std::string text);
// Writes done / total scaled to PROGRESS_SCALE, with two decimals, to "pio.progress".
void client_progress_set(double done, double total);
// A run begins: its log is empty and the progress value 0. From here on each message goes to the run's log
// too, and the progress value says how far the run has come as a whole (desk/run_progress.h), full only
// once endRunProgress says the run is over.
void beginRunProgress();
// The design begins, and designs assays after the pairs or not.
void designBegins(bool assaysFollow);
// The run is over: the progress value is full.
void endRunProgress();
// The messages of the run begun last, oldest first, as told (without their numbers).
const std::vector<std::string>& runLog();
// The pipeline's callback after each primer pair.
void updateProgress(int done, int total);
// How far a long step of the run has come: the progress value, and "progress <done> of <total>" as
// SHOWPROGRESS traces it.
void stepProgress(int done, int total);
// What the window process hears of a run: progress messages through SHOWPROGRESSMSG, the steps'
// progress through stepProgress, each primer pair through updateProgress.
RunHooks deskRunHooks();

// Progress process.

// The run state in "pio.status"; "" when missing.
std::string readRunState(configIO<std::string, std::string>& store);
// The messages waiting in "pio.msg", oldest first, each as "key  text\n"; the file is left empty.
std::vector<std::string> takeProgressMessages(configIO<std::string, std::string>& store);
// The progress value of "pio.progress" truncated to an integer; 0 when missing.
int server_progress_get();
// Where the bar stands for a progress value: past the end starts over at 1, below 1 stays at 1.
int progressBarValue(int value);
