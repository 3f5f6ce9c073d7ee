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

// The edges of a convex outline with their slopes worked out once, for every row of cells
// that crosses it.
class Outline {
public:
    Outline(const Point* hull, int count) {
        for (int i = 0; i < count; ++i) {
            const Point& a = hull[i];
            const Point& b = hull[(i + 1) % count];
            // A level edge ends where its neighbours do, so they give its crossings.
            if (a.y == b.y) continue;
            const Point& low = a.y < b.y ? a : b;
            const Point& high = a.y < b.y ? b : a;
            edges[edgeCount++] = {low.y, high.y, low.x, (high.x - low.x) / (high.y - low.y)};
        }
    }
    // Where the horizontal line at `y` crosses the outline: from `left` to `right`, or
    // left > right when it misses.
    void Span(float y, float& left, float& right) const {
        left = kInfinity;
        right = -kInfinity;
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            if (y < e.low || y > e.high) continue;
            const float x = e.x + (y - e.low) * e.slope;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }

private:
    struct Edge {
        float low, high, x, slope;  // from height low to high, at x when low
    };
    Edge edges[16];
    int edgeCount = 0;
};

// On a face's plane, with n its outward normal and k = n . p for its points p in view space,
// the sight line through a screen point with direction d = (x / z, y / z, 1) meets the plane
// at depth k / (n . d). Its inverse (n . d) / k is linear across the screen, so over a cell
// it is least and greatest at two of the cell's corners, chosen by the signs of its slopes.
// Where a sight line enters a convex box it has crossed every face turned to the eye, last
// the one it enters by: the front's depth is the greatest of those planes' depths there, and
// each plane's inverse depth is positive.

// The least inverse depth of the front over a cell its outline holds wholly: the inverse of
// its farthest depth there. At most 0 when the faces do not reach the cell.
float FarthestInCell(const CoveredScreen::FrontFaces& faces, int column, int row) {
    float least = kInfinity;
    for (int f = 0; f < faces.count; ++f)
        least = std::min(least, faces.a[f] * static_cast<float>(column + (faces.a[f] < 0.0f)) +
                                    faces.b[f] * static_cast<float>(row + (faces.b[f] < 0.0f)) + faces.c[f]);
    return least;
}

// Each plane's nearest depth in the cell bounds the front's depth there from below, and the
// greatest of those bounds holds too; this is its inverse. At most 0 when a plane stays at or
// behind the eye over the whole cell: no sight line there enters the box.
float NearestInCell(const CoveredScreen::FrontFaces& faces, int column, int row) {
    float least = kInfinity;
    for (int f = 0; f < faces.count; ++f)
        least = std::min(least, faces.a[f] * static_cast<float>(column + (faces.a[f] > 0.0f)) +
                                    faces.b[f] * static_cast<float>(row + (faces.b[f] > 0.0f)) + faces.c[f]);
    return least;
}
}  // namespace

void CoveredScreen::Begin(const Matrix4& viewMatrix, const Matrix4& projection, float nearPlane, float farPlane) {
    view = viewMatrix;
    scaleX = projection.m[0][0];
    scaleY = projection.m[1][1];
    // Nothing at or behind the eye can be projected, whatever the settings say.
    nearClip = std::max(nearPlane, 0.001f);
    farClip = farPlane;
    nearness.assign(static_cast<size_t>(kColumns) * kRows, 0.0f);
}

void CoveredScreen::OnScreen(const Vec3& v, float& column, float& row) const {
    column = (scaleX * v.x / v.z + 1.0f) * 0.5f * kColumns;
    row = (scaleY * v.y / v.z + 1.0f) * 0.5f * kRows;
}

CoveredScreen::SeenBox CoveredScreen::See(const Vec3 (&corners)[8]) const {
    SeenBox box;
    Vec3(&v)[8] = box.viewCorners;
    Vec3 centre(0, 0, 0);
    box.nearest = kInfinity;
    box.farthest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        v[i] = TransformPoint(corners[i], view);
        // Written so that a corner that is not a number fails too.
        if (!(v[i].z > nearClip && v[i].z < farClip)) return box;
        OnScreen(v[i], box.column[i], box.row[i]);
        box.nearest = std::min(box.nearest, v[i].z);
        box.farthest = std::max(box.farthest, v[i].z);
        centre = centre + v[i];
    }
    box.inView = true;
    centre = centre * 0.125f;
    box.viewCentre = centre;
    FrontFaces& faces = box.faces;
    // The faces across bit `bit` of the corner index: the four corners with the bit clear
    // make one, the other four the face opposite, whose middle lies as far the other way.
    for (int bit = 0; bit < 3; ++bit) {
        Vec3 middle(0, 0, 0);
        for (int i = 0; i < 8; ++i)
            if (!((i >> bit) & 1)) middle = middle + v[i];
        const Vec3 half = middle * 0.25f - centre;
        for (const Vec3& n : {half, half * -1.0f}) {
            const Vec3 faceMiddle = centre + n;
            const float k = Dot(n, faceMiddle);
            // Only a face clearly turned to the eye counts: rounding must not take one turned
            // away for it, and one seen within a thousandth of edge-on covers well under a
            // tenth of a pixel, the front's other faces standing in for it there.
            if (k >= 0.0f || k * k <= 1e-6f * LengthSquared(n) * LengthSquared(faceMiddle)) continue;
            AddFace(n, k, faces);
        }
    }
    return box;
}

