// Hooks that hear one kind of the core's reports, for a test to install around the code it runs.
#pragma once

#include <functional>
#include <string>

#include "core/text/progress_hook.h"

inline RunHooks noticesTo(std::function<void(const std::string&)> hear) {
    RunHooks hooks;
    hooks.notice = std::move(hear);
    return hooks;
}

inline RunHooks progressMessagesTo(std::function<void(const std::string&)> hear) {
    RunHooks hooks;
    hooks.progressMessage = std::move(hear);
    return hooks;
}
