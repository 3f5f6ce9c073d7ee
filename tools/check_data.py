#!/usr/bin/python3
"""Checks the drawn game data under game/ the way the game will read it:
picture formats and sizes, the sphere mesh layout and winding, the colour
scheme and part colour files, the font, the effect files and the credits.

Run: /usr/bin/python3 tools/check_data.py   (exit status 1 on any problem)
"""

import math
import os
import struct
import sys

from PIL import Image, ImageFont

GAME = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "game")

# The 47 texture slots in load order, then the two logos and the window icon.
PICTURES = [
    "boxcel", "bigboxcel", "wallcel6", "wallcel4", "wallcel2", "sphereCel", "sphereshade",
    "kaboom", "dust1", "dust2", "bombspike", "alpha_dot", "smoke1", "boom_b", "boom_o1",
    "boom_o2", "boom_m", "boom_exc", "wick", "spark1", "bowling_crash", "chain", "kungfu",
    "mad_bomber", "health", "arrow", "health_up", "whirlwind", "clock", "max_chain_large",
    "gauge_top", "gauge_bottom", "boxpile1", "boxpile2", "boxpile3", "boxpile4", "boxpile5",
    "BL_rain", "BL_rain_med", "BL_rain_hard", "BL_bodders", "BL_fodders", "BL_qk_15",
    "BL_qk_20", "BL_qk_30", "BL_endurance", "cape",
    "KQ_Logo", "new_logo", "IDI_ICON1",
]
MESH_TRIANGLES = {"sphere120.vxm": 120, "sphere224.vxm": 224, "sphere528.vxm": 528}
SPHERE_RADIUS = 1.4
TOWARD_LIGHT = tuple(c / math.sqrt(4.5) for c in (0.5, 2.0, 0.5))
SCHEME_NAMES = ["Morning", "Noon", "Dusk", "Night",   # the GFXConfig schemes
                "Lava1", "Lava2", "Neon", "Checks", "Pastels", "Sky", "Sepia", "Disco",
                "Noir", "Flame1", "Flame2", "Flame3", "Dark", "House"]
KIND_PREFIXES = ["PLAYER", "FODDER", "THUG", "NINJA", "WILDMAN"]
# The sphere effect takes each sphere's place and colour from its card's vertices.
EFFECT_UNIFORMS = {"sphereVS.fx": ["View", "Projection"],
                   "bombVS.fx": ["World", "View", "Projection", "MatColor", "DarkColor"]}

problems = []


def problem(text):
    problems.append(text)


def check_pictures():
    for name in PICTURES:
        path = os.path.join(GAME, "graphics", name + ".png")
        if not os.path.exists(path):
            problem("%s.png: missing" % name)
            continue
        image = Image.open(path)
        if image.format != "PNG" or image.mode != "RGBA":
            problem("%s.png: %s %s, the game needs 32-bit RGBA PNG" % (name, image.format, image.mode))
        if max(image.size) > 512:
            problem("%s.png: %dx%d is larger than a texture may be" % ((name,) + image.size))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def read_triangles(data):
    count = struct.unpack_from("<i", data, 0)[0]
    if count < 0 or len(data) != 4 + count * 96:
        return count, None
    floats = struct.unpack_from("<%df" % (count * 24), data, 4)
    return count, [[floats[(t * 3 + k) * 8:(t * 3 + k + 1) * 8] for k in range(3)]
                   for t in range(count)]


def check_triangle(name, t, tri):
    """Vertices on the sphere with outward normals, u carrying the light, and
    clockwise winding seen from outside in the game's left-handed space."""
    for v in tri:
        p, n, uv = v[:3], v[3:6], v[6:]
        if abs(math.sqrt(sum(c * c for c in p)) - SPHERE_RADIUS) > 1e-4:
            problem("%s: triangle %d has a vertex off the sphere" % (name, t))
        if any(abs(a - SPHERE_RADIUS * b) > 1e-4 for a, b in zip(p, n)):
            problem("%s: triangle %d has a normal that is not outward" % (name, t))
        lit = sum(a * b for a, b in zip(n, TOWARD_LIGHT))
        if abs(uv[0] - (0.5 + 0.5 * lit)) > 1e-4 or not 0.0 <= uv[1] <= 1.0:
            problem("%s: triangle %d has texture coordinates off the shading ramp" % (name, t))
    a, b, c = (v[:3] for v in tri)
    normal = cross([q - p for p, q in zip(a, b)], [q - p for p, q in zip(a, c)])
    if sum(x * y for x, y in zip(normal, [sum(k) for k in zip(a, b, c)])) <= 0:
        problem("%s: triangle %d is not clockwise seen from outside" % (name, t))


def check_meshes():
    for name, expected in MESH_TRIANGLES.items():
        with open(os.path.join(GAME, "models", name), "rb") as f:
            data = f.read()
        count, triangles = read_triangles(data)
        if triangles is None or count != expected:
            problem("%s: %d triangles in %d bytes, expected %d" % (name, count, len(data), expected))
            continue
        for t, tri in enumerate(triangles):
            check_triangle(name, t, tri)


