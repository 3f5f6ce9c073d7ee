"""Textures laid on the arena and its bodies: box and tile faces, wall shading,
sphere outline and shading ramp, the bomb wick, goal arrows and two spare pictures.

Most are white or grey so that the game's box, tile and sphere colours show
through; the shading ramp is indexed by the light angle baked into the sphere meshes.
"""
import numpy as np

from .canvas import INK, Canvas, from_array, grid, smoothstep

INK_RGB = np.array(INK[:3]) / 255.0


def _outlined_face(size, border, bevel, inner, rim=1.0):
    """A face with a dark border, a bright bevel just inside it and a flat interior."""
    x, y = grid(size)
    edge = 1.0 - np.maximum(np.abs(x), np.abs(y))          # 0 at the face edge, 1 at the centre
    texel = 2.0 / size
    shade = np.where(edge < border + bevel, rim, inner)
    # A soft lower-right darkening inside the bevel keeps big faces from looking flat.
    shade = shade - 0.05 * np.clip((x + y) * 0.5, 0.0, 1.0) * (edge >= border + bevel)
    ink = 1.0 - smoothstep(border - texel, border + texel, edge)
    rgb = shade[..., None] * (1.0 - ink[..., None]) + INK_RGB * ink[..., None]
    return from_array(np.dstack([rgb, np.ones((size, size))]))


def box_face():
    return _outlined_face(64, border=0.16, bevel=0.09, inner=0.9)


def arena_tile_face():
    return _outlined_face(128, border=0.06, bevel=0.06, inner=0.86)


def wall_shading(rows):
    """A see-through overlay for the inner wall of `rows` cube rows (and the floor):
    darkening where the wall meets the floor and the corners, and a thin lip on top."""
    size = 256
    x, y = grid(size)
    u = (x + 1.0) * 0.5                       # along the wall, 60 units
    v = 1.0 - (y + 1.0) * 0.5                 # up the wall (image bottom is the floor)
    height = rows * 6.0
    floor_band = 1.0 - smoothstep(0.0, 3.5 / height, v)
    corner_band = 1.0 - smoothstep(0.0, 2.5 / 60.0, np.minimum(u, 1.0 - u))
    lip = smoothstep(1.0 - 0.8 / height, 1.0 - 0.3 / height, v)
    alpha = np.maximum.reduce([0.55 * floor_band ** 1.5, 0.45 * corner_band ** 1.5, 0.7 * lip])
    rgb = np.broadcast_to(INK_RGB, (size, size, 3))
    return from_array(np.dstack([rgb, alpha]))


def sphere_ring():
    """The camera-facing outline ring drawn around every sphere (half size 1.5 units
    around a 1.4 sphere): opaque ink from well inside the sphere's edge to the rim."""
    size = 128
    x, y = grid(size)
    r = np.hypot(x, y)
    texel = 2.0 / size
    alpha = smoothstep(0.78 - texel, 0.78 + texel, r) * (1.0 - smoothstep(0.985 - texel, 0.985 + texel, r))
    rgb = np.broadcast_to(INK_RGB, (size, size, 3))
    return from_array(np.dstack([rgb, alpha]))


# Shading ramp of the spheres: u runs with the cosine between the surface normal and
# the light (0 facing away, 1 facing it; the meshes carry u = 0.5 + 0.5 cos).
RAMP_TONES = [(0.0, 0.56), (0.47, 0.56), (0.5, 0.82), (0.76, 0.82), (0.79, 1.0), (1.0, 1.0)]


def sphere_shading():
    size = 64
    u = (np.arange(size) + 0.5) / size
    tone = np.interp(u, [p for p, _ in RAMP_TONES], [t for _, t in RAMP_TONES])
    rgb = np.repeat(np.repeat(tone[None, :, None], size, axis=0), 3, axis=2)
    return from_array(np.dstack([rgb, np.ones((size, size))]))


def goal_arrow():
    """Lies on top of the wall; the picture's top is the wall's outer edge, so it points out."""
    c = Canvas(64, 64)
    shape = [(32, 5), (58, 31), (43, 31), (43, 59), (21, 59), (21, 31), (6, 31)]
    # White under an ink line: the game tints it light or dark against the wall it lies on,
    # and draws it a second time larger in the other tint as its rim.
    c.polygon(shape, fill=(255, 255, 255, 255), outline=INK, width=2)
    c.polygon([(32, 12), (49, 28), (38, 28), (38, 53), (32, 53)], fill=(226, 226, 226, 255))
    return c.finish()


def bomb_wick():
    """Billboard 5 units tall centred 1.5 above the bomb: the bomb's outline crosses it
    a third of the way down, so the collar sits there and the cord rises from it."""
    c = Canvas(64, 64)
    cord = [(32, 40), (31, 26), (34, 16), (41, 9), (45, 5)]
    c.line(cord, fill=INK, width=10)
    c.line(cord, fill=(168, 132, 92, 255), width=5.5)
    c.line([(30.5, 27), (33, 17)], fill=(214, 184, 136, 255), width=1.5)
    c.rounded(20, 15, 44, 24, 3, fill=(150, 156, 170, 255), outline=INK, width=3)
    c.rounded(23, 16.5, 41, 18.5, 1, fill=(226, 230, 240, 255))
    c.ellipse(40, 1, 50, 11, fill=(255, 150, 40, 255), outline=INK, width=2)
    c.ellipse(43, 3.5, 47, 7.5, fill=(255, 236, 140, 255))
    return c.finish()


def cape():
    c = Canvas(64, 64)
    c.polygon([(20, 6), (44, 6), (56, 58), (32, 52), (8, 58)], fill=(206, 40, 52, 255), outline=INK, width=3)
    c.polygon([(24, 9), (40, 9), (34, 48), (32, 49)], fill=(238, 86, 90, 255))
    c.rounded(17, 3, 47, 11, 4, fill=(255, 206, 60, 255), outline=INK, width=2.5)
    return c.finish()


def alpha_dot():
    size = 32
    x, y = grid(size)
    alpha = 1.0 - smoothstep(0.2, 1.0, np.hypot(x, y))
    return from_array(np.dstack([np.ones((size, size, 3)), alpha]))


IMAGES = {
    "boxcel.png": box_face,
    "bigboxcel.png": arena_tile_face,
    "wallcel6.png": lambda: wall_shading(6),
    "wallcel4.png": lambda: wall_shading(4),
    "wallcel2.png": lambda: wall_shading(2),
    "sphereCel.png": sphere_ring,
    "sphereshade.png": sphere_shading,
    "alpha_dot.png": alpha_dot,
    "wick.png": bomb_wick,
    "arrow.png": goal_arrow,
    "cape.png": cape,
}
