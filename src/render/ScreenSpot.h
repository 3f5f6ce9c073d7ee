// Where a point of the world lands in the 1024 x 768 2-D space the HUD is drawn in, how big
// a sphere looks there, and the rectangles the status bars cover in that space. The HUD
// uses them to see what of the play view it hides; tools use them to measure the same.
#pragma once
#include <string>
#include "common/Matrix4.h"
#include "common/Vec3.h"

// A rectangle of the 2-D space one element of the status bars covers, shadow included.
struct HudBox {
    std::string name;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

struct ScreenSpot {
    bool onScreen = false;  // in front of the eye and inside the view
    float x = 0.0f, y = 0.0f;
    float radius = 0.0f;  // of the sphere's outline around (x, y)
};

// How much of the screen's width and height the 2-D space takes, centred: less than 1 across
// a window wider than 4:3, since the 3-D view fills the window and the 2-D space keeps 4:3.
struct LayoutShare {
    float x = 1.0f, y = 1.0f;
};

// A sphere at `centre` seen through a view and a projection that fill the whole screen.
ScreenSpot SphereOnScreen(const Vec3& centre, float radius, const Matrix4& view, const Matrix4& projection,
                          float nearClip, LayoutShare share = {});
