// The degree tables, filled on first use, and the signed heading angle.
#include "common/Angles.h"
#include <algorithm>
#include <cmath>

namespace {
struct DegreeTables {
    float cosTable[361];
    float sinTable[361];
    DegreeTables() {
        for (int i = 0; i <= 360; ++i) {
            double radians = i * 3.14159265358979323846 / 180.0;
            cosTable[i] = static_cast<float>(std::cos(radians));
            sinTable[i] = static_cast<float>(std::sin(radians));
        }
    }
};

const DegreeTables& Tables() {
    static const DegreeTables tables;
    return tables;
}

float Interpolate(const float* table, float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    int i = static_cast<int>(a);
    if (i >= 360) i = 359;  // a tiny negative remainder plus 360 rounds to 360 in floats
    return table[i] + (table[i + 1] - table[i]) * (a - static_cast<float>(i));
}
}  // namespace

float TableCos(float degrees) { return Interpolate(Tables().cosTable, degrees); }
float TableSin(float degrees) { return Interpolate(Tables().sinTable, degrees); }

float SignedAngle(float ax, float az, float bx, float bz) {
    float lengths = std::sqrt(ax * ax + az * az) * std::sqrt(bx * bx + bz * bz);
    if (lengths == 0.0f) return 0.0f;  // a zero heading has no direction to turn towards
    float c = std::clamp((ax * bx + az * bz) / lengths, -1.0f, 1.0f);
    float theta = std::acos(c);
    return (ax * -bz + az * bx) < 0.0f ? -theta : theta;
}
