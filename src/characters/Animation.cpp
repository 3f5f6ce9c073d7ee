// Animation files and their playback. The file is a title and a list of four-line keys
// closed by a line starting with '*'; playback walks the list frame by frame.
#include "characters/Animation.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "characters/DataLines.h"
#include "characters/Model.h"
#include "core/Log.h"
#include "core/Problems.h"
#include "platform/RegularFile.h"

namespace {
// Reads animation files into lists of keys and plays them by moving a model's joints.
// AnimationTable::Load runs LoadAnimation on these names, and an animation's number is its place
// in this list, so the order must not change: Cast starts a wildman with 60, wildmanidle.
// StepAnimation then takes one frame per call and keeps its place in the model (frame and
// currentKey), so several models can share one animation. It counts on keys listed in rising frame
// order and ends by refreshing the joints' world positions.
const char* const kFileNames[AnimationCount] = {
    "models//playeridle.vxa", "models//playerwalk.vxa", "models//playerpunchleft.vxa",
    "models//playerpunchright.vxa", "models//playerlowkick.vxa", "models//playerbackhandleft.vxa",
    "models//playerbackhandright.vxa", "models//playergrableft.vxa", "models//playerholdleft.vxa",
    "models//playerthrowleft.vxa", "models//playerwalkholdleft.vxa", "models//playergrabright.vxa",
    "models//playerholdright.vxa", "models//playerthrowright.vxa", "models//playerwalkholdright.vxa",
    "models//playerholdboth.vxa", "models//playerthrowboth.vxa", "models//playerwalkholdboth.vxa",
    "models//playerspinsingle.vxa", "models//playerspindouble.vxa", "models//playerdash.vxa",
    "models//playerspinkick.vxa", "models//playerbackkick.vxa", "models//playerelbow.vxa",
    "models//playerdonkey.vxa", "models//playerleftround.vxa", "models//playerrightround.vxa",
    "models//playerdive.vxa", "models//playerstretch.vxa", "models//playerboxerwin.vxa",
    "models//playerjumpwin.vxa", "models//danceleftstep.vxa", "models//dancerightstep.vxa",
    "models//dancearmsup.vxa", "models//dancearmsdown.vxa", "models//dancehighstep.vxa",
    "models//dancepullleft.vxa", "models//dancepullright.vxa", "models//dancepointleft.vxa",
    "models//dancepointright.vxa", "models//dancepointdownleft.vxa",
    "models//dancepointdownright.vxa", "models//dancepulldown.vxa", "models//danceturn.vxa",
    "models//dancearmover.vxa", "models//dancehugshimmy.vxa", "models//danceshimmytoslide.vxa",
    "models//danceslidewalk.vxa", "models//fodderidle.vxa", "models//fodderwalk.vxa",
    "models//thugmodel.vxa", "models//thugwalk.vxa", "models//thugpunch.vxa",
    "models//thuggrab.vxa", "models//thugthrow.vxa", "models//ninjaspawn.vxa",
    "models//ninjaidle.vxa", "models//ninjawalk.vxa", "models//ninjajumpkick.vxa",
    "models//ninjapunch.vxa", "models//wildmanidle.vxa", "models//wildmanwalk.vxa",
    "models//wildmanpounce.vxa",
};

// Reads keys until the "*" line. The end of the file also ends the list (cutShort tells);
// an over-long line fails the whole file.
bool ReadKeys(DataLineReader& reader, std::vector<Keyframe>& keys, bool& cutShort) {
    std::string line;
    cutShort = true;
    // The title is read and dropped. A file that ends before it still counts as read, with no keys
    // and cutShort set.
    if (reader.ReadDataLine(line) != DataLineReader::Ok)
        return reader.LastStatus() == DataLineReader::EndOfFile;
    for (;;) {
        if (reader.ReadDataLine(line) != DataLineReader::Ok) break;
        if (line[0] == '*') {
            cutShort = false;
            return true;
        }
        Keyframe key;
        key.frame = ParseIntLine(line.c_str());
        if (!reader.ReadInt(key.joint) || !reader.ReadVector(key.position) ||
            !reader.ReadFlag(key.strike))
            break;
        // Only a key read to its last line gets here, so a file cut in the middle of one loses
        // just that key.
        keys.push_back(key);
    }
    // The end of the file is the one break that still succeeds; an over-long line makes the load
    // fail.
    return reader.LastStatus() == DataLineReader::EndOfFile;
}
}  // namespace

