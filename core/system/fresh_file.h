// Working files made afresh: whatever stands at the name is removed first, a link itself and never what it
// leads to, so a run never writes through a link (or into a hard-linked file) planted in its folder.
#pragma once

#include <string>
#include <sys/types.h>

// Opens path for writing as a new, empty file (close-on-exec, mode less the umask), once the file or link
// there is removed; a folder there stays and fails the call. -1 when it cannot, with errno set by the call
// that failed and error naming the file and the reason.
[[nodiscard]] int openFreshFile(const std::string& path, std::string& error, mode_t mode = 0666);
// Writes text to path as a file made by openFreshFile; false, with errno and error as there, when it cannot.
[[nodiscard]] bool writeFreshFile(const std::string& path, const std::string& text, std::string& error,
                                  mode_t mode = 0666);
// Replaces path in one step with a new file holding text, written beside it and renamed over it, so a reader
// never sees it half written; a link at path is replaced itself, never followed. False, with error naming the
// file and the reason, when it cannot, and path is as it was.
[[nodiscard]] bool replaceWorkingFile(const std::string& path, const std::string& text, std::string& error);
// Makes path a folder of the run's own: a link there is removed, never followed, and the folder is made
// unless one is there. False, with error naming the folder and the reason, when it cannot.
[[nodiscard]] bool makeWorkingFolder(const std::string& path, std::string& error);
