#!/usr/bin/env python3
"""Writes the character models, their 63 animations and the character part colours.

    python3 tools/characters/make_characters.py [game folder]
    python3 tools/characters/make_characters.py --check [game folder]

The second form writes nothing: it says whether every shipped animation is what this script
writes and lasts the frames its keys intend, and exits with 1 when one is not.

Reads the rigs (rigs.py) and key poses (animations.py) and writes game/models/*.vxm,
game/models/*.vxa and the character section of game/data/Colors/SpecialColors.ccs.
The output is deterministic, so re-running it on unchanged data changes nothing.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from animations import ANIMATIONS  # noqa: E402
from poses import solve  # noqa: E402
from rigs import MODELS  # noqa: E402

# Spring settings of every link: stiffness, damping. The rest value is the squared
# distance of the two parts in the rest pose, so a standing figure is at peace.
LINK_STIFFNESS = 30.0
LINK_DAMPING = 30.0

# Frames the game code acts on: the cycle must last at least this long.
WATCHED_FRAMES = {
    "playergrableft.vxa": 4, "playergrabright.vxa": 4, "playerthrowleft.vxa": 9,
    "playerthrowright.vxa": 9, "playerthrowboth.vxa": 13, "playerspinsingle.vxa": 16,
    "playerspindouble.vxa": 16, "playerspinkick.vxa": 26, "playerbackkick.vxa": 13,
    "playerbackhandleft.vxa": 10, "playerbackhandright.vxa": 10, "playerleftround.vxa": 10,
    "playerrightround.vxa": 10, "thugpunch.vxa": 5, "thuggrab.vxa": 4, "thugthrow.vxa": 19,
    "ninjajumpkick.vxa": 15, "ninjapunch.vxa": 11, "wildmanpounce.vxa": 26,
    "danceleftstep.vxa": 25, "dancerightstep.vxa": 25, "dancearmsdown.vxa": 15,
    "danceshimmytoslide.vxa": 12,
}


def vec(p):
    return " ".join(_num(c) for c in p)


def _num(c):
    text = "%.3f" % c
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def distance_squared(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b))


def model_text(rig):
    joint_names = list(rig["joints"])
    parts = [(n, p, j, 0) for n, p, j in rig["boxes"]] + [(n, p, j, 1) for n, p, j in rig["spheres"]]
    position = {n: p for n, p, _, _ in parts}
    slot_of = {}
    for i, (n, _, _) in enumerate(rig["boxes"]):
        slot_of[n] = (0, i)
    for i, (n, _, _) in enumerate(rig["spheres"]):
        slot_of[n] = (1, i)
    links = {n: [] for n in position}
    for a, b in rig["links"]:
        links[a].append(b)
        links[b].append(a)

    out = ["# %s model, written by tools/characters/make_characters.py" % rig["title"],
           "# x forward, y up, z to the left; feet on y = 0.", rig["title"], "0 0 0",
           "# joints", str(len(joint_names))]
    out += ["%s" % vec(rig["joints"][n]) for n in joint_names]
    for shape, slots in ((0, rig["boxes"]), (1, rig["spheres"])):
        out.append("# %s slots: offset, animated, joint" % ("box" if shape == 0 else "sphere"))
        out.append(str(len(slots)))
        for name, offset, joint in slots:
            out += [vec(offset), "1" if joint else "0", str(joint_names.index(joint) if joint else 0)]
    for name, _, _, _ in parts:
        out.append("# links of %s: stiffness, damping, rest, to a sphere, slot" % name)
        out.append(str(len(links[name])))
        for other in links[name]:
            shape, index = slot_of[other]
            rest = distance_squared(position[name], position[other])
            out += [_num(LINK_STIFFNESS), _num(LINK_DAMPING), _num(rest), str(shape), str(index)]
    return "\n".join(out) + "\n"


def animation_text(name, rig, length, keys):
    joint_names = list(rig["joints"])
    out = ["# %s, written by tools/characters/make_characters.py" % name,
           "# frame, joint, position, strike", name[:-4]]
    state = {}
    # The last frame a key was written for: a key that changes no joint writes nothing, and
    # the animation still has to last to its end.
    last_frame = -1
    for frame, pose in keys:
        assert frame >= last_frame, "%s: keys out of frame order" % name
        positions, strikes = solve(rig, pose)
        for i, joint in enumerate(joint_names):
            value = (tuple(round(c, 3) for c in positions[joint]), joint in strikes)
            if state.get(joint) == value and last_frame >= 0:
                continue
            state[joint] = value
            out += [str(frame), str(i), vec(value[0]), "1" if value[1] else "0"]
            last_frame = frame
    if last_frame < length - 1:
        joint = joint_names[0]
        out += [str(length - 1), "0", vec(state[joint][0]), "1" if state[joint][1] else "0"]
        last_frame = length - 1
    watched = WATCHED_FRAMES.get(name)
    assert watched is None or last_frame >= watched, "%s ends before frame %d" % (name, watched)
    out.append("*")
    return "\n".join(out) + "\n"


def check_spacing(rig):
    """Parts of a standing figure must not overlap, or the figure shakes itself apart."""
    parts = [(n, p, 1.0) for n, p, _ in rig["boxes"]] + [(n, p, 1.4) for n, p, _ in rig["spheres"]]
    for i, (a, pa, ra) in enumerate(parts):
        for b, pb, rb in parts[i + 1:]:
            d = math.sqrt(distance_squared(pa, pb))
            assert d >= ra + rb - 0.01, "%s: %s and %s overlap (%.2f)" % (rig["title"], a, b, d)


def colours_text():
    out = ["# Vorpex Box character part colours: name, separator, red green blue alpha.",
           "# Parts count box slots first, then sphere slots, from 0.",
           "# Written by tools/characters/make_characters.py from the rigs' colours."]
    for _, rig in MODELS:
        out.append("# %s" % rig["title"].lower())
        names = [n for n, _, _ in rig["boxes"]] + [n for n, _, _ in rig["spheres"]]
        for part, name in enumerate(names):
            r, g, b = rig["colors"][name]
            out.append("%s_%d = %.3f %.3f %.3f 1" % (rig["prefix"], part, r, g, b))
    return "\n".join(out) + "\n"


def last_key_frame(text):
    """The frame of the last key in an animation file's text (lines of four after the name)."""
    lines = [line for line in text.splitlines() if line and not line.startswith("#")]
    body = lines[1:lines.index("*")]
    return max(int(body[i]) for i in range(0, len(body), 4))


