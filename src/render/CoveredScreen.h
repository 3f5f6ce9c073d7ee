// A coarse picture of how far the screen is already covered by opaque boxes, built while the
// loose boxes are drawn nearest first. A box whose whole screen extent lies behind what is
// covered cannot show, so it is not drawn: on a deep pile that is most of the pile, which
// spares a software rasteriser the triangles it would otherwise set up and then fail the
// depth test on. Every figure errs towards showing: a cell counts as covered only when a
// box's outline holds all of it, at the farthest depth of the box's front over the cell, and
// a box counts as behind only with the nearest depth its front can have in each cell.
//
// The corners of a box are given in any order where each face's four corners share one bit
// of their index, as in the game's corner tables.
#pragma once
#include <array>
#include <vector>
#include "common/Matrix4.h"
#include "common/Vec3.h"

class CoveredScreen {
public:
    // Cells across and down the screen.
    static constexpr int kColumns = 256, kRows = 192;

    // The faces of a box turned to the eye, each as its inverse view depth over the screen:
    // 1 / depth = a * column + b * row + c on the face's plane. A box shows at most three.
    struct FrontFaces {
        int count = 0;
        float a[3], b[3], c[3];
    };
    // A box as this frame's camera sees it.
    struct SeenBox {
        bool inView = false;  // every corner lies between the clip planes
        Vec3 viewCorners[8], viewCentre;
        float column[8], row[8];
        float nearest, farthest;  // view depths of its nearest and farthest corners
        FrontFaces faces;
    };

    // Starts a frame seen through `view` and `projection`, whose clip planes lie at the view
    // depths `nearPlane` and `farPlane`: nothing covered yet.
    void Begin(const Matrix4& view, const Matrix4& projection, float nearPlane, float farPlane);
    // How the box with these eight world corners is seen.
    SeenBox See(const Vec3 (&corners)[8]) const;
    // Whether the box lies wholly behind what is covered.
    bool Hidden(const SeenBox& box) const;
    // Whether the face of the box with these four corners (indices into its corners) can
    // show nothing: turned away from the eye, or wholly behind what is covered.
    bool FaceHidden(const SeenBox& box, const std::array<int, 4>& faceCorners) const;
    // Whether a ball of `radius` around the world point `centre` lies wholly behind it.
    bool BallHidden(const Vec3& centre, float radius) const;
    // Records an opaque box.
    void Cover(const SeenBox& box);

private:
    // Adds the plane of a face turned to the eye, with outward normal `n` and n . p = k < 0
    // for its points p in view space.
    void AddFace(const Vec3& n, float k, FrontFaces& faces) const;
    // The screen place in cells of a point in view space.
    void OnScreen(const Vec3& v, float& column, float& row) const;
    // Whether every cell the rectangle (in cells) touches is covered nearer than the body can
    // be there: nearer than `nearest`, or than its front `faces` can be in that cell.
    bool RectangleHidden(float left, float right, float bottom, float top, float nearest, const FrontFaces& faces) const;

    Matrix4 view;
    float scaleX = 1.0f, scaleY = 1.0f, nearClip = 0.0f, farClip = 0.0f;
    // Per cell, the inverse view depth above which everything is covered; 0 for none.
    std::vector<float> nearness;
};
