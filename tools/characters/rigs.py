"""The five character skeletons as readable data.

Coordinates are the character's own: x forward, y up, z to the character's left, with the
feet on y = 0. Every animated slot follows a joint of the same name; loose slots hang from
their links. Boxes are cubes of edge 2 and spheres have radius 1.4, so the rest poses keep
neighbours far enough apart not to collide with each other while standing.
"""

# Each rig: joints in file order, box slots and sphere slots in slot order as
# (name, rest position, followed joint or None), and symmetric spring links between parts.
# The slot numbers that grabs rely on are fixed here: see the asserts at the bottom.

# The player's head and hands: a bright cyan no enemy wears and no box colour comes near (the
# colour schemes keep their picks clear of the player's colours), so the player finds
# their own figure in a crowd by its light, not by telling red from green.
PLAYER_MARK = (0.25, 0.95, 1.0)

PLAYER = {
    "title": "Player",
    "prefix": "PLAYER",
    "joints": {
        "pelvis": (0.0, 5.5, 0.0),
        "chest": (0.0, 7.8, 0.0),
        "head": (0.0, 10.5, 0.0),
        "lh": (0.6, 5.5, 2.9),
        "rh": (0.6, 5.5, -2.9),
        "lf": (0.0, 1.0, 1.2),
        "rf": (0.0, 1.0, -1.2),
    },
    "boxes": [
        ("chest", (0.0, 7.8, 0.0), "chest"),
        ("pelvis", (0.0, 5.5, 0.0), "pelvis"),
        ("lfoot", (0.0, 1.0, 1.2), "lf"),
        ("rfoot", (0.0, 1.0, -1.2), "rf"),
        ("lknee", (0.0, 3.3, 1.2), None),
        ("rknee", (0.0, 3.3, -1.2), None),
        ("larm", (0.0, 7.8, 2.4), None),
        ("rarm", (0.0, 7.8, -2.4), None),
    ],
    "spheres": [
        ("head", (0.0, 10.5, 0.0), "head"),
        ("lhand", (0.6, 5.5, 2.9), "lh"),
        ("rhand", (0.6, 5.5, -2.9), "rh"),
    ],
    "links": [
        ("chest", "pelvis"), ("chest", "head"), ("chest", "larm"), ("chest", "rarm"),
        ("larm", "lhand"), ("rarm", "rhand"), ("pelvis", "lknee"), ("pelvis", "rknee"),
        ("lknee", "lfoot"), ("rknee", "rfoot"), ("lknee", "rknee"), ("larm", "head"),
        ("rarm", "head"), ("pelvis", "larm"), ("pelvis", "rarm"),
    ],
    "colors": {
        "chest": (0.16, 0.42, 0.95), "pelvis": (0.10, 0.14, 0.32), "lfoot": (0.92, 0.18, 0.14),
        "rfoot": (0.92, 0.18, 0.14), "lknee": (0.10, 0.14, 0.32), "rknee": (0.10, 0.14, 0.32),
        "larm": (0.16, 0.42, 0.95), "rarm": (0.16, 0.42, 0.95), "head": PLAYER_MARK,
        "lhand": PLAYER_MARK, "rhand": PLAYER_MARK,
    },
}

