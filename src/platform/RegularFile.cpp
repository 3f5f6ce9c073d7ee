// The file is checked by name before it is opened (opening a FIFO waits for a writer) and
// again once open, in case it was swapped in between; it is opened non-blocking, so even a
// FIFO slipped in at that moment cannot hold the game.
#include "platform/RegularFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {
// Why a file that is not a regular one is refused; empty for a regular file.
std::string NotAFile(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return "";
    if (S_ISDIR(status.st_mode)) return "is a folder";
    if (S_ISFIFO(status.st_mode)) return "is a FIFO";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "is a device";
    if (S_ISSOCK(status.st_mode)) return "is a socket";
    return "is not a regular file";
}

std::string CannotRead() { return std::string("cannot be read (") + std::strerror(errno) + ")"; }

std::string TooLarge(size_t limit) { return "is larger than " + std::to_string(limit >> 20) + " MB"; }

FileRead Refuse(const std::string& path, const std::string& why, std::string& problem) {
    problem = path + " " + why;
    return FileRead::Refused;
}

// Checks what path is, by its status: empty when it is a regular file within the limit.
std::string Unfit(const struct stat& status, size_t limit) {
    const std::string kind = NotAFile(status);
    if (!kind.empty()) return kind + ", not a file of data";
    if (static_cast<unsigned long long>(status.st_size) > limit)
        return TooLarge(limit);
    return "";
}
}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, std::string& problem) {
    bytes.clear();
    problem.clear();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
        return Refuse(path, CannotRead(), problem);
    }
    std::string unfit = Unfit(status, limit);
    if (!unfit.empty()) return Refuse(path, unfit, problem);

    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Refuse(path, CannotRead(), problem);
    unfit = fstat(fd, &status) != 0 ? CannotRead() : Unfit(status, limit);
    if (!unfit.empty()) {
        close(fd);
        return Refuse(path, unfit, problem);
    }
    // Read to the end rather than to the size first seen: a file still being written may
    // have grown, though never past the limit.
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            unfit = CannotRead();
            break;
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<size_t>(got) > limit) {
            unfit = TooLarge(limit);
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    if (unfit.empty()) return FileRead::Read;
    bytes.clear();
    return Refuse(path, unfit, problem);
}
