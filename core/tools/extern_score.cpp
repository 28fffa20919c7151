// The exchange with the scorer plug-in: hits out through a file, its key/value answer back into the primer.
#include "core/tools/extern_score.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/system/shell_command.h"
#include "core/text/progress_hook.h"
#include "core/text/text_utils.h"
#include "core/tools/run_failure.h"
#include "core/tools/working_file.h"

const char* const PLUGIN_HITS_FILE = fileName::PLUGIN_HITS;

namespace {

// Checked before the path is used, so a missing setting fails by name instead of as a file error.
// The result refers into the scorer's own string and is valid only as long as that ScorerCall
// lives.
const std::string& answerPath(const ScorerCall& scorer) {
    if (scorer.answerFile.empty())
        throw RunFailure("the setting " + std::string(settingKey::PLUGIN_TEMP_OUT) +
                         " (the scorer plug-in's answer file) is not set");
    return scorer.answerFile;
}

} // namespace

// Writes one line for each hit in the container's own order. With keepOrientation 0 the text AACG
// goes out as GCAA; with any other value it goes out unchanged.
void writeHitLines(const hitRecordSet& hits, int keepOrientation, std::ostream& out) {
    for (const auto& entry : hits.hits) {
        const std::string& text = entry.second.text;
        out << (keepOrientation == 0 ? reverseString(text) : text) << "\n";
    }
}

void write_input_for_extern_score(hitRecordSet& hits, int keepOrientation) {
    std::ostringstream input;
    writeHitLines(hits, keepOrientation, input);
    writeWorkingFile("write the scorer plug-in's input", PLUGIN_HITS_FILE, input.str());
}

// The steps depend on their order: the answer path is checked before any file is touched, the hits
// are written before the plug-in starts, and the old answer is removed before the run that must
// replace it.
void extern_score(Primer_data& primer, hitRecordSet& hits, int keepOrientation, const ScorerCall& scorer) {
    const std::string command = scorer.command + " " + scorer.method;
    const std::string answer = answerPath(scorer);
    write_input_for_extern_score(hits, keepOrientation);

    // Without this, a plug-in that writes nothing would hand the previous primer's scores to this one.
    std::remove(answer.c_str());
    pipelineProgressMessage("calling plugin " + command);
    CommandLine call(command);
    call.timeoutSeconds = scorer.timeoutSeconds;
    CommandResult run = runCommand(call, "scorer plug-in (" + scorer.command + ")");
    if (!run.ok())
        throw RunFailure(run.failure);
    pipelineProgressMessage("plugin returns");
    // A successful exit does not prove that an answer was written. As the old file was removed
    // above, a file that opens here comes from this run; its content is not checked at this point.
    if (!std::ifstream(answer))
        throw RunFailure("scorer plug-in (" + scorer.command + ") wrote no answer to " + answer);
    load_output_from_extern_score(primer, scorer);
}

void load_output_from_extern_score(Primer_data& primer, const ScorerCall& scorer) {
    const std::string& fileName = answerPath(scorer);
    // Comes before the load, so that the answer goes into this primer's own score store.
    primer.becomeOwner();
    primer.scores->loadFile(fileName, false);
    if (!scorer.showAnswers)
        return;
    runEcho() << "dumping ...\n";
    primer.scores->dump();
    runEcho() << "end ...\n";
}