def parse_scheme(text):
    """Reads a scheme the way the game does: keywords among free words."""
    words = text.split()
    out = {"ranges": []}
    i = 0
    while i < len(words):
        w = words[i]
        if w in ("Backdrop", "BigBox1", "BigBox2"):
            out[w] = tuple(float(v) for v in words[i + 1:i + 4])
            i += 4
        elif w == "Min":
            lo = tuple(float(v) for v in words[i + 1:i + 5])
            hi = tuple(float(v) for v in words[i + 6:i + 10])
            out["ranges"].append((lo, hi, int(words[i + 11])))
            i += 12
        else:
            i += 1
    return out


def check_schemes():
    for name in SCHEME_NAMES:
        path = os.path.join(GAME, "data", "Colors", name + ".csc")
        if not os.path.exists(path):
            problem("%s.csc: missing" % name)
            continue
        try:
            scheme = parse_scheme(open(path).read())
        except (ValueError, IndexError) as error:
            problem("%s.csc: unreadable entry (%s)" % (name, error))
            continue
        for key in ("Backdrop", "BigBox1", "BigBox2"):
            if len(scheme.get(key, ())) != 3:
                problem("%s.csc: no %s" % (name, key))
        if not any(weight > 0 for _, _, weight in scheme["ranges"]):
            problem("%s.csc: no colour range with a weight" % name)
        for lo, hi, _ in scheme["ranges"]:
            if not all(0.0 <= c <= 1.0 for c in lo + hi) or lo[3] != 1.0 or hi[3] != 1.0:
                problem("%s.csc: range %s..%s is not an opaque 0..1 span" % (name, lo, hi))
    names = set()
    for line in open(os.path.join(GAME, "data", "Colors", "SpecialColors.ccs")):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if len(words) != 6 or not all(0.0 <= float(w) <= 1.0 for w in words[2:]):
            problem("SpecialColors.ccs: bad record %r" % line)
        names.add(words[0])
    # How many parts a kind has is the character rigs' business; every kind
    # needs its parts numbered from 0 without gaps.
    for prefix in KIND_PREFIXES:
        numbers = sorted(int(name[len(prefix) + 1:]) for name in names
                         if name.startswith(prefix + "_") and name[len(prefix) + 1:].isdigit())
        if not numbers or numbers != list(range(len(numbers))):
            problem("SpecialColors.ccs: %s parts are not numbered 0, 1, 2, ..." % prefix)


def check_font():
    with open(os.path.join(GAME, "TREBUCBD.TTF"), "rb") as f:
        if f.read(4) != b"\x00\x01\x00\x00":
            problem("TREBUCBD.TTF: not a TrueType font")
    if not os.path.exists(os.path.join(GAME, "TREBUCBD.LICENSE.txt")):
        problem("TREBUCBD.LICENSE.txt: missing")


def check_effects():
    for name in ("sphereVS.fx", "bombVS.fx"):
        text = open(os.path.join(GAME, "fx", name)).read()
        lines = [line.strip() for line in text.splitlines()]
        if lines.count("// @vertex") != 1 or lines.count("// @fragment") != 1:
            problem("%s: needs one '// @vertex' and one '// @fragment' line" % name)
            continue
        vertex = text.split("// @vertex")[1].split("// @fragment")[0]
        fragment = text.split("// @fragment")[1]
        for stage, source in (("vertex", vertex), ("fragment", fragment)):
            if not source.lstrip().startswith("#version 120"):
                problem("%s: %s stage does not start with #version 120" % (name, stage))
        for uniform in EFFECT_UNIFORMS[name]:
            if "uniform mat4 %s;" % uniform not in text and "uniform vec4 %s;" % uniform not in text:
                problem("%s: no uniform %s" % (name, uniform))


def credit_width(line, face, underscore_texture):
    """Width of a credit line on the 1024-wide screen: scale 0.6 draws the
    40-point font at 0.8; a space is half the underscore's texture width."""
    width = 0.0
    for ch in line:
        width += underscore_texture * 0.5 if ch == " " else face.getlength(ch)
    return width * 0.8


def check_credits():
    face = ImageFont.truetype(os.path.join(GAME, "TREBUCBD.TTF"), 40,
                              layout_engine=ImageFont.Layout.BASIC)
    left, _, right, _ = face.getbbox("_")
    underscore_texture = 1 << max(1, (right - left - 1).bit_length())
    for number, line in enumerate(open(os.path.join(GAME, "Data", "credits.vxc")), 1):
        line = line.rstrip("\n")
        if len(line) >= 80:
            problem("credits.vxc line %d: %d characters" % (number, len(line)))
        if credit_width(line, face, underscore_texture) > 1000:
            problem("credits.vxc line %d: runs off the screen" % number)


def main():
    for check in (check_pictures, check_meshes, check_schemes, check_font, check_effects,
                  check_credits):
        check()
    for text in problems:
        print(text)
    print("game data: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
