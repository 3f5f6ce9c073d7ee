// A coarse picture of how far the screen is already covered by opaque boxes, built while the
// loose boxes are drawn nearest first. A box whose whole screen extent lies behind what is
// covered cannot show, so it is not drawn: on a deep pile that is most of the pile, which
// spares a software rasteriser the triangles it would otherwise set up and then fail the
// depth test on. Every figure errs towards showing: a cell counts as covered only when a
// box's outline holds all of it, at the depth of that box's farthest corner, and a box
// counts as behind only with its nearest corner.
#pragma once
#include <vector>
#include "common/Matrix4.h"
#include "common/Vec3.h"

class CoveredScreen {
public:
    // Cells across and down the screen.
    static constexpr int kColumns = 256, kRows = 192;

    // Starts a frame seen through `view` and `projection`, whose clip planes lie at the view
    // depths `nearPlane` and `farPlane`: nothing covered yet.
    void Begin(const Matrix4& view, const Matrix4& projection, float nearPlane, float farPlane);
    // Whether the convex body with these eight world corners lies wholly behind what is covered.
    bool Hidden(const Vec3 (&corners)[8]) const;
    // Whether a ball of `radius` around the world point `centre` lies wholly behind it.
    bool BallHidden(const Vec3& centre, float radius) const;
    // Records an opaque convex body with these eight world corners.
    void Cover(const Vec3 (&corners)[8]);

private:
    // A corner's place on the screen in cells and its view depth.
    struct ScreenPoint {
        float column, row, depth;
    };
    // The corners' screen points; false when one lies outside the clip planes.
    bool Project(const Vec3 (&corners)[8], ScreenPoint (&points)[8]) const;
    // The screen place in cells of a point in view space.
    ScreenPoint OnScreen(const Vec3& v) const;
    // Whether every cell the rectangle (in cells) touches is covered nearer than `nearest`.
    bool RectangleHidden(float left, float right, float bottom, float top, float nearest) const;

    Matrix4 view;
    float scaleX = 1.0f, scaleY = 1.0f, nearClip = 0.0f, farClip = 0.0f;
    // Per cell, the view depth beyond which everything is hidden.
    std::vector<float> depth;
};
