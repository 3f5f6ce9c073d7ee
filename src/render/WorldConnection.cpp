// The world's hooks filled with renderer calls.
#include "render/WorldConnection.h"
#include "physics/World.h"
#include "render/Renderer.h"

// The hooks keep references, so world and renderer must both outlive the last hook call.
void ConnectWorldToRenderer(World& world, Renderer& renderer) {
    // The numbers index boxPool, and each box's transform is taken as it stands during the call.
    world.hooks.buryBoxes = [&world, &renderer](const std::vector<int>& boxes) {
        for (int index : boxes) {
            const BoxBody& box = world.boxPool[index];
            renderer.AppendBuriedBox(box.paletteIndex, box.WorldTransform());
        }
    };
    world.hooks.clearBuriedBoxes = [&renderer] { renderer.ClearBuriedBoxes(); };
    world.hooks.sphereColors = [&renderer](float (&phaseColors)[4][4]) { renderer.PickSphereColors(phaseColors); };
    world.hooks.tileColors = [&renderer](int parity, float (&colors)[4][4]) { renderer.TileColors(parity, colors); };
    // Read anew on each call, so the answer follows the camera as it turns.
    world.hooks.cameraSide = [&renderer] { return renderer.camera.side; };
}
