// Spheres for the sphere effect, all in one draw: each is a card of two triangles whose
// vertices carry the sphere's centre, its colour and the card's corner, and the effect turns
// the card to the eye and finds the sphere's surface on it. One draw instead of one per
// sphere spares a software rasteriser a change of shader constants for every sphere.
#pragma once
#include <vector>
#include "common/Vec3.h"
#include "platform/GraphicsDevice.h"
#include "render/ColorScheme.h"

class SphereCards {
public:
    void Clear() { vertices.clear(); }
    bool Empty() const { return vertices.empty(); }
    // A sphere of the given radius at a place in a colour.
    void Add(const Vec3& centre, float radius, const Rgba& colour);
    // Draws the cards in the order they were added; the sphere effect must be running.
    void Draw(GraphicsDevice& device) const;

private:
    std::vector<ColouredWorldVertex> vertices;
};