// Screen cell (column, row) looks along d = (column * dx + x0, row * dy + y0, 1), so the
// inverse depth (n . d) / k on the plane is linear in the cell's column and row.
void CoveredScreen::AddFace(const Vec3& n, float k, FrontFaces& faces) const {
    const float dx = 2.0f / (scaleX * kColumns), x0 = -1.0f / scaleX;
    const float dy = 2.0f / (scaleY * kRows), y0 = -1.0f / scaleY;
    faces.a[faces.count] = n.x * dx / k;
    faces.b[faces.count] = n.y * dy / k;
    faces.c[faces.count] = (n.x * x0 + n.y * y0 + n.z) / k;
    ++faces.count;
}

bool CoveredScreen::FaceHidden(const SeenBox& box, const std::array<int, 4>& faceCorners) const {
    if (!box.inView) return false;
    Vec3 middle(0, 0, 0);
    float left = kInfinity, right = -kInfinity, bottom = kInfinity, top = -kInfinity, nearest = kInfinity;
    for (int i : faceCorners) {
        middle = middle + box.viewCorners[i] * 0.25f;
        left = std::min(left, box.column[i]), right = std::max(right, box.column[i]);
        bottom = std::min(bottom, box.row[i]), top = std::max(top, box.row[i]);
        nearest = std::min(nearest, box.viewCorners[i].z);
    }
    const Vec3 n = middle - box.viewCentre;
    const float k = Dot(n, middle);
    // Seen within a thousandth of edge-on, the face is left to whoever draws it.
    if (k * k <= 1e-6f * LengthSquared(n) * LengthSquared(middle)) return false;
    if (k > 0.0f) return true;
    FrontFaces face;
    AddFace(n, k, face);
    return RectangleHidden(left, right, bottom, top, nearest, face);
}

bool CoveredScreen::Hidden(const SeenBox& box) const {
    if (!box.inView) return false;
    const auto [left, right] = std::minmax_element(std::begin(box.column), std::end(box.column));
    const auto [bottom, top] = std::minmax_element(std::begin(box.row), std::end(box.row));
    return RectangleHidden(*left, *right, *bottom, *top, box.nearest, box.faces);
}

bool CoveredScreen::BallHidden(const Vec3& centre, float radius) const {
    const Vec3 v = TransformPoint(centre, view);
    if (!(v.z - radius > nearClip && v.z + radius < farClip)) return false;
    // The ball lies in the cube around it square to the view, whose corners bound its picture.
    float left = kInfinity, right = -kInfinity, bottom = kInfinity, top = -kInfinity;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 offset((corner & 1) ? radius : -radius, (corner & 2) ? radius : -radius, (corner & 4) ? radius : -radius);
        float column, row;
        OnScreen(v + offset, column, row);
        left = std::min(left, column), right = std::max(right, column);
        bottom = std::min(bottom, row), top = std::max(top, row);
    }
    return RectangleHidden(left, right, bottom, top, v.z - radius, FrontFaces{});
}

bool CoveredScreen::RectangleHidden(float left, float right, float bottom, float top, float nearest,
                                    const FrontFaces& faces) const {
    // Off the screen there is nothing to show.
    const int firstColumn = std::max(0, CellIndex(std::floor(left), kColumns));
    const int lastColumn = std::min(kColumns - 1, CellIndex(std::floor(right), kColumns));
    const int firstRow = std::max(0, CellIndex(std::floor(bottom), kRows));
    const int lastRow = std::min(kRows - 1, CellIndex(std::floor(top), kRows));
    const float nearestInverse = 1.0f / nearest;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const float covered = nearness[static_cast<size_t>(row) * kColumns + column];
            // Most cells of a hidden body are covered nearer than any of its corners; only
            // the others need its faces.
            if (covered > nearestInverse) continue;
            if (!faces.count) return false;
            const float front = NearestInCell(faces, column, row);
            if (front > 0.0f && covered <= front) return false;
        }
    return true;
}

void CoveredScreen::Cover(const SeenBox& box) {
    if (!box.inView) return;
    Point flat[8];
    for (int i = 0; i < 8; ++i) flat[i] = {box.column[i], box.row[i]};
    Point hull[16];
    const int count = Hull(flat, hull);
    if (count < 3) return;
    float bottom = kInfinity, top = -kInfinity;
    for (int i = 0; i < count; ++i) bottom = std::min(bottom, hull[i].y), top = std::max(top, hull[i].y);
    // A row of cells lies inside the outline where both its edges do.
    const int firstRow = std::max(0, CellIndex(std::ceil(bottom), kRows));
    const int lastRow = std::min(kRows - 1, CellIndex(std::floor(top), kRows) - 1);
    const float nearestInverse = 1.0f / box.nearest, farthestInverse = 1.0f / box.farthest;
    float lowLeft = 0.0f, lowRight = 0.0f, highLeft = 0.0f, highRight = 0.0f;
    const Outline outline(hull, count);
    if (firstRow <= lastRow) outline.Span(static_cast<float>(firstRow), highLeft, highRight);
    for (int row = firstRow; row <= lastRow; ++row) {
        // A row's lower edge is the upper edge of the row below it.
        lowLeft = highLeft, lowRight = highRight;
        outline.Span(static_cast<float>(row + 1), highLeft, highRight);
        const int first = std::max(0, CellIndex(std::ceil(std::max(lowLeft, highLeft)), kColumns));
        const int last = std::min(kColumns - 1, CellIndex(std::floor(std::min(lowRight, highRight)), kColumns) - 1);
        for (int column = first; column <= last; ++column) {
            float& cell = nearness[static_cast<size_t>(row) * kColumns + column];
            // No part of the box lies nearer than its nearest corner.
            if (cell >= nearestInverse) continue;
            const float front = box.faces.count ? std::min(FarthestInCell(box.faces, column, row), nearestInverse) : 0.0f;
            cell = std::max({cell, farthestInverse, front});
        }
    }
}
