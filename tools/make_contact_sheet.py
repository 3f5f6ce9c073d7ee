#!/usr/bin/python3
"""Writes docs/contact-sheet.png, the review sheet of the game's art.

Every picture of game/graphics/ is laid on a neutral grey at its own size
(the size it has on the 1024 x 768 screen for the 2-D pictures), named and
measured. Pictures the game multiplies by a colour are shown again in
sample colours, boxes as lit cubes. Two mock-ups put the tally and the
status-bar pictures where the game draws them, and every colour scheme of
game/data/Colors/ is shown as a corner of the arena and as swatches.
"""
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFont

from check_data import PICTURES, SCHEME_NAMES, parse_scheme

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GRAPHICS = os.path.join(ROOT, "game", "graphics")
COLORS = os.path.join(ROOT, "game", "data", "Colors")
BACKGROUND = (120, 120, 126, 255)
SHEET_WIDTH = 1600
GAP = 16
W, H = 1024, 768

# Pictures the game tints, with sample colours to preview them in.
TINTS = {
    "health": [(32, 255, 0), (200, 128, 0), (255, 0, 0), (80, 80, 255)],
    "dust1": [(190, 190, 190)],
    "dust2": [(230, 230, 230)],
    "smoke1": [(160, 160, 160)],
    "spark1": [(255, 200, 0), (255, 128, 0)],
    "sphereshade": [(230, 70, 60)],
    "bigboxcel": [(120, 200, 235), (96, 176, 215)],
}
BOX_COLOURS = [(150, 45, 35), (40, 95, 150), (160, 130, 30), (70, 130, 50)]


def label_font(size=13):
    return ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", size,
                              layout_engine=ImageFont.Layout.BASIC)


def load(name):
    return Image.open(os.path.join(GRAPHICS, name + ".png")).convert("RGBA")


def tinted(image, colour, light=1.0):
    shade = tuple(min(255, int(c * light)) for c in colour) + (255,)
    return ImageChops.multiply(image, Image.new("RGBA", image.size, shade))


# How bright the game's light makes each face of a box: the colour times the
# 78 % ambient plus the light's N.L, clamped: the top (N.L 0.94), the side
# turned a little towards the light (0.24) and the side turned away (0).
BOX_LIGHT = (0.784 + 0.943, 0.784 + 0.236, 0.784)
TILE_LIGHT = (1.0, None, None)      # arena tiles are drawn full-bright


def iso_faces(face, colour, size, light=BOX_LIGHT):
    """A box in an isometric view, each face its texture tinted by the colour
    at that face's brightness; a brightness of None leaves the face out."""
    face = face.resize((size, size), Image.LANCZOS)
    h = size // 2
    canvas = (size * 2, size * 2)
    # Each face maps the texture square onto a parallelogram: AFFINE takes,
    # for every output pixel, the texture point it shows.
    top, lit_side, dark_side = light
    faces = [(dark_side, (1.0, 0.0, 0.0, -0.5, 1.0, -h)),
             (lit_side, (1.0, 0.0, -size, 0.5, 1.0, -2 * h - 0.5 * size)),
             (top, (0.5, -1.0, h, 0.5, 1.0, -h))]
    out = Image.new("RGBA", canvas, (0, 0, 0, 0))
    for brightness, mapping in faces:
        if brightness is not None:
            out.alpha_composite(tinted(face, colour, brightness).transform(
                canvas, Image.AFFINE, mapping, Image.BICUBIC))
    return out


def lit_cube(face, colour):
    return iso_faces(face, colour, 72)


def pictures():
    items = []
    for name in PICTURES:
        image = load(name)
        items.append(("%s %dx%d" % (name, image.width, image.height), image))
        for colour in TINTS.get(name, []):
            items.append(("  tint %02x%02x%02x" % colour, tinted(image, colour)))
        if name == "boxcel":
            items += [("  lit box %02x%02x%02x" % c, lit_cube(image, c)) for c in BOX_COLOURS]
    return items


