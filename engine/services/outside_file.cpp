/*
 * Reads a whole file into a string under a byte cap and turns each refusal into a kind and a
 * worded reason. On POSIX systems the path is checked with stat, opened, and checked again through
 * the descriptor, and the bytes are counted against the cap as they arrive. The Windows branch
 * takes the same decisions through std::filesystem and a stream. Failures leave through one helper
 * that fills the caller's error and returns false.
 */
#include "engine/services/outside_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// The constant false result lets a check end with return Fail(...). A null error just drops the
// details.
bool Fail(FileReadError* error, FileReadError::Kind kind, const std::filesystem::path& path,
          std::string reason) {
    if (error) *error = FileReadError{kind, path.string(), std::move(reason)};
    return false;
}

// The exact count stands beside the rounded limit because a file one byte over would otherwise
// look equal to it: 1048577 against 1 MiB gives "is larger than the limit of 1 MiB (1048577
// bytes)".
std::string TooLargeReason(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "is larger than the limit of " + FormatByteSize(maxBytes) + " (" + std::to_string(size) +
           " bytes)";
}

#if !defined(_WIN32)
// Symlinks need no branch, because stat and fstat both report on the target.
const char* FileTypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Closes the descriptor on every return path. A failed open leaves -1 here, which must not reach
// close. Keep one instance per descriptor, since a copy would close it twice.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
#endif

}  // namespace

// Takes the largest unit that fits. Exact multiples and quotients of 100 or more print as whole
// numbers, rounded down; the rest get one decimal. So 3670016 gives "3.5 MiB", 12288 gives "12
// KiB" and 1048575 gives "1023 KiB".
std::string FormatByteSize(std::uintmax_t bytes) {
    auto scaled = [](std::uintmax_t n, std::uintmax_t unit, const char* name) {
        char text[48];
        if (n % unit == 0 || n / unit >= 100)
            std::snprintf(text, sizeof text, "%ju %s", n / unit, name);
        else
            std::snprintf(text, sizeof text, "%.1f %s", double(n) / double(unit), name);
        return std::string(text);
    };
    if (bytes >= kMiB) return scaled(bytes, kMiB, "MiB");
    if (bytes >= kKiB) return scaled(bytes, kKiB, "KiB");
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

bool ReadOutsideFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string* out,
                     FileReadError* error) {
    using Kind = FileReadError::Kind;
    out->clear();
#if !defined(_WIN32)
    // Devices are refused before they are opened (opening some has effects of its own); the
    // check on the opened descriptor below is the one that counts, since the path may change.
    struct stat info {};
    // A failed stat is not reported here; the open below fails in its turn and its errno picks the
    // kind.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return Fail(error, Kind::NotRegular, path,
                    std::string("is ") + FileTypeName(info.st_mode) + ", not a regular file");
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever. O_NOCTTY: a
    // terminal named here must not become ours.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        // Saved at once, because building the message can change errno.
        int code = errno;
        // ENOTDIR means a parent in the path is itself a file, as in "a.txt/b", so nothing can
        // exist there.
        if (code == ENOENT || code == ENOTDIR)
            return Fail(error, Kind::NotFound, path, "not found");
        if (code == ENXIO) return Fail(error, Kind::NotRegular, path, "is not a regular file");
        return Fail(error, Kind::Unreadable, path,
                    std::string("cannot open (") + std::strerror(code) + ")");
    }
    // Overwrites the earlier stat result, so type and size below describe the file actually
    // opened.
    if (::fstat(file.fd, &info) != 0)
        return Fail(error, Kind::Unreadable, path,
                    std::string("cannot inspect (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode))
        return Fail(error, Kind::NotRegular, path,
                    std::string("is ") + FileTypeName(info.st_mode) + ", not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // A file of exactly maxBytes passes.
    if (size > maxBytes) return Fail(error, Kind::TooLarge, path, TooLargeReason(size, maxBytes));
    // A regular file never blocks; switching back to blocking mode keeps EAGAIN out of the loop.
    int flags = ::fcntl(file.fd, F_GETFL);
    if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);

    // Reserved only after the cap check, so a huge file cannot cause a huge allocation.
    out->reserve(static_cast<size_t>(size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal arrived before any byte was read, so trying again loses nothing.
            if (errno == EINTR) continue;
            int code = errno;
            out->clear();
            return Fail(error, Kind::Unreadable, path,
                        std::string("read error (") + std::strerror(code) + ")");
        }
        if (n == 0) break;
        // The file may grow while it is read: the cap holds for what is read, not what fstat said.
        if (out->size() + static_cast<size_t>(n) > maxBytes) {
            // Checked before appending, so *out never exceeds the cap: with a cap of 100000 and
            // 65536 bytes held, a chunk of 40000 would make 105536 and is refused.
            out->clear();
            return Fail(error, Kind::TooLarge, path,
                        "grew past the limit of " + FormatByteSize(maxBytes) + " while read");
        }
        out->append(buffer, static_cast<size_t>(n));
    }
    return true;
#else
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return Fail(error, Kind::NotFound, path, "not found");
    if (!std::filesystem::is_regular_file(status))
        return Fail(error, Kind::NotRegular, path, "is not a regular file");
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(error, Kind::Unreadable, path, "cannot read (" + ec.message() + ")");
    if (size > maxBytes) return Fail(error, Kind::TooLarge, path, TooLargeReason(size, maxBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, Kind::Unreadable, path, "cannot open");
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        out->clear();
        return Fail(error, Kind::Unreadable, path, "read error");
    }
    // The file can have grown since file_size, so the cap is applied again to what was read.
    if (out->size() > maxBytes) {
        out->clear();
        return Fail(error, Kind::TooLarge, path, TooLargeReason(maxBytes + 1, maxBytes));
    }
    return true;
#endif
}

}  // namespace engine
