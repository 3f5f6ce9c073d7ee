"""HUD and tally pictures, drawn 1:1 in the game's 1024 x 768 screen space: bonus
banners, the health pip, the clock, the tally gauge with its chips and the labels
of the bonus stages the chips lead to.

The game draws these at their texture size with the picture in the lower-left
corner, so each picture's pixel size is its size on screen.
"""
import math

from .canvas import (BLUE, CREAM, GREEN, INK, ORANGE, PURPLE, RED, SUPERSAMPLE, TEAL, WHITE, YELLOW,
                     Canvas, letter_font, plain_font)


def _lighter(colour, amount):
    return tuple(int(c + (255 - c) * amount) for c in colour[:3]) + (255,)


def _darker(colour, amount):
    return tuple(int(c * (1 - amount)) for c in colour[:3]) + (255,)


def _fit_font(c, text, width, start, outline, make=letter_font):
    size = start
    while size > 10 and c.text_size(text, make(size), outline)[0] > width:
        size -= 1
    return make(size)


def plaque(c, x0, y0, x1, y1, colour, radius=18, border=4):
    """A rounded cel-shaded plate: ink rim, a lighter upper half and a darker lip."""
    c.rounded(x0, y0 + 5, x1, y1 + 5, radius, fill=INK)                      # drop shadow
    c.rounded(x0, y0, x1, y1, radius, fill=_darker(colour, 0.3), outline=INK, width=border)
    c.rounded(x0 + border, y0 + border, x1 - border, y1 - border - 6, radius - border, fill=colour)
    mid = y0 + (y1 - y0) * 0.45
    c.rounded(x0 + border + 6, y0 + border + 3, x1 - border - 6, mid, radius - border - 2,
              fill=_lighter(colour, 0.25))


def banner(text, colour, lettering=YELLOW, width=440, height=110):
    c = Canvas(width, height)
    plaque(c, 6, 8, width - 6, height - 10, colour, radius=26)
    font = _fit_font(c, text, width - 60, 64, 6)
    c.text((width / 2, height / 2 - 2), text, font, fill=lettering, outline=6, shadow=4)
    return c.finish()


def chain_banner():
    """The chain banner leaves a window under its lettering where the game counts the
    chain up; that number is centred 25 units left of the banner's centre."""
    width, height = 440, 220
    c = Canvas(width, height)
    plaque(c, 6, 8, width - 6, 112, PURPLE, radius=26)
    font = _fit_font(c, "Chain Bonus!", width - 60, 64, 6)
    c.text((width / 2, 58), "Chain Bonus!", font, fill=YELLOW, outline=6, shadow=4)
    centre = width / 2 - 25
    c.rounded(centre - 130, 104, centre + 130, height - 8, 22, fill=INK)
    c.rounded(centre - 124, 110, centre + 124, height - 14, 18, fill=(52, 36, 84, 235))
    c.rounded(centre - 118, 114, centre + 118, 140, 12, fill=(84, 62, 128, 235))
    return c.finish()


def health_pip():
    """A heart, pale so the game's green-to-red pip colour decides its tone."""
    c = Canvas(64, 64)

    def shrink(points):
        # The game draws pips 46 units wide but only 27 apart: a heart of about two
        # thirds of the square keeps neighbours from hiding each other.
        return [(32 + (x - 32) * 0.7, 33 + (y - 32) * 0.7) for x, y in points]

    heart = [(32, 58), (6, 30), (4, 18), (9, 9), (19, 5), (27, 8), (32, 14),
             (37, 8), (45, 5), (55, 9), (60, 18), (58, 30)]
    c.polygon(shrink(heart), fill=(226, 226, 226, 255), outline=INK, width=4)
    c.polygon(shrink([(32, 52), (11, 29), (10, 19), (14, 12), (20, 10), (27, 13), (32, 19)]),
              fill=(255, 255, 255, 255))
    return c.finish()