# A small round body of eight boxes on stubby feet, with a big head on top.
_CORE = {
    "core0": (1.1, 3.4, 1.1), "core1": (1.1, 3.4, -1.1), "core2": (-1.1, 3.65, 1.1),
    "core3": (1.1, 5.6, 1.1), "core4": (-1.1, 5.85, 1.1), "core5": (-1.1, 3.65, -1.1),
    "core6": (1.1, 5.6, -1.1), "core7": (-1.1, 5.85, -1.1),
}
FODDER = {
    "title": "Fodder",
    "prefix": "FODDER",
    "joints": dict(_CORE, lf=(0.0, 1.0, 1.1), rf=(0.0, 1.0, -1.1), lh=(0.0, 4.3, 3.4),
                   rh=(0.0, 4.3, -3.4), head=(0.0, 7.9, 0.0)),
    "boxes": [
        ("lfoot", (0.0, 1.0, 1.1), "lf"),
        ("rfoot", (0.0, 1.0, -1.1), "rf"),
        ("core0", _CORE["core0"], "core0"),
        ("core1", _CORE["core1"], "core1"),
        ("core2", _CORE["core2"], "core2"),
        ("core3", _CORE["core3"], "core3"),   # slot 5: upper left, held by a first hand
        ("core4", _CORE["core4"], "core4"),   # slot 6: upper left, held by a first hand
        ("core5", _CORE["core5"], "core5"),
        ("larm", (0.0, 4.3, 3.4), "lh"),
        ("core6", _CORE["core6"], "core6"),   # slot 9: upper right, held by a second hand
        ("core7", _CORE["core7"], "core7"),   # slot 10: upper right, held by a second hand
        ("rarm", (0.0, 4.3, -3.4), "rh"),
    ],
    "spheres": [
        ("head", (0.0, 7.9, 0.0), "head"),
    ],
    "links": [
        ("core0", "core1"), ("core0", "core2"), ("core0", "core3"), ("core1", "core5"),
        ("core1", "core6"), ("core2", "core4"), ("core2", "core5"), ("core3", "core4"),
        ("core3", "core6"), ("core4", "core7"), ("core5", "core7"), ("core6", "core7"),
        ("lfoot", "core0"), ("lfoot", "core2"), ("rfoot", "core1"), ("rfoot", "core5"),
        ("larm", "core0"), ("larm", "core3"), ("rarm", "core1"), ("rarm", "core6"),
        ("head", "core3"), ("head", "core4"), ("head", "core6"), ("head", "core7"),
    ],
    "colors": dict({"core%d" % i: (0.55, 0.82, 0.24) if i in (0, 1, 3, 6) else (0.38, 0.62, 0.16)
                    for i in range(8)},
                   lfoot=(0.96, 0.84, 0.30), rfoot=(0.96, 0.84, 0.30), larm=(0.96, 0.84, 0.30),
                   rarm=(0.96, 0.84, 0.30), head=(0.70, 0.90, 0.40)),
}

# Broad as two boxes side by side, with wide shoulders and heavy arms.
THUG = {
    "title": "Thug",
    "prefix": "THUG",
    "joints": {
        "lf": (0.0, 1.0, 1.5), "rf": (0.0, 1.0, -1.5),
        "lhip": (0.0, 5.5, 1.15), "rhip": (0.0, 5.5, -1.15),
        "lbelly": (0.3, 8.0, 1.15), "rbelly": (0.3, 8.0, -1.15),
        "lchest": (0.3, 10.6, 1.2), "rchest": (0.3, 10.6, -1.2),
        "lsh": (0.0, 11.8, 3.5), "rsh": (0.0, 11.8, -3.5),
        "head": (0.7, 13.7, 0.0),
        "lh": (0.9, 6.5, 4.5), "rh": (0.9, 6.5, -4.5),
    },
    "boxes": [
        ("lfoot", (0.0, 1.0, 1.5), "lf"),
        ("rfoot", (0.0, 1.0, -1.5), "rf"),
        ("lknee", (0.4, 3.3, 1.5), None),
        ("rknee", (0.4, 3.3, -1.5), None),
        ("lhip", (0.0, 5.5, 1.15), "lhip"),
        ("rhip", (0.0, 5.5, -1.15), "rhip"),
        ("lbelly", (0.3, 8.0, 1.15), "lbelly"),
        ("rbelly", (0.3, 8.0, -1.15), "rbelly"),
        ("lchest", (0.3, 10.6, 1.2), "lchest"),   # slot 8: held when grabbed
        ("rchest", (0.3, 10.6, -1.2), "rchest"),  # slot 9: held when grabbed
        ("lsh", (0.0, 11.8, 3.5), "lsh"),
        ("rsh", (0.0, 11.8, -3.5), "rsh"),
        ("larm", (0.4, 9.3, 4.3), None),
        ("rarm", (0.4, 9.3, -4.3), None),
    ],
    "spheres": [
        ("head", (0.7, 13.7, 0.0), "head"),
        ("lhand", (0.9, 6.5, 4.5), "lh"),
        ("rhand", (0.9, 6.5, -4.5), "rh"),
    ],
    "links": [
        ("lfoot", "lknee"), ("rfoot", "rknee"), ("lknee", "lhip"), ("rknee", "rhip"),
        ("lknee", "rknee"), ("lhip", "rhip"), ("lhip", "lbelly"), ("rhip", "rbelly"),
        ("lbelly", "rbelly"), ("lbelly", "lchest"), ("rbelly", "rchest"), ("lchest", "rchest"),
        ("lchest", "lsh"), ("rchest", "rsh"), ("lsh", "larm"), ("rsh", "rarm"),
        ("larm", "lhand"), ("rarm", "rhand"), ("head", "lchest"), ("head", "rchest"),
        ("larm", "lbelly"), ("rarm", "rbelly"),
    ],
    "colors": {
        "lfoot": (0.22, 0.16, 0.12), "rfoot": (0.22, 0.16, 0.12), "lknee": (0.45, 0.30, 0.18),
        "rknee": (0.45, 0.30, 0.18), "lhip": (0.45, 0.30, 0.18), "rhip": (0.45, 0.30, 0.18),
        "lbelly": (0.78, 0.22, 0.16), "rbelly": (0.78, 0.22, 0.16), "lchest": (0.90, 0.28, 0.18),
        "rchest": (0.90, 0.28, 0.18), "lsh": (0.60, 0.15, 0.12), "rsh": (0.60, 0.15, 0.12),
        "larm": (0.85, 0.62, 0.45), "rarm": (0.85, 0.62, 0.45), "head": (0.85, 0.62, 0.45),
        "lhand": (0.30, 0.24, 0.22), "rhand": (0.30, 0.24, 0.22),
    },
}