def check(game):
    """Every shipped animation is what the generator writes, and lasts the frames it intends."""
    problems = []
    for file_name, rig, (length, keys) in ANIMATIONS:
        with open(os.path.join(game, "models", file_name)) as f:
            shipped = f.read()
        if last_key_frame(shipped) != length - 1:
            problems.append("%s lasts %d frames, not %d" % (file_name, last_key_frame(shipped) + 1, length))
        if shipped != animation_text(file_name, rig, length, keys):
            problems.append("%s differs from what the generator writes" % file_name)
    for problem in problems:
        print(problem)
    print("%d animations checked, %d problems" % (len(ANIMATIONS), len(problems)))
    return not problems


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        game = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "game")
        sys.exit(0 if check(game) else 1)
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "game")
    models = os.path.join(game, "models")
    os.makedirs(models, exist_ok=True)
    for file_name, rig in MODELS:
        check_spacing(rig)
        with open(os.path.join(models, file_name), "w") as f:
            f.write(model_text(rig))
    for file_name, rig, (length, keys) in ANIMATIONS:
        with open(os.path.join(models, file_name), "w") as f:
            f.write(animation_text(file_name, rig, length, keys))
    with open(os.path.join(game, "data", "Colors", "SpecialColors.ccs"), "w") as f:
        f.write(colours_text())
    print("wrote %d models and %d animations" % (len(MODELS), len(ANIMATIONS)))


if __name__ == "__main__":
    main()