def clock_icon():
    c = Canvas(64, 64)
    c.ellipse(3, 5, 61, 63, fill=INK)
    c.ellipse(3, 2, 61, 60, fill=RED, outline=INK, width=4)
    c.ellipse(10, 9, 54, 53, fill=CREAM, outline=INK, width=2.5)
    for i in range(12):
        a = math.pi * i / 6
        r0, r1 = (15, 19) if i % 3 else (13, 19)
        c.line([(32 + math.cos(a) * r0, 31 + math.sin(a) * r0),
                (32 + math.cos(a) * r1, 31 + math.sin(a) * r1)], fill=INK, width=2)
    c.line([(32, 31), (32, 16)], fill=INK, width=3.5)
    c.line([(32, 31), (42, 36)], fill=INK, width=3.5)
    c.ellipse(29, 28, 35, 34, fill=RED, outline=INK, width=1.5)
    return c.finish()


def max_chain():
    c = Canvas(360, 100)
    font = _fit_font(c, "Max Chain", 340, 74, 7)
    c.text((178, 52), "Max Chain", font, fill=YELLOW, outline=7, shadow=5)
    return c.finish()


# The tally gauge: a tube on the left in which the chips stack (the game puts chip i
# at 32 units from the gauge's left edge, 15 i - 8 above its bottom edge) and a panel
# on the right behind the three bonus labels.
GAUGE_WIDTH = 440
GAUGE_TOP_HEIGHT = 300
GAUGE_BOTTOM_HEIGHT = 300
GAUGE_HEIGHT = GAUGE_TOP_HEIGHT + GAUGE_BOTTOM_HEIGHT - 1   # the pieces share one row
CHIP_THRESHOLDS = [(19, (120, 220, 255, 255)), (27, (255, 214, 38, 255)), (34, (255, 120, 60, 255))]


def _gauge():
    w, h = GAUGE_WIDTH, GAUGE_HEIGHT
    c = Canvas(w, h)
    c.rounded(2, 2, w - 2, h - 2, 26, fill=(20, 16, 34, 170), outline=INK, width=5)
    c.rounded(9, 9, w - 9, h - 9, 20, fill=None, outline=(255, 214, 38, 220), width=3)
    # The tube the chips stack in.
    c.rounded(22, 8, 108, h - 4, 18, fill=INK)
    c.rounded(27, 12, 103, h - 8, 14, fill=(44, 40, 70, 235))
    c.rounded(33, 18, 40, h - 16, 3, fill=(255, 255, 255, 70))
    # Notches at the chip counts that earn a bonus stage (chip n tops out at 15 n + 30
    # units above the gauge's bottom edge, with the chip pictures' own 12-unit margin).
    for count, colour in CHIP_THRESHOLDS:
        y = h - (15 * (count - 1) - 8 + 12 + 26)
        c.polygon([(104, y), (122, y - 9), (122, y + 9)], fill=colour, outline=INK, width=2)
    return c.finish()


def gauge_pieces():
    whole = _gauge()
    top = whole.crop((0, 0, GAUGE_WIDTH, GAUGE_TOP_HEIGHT))
    # The pieces overlap by one row; leave it to the bottom piece so the see-through
    # panel is not darkened twice along the seam.
    seam = top.getchannel("A")
    seam.paste(0, (0, GAUGE_TOP_HEIGHT - 1, GAUGE_WIDTH, GAUGE_TOP_HEIGHT))
    top.putalpha(seam)
    bottom = whole.crop((0, GAUGE_HEIGHT - GAUGE_BOTTOM_HEIGHT, GAUGE_WIDTH, GAUGE_HEIGHT))
    return top, bottom


def tally_chip(colour):
    """One box of the tally pile: a slab whose front face is 16 units tall (chips stack
    15 apart, so only the top one shows its lid); 12 clear rows under it lift the first
    chip off the gauge's rim."""
    width, height = 64, 50
    c = Canvas(width, height)
    bottom = height - 12
    front_top = bottom - 16
    lid_top = front_top - 10
    c.polygon([(3, front_top), (13, lid_top), (61, lid_top), (61, bottom - 10), (51, bottom), (3, bottom)],
              fill=INK)
    c.polygon([(6, front_top), (14, lid_top + 2), (59, lid_top + 2), (51, front_top)], fill=_lighter(colour, 0.35))
    c.polygon([(51, front_top), (59, lid_top + 2), (59, bottom - 10), (51, bottom - 2)], fill=_darker(colour, 0.35))
    c.rounded(5, front_top, 51, bottom - 2, 2, fill=colour)
    c.line([(8, front_top + 3), (48, front_top + 3)], fill=_lighter(colour, 0.5), width=2)
    return c.finish()


CHIP_COLOURS = [RED, YELLOW, GREEN, BLUE, PURPLE]

