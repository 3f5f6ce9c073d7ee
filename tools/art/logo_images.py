"""The two start-up logos and the window icon: the studio mark shown first, the
"Vorpex Box" title logo shown second, and a small cube for the window.

Logos are drawn on a clear background (the game shows them over black) and stay
within 512 pixels, the largest picture the texture loader takes. Each is centred on
a clear 512 square, the texture it becomes, so it sits in the middle of the screen
whether the front end centres the picture or its texture.
"""
from PIL import Image

from .canvas import (BLUE, CREAM, INK, ORANGE, RED, WHITE, YELLOW, Canvas, bleed_transparent,
                     letter_font, plain_font)

LOGO_SIDE = 512


def _shade(colour, factor):
    if factor >= 1:
        return tuple(int(c + (255 - c) * (factor - 1)) for c in colour[:3]) + (255,)
    return tuple(int(c * factor) for c in colour[:3]) + (255,)


def iso_cube(c, cx, cy, size, colour, outline=4):
    """A cel-shaded cube seen from above-left: light lid, mid left face, dark right face.
    Returns the corners of the front-left face (for lettering)."""
    h = size * 0.5
    q = size * 0.28
    top = [(cx, cy - h - q), (cx + size * 0.86, cy - h), (cx, cy - h + q), (cx - size * 0.86, cy - h)]
    left = [(cx - size * 0.86, cy - h), (cx, cy - h + q), (cx, cy + h + q), (cx - size * 0.86, cy + h)]
    right = [(cx, cy - h + q), (cx + size * 0.86, cy - h), (cx + size * 0.86, cy + h), (cx, cy + h + q)]
    outer = [top[0], top[1], right[2], right[3], left[3], left[0]]
    c.polygon(outer, fill=INK, outline=INK, width=outline * 2)
    c.polygon(top, fill=_shade(colour, 1.45))
    c.polygon(left, fill=colour)
    c.polygon(right, fill=_shade(colour, 0.62))
    c.line([top[2], left[2]], fill=INK, width=outline * 0.6)
    c.line([left[0], top[2], top[1]], fill=INK, width=outline * 0.6)
    return left


def studio_logo():
    c = Canvas(512, 256)
    iso_cube(c, 150, 120, 44, ORANGE)
    iso_cube(c, 246, 100, 54, BLUE)
    iso_cube(c, 350, 126, 40, RED)
    for x0, y0, x1, y1 in [(96, 60, 70, 48), (180, 42, 160, 26), (396, 64, 420, 50)]:
        c.line([(x0, y0), (x1, y1)], fill=CREAM, width=4)
    c.text((256, 205), "TUMBLECRATE", letter_font(56), fill=CREAM, outline=5, shadow=3)
    c.text((256, 240), "g a m e s", plain_font(20), fill=(180, 176, 200, 255))
    return c.finish()


def title_logo():
    c = Canvas(512, 340)
    title = letter_font(150)
    c.text((256, 88), "Vorpex", title, fill=YELLOW, outline=10, shadow=7)
    # A highlight across the upper half of the letters, cut to their shapes.
    mask = Canvas(512, 340)
    mask.text((256, 88), "Vorpex", title, fill=WHITE)
    band = Canvas(512, 340)
    band.draw.rectangle(band.box(0, 0, 512, 74), fill=(255, 246, 150, 255))
    c.image.paste(band.image, (0, 0), _intersect(mask.image, band.image))
    iso_cube(c, 256, 250, 84, RED, outline=5)
    for dx in (-1, 1):
        c.line([(256 + dx * 110, 214), (256 + dx * 150, 200)], fill=CREAM, width=5)
        c.line([(256 + dx * 116, 252), (256 + dx * 166, 252)], fill=CREAM, width=5)
        c.line([(256 + dx * 110, 290), (256 + dx * 146, 304)], fill=CREAM, width=5)
    c.text((256, 268), "BOX", letter_font(88), fill=WHITE, outline=8, shadow=4)
    return c.finish()


def _on_square(picture):
    square = Image.new("RGBA", (LOGO_SIDE, LOGO_SIDE), (0, 0, 0, 0))
    square.paste(picture, ((LOGO_SIDE - picture.width) // 2, (LOGO_SIDE - picture.height) // 2))
    return bleed_transparent(square)


def _intersect(a, b):
    from PIL import ImageChops
    return ImageChops.multiply(a.split()[3], b.split()[3])


def window_icon(side=64):
    """The icon drawn for a side of 64 pixels, or drawn afresh at a larger side for the
    desktop's big icons (scaling the 64-pixel picture up would blur it)."""
    k = side / 64
    c = Canvas(side, side)
    iso_cube(c, 32 * k, 36 * k, 30 * k, RED, outline=2.5 * k)
    c.text((24 * k, 42 * k), "V", letter_font(round(26 * k)), fill=YELLOW, outline=3 * k)
    return c.finish()


IMAGES = {
    "KQ_Logo.png": lambda: _on_square(studio_logo()),
    "new_logo.png": lambda: _on_square(title_logo()),
    "IDI_ICON1.png": window_icon,
}
