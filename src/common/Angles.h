// Degree-table trigonometry and the signed angle between headings. The tables make the
// game's turning and camera swing repeatable to the bit across machines and compilers.
#pragma once

constexpr float RadiansToDegrees = 57.295776f;
constexpr float Pi = 3.14159265f;
constexpr float TwoPi = 6.2831853f;

// Cosine and sine of an angle in degrees, from 361-entry tables with linear interpolation.
float TableCos(float degrees);
float TableSin(float degrees);

// Angle in [-pi, pi] between (ax, az) and (bx, bz), negative when a . (-bz, bx) < 0.
float SignedAngle(float ax, float az, float bx, float bz);