class Screen:
    """A 1024 x 768 mock-up of the 2-D screen, y up, pictures anchored at
    their bottom-left corner as the game's sprites are."""

    def __init__(self):
        self.image = Image.new("RGBA", (W, H), (80, 140, 200, 255))

    def put(self, picture, x, y, alpha=1.0, colour=None, size=None):
        if size:
            picture = picture.resize(size, Image.LANCZOS)
        if colour:
            picture = tinted(picture, colour)
        if alpha < 1.0:
            picture = picture.copy()
            picture.putalpha(picture.getchannel("A").point(lambda v: int(v * alpha)))
        self.image.alpha_composite(picture, (int(x), int(H - y - picture.height)))

    def half(self):
        return self.image.resize((W // 2, H // 2), Image.LANCZOS)


def tally_mockup():
    """The main-stage tally of stage 1 with 30 chips and its labels, the
    first one lit as when earned."""
    s = Screen()
    top, bottom = load("gauge_top"), load("gauge_bottom")
    x = (W - top.width) / 2
    base = H - 75
    lower = base - top.height - bottom.height
    s.put(bottom, x, lower)
    s.put(top, x, lower + bottom.height - 1)
    edge = base
    for i, name in enumerate(("BL_qk_15", "BL_rain", "BL_fodders")):
        label = load(name)
        edge = edge - label.height - 5 if i == 0 else edge - (label.height - 1)
        s.put(label, x + 40, edge, 1.0 if i == 1 else 0.7)
    chips = [load("boxpile%d" % (i + 1)) for i in range(5)]
    for i in range(30):
        s.put(chips[(i * 3) % 5], x + 32, lower - 8 + 15 * i)
    heading = load("max_chain_large")
    s.put(heading, (W - heading.width - 60) / 2, H * 0.1)
    return s.half()


def status_mockup():
    """The in-game status pictures: a bonus banner, seven health pips shading
    from green to red, and the stage clock."""
    s = Screen()
    banner = load("chain")
    s.put(banner, (W - banner.width) / 2, H * 0.025)
    heart = load("health")
    n = 7
    for i in range(n):
        t = 1 - i / n
        u = int(t * t * 128 + 127)
        f = 0.6
        cx = i * 27 + (W / 2 - n * 13.5) + 14
        s.put(heart, cx - 23, 737 - 23, colour=(int(u * (1 - f)), int(u * f), 0), size=(46, 46))
    clock = load("clock")
    s.put(clock, W - (clock.width + 80 + 20), 5)
    return s.half()


def scheme_swatches():
    rows = len(SCHEME_NAMES)
    img = Image.new("RGBA", (SHEET_WIDTH - 2 * GAP, 26 * rows), BACKGROUND)
    d = ImageDraw.Draw(img)
    for row, name in enumerate(SCHEME_NAMES):
        with open(os.path.join(COLORS, name + ".csc")) as f:
            scheme = parse_scheme(f.read())
        y = row * 26
        d.text((0, y + 6), name, fill=(255, 255, 255, 255), font=label_font())
        x = 110
        for key in ("Backdrop", "BigBox1", "BigBox2"):
            d.rectangle([x, y + 2, x + 40, y + 22], fill=tuple(int(v * 255) for v in scheme[key]))
            x += 44
        x += 20
        for lo, hi, weight in scheme["ranges"]:
            for _ in range(max(1, weight)):
                for j, t in enumerate((0.0, 0.5, 1.0)):
                    c = tuple(int(255 * (a + (b - a) * t)) for a, b in zip(lo[:3], hi[:3]))
                    d.rectangle([x + j * 8, y + 2, x + j * 8 + 7, y + 22], fill=c)
                x += 28
            x += 8
    return img


def pick_colour(scheme, rng):
    """A box colour drawn the way the game draws one: a range by weight, then
    a point inside it."""
    ranges = [r for r in scheme["ranges"] for _ in range(max(0, r[2]) or (1 if r[2] < 0 else 0))]
    lo, hi, _ = ranges[int(rng.random() * len(ranges))]
    return tuple(int(255 * (a + rng.random() * (b - a))) for a, b in zip(lo[:3], hi[:3]))


def arena_preview(name, tile_face, box_face):
    """A corner of the arena in one scheme: backdrop, the checkerboard floor of
    full-bright tiles and a few lit boxes in the scheme's colours."""
    with open(os.path.join(COLORS, name + ".csc")) as f:
        scheme = parse_scheme(f.read())
    rgb = lambda key: tuple(int(v * 255) for v in scheme[key])  # noqa: E731
    out = Image.new("RGBA", (230, 150), rgb("Backdrop") + (255,))
    tile = 26
    tiles = {k: iso_faces(tile_face, rgb(k), tile, TILE_LIGHT) for k in ("BigBox1", "BigBox2")}
    for i in range(6):
        for j in range(6):
            key = "BigBox2" if (i + j) % 2 == 0 else "BigBox1"
            out.alpha_composite(tiles[key], (115 - tile + (i - j) * tile, 40 + (i + j) * tile // 2))
    rng = random.Random(name)
    spots = sorted(((rng.randrange(6), rng.randrange(6)) for _ in range(7)), key=sum)
    for i, j in spots:
        cube = iso_faces(box_face, pick_colour(scheme, rng), 16)
        out.alpha_composite(cube, (115 - 16 + (i - j) * tile, 40 + (i + j) * tile // 2 - 8))
    ImageDraw.Draw(out).text((6, 4), name, fill=(255, 255, 255, 255), font=label_font(12),
                             stroke_width=2, stroke_fill=(0, 0, 0, 255))
    return out


def build():
    items = pictures()
    items.append(("stage tally mock-up, half size", tally_mockup()))
    items.append(("status bar mock-up, half size", status_mockup()))
    tile_face, box_face = load("bigboxcel"), load("boxcel")
    items += [("", arena_preview(name, tile_face, box_face)) for name in SCHEME_NAMES]
    items.append(("colour schemes: backdrop, checkerboard, box ranges by weight", scheme_swatches()))
    font = label_font()
    placed, x, y, row_h = [], GAP, GAP, 0
    for caption, image in items:
        w = max(image.width, int(font.getlength(caption)))
        if x + w > SHEET_WIDTH - GAP:
            x, y, row_h = GAP, y + row_h + GAP, 0
        placed.append((x, y, caption, image))
        x += w + GAP
        row_h = max(row_h, image.height + 20)
    sheet = Image.new("RGBA", (SHEET_WIDTH, y + row_h + GAP), BACKGROUND)
    d = ImageDraw.Draw(sheet)
    for x, y, caption, image in placed:
        sheet.alpha_composite(image, (x, y))
        d.text((x, y + image.height + 4), caption, fill=(255, 255, 255, 255), font=font)
    return sheet.convert("RGB")


def main():
    os.makedirs(os.path.join(ROOT, "docs"), exist_ok=True)
    build().save(os.path.join(ROOT, "docs", "contact-sheet.png"), optimize=True)


if __name__ == "__main__":
    main()
