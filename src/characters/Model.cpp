// Model files: a title, the origin, the joints, the box and sphere slots, and then the
// link blocks of every box and every sphere slot, read with the shared data-line rules;
// and the release that also restarts the model's animation.
#include "characters/Model.h"
#include <utility>
#include "characters/DataLines.h"
#include "core/Log.h"
#include "core/Problems.h"
#include "platform/RegularFile.h"
#include "physics/CharacterBodies.h"

namespace {
// Builds models from the text of model files, strictly in file order, since nothing but the counts
// says where one section ends and the next begins. ReadModel takes the title, origin, joints and
// slots and then the links, and every helper passes a failed read straight up. LoadModel lets it
// fill a local model and hands that over only when all of it was read. ModelTable::Load does this
// for each kind and stops at the first failure.
bool ReadSlots(DataLineReader& reader, int shape, std::vector<BodySlot>& slots) {
    int count = 0;
    if (!reader.ReadInt(count)) return false;
    for (int i = 0; i < count; ++i) {
        BodySlot slot;
        slot.shape = shape;
        if (!reader.ReadVector(slot.offset) || !reader.ReadFlag(slot.animated) ||
            !reader.ReadInt(slot.joint))
            return false;
        slots.push_back(slot);
    }
    return true;
}

// The file lists a link's stiffness, damping and rest in that order.
bool ReadLinks(DataLineReader& reader, BodySlot& slot) {
    int count = 0;
    // A count of 0 or below gives a slot without links and is no failure.
    if (!reader.ReadInt(count)) return false;
    for (int i = 0; i < count; ++i) {
        Link link;
        if (!reader.ReadFloat(link.stiffness) || !reader.ReadFloat(link.damping) ||
            !reader.ReadFloat(link.rest) || !reader.ReadFlag(link.otherIsSphere) ||
            !reader.ReadInt(link.otherIndex))
            return false;
        slot.links.push_back(link);
    }
    return true;
}

bool ReadModel(DataLineReader& reader, Model& model) {
    std::string title;
    // The title is read only to step past it; its text is not kept.
    if (reader.ReadDataLine(title) != DataLineReader::Ok) return false;
    if (!reader.ReadVector(model.origin)) return false;
    int jointCount = 0;
    if (!reader.ReadInt(jointCount)) return false;
    for (int i = 0; i < jointCount; ++i) {
        Joint joint;
        if (!reader.ReadVector(joint.local)) return false;
        model.joints.push_back(joint);
    }
    // Both slot lists must be complete before any links are read, because the file has one link
    // block per slot and no count of blocks. With 2 boxes and 1 sphere three blocks follow, the
    // boxes' first.
    if (!ReadSlots(reader, 0, model.boxes) || !ReadSlots(reader, 1, model.spheres)) return false;
    for (BodySlot& slot : model.boxes)
        if (!ReadLinks(reader, slot)) return false;
    for (BodySlot& slot : model.spheres)
        if (!ReadLinks(reader, slot)) return false;
    // The counts come from the lists and not from the file, so a negative count in the file ends
    // up as 0 here.
    model.jointCount = static_cast<int>(model.joints.size());
    model.boxCount = static_cast<int>(model.boxes.size());
    model.sphereCount = static_cast<int>(model.spheres.size());
    return true;
}
}  // namespace

void ReleaseModel(World& world, Model& model) {
    ReleaseSkeleton(world, model);
    model.frame = 0;
    // -1 means that no keyframe is due, so the old animation's key index does not outlive the
    // reset of the frame.
    model.currentKey = -1;
}

bool LoadModel(Model& model, const std::string& path, std::string* problem) {
    std::string text, refused;
    const FileRead read = ReadRegularFile(path, FileLimit::kModel, text, refused);
    if (read != FileRead::Read) {
        if (problem) *problem = read == FileRead::Missing ? path + " is missing" : refused;
        return false;
    }
    DataLineReader reader(std::move(text));
    // A fresh model takes the data, so a file that breaks off halfway leaves the caller's model
    // alone.
    Model loaded;
    if (!ReadModel(reader, loaded)) {
        if (problem) *problem = path + " is damaged: it ends before its counts are met, or has an over-long line";
        return false;
    }
    // A missing number is only logged, with the first such line named, and the model is still
    // used.
    if (reader.FirstLineWithoutNumber() != 0)
        WriteLog(path + ":" + std::to_string(reader.FirstLineWithoutNumber()) +
                 " holds no number where the model needs one: it and any like it read as 0, so the model may be "
                 "misshapen");
    // Replaces everything, the animation clock included, which starts again at frame 0 with no
    // key.
    model = std::move(loaded);
    return true;
}

const char* const kPlayerModelFile = "models//playermodel.vxm";

int ModelTable::Load() {
    struct Entry {
        ModelKind kind;
        const char* path;
    };
    // The load order differs from the order of ModelKind, so each entry carries its kind as the
    // index. If the third file fails, the result is 2: player and thug are loaded, and fodder,
    // ninja and wildman stay empty.
    static const Entry order[] = {
        {PlayerModel, kPlayerModelFile}, {ThugModel, "models//thugmodel.vxm"},
        {FodderModel, "models//foddermodel.vxm"}, {NinjaModel, "models//ninjamodel.vxm"},
        {WildmanModel, "models//wildmanmodel.vxm"},
    };
    int loaded = 0;
    for (const Entry& entry : order) {
        std::string problem;
        if (!LoadModel(models[entry.kind], entry.path, &problem)) {
            ReportProblem(problem + ": it and the models after it stay empty");
            break;
        }
        ++loaded;
    }
    return loaded;
}
