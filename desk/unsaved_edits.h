// What the window asks before it closes with settings changed on their pages but not saved.
#pragma once

#include <string>
#include <vector>

// The question, naming the files whose changes are not saved: "The changes to a, b and c are not saved.".
std::string unsavedEditsQuestion(const std::vector<std::string>& files);
