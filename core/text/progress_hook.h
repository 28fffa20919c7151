// Progress messages and notices of a design run: a run installs the hooks its program hands it, the console
// hands none. The core reports to the user through these alone, from any floor.
#pragma once

#include <functional>
#include <ostream>
#include <string>

// What a program hears of a run. A hook left empty hears nothing.
struct RunHooks {
    // A line the user must see (the batch keeps them apart for its summary).
    std::function<void(const std::string& text)> notice;
    // What the run is doing now (the windowed program's progress window).
    std::function<void(const std::string& text)> progressMessage;
    // How far a long step has come (done of total), between its announcement in a progress message and
    // its end.
    std::function<void(int done, int total)> progressValue;
    // After each Primer3 pair is scored, with the pairs done so far and the pairs in all.
    std::function<void(int done, int total)> pairScored;
    // Where the run's console echo goes (the banner, "fasta loading", the adaptors' echo, the stores'
    // dumps); null: standard output.
    std::ostream* echo = nullptr;
};

// Makes hooks the ones the core reports through and returns those installed before, to be put back.
RunHooks installRunHooks(RunHooks hooks);
// The hooks installed now.
const RunHooks& installedRunHooks();

// The installed echo stream, or standard output.
std::ostream& runEcho();
// Hands text to the installed progress message hook.
void pipelineProgressMessage(const std::string& text);
// Hands the step's progress to the installed progress value hook.
void pipelineProgressValue(int done, int total);

// A line the user must see whichever program runs: written to err and handed to the installed progress
// message and notice hooks.
void pipelineNotice(const std::string& text, std::ostream& err);
void pipelineNotice(const std::string& text);
