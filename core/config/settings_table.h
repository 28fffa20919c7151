// The table of setting keys as Markdown, the one that docs/settings.md holds.
#pragma once

#include <map>
#include <string>

// One row a known key, in the table's order: the key, its meaning, its value in shipped (the shipped
// quorlen.conf) and what a settings file without it means.
std::string settingsTableMarkdown(const std::map<std::string, std::string>& shipped);
