// Progress messages of a design run: the windowed program installs a hook, the console leaves none.
#include "core/text/progress_hook.h"

#include <iostream>

namespace {
std::ostream* echo = nullptr;
ProgressMessageHook installedHook = nullptr;
ProgressMessageHook noticeHook = nullptr;
ProgressValueHook valueHook = nullptr;
} // namespace

std::ostream& runEcho() {
    return echo ? *echo : std::cout;
}

void setRunEcho(std::ostream* out) {
    echo = out;
}

void setProgressMessageHook(ProgressMessageHook hook) {
    installedHook = hook;
}

void setProgressValueHook(ProgressValueHook hook) {
    valueHook = hook;
}

void pipelineProgressValue(int done, int total) {
    if (valueHook)
        valueHook(done, total);
}

void setNoticeHook(ProgressMessageHook hook) {
    noticeHook = hook;
}

void pipelineProgressMessage(const std::string& text) {
    if (installedHook)
        installedHook(text);
}

void pipelineNotice(const std::string& text, std::ostream& err) {
    err << text + "\n" << std::flush; // one write, not torn by another process's line
    pipelineProgressMessage(text);
    if (noticeHook)
        noticeHook(text);
}

void pipelineNotice(const std::string& text) {
    pipelineNotice(text, std::cerr);
}
