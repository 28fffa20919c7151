// The working directory of one SNP's run: the shared settings with this SNP's contig and position, the
// paths outside it made absolute, and its own temporary files, so runs side by side share none.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/design/run_settings.h"

using SettingsMap = std::map<std::string, std::string>;

// Where one SNP's run takes its window from, around which position, and what it calls the SNP and its
// alleles.
struct SnpSite {
    std::string contigFile; // absolute
    std::string record;     // empty: the file's first record
    long position = 0;
    std::optional<long> margin;
    std::string name;    // the SNP's id, which names its oligos on the order sheet
    std::string alleles; // "C/T"; empty when the list gives none
};

// The value of key; empty when the settings lack it.
std::string settingOf(const SettingsMap& settings, const std::string& key);

// A path of the shared working directory as seen from another folder; absolute paths stay as they are.
std::string absoluteFrom(const std::string& baseDir, const std::string& path);
// A configured command whose program is a relative path ("bin/quorlen-blastall -F F") made absolute, and
// quoted when the absolute path holds what the shell would read; a program found on PATH (no "/") or a
// first word that is shell code stays as it is.
std::string commandFrom(const std::string& baseDir, const std::string& command);

// The shared settings as every SNP's run reads them but for the SNP itself (its database, known variants and
// commands as seen from another folder, its Primer3 settings file as configured), a value that does not read
// left at its default: each SNP's run names it.
RunSettings sharedRunSettings(const SettingsMap& shared, const std::string& baseDir);

// The settings of the SNP's run in its own working directory; its Primer3 settings are the batch's copy
// primer3Copy (absolute). Its order sheet is a file of that directory, named as the shared settings' is.
SettingsMap snpRunSettings(const SettingsMap& shared, const std::string& baseDir, const SnpSite& site,
                           const std::string& primer3Copy);

// Where a batch working in workFolder keeps the Primer3 settings its runs read: named by their content, so
// that an edit during the batch changes no SNP's and batches of other settings, or SNPs designed one by one
// side by side, never share one. Once a batch, however many SNPs.
std::string primer3CopyPath(const std::string& workFolder, const std::string& primer3Text);
// Writes the copy unless it is there. False with error naming the file.
[[nodiscard]] bool writePrimer3Copy(const std::string& path, const std::string& primer3Text,
                                    std::string& error);
// Removes the copies of other settings in workFolder, which no SNP of a whole batch run there reads.
void removeOtherPrimer3Copies(const std::string& workFolder, const std::string& kept);

// Makes the folder with its temporary folders and writes the settings as its "quorlen.conf". False with
// error naming the file or folder.
[[nodiscard]] bool layOutSnpWorkdir(const std::string& folder, const SettingsMap& settings,
                                    std::string& error);
