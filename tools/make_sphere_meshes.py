#!/usr/bin/python3
"""Writes the three sphere meshes of game/models/ (about 120, 224 and 528 triangles):
a little-endian int32 triangle count, then three 32-byte vertices per triangle
(position, normal, texture u v as floats).

The radius is the physics sphere's (1.4). Triangles wind clockwise seen from
outside, the side the renderer keeps. Spheres never rotate, so the texture
coordinate u carries the light: 0.5 + 0.5 x cos(angle between the normal and the
direction towards the scene's light), which indexes the shading ramp picture.
"""
import math
import os
import struct

RADIUS = 1.4
LIGHT_TRAVEL = (-0.5, -2.0, -0.5)          # the direction the scene's light shines in
MESHES = {"sphere120.vxm": (10, 7), "sphere224.vxm": (16, 8), "sphere528.vxm": (24, 12)}


def _normalise(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


TOWARDS_LIGHT = _normalise(tuple(-c for c in LIGHT_TRAVEL))


def _vertex(theta, phi):
    normal = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
    position = tuple(RADIUS * c for c in normal)
    u = 0.5 + 0.5 * sum(a * b for a, b in zip(normal, TOWARDS_LIGHT))
    return position, normal, (u, 0.5)


def _facing_out(tri):
    (a, _, _), (b, _, _), (c, _, _) = tri
    ab = [b[i] - a[i] for i in range(3)]
    ac = [c[i] - a[i] for i in range(3)]
    cross = (ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0])
    centre = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
    return sum(cross[i] * centre[i] for i in range(3)) > 0


def sphere(slices, bands):
    """Triangles of a UV sphere: one fan triangle per slice at each pole, two per quad
    between; 2 x slices x (bands - 1) in all."""
    rings = [[_vertex(math.pi * i / bands, 2 * math.pi * j / slices) for j in range(slices + 1)]
             for i in range(bands + 1)]
    triangles = []
    for i in range(bands):
        for j in range(slices):
            a, b = rings[i][j], rings[i][j + 1]
            c, d = rings[i + 1][j], rings[i + 1][j + 1]
            if i > 0:
                triangles.append((a, b, c))
            if i < bands - 1:
                triangles.append((b, d, c))
    # Keep every triangle clockwise seen from outside (outward cross product of its edges).
    return [t if _facing_out(t) else (t[0], t[2], t[1]) for t in triangles]


def encode(triangles):
    out = [struct.pack("<i", len(triangles))]
    for triangle in triangles:
        for position, normal, uv in triangle:
            out.append(struct.pack("<8f", *position, *normal, *uv))
    return b"".join(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "game", "models")
    os.makedirs(folder, exist_ok=True)
    for name, (slices, bands) in MESHES.items():
        triangles = sphere(slices, bands)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(encode(triangles))
        print("%-14s %d triangles" % (name, len(triangles)))


if __name__ == "__main__":
    main()