# The labels stack down from the gauge's top, 40 units from its left edge; their
# left 64 units lie under the chip tube and stay clear.
LABEL_WIDTH = 390
LABEL_HEIGHT = 101


def stage_label(title, subtitle, colour):
    c = Canvas(LABEL_WIDTH, LABEL_HEIGHT)
    x0, x1, y0, y1 = 84, LABEL_WIDTH - 6, 8, LABEL_HEIGHT - 12
    c.polygon([(x0 + 4, (y0 + y1) / 2 - 14), (x0 - 16, (y0 + y1) / 2), (x0 + 4, (y0 + y1) / 2 + 14)],
              fill=colour, outline=INK, width=3)
    plaque(c, x0, y0, x1, y1, colour, radius=16, border=4)
    centre = (x0 + x1) / 2
    font = _fit_font(c, title, x1 - x0 - 24, 38, 4)
    if font.size >= 30 * SUPERSAMPLE:
        c.text((centre, y0 + 30), title, font, fill=WHITE, outline=4, shadow=3)
        small = _fit_font(c, subtitle, x1 - x0 - 30, 18, 0, make=plain_font)
        c.text((centre, y1 - 20), subtitle, small, fill=INK)
    else:
        # Long names go on two lines, broken after the hyphen nearest their middle.
        cut = min((i for i, ch in enumerate(title) if ch == "-"), key=lambda i: abs(i - len(title) / 2))
        lines = [title[:cut + 1], title[cut + 1:]]
        font = min((_fit_font(c, line, x1 - x0 - 24, 34, 4) for line in lines), key=lambda f: f.size)
        for row, line in enumerate(lines):
            c.text((centre, y0 + 22 + row * 36), line, font, fill=WHITE, outline=4, shadow=3)
    return c.finish()


# Label colours by the kind of bonus stage, deeper for the harder ones.
RAIN = [(255, 176, 40, 255), ORANGE, (232, 84, 30, 255)]
QUICK = [(96, 176, 250, 255), BLUE, (44, 92, 212, 255)]

LABELS = {
    "BL_rain.png": ("Ka-Boom-Ba-Crash!", "bomb rain", RAIN[0]),
    "BL_rain_med.png": ("Ka-Boom-Ba-Fodder-Crash!", "bombs and fodder", RAIN[1]),
    "BL_rain_hard.png": ("Ka-Boom-Ba-Danger-Crash!", "bombs and danger", RAIN[2]),
    "BL_bodders.png": ("Bomb-Head Brawl!", "65 bomb-heads", PURPLE),
    "BL_fodders.png": ("Frenzy!", "defeat all you can in 30 s", GREEN),
    "BL_qk_15.png": ("Quick Vorpex 15", "15 enemies in 15 seconds", QUICK[0]),
    "BL_qk_20.png": ("Quick Vorpex 20", "20 enemies in 20 seconds", QUICK[1]),
    "BL_qk_30.png": ("Quick Vorpex 30", "30 enemies in 30 seconds", QUICK[2]),
    "BL_endurance.png": ("Endurance Test", "stay alive as long as you can", RED),
}

BANNERS = {
    "bowling_crash.png": ("Bowling Crash!", BLUE),
    "kungfu.png": ("Kung Fu!", RED),
    "mad_bomber.png": ("Mad Bomber!", (70, 62, 84, 255)),
    "health_up.png": ("Health Up!", GREEN),
    "whirlwind.png": ("Whirlwind!", TEAL),
}

IMAGES = {
    "chain.png": chain_banner,
    "health.png": health_pip,
    "clock.png": clock_icon,
    "max_chain_large.png": max_chain,
    "gauge_top.png": lambda: gauge_pieces()[0],
    "gauge_bottom.png": lambda: gauge_pieces()[1],
}
for _name, (_text, _colour) in BANNERS.items():
    IMAGES[_name] = lambda text=_text, colour=_colour: banner(text, colour)
for _i, _colour in enumerate(CHIP_COLOURS):
    IMAGES["boxpile%d.png" % (_i + 1)] = lambda colour=_colour: tally_chip(colour)
for _name, (_title, _subtitle, _colour) in LABELS.items():
    IMAGES[_name] = lambda t=_title, s=_subtitle, colour=_colour: stage_label(t, s, colour)
