// Temporary file, flush, rename, and a flush of the folder so the rename itself is durable.
#include "core/AtomicFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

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
}  // namespace

void RemoveLeftoverTemporaries(const std::string& path) {
    if (path.empty()) return;
    const std::string folder = FolderOf(path);
    const std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryOf(name, base) && it->is_regular_file(error)) unlink(it->path().c_str());
    }
}

bool ReplaceFileAtomically(const std::string& path, const std::string& contents) {
    if (path.empty()) return false;
    std::string pattern = path + kTemporaryMarker + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    const std::string temporary(name.data());
    // mkstemp makes the file private; the saved file is readable like the others the game writes.
    bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool KeepCopy(const std::string& path, const std::string& copy) {
    unlink(copy.c_str());
    if (link(path.c_str(), copy.c_str()) == 0) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !in.bad() && ReplaceFileAtomically(copy, contents);
}
