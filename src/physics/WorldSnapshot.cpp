// World snapshots: one line per body, floats written with enough digits to read back exact.
#include "physics/WorldSnapshot.h"
#include <cstdio>
#include <memory>
#include "physics/World.h"

namespace {
constexpr const char* kFormat = "vorpex-world";
// Loading accepts only this exact version, so raise it whenever the layout of the lines changes.
constexpr int kVersion = 1;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

void WriteVec(FILE* f, const Vec3& v) { std::fprintf(f, " %.9g %.9g %.9g", v.x, v.y, v.z); }
// The real part w comes first, and ReadQuat relies on that order.
void WriteQuat(FILE* f, const Quaternion& q) { std::fprintf(f, " %.9g %.9g %.9g %.9g", q.w, q.x, q.y, q.z); }
bool ReadVec(FILE* f, Vec3& v) { return std::fscanf(f, "%f %f %f", &v.x, &v.y, &v.z) == 3; }
bool ReadQuat(FILE* f, Quaternion& q) { return std::fscanf(f, "%f %f %f %f", &q.w, &q.x, &q.y, &q.z) == 4; }
bool ReadFlag(FILE* f, bool& flag) {
    // The %d conversion needs an int to write to, so the flag takes a detour through one; any
    // non-zero number counts as true.
    int value = 0;
    if (std::fscanf(f, "%d", &value) != 1) return false;
    flag = value != 0;
    return true;
}

bool ReadBox(FILE* f, World& world) {
    BoxBody box;
    int palette = -1;
    // The || operators run left to right, so the fields are read in exactly the order
    // SaveWorldSnapshot writes them. The palette range is checked because the number indexes
    // boxesAssigned below.
    if (!ReadVec(f, box.pos) || !ReadVec(f, box.vel) || !ReadQuat(f, box.orientation) || !ReadQuat(f, box.spin) ||
        !ReadFlag(f, box.spinning) || !ReadFlag(f, box.asleep) || !ReadFlag(f, box.buried) ||
        std::fscanf(f, "%d", &palette) != 1 || palette < 0 || palette >= kPaletteEntries)
        return false;
    box.prevPos = box.pos;
    // Rotation and corners are not in the file, so they are set up on the template before the
    // allocation copies it.
    box.UpdateRotation();
    box.PlaceCorners();
    const int index = world.AllocateBox(box);
    if (index < 0) return false;
    // The allocation drew an entry of its own; the box keeps the one it had.
    BoxBody& placed = world.boxPool[index];
    // Moves the count along with the box: if 7 was drawn and the file says 3, entry 7 loses one
    // and entry 3 gains one.
    --world.boxesAssigned[placed.paletteIndex];
    ++world.boxesAssigned[palette];
    placed.paletteIndex = palette;
    return true;
}

bool ReadSphere(FILE* f, World& world) {
    SphereBody sphere;
    if (!ReadVec(f, sphere.pos) || !ReadVec(f, sphere.vel) || !ReadFlag(f, sphere.asleep) ||
        !ReadFlag(f, sphere.buried))
        return false;
    sphere.prevPos = sphere.pos;
    // The file holds no sphere colours; AllocateSphere asks the colour hook for them. A full pool
    // makes the load fail.
    return world.AllocateSphere(sphere) >= 0;
}
}  // namespace

bool SaveWorldSnapshot(const World& world, const std::string& path) {
    File f(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!f) return false;
    // The wallRows number is the count of rows missing, not of those standing.
    std::fprintf(f.get(), "%s %d\nwallRows %d\nfrozen", kFormat, kVersion, world.missingWallRows);
    for (int cell = 0; cell < kCellCount; ++cell)
        if (world.grid[cell].cellBuried) std::fprintf(f.get(), " %d", cell);
    // Cell numbers start at 0, so -1 can end the list.
    std::fprintf(f.get(), " -1\n");
    for (const BoxBody& box : world.boxPool) {
        // Bodies that belong to a skeleton are left out, and below so are bombs.
        if (box.index == -1 || box.skeleton) continue;
        std::fprintf(f.get(), "box");
        WriteVec(f.get(), box.pos);
        WriteVec(f.get(), box.vel);
        WriteQuat(f.get(), box.orientation);
        WriteQuat(f.get(), box.spin);
        std::fprintf(f.get(), " %d %d %d %d\n", box.spinning, box.asleep, box.buried, box.paletteIndex);
    }
    for (const SphereBody& sphere : world.spherePool) {
        if (sphere.index == -1 || sphere.skeleton || sphere.isBomb) continue;
        std::fprintf(f.get(), "sphere");
        WriteVec(f.get(), sphere.pos);
        WriteVec(f.get(), sphere.vel);
        std::fprintf(f.get(), " %d %d\n", sphere.asleep, sphere.buried);
    }
    // Flushing here lets a failure to write the remaining buffered text reach the caller, which
    // the automatic close cannot report.
    return std::fflush(f.get()) == 0;
}

bool LoadWorldSnapshot(World& world, const std::string& path) {
    File f(std::fopen(path.c_str(), "r"), &std::fclose);
    if (!f) return false;
    char header[32] = {};
    int version = 0, rows = 0;
    // At most 31 characters are read, leaving room for the terminator in the 32-byte header.
    if (std::fscanf(f.get(), "%31s %d wallRows %d frozen", header, &version, &rows) != 3 ||
        std::string(header) != kFormat || version != kVersion)
        return false;
    world.missingWallRows = rows;
    // Needs missingWallRows set first, and clears every cellBuried flag, so the frozen cells can
    // only be marked afterwards. It does not empty the pools: loaded bodies join those already in
    // use.
    world.BuildArena();
    for (int cell; std::fscanf(f.get(), "%d", &cell) == 1 && cell >= 0;) {
        if (cell >= kCellCount) return false;
        world.grid[cell].cellBuried = true;
    }
    char kind[16];
    while (std::fscanf(f.get(), "%15s", kind) == 1) {
        const std::string k = kind;
        // Any word other than box or sphere ends the load with false, as does a bad line; bodies
        // placed before that stay in the world.
        if (k == "box" ? !ReadBox(f.get(), world) : k == "sphere" ? !ReadSphere(f.get(), world) : true) return false;
    }
    // The loop also stops on a read error, so only a true end of file counts as success.
    return std::feof(f.get()) != 0;
}
