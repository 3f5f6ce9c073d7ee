// Contact resolution: each awake body is moved out of what it touched by short bisection
// searches along the frame's motion, then bounces and (a box) starts to spin.
#pragma once

class World;
struct Body;
struct BoxBody;
struct SphereBody;
struct ArenaTile;

// Resolves one awake body after the cell pass; leaves prevPos equal to pos.
void Resolve(Body& body, World& world);

// The separation searches. Each moves its bodies back to the last probed position at which
// they no longer overlap, or to where they started the frame when no probe was free.
void SeparateBoxFromTile(BoxBody& box, const ArenaTile& tile);
void SeparateSphereFromTile(SphereBody& sphere, const ArenaTile& tile);
void SeparateBoxes(BoxBody& a, BoxBody& b);
void SeparateBoxAndSphere(BoxBody& box, SphereBody& sphere);
void SeparateSpheres(SphereBody& a, SphereBody& b);
