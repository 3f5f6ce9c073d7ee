// Fuzz target: a character model ("models/*model.vxm"), with every joint and link its slots
// name looked up the way the game does.
#include "FuzzInput.h"
#include "characters/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Model model;
    if (!LoadModel(model, WriteFuzzInput(data, size, ".vxm"))) return 0;
    for (const auto* slots : {&model.boxes, &model.spheres})
        for (const BodySlot& slot : *slots) {
            model.JointAt(slot.joint);
            for (const Link& link : slot.links) model.LinkTarget(link);
        }
    return 0;
}
