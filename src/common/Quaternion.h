// Quaternions with w first, as the physics and the characters keep their orientations.
// Normalisation has a dead band so that nearly-unit values are left bit-for-bit alone.
#pragma once
#include "common/Matrix4.h"

struct Quaternion {
    float w = 1.0f, x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}
    bool operator==(const Quaternion& o) const { return w == o.w && x == o.x && y == o.y && z == o.z; }
};

// Hamilton product a × b.
Quaternion Multiply(const Quaternion& a, const Quaternion& b);

// Leaves q unchanged when its squared length lies strictly inside (0.9875, 1.0125) or is exactly 0;
// otherwise scales it to unit length.
Quaternion NormalizeQuaternion(const Quaternion& q);

// Row-major rotation matrix for row vectors: its rows are the rotated x, y and z axes.
Matrix4 RotationMatrix(const Quaternion& q);
