// Reading a data file whole, safely: only a regular file is opened for reading, and only up
// to a limit that suits its kind. A FIFO would block the open or the read for ever, a link to
// a device such as /dev/zero never ends, and a folder or an oversize file is no data of
// ours; each is refused, before any read that could block, with a line naming it.
#pragma once
#include <cstddef>
#include <string>

// The largest file of each kind the game reads; far above anything it ships.
namespace FileLimit {
constexpr size_t kSettings = 1 << 20;         // a settings section, the playlist, the pad layouts
constexpr size_t kText = 4 << 20;             // scripts, colour schemes, credits, the score table, shaders
constexpr size_t kModel = 16 << 20;           // models, animations, sphere meshes
constexpr size_t kPicture = 80 << 20;         // a 4096 x 4096 picture stored without compression, and then some
constexpr size_t kSound = 64 << 20;           // an effect
constexpr size_t kMusic = 256 << 20;          // a song
constexpr size_t kFont = 32 << 20;
constexpr size_t kReplay = 64 << 20;
}  // namespace FileLimit

enum class FileRead {
    Read,     // bytes holds the whole file
    Missing,  // there is no file at path (not a problem for an optional file)
    Refused,  // problem names the file and says why: "<path> is a FIFO, not a file of data"
};

FileRead ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, std::string& problem);
