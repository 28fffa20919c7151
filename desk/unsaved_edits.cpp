// What the window asks before it closes with settings changed on their pages but not saved.
#include "desk/unsaved_edits.h"

#include <cstddef>

std::string unsavedEditsQuestion(const std::vector<std::string>& files) {
    std::string named;
    for (std::size_t i = 0; i < files.size(); ++i)
        named += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i];
    return "The changes to " + named + " are not saved.";
}
