// The exchange with the scorer plug-in: hits out through a file, its key/value answer back into the primer.
#include "core/pipeline/extern_score.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "core/config/setting_loader.h"
#include "core/pipeline/progress_hook.h"
#include "core/pipeline/run_failure.h"
#include "core/pipeline/shell_command.h"
#include "core/text/text_utils.h"

// Scores one primer through an outside command: hit texts go out in this file, the command from
// the settings runs, and its answer file is loaded into the primer's score store. extern_score
// keeps the order: write the input, delete the old answer, run, check, load. Both files are reused
// from one primer to the next, so two calls must not overlap.
const char* const PLUGIN_HITS_FILE = "plugin/temp/hits.in";

namespace {

std::string answerPath() {
    std::string path = cio["CORE_PLUGIN_TEMP OUT"];
    if (path.empty())
        throw RunFailure("the setting CORE_PLUGIN_TEMP OUT (the scorer plug-in's answer file) is not set");
    return path;
}

} // namespace

// An empty hit set gives an empty file, and the plug-in is still called on it.
void writeHitLines(const hitRecordSet& hits, int keepOrientation, std::ostream& out) {
    for (const auto& entry : hits.hits) {
        const std::string& text = entry.second.text;
        out << (keepOrientation == 0 ? reverseString(text) : text) << "\n";
    }
}

void write_input_for_extern_score(hitRecordSet& hits, int keepOrientation) {
    std::ofstream input(PLUGIN_HITS_FILE, std::ios::trunc);
    writeHitLines(hits, keepOrientation, input);
    // Flushing brings out a failed open or a full disk here, before the plug-in reads a cut-off
    // file.
    if (!input.flush())
        failOnFile("write the scorer plug-in's input", PLUGIN_HITS_FILE);
}

void extern_score(Primer_data& primer, hitRecordSet& hits, int keepOrientation) {
    const std::string command = cio["CORE_PLUGIN_SCORER_CMD"] + " " + cio["CORE_PLUGIN_SCORER_METHOD"];
    // Read first, so that a missing setting fails the run before any file is touched.
    const std::string answer = answerPath();
    write_input_for_extern_score(hits, keepOrientation);

    // Without this, a plug-in that writes nothing would hand the previous primer's scores to this one.
    std::remove(answer.c_str());
    pipelineProgressMessage("calling plugin " + command);
    CommandResult run = runCommand(CommandLine(command), "scorer plug-in (" + cio["CORE_PLUGIN_SCORER_CMD"] + ")");
    if (!run.ok())
        throw RunFailure(run.failure);
    pipelineProgressMessage("plugin returns");
    // A command can report success and still leave no file.
    if (!std::ifstream(answer))
        throw RunFailure("scorer plug-in (" + cio["CORE_PLUGIN_SCORER_CMD"] + ") wrote no answer to " + answer);
    load_output_from_extern_score(primer);
}

void load_output_from_extern_score(Primer_data& primer) {
    const std::string fileName = answerPath();
    // Must come before the load, which writes through primer.scores: primers of one sequence can
    // share a store.
    primer.becomeOwner();
    primer.scores->loadFile(fileName, false);
    std::cout << "dumping ...\n";
    primer.scores->dump();
    std::cout << "end ...\n";
}
