#include "render/CoveredScreen.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A cell position, already rounded, as a cell index. It is held to -1..cells before it
// becomes an int, so a point far off the screen (or a broken one) cannot overflow it.
int CellIndex(float rounded, int cells) {
    return static_cast<int>(rounded > -1.0f ? std::min(rounded, static_cast<float>(cells)) : -1.0f);
}

struct Point {
    float x, y;
};

float Cross(const Point& o, const Point& a, const Point& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull of the points, counter-clockwise; returns its corner count.
int Hull(Point (&points)[8], Point (&hull)[16]) {
    std::sort(std::begin(points), std::end(points), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    int k = 0;
    for (const Point& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    return k - 1;
}

// Where the horizontal line at `y` crosses a convex outline: from `left` to `right`, or
// left > right when it misses.
void Span(const Point* hull, int count, float y, float& left, float& right) {
    left = kInfinity;
    right = -kInfinity;
    for (int i = 0; i < count; ++i) {
        const Point& a = hull[i];
        const Point& b = hull[(i + 1) % count];
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
        if (a.y == b.y) {
            left = std::min({left, a.x, b.x});
            right = std::max({right, a.x, b.x});
            continue;
        }
        const float x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
        left = std::min(left, x);
        right = std::max(right, x);
    }
}
}  // namespace

void CoveredScreen::Begin(const Matrix4& viewMatrix, const Matrix4& projection, float nearPlane, float farPlane) {
    view = viewMatrix;
    scaleX = projection.m[0][0];
    scaleY = projection.m[1][1];
    // Nothing at or behind the eye can be projected, whatever the settings say.
    nearClip = std::max(nearPlane, 0.001f);
    farClip = farPlane;
    depth.assign(static_cast<size_t>(kColumns) * kRows, kInfinity);
}

CoveredScreen::ScreenPoint CoveredScreen::OnScreen(const Vec3& v) const {
    return {(scaleX * v.x / v.z + 1.0f) * 0.5f * kColumns, (scaleY * v.y / v.z + 1.0f) * 0.5f * kRows, v.z};
}

bool CoveredScreen::Project(const Vec3 (&corners)[8], ScreenPoint (&points)[8]) const {
    for (int i = 0; i < 8; ++i) {
        const Vec3 v = TransformPoint(corners[i], view);
        // Written so that a corner that is not a number fails too.
        if (!(v.z > nearClip && v.z < farClip)) return false;
        points[i] = OnScreen(v);
    }
    return true;
}

bool CoveredScreen::Hidden(const Vec3 (&corners)[8]) const {
    ScreenPoint points[8];
    if (!Project(corners, points)) return false;
    float left = kInfinity, right = -kInfinity, bottom = kInfinity, top = -kInfinity, nearest = kInfinity;
    for (const ScreenPoint& p : points) {
        left = std::min(left, p.column), right = std::max(right, p.column);
        bottom = std::min(bottom, p.row), top = std::max(top, p.row);
        nearest = std::min(nearest, p.depth);
    }
    return RectangleHidden(left, right, bottom, top, nearest);
}

bool CoveredScreen::BallHidden(const Vec3& centre, float radius) const {
    const Vec3 v = TransformPoint(centre, view);
    if (!(v.z - radius > nearClip && v.z + radius < farClip)) return false;
    // The ball lies in the cube around it square to the view, whose corners bound its picture.
    float left = kInfinity, right = -kInfinity, bottom = kInfinity, top = -kInfinity;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 offset((corner & 1) ? radius : -radius, (corner & 2) ? radius : -radius, (corner & 4) ? radius : -radius);
        const ScreenPoint p = OnScreen(v + offset);
        left = std::min(left, p.column), right = std::max(right, p.column);
        bottom = std::min(bottom, p.row), top = std::max(top, p.row);
    }
    return RectangleHidden(left, right, bottom, top, v.z - radius);
}

bool CoveredScreen::RectangleHidden(float left, float right, float bottom, float top, float nearest) const {
    // Off the screen there is nothing to show.
    const int firstColumn = std::max(0, CellIndex(std::floor(left), kColumns));
    const int lastColumn = std::min(kColumns - 1, CellIndex(std::floor(right), kColumns));
    const int firstRow = std::max(0, CellIndex(std::floor(bottom), kRows));
    const int lastRow = std::min(kRows - 1, CellIndex(std::floor(top), kRows));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            if (depth[static_cast<size_t>(row) * kColumns + column] >= nearest) return false;
    return true;
}

void CoveredScreen::Cover(const Vec3 (&corners)[8]) {
    ScreenPoint points[8];
    if (!Project(corners, points)) return;
    Point flat[8];
    float farthest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        flat[i] = {points[i].column, points[i].row};
        farthest = std::max(farthest, points[i].depth);
    }
    Point hull[16];
    const int count = Hull(flat, hull);
    if (count < 3) return;
    float bottom = kInfinity, top = -kInfinity;
    for (int i = 0; i < count; ++i) bottom = std::min(bottom, hull[i].y), top = std::max(top, hull[i].y);
    // A row of cells lies inside the outline where both its edges do.
    const int firstRow = std::max(0, CellIndex(std::ceil(bottom), kRows));
    const int lastRow = std::min(kRows - 1, CellIndex(std::floor(top), kRows) - 1);
    float lowLeft = 0.0f, lowRight = 0.0f, highLeft = 0.0f, highRight = 0.0f;
    if (firstRow <= lastRow) Span(hull, count, static_cast<float>(firstRow), highLeft, highRight);
    for (int row = firstRow; row <= lastRow; ++row) {
        // A row's lower edge is the upper edge of the row below it.
        lowLeft = highLeft, lowRight = highRight;
        Span(hull, count, static_cast<float>(row + 1), highLeft, highRight);
        const int first = std::max(0, CellIndex(std::ceil(std::max(lowLeft, highLeft)), kColumns));
        const int last = std::min(kColumns - 1, CellIndex(std::floor(std::min(lowRight, highRight)), kColumns) - 1);
        for (int column = first; column <= last; ++column) {
            float& cell = depth[static_cast<size_t>(row) * kColumns + column];
            cell = std::min(cell, farthest);
        }
    }
}

