"""Drawing helpers shared by every Vorpex Box image generator.

Pictures are drawn at four times their final size and scaled down with
premultiplied alpha, so edges are smooth and transparent borders carry the
colour of their neighbours (no dark fringes when the game filters them).
"""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 4

# The cartoon palette every picture draws from.
INK = (28, 22, 40, 255)          # outlines and shadows
WHITE = (255, 255, 255, 255)
CREAM = (255, 244, 214, 255)
YELLOW = (255, 214, 38, 255)
ORANGE = (255, 138, 24, 255)
RED = (232, 44, 44, 255)
GREEN = (64, 208, 72, 255)
BLUE = (58, 132, 240, 255)
PURPLE = (156, 76, 220, 255)
TEAL = (36, 196, 196, 255)

_LETTER_FONTS = [
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
]
_PLAIN_FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]


def _first_font(paths, size):
    for path in paths:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise SystemExit("no lettering font found; install fonts-league-spartan and fonts-dejavu-core")


def letter_font(size):
    """The chunky display face of banners, logos and labels (size in final pixels)."""
    return _first_font(_LETTER_FONTS, size * SUPERSAMPLE)


def plain_font(size):
    """The in-game text face, for small print that must match the HUD."""
    return _first_font(_PLAIN_FONTS, size * SUPERSAMPLE)


class Canvas:
    """A supersampled RGBA drawing surface; coordinates are in final pixels."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SUPERSAMPLE, height * SUPERSAMPLE), background)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def s(value):
        return value * SUPERSAMPLE

    def box(self, x0, y0, x1, y1):
        k = SUPERSAMPLE
        return [x0 * k, y0 * k, x1 * k - 1, y1 * k - 1]

    def rounded(self, x0, y0, x1, y1, radius, fill, outline=None, width=0):
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius * SUPERSAMPLE, fill=fill,
                                    outline=outline, width=int(width * SUPERSAMPLE))

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=0):
        self.draw.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                          width=int(width * SUPERSAMPLE))

    def polygon(self, points, fill, outline=None, width=0):
        pts = [(x * SUPERSAMPLE, y * SUPERSAMPLE) for x, y in points]
        self.draw.polygon(pts, fill=fill)
        if outline is not None and width > 0:
            self.draw.line(pts + [pts[0]], fill=outline, width=int(width * SUPERSAMPLE), joint="curve")

    def line(self, points, fill, width):
        pts = [(x * SUPERSAMPLE, y * SUPERSAMPLE) for x, y in points]
        self.draw.line(pts, fill=fill, width=int(width * SUPERSAMPLE), joint="curve")

    def text_size(self, text, font, outline=0):
        x0, y0, x1, y1 = self.draw.textbbox((0, 0), text, font=font,
                                            stroke_width=int(outline * SUPERSAMPLE))
        return (x1 - x0) / SUPERSAMPLE, (y1 - y0) / SUPERSAMPLE

    def text(self, centre, text, font, fill, outline=0, outline_fill=INK, shadow=0):
        """Outlined lettering centred on `centre`, with an optional drop shadow below-right."""
        cx, cy = centre[0] * SUPERSAMPLE, centre[1] * SUPERSAMPLE
        stroke = int(outline * SUPERSAMPLE)
        if shadow:
            off = shadow * SUPERSAMPLE
            self.draw.text((cx + off, cy + off), text, font=font, fill=outline_fill, anchor="mm",
                           stroke_width=stroke, stroke_fill=outline_fill)
        self.draw.text((cx, cy), text, font=font, fill=fill, anchor="mm",
                       stroke_width=stroke, stroke_fill=outline_fill)

    def paste(self, picture, x, y):
        """Composites a finished (final-size) picture at (x, y) in final pixels."""
        big = picture.resize((picture.width * SUPERSAMPLE, picture.height * SUPERSAMPLE), Image.LANCZOS)
        self.image.alpha_composite(big, (x * SUPERSAMPLE, y * SUPERSAMPLE))

    def finish(self):
        return downsample(self.image, self.width, self.height)


def downsample(image, width, height):
    small = image.convert("RGBa").resize((width, height), Image.LANCZOS).convert("RGBA")
    return bleed_transparent(small)


def bleed_transparent(image):
    """Gives fully transparent texels the colour of the nearest visible ones, so bilinear
    filtering at an edge blends towards the picture's own colour instead of black."""
    rgba = np.asarray(image).astype(np.float32)
    alpha = rgba[..., 3:4] / 255.0
    if alpha.min() > 0 or alpha.max() == 0:
        return image
    weighted = Image.fromarray(np.uint8(np.clip(rgba[..., :3] * alpha, 0, 255)))
    weight = Image.fromarray(np.uint8(alpha[..., 0] * 255))
    radius = max(image.width, image.height) / 16
    blurred = np.asarray(weighted.filter(ImageFilter.GaussianBlur(radius))).astype(np.float32)
    blurred_w = np.asarray(weight.filter(ImageFilter.GaussianBlur(radius))).astype(np.float32)[..., None]
    fill = np.where(blurred_w > 0.5, blurred / np.maximum(blurred_w, 1e-3) * 255.0, 255.0)
    out = rgba.copy()
    clear = rgba[..., 3] == 0
    out[clear, :3] = np.clip(fill[clear], 0, 255)
    return Image.fromarray(np.uint8(np.round(out)), "RGBA")


def from_array(rgba):
    """An RGBA picture from a float array of shape (h, w, 4) in 0..1."""
    data = np.uint8(np.round(np.clip(rgba, 0.0, 1.0) * 255.0))
    return bleed_transparent(Image.fromarray(data, "RGBA"))


def grid(size):
    """Texel-centre coordinates in -1..1 for a square procedural texture (y down)."""
    axis = (np.arange(size) + 0.5) / size * 2.0 - 1.0
    return np.meshgrid(axis, axis)


def smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def save(image, folder, name):
    """Writes a 32-bit RGBA PNG, the only kind the game's texture loader accepts."""
    path = os.path.join(folder, name)
    image.convert("RGBA").save(path, optimize=True)
    return path
