// 4x4 float matrices, row-major, used as row-vector transforms (a point times the matrix).
// Also the view and projection builders the renderer and camera need, in left-handed space
// with depth mapped to 0..1; the graphics layer adapts that depth range to its own API.
#pragma once
#include "common/Vec3.h"

struct Matrix4 {
    float m[4][4] = {};

    static Matrix4 Identity();
    bool operator==(const Matrix4& o) const;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

Matrix4 TranslationMatrix(float x, float y, float z);
Matrix4 ScalingMatrix(float x, float y, float z);
Matrix4 Transpose(const Matrix4& m);

// A point (w = 1) or a direction (w = 0) times the matrix.
Vec3 TransformPoint(const Vec3& p, const Matrix4& m);
Vec3 TransformDirection(const Vec3& d, const Matrix4& m);

// Where the eye of a view matrix (a rotation and a translation) stands in the world.
Vec3 EyeOfView(const Matrix4& view);

Matrix4 LookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up);
Matrix4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
Matrix4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