# Tall and narrow: one box wide all the way up.
NINJA = {
    "title": "Ninja",
    "prefix": "NINJA",
    "joints": {
        "pelvis": (0.0, 5.8, 0.0), "lf": (0.0, 1.0, 1.1), "rf": (0.0, 1.0, -1.1),
        "chest": (0.0, 10.8, 0.0), "belly": (0.0, 8.3, 0.0), "head": (0.0, 13.3, 0.0),
        "lh": (0.6, 6.6, 2.6), "rh": (0.6, 6.6, -2.6),
    },
    "boxes": [
        ("pelvis", (0.0, 5.8, 0.0), "pelvis"),
        ("lfoot", (0.0, 1.0, 1.1), "lf"),
        ("rfoot", (0.0, 1.0, -1.1), "rf"),
        ("chest", (0.0, 10.8, 0.0), "chest"),  # slot 3: held when grabbed
        ("belly", (0.0, 8.3, 0.0), "belly"),   # slot 4: held when grabbed
        ("lknee", (0.0, 3.4, 1.1), None),
        ("rknee", (0.0, 3.4, -1.1), None),
        ("larm", (0.0, 9.4, 2.7), None),
        ("rarm", (0.0, 9.4, -2.7), None),
    ],
    "spheres": [
        ("head", (0.0, 13.3, 0.0), "head"),
        ("lhand", (0.6, 6.6, 2.6), "lh"),
        ("rhand", (0.6, 6.6, -2.6), "rh"),
    ],
    "links": [
        ("pelvis", "belly"), ("belly", "chest"), ("chest", "head"), ("pelvis", "lknee"),
        ("pelvis", "rknee"), ("lknee", "lfoot"), ("rknee", "rfoot"), ("chest", "larm"),
        ("chest", "rarm"), ("larm", "lhand"), ("rarm", "rhand"), ("belly", "larm"),
        ("belly", "rarm"), ("lknee", "rknee"),
    ],
    "colors": {
        "pelvis": (0.12, 0.12, 0.16), "lfoot": (0.12, 0.12, 0.16), "rfoot": (0.12, 0.12, 0.16),
        "chest": (0.16, 0.16, 0.22), "belly": (0.70, 0.10, 0.45), "lknee": (0.16, 0.16, 0.22),
        "rknee": (0.16, 0.16, 0.22), "larm": (0.16, 0.16, 0.22), "rarm": (0.16, 0.16, 0.22),
        "head": (0.20, 0.20, 0.26), "lhand": (0.80, 0.14, 0.52), "rhand": (0.80, 0.14, 0.52),
    },
}