bool LoadAnimation(Animation& animation, const std::string& path) {
    std::string text, refused;
    const FileRead read = ReadRegularFile(path, FileLimit::kModel, text, refused);
    if (read != FileRead::Read) return false;
    DataLineReader reader(std::move(text));
    std::vector<Keyframe> keys;
    bool cutShort = false;
    if (!ReadKeys(reader, keys, cutShort)) return false;
    if (cutShort)
        WriteLog(path + " ends before its \"*\" line: it plays the " + std::to_string(keys.size()) +
                 " keys before the cut");
    else if (reader.FirstLineWithoutNumber() != 0)
        WriteLog(path + ":" + std::to_string(reader.FirstLineWithoutNumber()) +
                 " holds no number where the animation needs one: it and any like it read as 0");
    for (const Keyframe& key : keys) {
        animation.keys.push_back(key);
        // The last key in the list sets the length of the cycle, whatever its frame, so the file
        // has to list its keys in rising order: playback never reaches a frame above this one.
        animation.lastFrame = key.frame;
    }
    float reach = 0.0f;
    // Height is left out: a key at (3, 5, 4) reaches sqrt(9 + 16) = 5.
    for (const Keyframe& key : animation.keys)
        reach = std::max(reach, std::sqrt(key.position.x * key.position.x + key.position.z * key.position.z));
    animation.reach = reach;
    return true;
}

// Each local position is taken as a row vector times the 3x3 part of r, then moved by the model's
// origin, so the origin and the facing must be up to date before this is called.
void UpdateJointWorldPositions(Model& model, const Matrix4& r) {
    for (Joint& joint : model.joints) {
        const Vec3& l = joint.local;
        joint.world = Vec3(l.x * r.m[0][0] + l.y * r.m[1][0] + l.z * r.m[2][0],
                           l.x * r.m[0][1] + l.y * r.m[1][1] + l.z * r.m[2][1],
                           l.x * r.m[0][2] + l.y * r.m[1][2] + l.z * r.m[2][2]) +
                      model.origin;
    }
}

bool StepAnimation(Model& model, const Matrix4& facing, const Animation& animation) {
    // Frames run from 0 to lastFrame inclusive, so a lastFrame of 20 makes a cycle of 21 frames.
    if (++model.frame > animation.lastFrame) model.frame = 0;
    bool completed = false;
    const int keyCount = static_cast<int>(animation.keys.size());
    if (keyCount > 0) {
        // A place left over from a longer list would index past the end of this one.
        if (model.currentKey < 0 || model.currentKey >= keyCount) model.currentKey = 0;
        while (animation.keys[model.currentKey].frame == model.frame) {
            const Keyframe& key = animation.keys[model.currentKey];
            if (key.joint >= 0 && key.joint < static_cast<int>(model.joints.size())) {
                model.joints[key.joint].local = key.position;
                model.joints[key.joint].strike = key.strike;
            }
            if (++model.currentKey >= keyCount) {
                model.currentKey = 0;
                completed = true;
                // Without this break an animation whose keys all sit on one frame would go round
                // the list forever.
                break;
            }
        }
    }
    UpdateJointWorldPositions(model, facing);
    return completed;
}

const char* AnimationTable::FileName(int number) {
    return number >= 0 && number < AnimationCount ? kFileNames[number] : "";
}

int AnimationTable::Load() {
    // Entry 24 follows 20 and entry 23 follows 30 in the loading order.
    std::vector<int> order;
    // The order comes out as 0 to 20, 24, 21, 22, 25 to 30, 23, then 31 to 62.
    for (int i = 0; i < AnimationCount; ++i) {
        if (i == 23 || i == 24) continue;
        order.push_back(i);
        if (i == 20) order.push_back(24);
        if (i == 30) order.push_back(23);
    }
    int loaded = 0;
    for (int number : order) {
        if (!LoadAnimation(animations[number], kFileNames[number])) {
            ReportProblem(std::string(kFileNames[number]) +
                          " is missing, damaged or not a file of data: it and the animations after it stay empty");
            // The count is a place in that order, not the last number loaded: if 24 fails, 21 is
            // returned and every number from 21 up stays empty.
            break;
        }
        ++loaded;
    }
    return loaded;
}
