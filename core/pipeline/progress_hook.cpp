// Progress messages of a design run: the windowed program installs a hook, the console leaves none.
#include "core/pipeline/progress_hook.h"

namespace {
ProgressMessageHook installedHook = nullptr;
}

void setProgressMessageHook(ProgressMessageHook hook) { installedHook = hook; }

void pipelineProgressMessage(const std::string& text) {
    if (installedHook)
        installedHook(text);
}
