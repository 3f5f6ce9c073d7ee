// Textured squares turned to the eye, all in one draw: the outline rings around the loose
// spheres. Their corners are placed here rather than by a world transform per square, so a
// late pile's hundred and more rings cost one draw instead of a draw and a change of
// transform each, which a software rasteriser pays for whether the ring shows or not.
#pragma once
#include <vector>
#include "common/Matrix4.h"
#include "common/Vec3.h"
#include "platform/GraphicsDevice.h"

class FacingQuads {
public:
    void Clear() { vertices.clear(); }
    // A square of half-side `halfSize` around `centre`, in the plane square to the view
    // whose rotation `turnToEye` undoes, with the whole texture across it from its lower
    // left corner, in the colour `argb`.
    void Add(const Vec3& centre, float halfSize, const Matrix4& turnToEye, uint32_t argb);
    // Draws the squares in the order they were added, with the world transform as it is.
    void Draw(GraphicsDevice& device) const;

private:
    std::vector<ColouredWorldVertex> vertices;
};
