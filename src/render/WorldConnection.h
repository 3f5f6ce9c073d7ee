// Connects the physics world's presentation hooks to the renderer: buried boxes go into
// the static buffers, new spheres and arena tiles take their colours from the schemes, and
// the fuse sparks learn the camera's side vector.
#pragma once

class World;
class Renderer;

void ConnectWorldToRenderer(World& world, Renderer& renderer);
