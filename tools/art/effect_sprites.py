"""Sprites of the short-lived effects: dash dust, blast smoke, fuse sparks, the fire
spikes of a blast, the five letters of its BOOM and the multiplier badge of score texts.

Particles are near-white so the effect colours tint them; lettering carries its own colours.
"""
import math

import numpy as np

from .canvas import INK, ORANGE, RED, YELLOW, Canvas, from_array, grid, letter_font, smoothstep


def _puff(size, lobes, light, shade, rim):
    """A cartoon cloud: overlapping round lobes, a lit upper-left and a shaded lower-right,
    with a soft outline in `rim`."""
    c = Canvas(size, size)
    for cx, cy, r in lobes:
        c.ellipse((cx - r) * size, (cy - r) * size, (cx + r) * size, (cy + r) * size,
                  fill=rim)
    edge = 0.045
    for cx, cy, r in lobes:
        r2 = r - edge
        c.ellipse((cx - r2) * size, (cy - r2) * size, (cx + r2) * size, (cy + r2) * size, fill=shade)
    for cx, cy, r in lobes:
        r3 = r - edge * 1.6
        ox, oy = -r * 0.16, -r * 0.16
        c.ellipse((cx + ox - r3) * size, (cy + oy - r3) * size, (cx + ox + r3) * size,
                  (cy + oy + r3) * size, fill=light)
    return c.finish()


def dust(variant):
    lobes = {
        1: [(0.36, 0.55, 0.24), (0.62, 0.5, 0.26), (0.5, 0.33, 0.2), (0.5, 0.7, 0.2)],
        2: [(0.4, 0.4, 0.22), (0.6, 0.6, 0.24), (0.34, 0.66, 0.18), (0.68, 0.34, 0.17)],
    }[variant]
    return _puff(64, lobes, (255, 255, 255, 255), (214, 210, 204, 255), (150, 142, 136, 255))


def smoke():
    lobes = [(0.32, 0.56, 0.22), (0.52, 0.38, 0.26), (0.68, 0.6, 0.22), (0.5, 0.68, 0.2)]
    return _puff(128, lobes, (250, 250, 250, 255), (184, 182, 188, 255), (96, 92, 104, 255))


def spark():
    """An eight-point star, long rays on the axes and short ones between, round hot core;
    the effect tints it yellow to orange."""
    size = 64
    x, y = grid(size)
    r = np.hypot(x, y)
    angle = np.arctan2(y, x)
    long_rays = np.abs(np.cos(2 * angle)) ** 8 * 0.95
    short_rays = np.abs(np.sin(2 * angle)) ** 8 * 0.5
    reach = np.maximum(long_rays, short_rays) + 0.22
    rays = 1.0 - smoothstep(reach * 0.8, reach, r)
    core = 1.0 - smoothstep(0.2, 0.32, r)
    alpha = np.maximum(rays, core)
    rgb = np.ones((size, size, 3))
    return from_array(np.dstack([rgb, alpha]))


def fire_spike():
    """Mapped on the faces of the blast pyramids: v = 0 at the base (white hot) and
    v = 1 at the tip (deep orange); the two slanted edges of each face get an outline."""
    size = 64
    x, y = grid(size)
    u = (x + 1.0) * 0.5
    v = 1.0 - (y + 1.0) * 0.5
    stops = [0.0, 0.3, 0.65, 1.0]
    rgb = np.dstack([np.interp(v, stops, [1.0, 1.0, 1.0, 0.95]),
                     np.interp(v, stops, [1.0, 0.9, 0.55, 0.25]),
                     np.interp(v, stops, [0.85, 0.35, 0.1, 0.05])])
    streak = 0.08 * np.sin(u * 40.0 + v * 6.0)
    rgb = np.clip(rgb + streak[..., None] * (v[..., None] > 0.2), 0, 1)
    texel = 1.0 / size
    edge = np.minimum(u, (1.0 - (u + v)) / math.sqrt(2.0))   # to the left edge or the diagonal
    ink = 1.0 - smoothstep(0.04, 0.04 + 2 * texel, np.abs(edge))
    ink_rgb = np.array(INK[:3]) / 255.0
    rgb = rgb * (1 - ink[..., None] * 0.85) + ink_rgb * ink[..., None] * 0.85
    return from_array(np.dstack([rgb, np.ones((size, size))]))


def boom_letter(letter, tilt, fill_top, fill_bottom):
    """One comic letter of the explosion lettering: gradient fill, red and ink outlines."""
    size = 128
    c = Canvas(size, size)
    font = letter_font(104)
    c.text((64, 66), letter, font, fill=INK, outline=13, outline_fill=INK)
    c.text((64, 66), letter, font, fill=RED, outline=8, outline_fill=RED)
    mask = Canvas(size, size)
    mask.text((64, 66), letter, font, fill=(255, 255, 255, 255))
    image = c.image
    fill = _vertical_gradient(image.size, fill_top, fill_bottom)
    image.paste(fill, (0, 0), mask.image.split()[3])
    c.image = image.rotate(tilt, resample=3)
    return c.finish()


def _vertical_gradient(size, top, bottom):
    from PIL import Image
    w, h = size
    t = np.linspace(0.0, 1.0, h)[:, None, None]
    rgb = np.array(top[:3]) * (1 - t) + np.array(bottom[:3]) * t
    rgb = np.broadcast_to(rgb, (h, w, 3))
    return Image.fromarray(np.uint8(rgb), "RGB").convert("RGBA")


def multiplier_badge():
    """A red starburst behind the yellow multiplier digits of a score text."""
    size = 128
    c = Canvas(size, size)
    points = 14

    def burst(outer, inner, shift=0.0):
        pts = []
        for i in range(points * 2):
            a = math.pi * i / points + shift
            r = outer if i % 2 == 0 else inner
            pts.append((64 + math.cos(a) * r, 64 + math.sin(a) * r))
        return pts

    c.polygon(burst(62, 44), fill=INK)
    c.polygon(burst(57, 40), fill=RED)
    c.polygon(burst(44, 34, 0.11), fill=ORANGE)
    c.ellipse(36, 36, 92, 92, fill=(196, 28, 36, 255))
    return c.finish()


BOOM = [
    ("boom_b.png", "B", 9), ("boom_o1.png", "O", -6), ("boom_o2.png", "O", 5),
    ("boom_m.png", "M", -8), ("boom_exc.png", "!", 11),
]

IMAGES = {
    "kaboom.png": multiplier_badge,
    "dust1.png": lambda: dust(1),
    "dust2.png": lambda: dust(2),
    "bombspike.png": fire_spike,
    "smoke1.png": smoke,
    "spark1.png": spark,
}
# The two O's differ in their fill so the pair does not read as one picture twice.
BOOM_FILLS = {"boom_o1.png": ((255, 246, 120, 255), YELLOW), "boom_o2.png": (YELLOW, ORANGE)}
for _name, _letter, _tilt in BOOM:
    _top, _bottom = BOOM_FILLS.get(_name, ((255, 246, 120, 255), ORANGE))
    IMAGES[_name] = (lambda letter=_letter, tilt=_tilt, top=_top, bottom=_bottom:
                     boom_letter(letter, tilt, top, bottom))
