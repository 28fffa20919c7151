// Progress messages and notices of a design run: the windowed program installs a hook, the console leaves
// none. The core reports to the user through these alone, from any floor.
#pragma once

#include <ostream>
#include <string>

// Where the run's console echo goes (the banner, "fasta loading", the adaptors' echo, the stores' dumps):
// standard output unless a program sets another stream; null sets standard output again.
std::ostream& runEcho();
void setRunEcho(std::ostream* out);

// The windowed program installs its SHOWPROGRESSMSG here.
using ProgressMessageHook = void (*)(std::string text);

void setProgressMessageHook(ProgressMessageHook hook);
// Hands text to the installed hook; does nothing without one.
void pipelineProgressMessage(const std::string& text);

// How far a long step of a run has come (done of total), between its announcement in a progress message
// and its end: the windowed program installs a hook that moves its progress bar.
using ProgressValueHook = void (*)(int done, int total);

void setProgressValueHook(ProgressValueHook hook);
// Hands the step's progress to the installed hook; does nothing without one.
void pipelineProgressValue(int done, int total);

// A program that keeps the notices of a run apart (the batch, for its summary) installs this hook.
void setNoticeHook(ProgressMessageHook hook);

// A line the user must see whichever program runs: written to err and handed to the installed hooks.
void pipelineNotice(const std::string& text, std::ostream& err);
void pipelineNotice(const std::string& text);
