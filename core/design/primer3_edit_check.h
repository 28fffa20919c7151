// A value typed for one Primer3 setting, judged by Primer3's own rules before the settings page takes it:
// the product size ranges and primer sizes Quorlen reads itself, and every tag Primer3 reads as a number.
#pragma once

#include <map>
#include <string>
#include <vector>

// Every problem Primer3 would stop at in store, one line each, each with the tags it is about.
struct Primer3Problem {
    std::vector<std::string> tags;
    std::string text;
};
std::vector<Primer3Problem> primer3SettingProblems(const std::map<std::string, std::string>& store);

// Why value cannot stand for key among the Primer3 settings of store, in one line; empty when it can.
// Problems store has already are not blamed on the value. Blanks around a value are Primer3's to skip.
std::string primer3EditProblem(const std::map<std::string, std::string>& store, const std::string& key,
                               const std::string& value);
