// A value typed for one setting, judged by the rules the programs read their settings with, before it is
// taken.
#pragma once

#include <map>
#include <string>

// Why value cannot stand for key among the settings of store, in one line; empty when it can. A yes/no key
// takes only YES or NO; a key a run reads as a number (or any run setting) must read as the run reads it,
// the value's trailing blanks dropped as when the settings file is loaded. Problems store has already are
// not blamed on the value.
std::string settingEditProblem(const std::map<std::string, std::string>& store, const std::string& key,
                               const std::string& value);
