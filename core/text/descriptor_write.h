// Writing bytes to a file descriptor whole: a write the kernel takes only in part (a pipe past 4096 bytes,
// a signal) is followed by the rest.
#pragma once

#include <string_view>

// Writes every byte of bytes to fd, again after EINTR; false, with errno set, when a write fails.
[[nodiscard]] bool writeAll(int fd, std::string_view bytes);
