// Reading files that come from outside the program (settings, saves, stories, levels, scripts,
// scenes named on a command line): the one place that decides whether a path is safe to read.
// Only a regular file under the caller's size cap is read; a FIFO, device, socket or directory
// (also behind a symlink) is refused without blocking, and nothing is ever changed on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Why an outside file was not read.
struct FileReadError {
    enum class Kind {
        NotFound,    // nothing at the path (or a dangling symlink)
        NotRegular,  // a directory, FIFO, device or socket
        TooLarge,    // over the caller's cap
        Unreadable,  // permission denied, an I/O error
    };
    Kind kind = Kind::Unreadable;
    std::string path;
    // What is wrong, without the path: "is a FIFO, not a regular file".
    std::string reason;

    // "PATH: REASON".
    std::string message() const { return path + ": " + reason; }
};

// Common caps, so that callers of one kind agree.
inline constexpr std::uintmax_t kKiB = 1024;
inline constexpr std::uintmax_t kMiB = 1024 * kKiB;

// Reads the whole file at path into *out when it is a regular file (symlinks followed; the
// target is checked on the opened descriptor, so a swap between check and read is caught) of at
// most maxBytes bytes. Otherwise returns false, sets *error (when given) and leaves *out empty.
bool ReadOutsideFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string* out,
                     FileReadError* error);

// "3.5 MiB", "12 KiB", "80 bytes": sizes in messages.
std::string FormatByteSize(std::uintmax_t bytes);

}  // namespace engine
