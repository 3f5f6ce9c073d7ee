// Temporary file, flush, rename, and a flush of the folder so the rename itself is durable.
// A writer holds a lock on its temporary file from making it to the rename, so that another
// copy of the game clearing leftovers at its start never takes a file still being written.
#include "core/AtomicFile.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>
#include "platform/RegularFile.h"

namespace {
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The temporary's name: a marker no file of the player's is likely to carry, then mkstemp's
// six letters and digits.
const std::string kTemporaryMarker = ".tmp-";

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporaryMarker;
    constexpr size_t kRandomPart = 6;
    if (name.size() != prefix.size() + kRandomPart || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// A temporary file of path, created and locked; -1 with errno set when none can be made.
// A leftover remover may take the new file between its creation and the lock; the lock
// then waits for the remover, and a file no longer linked is made again.
int CreateLockedTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string pattern = path + kTemporaryMarker + "XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = mkstemp(name.data());
        if (fd < 0) return -1;
        struct stat status {};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &status) == 0 && status.st_nlink > 0) {
            temporary = name.data();
            return fd;
        }
        close(fd);
    }
    errno = EAGAIN;
    return -1;
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + " (" + std::strerror(errno) + ")";
    return false;
}
}  // namespace

void RemoveLeftoverTemporaries(const std::string& path) {
    if (path.empty()) return;
    const std::string folder = FolderOf(path);
    const std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryOf(name, base) || !it->is_regular_file(error)) continue;
        // Only a file nobody holds: a lock that cannot be had belongs to a save under way.
        const int fd = open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(it->path().c_str());
        close(fd);
    }
}

bool ReplaceFileAtomically(const std::string& path, const std::string& contents, std::string* error) {
    if (path.empty()) {
        if (error) *error = "there is no folder to keep it in";
        return false;
    }
    std::string temporary;
    const int fd = CreateLockedTemporary(path, temporary);
    if (fd < 0) return Fail(error, "cannot create a file in " + FolderOf(path));
    // mkstemp makes the file private; the saved file is readable like the others the game writes.
    std::string failed;
    if (fchmod(fd, 0644) != 0 || !WriteAll(fd, contents))
        failed = "cannot write " + temporary;
    else if (fsync(fd) != 0)
        failed = "cannot flush " + temporary + " to the disk";
    else if (std::rename(temporary.c_str(), path.c_str()) != 0)
        failed = "cannot rename " + temporary + " to " + path;
    if (!failed.empty()) {
        const int cause = errno;
        unlink(temporary.c_str());
        close(fd);
        errno = cause;
        return Fail(error, failed);
    }
    // Closed only now: the lock keeps the temporary's name safe up to the rename.
    if (close(fd) != 0) return Fail(error, "cannot write " + path);
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Some file systems cannot flush a folder at all (EINVAL): the rename is then as durable as they make it.
    const bool flushed = folder >= 0 && (fsync(folder) == 0 || errno == EINVAL);
    const int cause = errno;
    if (folder >= 0) close(folder);
    errno = cause;
    return flushed || Fail(error, "cannot flush the folder " + FolderOf(path) + " to the disk");
}

bool KeepCopy(const std::string& path, const std::string& copy) {
    unlink(copy.c_str());
    if (link(path.c_str(), copy.c_str()) == 0) return true;
    std::string contents, problem;
    return ReadRegularFile(path, FileLimit::kText, contents, problem) == FileRead::Read &&
           ReplaceFileAtomically(copy, contents);
}
