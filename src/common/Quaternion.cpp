// Quaternion product, the dead-band normalisation and the rotation matrix.
#include "common/Quaternion.h"
#include <cmath>

// Order matters: the product applies b's rotation first, then a's, so its matrix is
// RotationMatrix(b) * RotationMatrix(a).
Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Quaternion NormalizeQuaternion(const Quaternion& q) {
    float lengthSquared = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    // A squared length of 1.01 is kept as it is, while 1.02 is scaled by about 0.990. The zero
    // test prevents a division by zero.
    if (lengthSquared == 0.0f || (lengthSquared > 0.9875f && lengthSquared < 1.0125f)) return q;
    float inverse = 1.0f / std::sqrt(lengthSquared);
    return {q.w * inverse, q.x * inverse, q.y * inverse, q.z * inverse};
}

Matrix4 RotationMatrix(const Quaternion& q) {
    const float w = q.w, x = q.x, y = q.y, z = q.z;
    // Nothing is normalised here: q must be close to unit length, or the rows are no longer
    // perpendicular unit axes.
    Matrix4 m = Matrix4::Identity();
    m.m[0][0] = 1 - 2 * (y * y + z * z);
    m.m[0][1] = 2 * (x * y + w * z);
    m.m[0][2] = 2 * (x * z - w * y);
    m.m[1][0] = 2 * (x * y - w * z);
    m.m[1][1] = 1 - 2 * (x * x + z * z);
    m.m[1][2] = 2 * (y * z + w * x);
    m.m[2][0] = 2 * (x * z + w * y);
    m.m[2][1] = 2 * (y * z - w * x);
    m.m[2][2] = 1 - 2 * (x * x + y * y);
    return m;
}
