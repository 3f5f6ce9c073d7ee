// Matrix arithmetic and the left-handed view/projection builders.
#include "common/Matrix4.h"
#include <cmath>

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

// Exact comparison with no tolerance: 0 equals -0, and a matrix holding a NaN is unequal even to
// itself.
bool Matrix4::operator==(const Matrix4& o) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != o.m[i][j]) return false;
    return true;
}

// With row vectors the left factor acts first: p * (a * b) is (p * a) * b.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return r;
}

Matrix4 TranslationMatrix(float x, float y, float z) {
    Matrix4 r = Matrix4::Identity();
    // The offset sits in the last row, which TransformPoint adds and TransformDirection leaves
    // out.
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix4 ScalingMatrix(float x, float y, float z) {
    Matrix4 r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    // A new Matrix4 is all zeros, so the corner has to be set for w to stay 1.
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4 Transpose(const Matrix4& m) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m.m[j][i];
    return r;
}

// No w is computed or divided by, so a point put through a perspective matrix comes out undivided.
Vec3 TransformPoint(const Vec3& p, const Matrix4& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

Vec3 TransformDirection(const Vec3& d, const Matrix4& m) {
    return {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
            d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
            d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

// The view maps the eye to the origin: eye * R + t = 0, and R's inverse is its transpose.
Vec3 EyeOfView(const Matrix4& view) {
    // Holds only while the upper 3x3 is a pure rotation; scaling would break the transpose step.
    // An unrotated view from (0, 0, -5) has m[3][2] = 5, which gives back z = -5.
    const float(&m)[4][4] = view.m;
    return {-(m[3][0] * m[0][0] + m[3][1] * m[0][1] + m[3][2] * m[0][2]),
            -(m[3][0] * m[1][0] + m[3][1] * m[1][1] + m[3][2] * m[1][2]),
            -(m[3][0] * m[2][0] + m[3][1] * m[2][1] + m[3][2] * m[2][2])};
}

Matrix4 LookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up) {
    // Needs eye and target apart and up not parallel to the line between them; otherwise Normalize
    // passes on a zero axis and the view collapses.
    Vec3 zAxis = Normalize(target - eye);
    Vec3 xAxis = Normalize(Cross(up, zAxis));
    // Already unit length, being the cross product of two perpendicular unit vectors.
    Vec3 yAxis = Cross(zAxis, xAxis);
    Matrix4 r = Matrix4::Identity();
    const Vec3 axes[3] = {xAxis, yAxis, zAxis};
    for (int c = 0; c < 3; ++c) {
        // Each axis fills a column, so transforming a point takes its dot product with that axis;
        // the last row then moves the eye to the origin.
        r.m[0][c] = axes[c].x;
        r.m[1][c] = axes[c].y;
        r.m[2][c] = axes[c].z;
        r.m[3][c] = -Dot(axes[c], eye);
    }
    return r;
}

Matrix4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    float yScale = 1.0f / std::tan(fovY * 0.5f);
    Matrix4 r;
    r.m[0][0] = yScale / aspect;
    r.m[1][1] = yScale;
    // With zNear = 1 and zFar = 101 the terms are 1.01 and -1.01: z = 1 gives 0, and z = 101 gives
    // 101, which is 1 after division by w. The 1 in m[2][3] copies z into w for that division.
    r.m[2][2] = zFar / (zFar - zNear);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * zFar / (zFar - zNear);
    return r;
}

Matrix4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4 r = Matrix4::Identity();
    // For left = 0 and right = 800, x = 0 maps to -1 and x = 800 to 1. Passing a bottom greater
    // than top flips y.
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 1.0f / (zFar - zNear);
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}
