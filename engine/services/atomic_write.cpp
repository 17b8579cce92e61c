/*
 * Replaces a file by writing a temporary file beside it and renaming that over the target. On
 * POSIX systems the order is write, fsync, close, rename, then fsync of the folder: the bytes must
 * be on the disk before the name points at them. The first failure up to the rename skips the
 * later steps, removes the temporary file and is reported with its cause. The Windows branch
 * writes through a stream and renames with std::filesystem.
 */
#include "engine/services/atomic_write.h"

#include <atomic>
#include <cerrno>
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

// Returns false so that callers can report and return in one statement; error may be null.
bool Fail(std::string* error, const std::filesystem::path& path, const std::string& what) {
    if (error) *error = path.string() + ": " + what;
    return false;
}

std::string Errno(const char* what, int code) {
    return std::string(what) + " (" + std::strerror(code) + ")";
}

#if !defined(_WIN32)
// Creates a temporary file that no other writer uses: "<name>.tmp-<pid>-<n>" beside the target.
// O_EXCL refuses a leftover or a planted symlink; mode 0666 leaves permissions to the umask, as
// for any file the program creates.
int CreateTemp(const std::filesystem::path& path, std::filesystem::path* temp, int* code) {
    // The counter separates writers in one process, the process id separates processes.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = path;
        *temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // Only a name already taken is worth another try with the next number; other errors would
        // repeat.
        if (errno != EEXIST) break;
    }
    *code = errno;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes, int* code) {
    // write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the
    // remaining 6.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            *code = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
#endif

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
#if !defined(_WIN32)
    std::filesystem::path temp;
    int code = 0;
    int fd = CreateTemp(path, &temp, &code);
    if (fd < 0) return Fail(error, path, Errno("cannot write a temporary file beside it", code));

    // Names the first step that failed; null means all is well so far.
    const char* step = nullptr;
    if (!WriteAll(fd, bytes, &code)) {
        step = "cannot write";
    } else if (::fsync(fd) != 0) {
        code = errno;
        step = "cannot flush to the disk";
    }
    // close reports delayed write errors (NFS, quota); its failure is a failed write too.
    if (::close(fd) != 0 && !step) {
        code = errno;
        step = "cannot write";
    }
    if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
        code = errno;
        step = "cannot replace the file";
    }
    // code was saved at the failing step, since close and unlink can change errno.
    if (step) {
        ::unlink(temp.c_str());
        return Fail(error, path, Errno(step, code));
    }

    std::filesystem::path folder = path.parent_path();
    // A bare name such as "save.json" has no parent path; its folder is the working one.
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return Fail(error, path, Errno("written, but cannot open its folder to flush it", errno));
    int dirResult = ::fsync(dir);
    // Saved before close, which may overwrite errno.
    code = errno;
    ::close(dir);
    // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
    if (dirResult != 0 && code != EINVAL && code != ENOTSUP)
        return Fail(error, path, Errno("written, but its folder could not be flushed", code));
    return true;
#else
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        out.close();
        // A failed open, write, flush or close leaves the stream in a failed state, so one test
        // covers them.
        if (!out) {
            std::filesystem::remove(temp, ec);
            return Fail(error, path, "cannot write a temporary file beside it");
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // A separate code keeps the rename's cause in ec for the message.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Fail(error, path, "cannot replace the file (" + ec.message() + ")");
    }
    return true;
#endif
}

}  // namespace engine
