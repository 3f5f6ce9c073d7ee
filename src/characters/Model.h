// A character kind's model: the skeleton the physics fills with bodies (joints, box and
// sphere slots, spring links) and the clock of the animation that moves its joints. Five
// are read from the model files at start-up; every character works on its own copy.
#pragma once
#include <array>
#include <string>
#include "physics/Skeleton.h"

class World;

// The physics' skeleton plus the animation clock that walks its joints through keyframes.
struct Model : Skeleton {
    int frame = 0;
    int currentKey = -1;  // index of the next keyframe to apply; -1 when none
};

// Lets the skeleton's bodies go loose into the pile and starts the animation clock over.
void ReleaseModel(World& world, Model& model);

// Reads a model file. False, with problem (when given) naming the file and saying why, when
// the file is missing, not a regular file or too large, or damaged (it ends before the data
// its counts announce, or has a line of 256 characters or more); the model is then left
// unchanged. Joint numbers and link targets are kept as read and checked on use.
bool LoadModel(Model& model, const std::string& path, std::string* problem = nullptr);

// The player's model: without it there is nothing to control.
extern const char* const kPlayerModelFile;

enum ModelKind { PlayerModel, FodderModel, ThugModel, NinjaModel, WildmanModel, ModelKindCount };

struct ModelTable {
    std::array<Model, ModelKindCount> models;

    // Loads player, thug, fodder, ninja and wildman in that order and stops at the first
    // file that fails; the kinds not loaded stay without joints and slots. Returns the
    // number of models loaded.
    int Load();
};