# Hunched forward on bent legs, long arms reaching down towards the floor.
WILDMAN = {
    "title": "Wildman",
    "prefix": "WILDMAN",
    "joints": {
        "lf": (-0.5, 1.0, 1.4), "rf": (-0.5, 1.0, -1.4), "pelvis": (-0.8, 4.4, 0.0),
        "back": (0.9, 6.7, 0.0), "shoulders": (3.5, 7.0, 0.0), "head": (5.9, 7.9, 0.0),
        "lh": (4.0, 2.2, 2.8), "rh": (4.0, 2.2, -2.8),
    },
    "boxes": [
        ("lfoot", (-0.5, 1.0, 1.4), "lf"),
        ("rfoot", (-0.5, 1.0, -1.4), "rf"),
        ("pelvis", (-0.8, 4.4, 0.0), "pelvis"),
        ("back", (0.9, 6.7, 0.0), "back"),            # slot 3: held when grabbed
        ("shoulders", (3.5, 7.0, 0.0), "shoulders"),  # slot 4: held when grabbed
        ("lknee", (0.6, 3.0, 1.6), None),
        ("rknee", (0.6, 3.0, -1.6), None),
        ("larm", (2.6, 4.6, 2.4), None),
        ("rarm", (2.6, 4.6, -2.4), None),
    ],
    "spheres": [
        ("head", (5.9, 7.9, 0.0), "head"),
        ("lhand", (4.0, 2.2, 2.8), "lh"),
        ("rhand", (4.0, 2.2, -2.8), "rh"),
    ],
    "links": [
        ("pelvis", "back"), ("back", "shoulders"), ("shoulders", "head"), ("pelvis", "lknee"),
        ("pelvis", "rknee"), ("lknee", "lfoot"), ("rknee", "rfoot"), ("shoulders", "larm"),
        ("shoulders", "rarm"), ("larm", "lhand"), ("rarm", "rhand"), ("back", "larm"),
        ("back", "rarm"), ("lknee", "rknee"),
    ],
    "colors": {
        "lfoot": (0.42, 0.26, 0.12), "rfoot": (0.42, 0.26, 0.12), "pelvis": (0.55, 0.36, 0.14),
        "back": (0.80, 0.52, 0.16), "shoulders": (0.86, 0.60, 0.20), "lknee": (0.55, 0.36, 0.14),
        "rknee": (0.55, 0.36, 0.14), "larm": (0.80, 0.52, 0.16), "rarm": (0.80, 0.52, 0.16),
        "head": (0.95, 0.42, 0.10), "lhand": (0.42, 0.26, 0.12), "rhand": (0.42, 0.26, 0.12),
    },
}

# (model file, rig) in model-table order.
MODELS = [
    ("playermodel.vxm", PLAYER),
    ("foddermodel.vxm", FODDER),
    ("thugmodel.vxm", THUG),
    ("ninjamodel.vxm", NINJA),
    ("wildmanmodel.vxm", WILDMAN),
]

# Slots that the grab code addresses by number.
assert PLAYER["boxes"][0][0] == "chest"
assert [PLAYER["spheres"][i][0] for i in (1, 2)] == ["lhand", "rhand"]
assert [FODDER["boxes"][i][0] for i in (5, 6, 9, 10)] == ["core3", "core4", "core6", "core7"]
assert FODDER["spheres"][0][0] == "head"
assert [THUG["boxes"][i][0] for i in (8, 9)] == ["lchest", "rchest"]
assert [THUG["spheres"][i][0] for i in (1, 2)] == ["lhand", "rhand"]
assert len(NINJA["boxes"]) > 4 and len(WILDMAN["boxes"]) > 4
