// Progress messages and notices of a design run: a run installs the hooks its program hands it, the console
// hands none.
#include "core/text/progress_hook.h"

#include <iostream>
#include <utility>

namespace {
RunHooks installed;
} // namespace

RunHooks installRunHooks(RunHooks hooks) {
    std::swap(installed, hooks);
    return hooks;
}

const RunHooks& installedRunHooks() {
    return installed;
}

std::ostream& runEcho() {
    return installed.echo ? *installed.echo : std::cout;
}

void pipelineProgressValue(int done, int total) {
    if (installed.progressValue)
        installed.progressValue(done, total);
}

void pipelineProgressMessage(const std::string& text) {
    if (installed.progressMessage)
        installed.progressMessage(text);
}

void pipelineNotice(const std::string& text, std::ostream& err) {
    err << text + "\n" << std::flush; // one write, not torn by another process's line
    pipelineProgressMessage(text);
    if (installed.notice)
        installed.notice(text);
}

void pipelineNotice(const std::string& text) {
    pipelineNotice(text, std::cerr);
}
