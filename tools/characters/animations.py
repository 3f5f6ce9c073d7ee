"""The 63 animations as key poses.

Each animation is (file name, rig, cycle length, keys) where keys are (frame, pose) pairs
in frame order; see poses.py for the pose vocabulary. The bodies follow the joints on
springs, so a key is where a limb is heading, not where it is drawn on that frame.
Frames that the game code watches are marked in the comments (a grab seizes on frame 4,
a single throw lets go on frame 9 and a double one on 13, the thug throws on 19 ...).
"""
from poses import mirror, mirror_keys
from rigs import FODDER, NINJA, PLAYER, THUG, WILDMAN

# ----------------------------------------------------------------------------- player
GUARD_L = (2.4, 7.0, 2.4)
GUARD_R = (2.4, 7.0, -2.4)
# A held enemy hangs from the hand, so the hand is held high and well out to the side:
# the catch must dangle clear of the player's own body.
HOLD_L = (3.0, 11.5, 6.0)
HOLD_R = (3.0, 11.5, -6.0)


def stand(extra=None, breathe=0.25, length=30):
    """A gentle breathing loop around a pose."""
    base = dict(extra or {})
    low = dict(base, body=(0.0, -breathe, 0.0))
    return length, [(0, base), (length // 2, low), (length - 1, base)]


def walk(extra=None, stride=1.7, lift=1.2, swing=True, length=12, lean=0.4):
    """Two steps: legs alternate and the arms swing against them."""
    extra = extra or {}
    q = length // 4
    contact = {"lf": (stride, 1.0, 1.2), "rf": (-stride, 1.0, -1.2), "lean": lean,
               "body": (0.0, -0.25, 0.0)}
    passing = {"lf": (0.0, 1.0, 1.2), "rf": (0.0, 1.0 + lift, -1.2), "lean": lean,
               "body": (0.0, 0.2, 0.0)}
    if swing:
        contact.update({"lh": (-0.8, 5.8, 2.9), "rh": (1.9, 6.0, -2.7)})
        passing.update({"lh": (0.6, 5.6, 2.9), "rh": (0.6, 5.6, -2.9)})
    contact.update(extra)
    passing.update(extra)
    keys = [(0, contact), (q, passing), (2 * q, mirror(contact)), (3 * q, mirror(passing))]
    if extra:  # held hands do not swap sides with the legs
        keys = [(f, dict(p, **extra)) for f, p in keys]
    return length, keys


def punch_left():
    # Wind up low, snap the left fist out on frames 2 to 7, pull back. Nobody stands closer
    # than 8 units, so the fist has to travel well past arm's length to land.
    return 12, [
        (0, {"twist": 20, "lh": (0.0, 5.5, 2.6), "rh": GUARD_R}),
        (2, {"twist": -25, "lean": 0.8, "lh": (9.8, 7.0, 0.8), "rh": (1.5, 7.2, -2.2),
             "rf": (-1.2, 1.0, -1.3), "strike": ["lh"]}),
        (8, {"twist": -10, "lean": 0.4, "lh": (3.5, 7.4, 2.0), "rh": GUARD_R}),
        (11, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def low_kick():
    # A stamp forward and down at an enemy below on the pile.
    return 14, [
        (0, {"lean": -0.6, "rf": (-1.0, 2.5, -1.2), "lh": GUARD_L, "rh": GUARD_R}),
        (3, {"lean": -1.2, "body": (-0.6, 0.0, 0.0), "rf": (8.5, -3.0, -0.6),
             "lh": (-0.5, 7.5, 3.0), "rh": (-0.5, 7.5, -3.0), "strike": ["rf"]}),
        (8, {"lean": -0.6, "rf": (2.0, 1.5, -1.2), "lh": GUARD_L, "rh": GUARD_R}),
        (13, {}),
    ]


def backhand_left():
    # The body turns left a quarter (frames 3 to 10) while the left arm sweeps out.
    return 14, [
        (0, {"lh": (2.2, 7.6, -1.2), "twist": -30}),
        (3, {"lh": (3.0, 7.2, 9.2), "twist": 10, "strike": ["lh"]}),
        (6, {"lh": (1.0, 7.2, 9.4), "twist": 20, "strike": ["lh"]}),
        (10, {"lh": (1.0, 7.0, 3.5)}),
        (13, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def grab_left():
    # The open hand is at the target on frame 4, then hauls it up to the hold.
    return 10, [
        (0, {"lean": 1.0, "lh": (9.6, 6.6, 1.5), "rh": GUARD_R}),
        (4, {"lean": 1.0, "lh": (9.0, 7.0, 1.8), "rh": GUARD_R}),
        (7, {"lean": 0.2, "lh": (3.5, 9.0, 2.8)}),
        (9, {"lh": HOLD_L}),
    ]


def throw_left():
    # Swing back over the shoulder and heave forward, so that the catch is out in front
    # and moving when the hand lets go on frame 9.
    return 15, [
        (0, {"twist": 35, "lean": -0.6, "lh": (-2.5, 10.5, 3.5), "rh": GUARD_R}),
        (4, {"twist": 35, "lean": -0.8, "lh": (-3.0, 11.0, 3.2)}),
        (6, {"twist": -25, "lean": 1.0, "lh": (8.0, 9.5, 1.5), "rf": (-1.6, 1.0, -1.2)}),
        (10, {"twist": -10, "lean": 0.5, "lh": (5.0, 8.0, 2.0)}),
        (14, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def throw_both():
    # Both arms wind back overhead and heave forward, letting go on frame 13.
    return 19, [
        (0, {"lh": HOLD_L, "rh": HOLD_R}),
        (5, {"lean": -1.0, "lh": (-2.5, 11.5, 3.2), "rh": (-2.5, 11.5, -3.2)}),
        (8, {"lean": -1.2, "lh": (-3.0, 11.8, 3.0), "rh": (-3.0, 11.8, -3.0)}),
        (10, {"lean": 1.2, "lh": (8.0, 9.0, 3.0), "rh": (8.0, 9.0, -3.0),
              "lf": (1.6, 1.0, 1.2)}),
        (14, {"lean": 0.5, "lh": (5.0, 8.0, 3.0), "rh": (5.0, 8.0, -3.0)}),
        (18, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def spin_throw(both):
    # Arms out wide while the code spins the body once (frames 0 to 16) and launches.
    arms = {"lh": (1.5, 8.5, 5.5), "rh": (1.5, 8.5, -5.5) if both else GUARD_R}
    if not both:
        arms = {"lh": (1.0, 8.5, 5.8), "rh": (1.0, 7.0, -2.5)}
    return 20, [
        (0, dict(arms, lean=-0.5, body=(0.0, -0.4, 0.0))),
        (8, dict(arms, lean=-0.8, lf=(0.5, 1.0, 1.8), rf=(-0.5, 1.0, -1.8))),
        (16, dict(arms, lean=-0.5)),
        (19, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def dash():
    return 6, [
        (0, {"lean": 2.0, "body": (0.0, -0.8, 0.0), "lh": (-2.0, 6.0, 2.8),
             "rh": (-2.0, 6.0, -2.8), "lf": (1.5, 1.0, 1.2), "rf": (-2.5, 2.0, -1.2)}),
        (5, {"lean": 2.0, "body": (0.0, -0.8, 0.0), "lh": (-2.0, 6.0, 2.8),
             "rh": (-2.0, 6.0, -2.8), "lf": (-1.5, 2.0, 1.2), "rf": (1.5, 1.0, -1.2)}),
    ]


def spin_kick():
    # The right leg swings out sideways while the code turns the body twice (frames 3 to 26).
    leg = {"rf": (4.0, 5.0, -7.4), "lean": -1.0, "lh": (0.5, 8.5, 4.5), "rh": (-1.0, 8.0, -3.5),
           "body": (0.0, 0.3, 0.0)}
    return 30, [
        (0, {"rf": (0.0, 3.0, -1.6), "body": (0.0, -0.6, 0.0), "lh": GUARD_L, "rh": GUARD_R}),
        (3, dict(leg, strike=["rf"])),
        (15, dict(leg, strike=["rf"])),
        (26, {"rf": (1.0, 3.0, -1.6)}),
        (29, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def back_kick():
    # A mule kick behind while hopping backwards and turning once (frames 1 to 13).
    return 16, [
        (0, {"lean": 1.0, "lf": (0.0, 2.5, 1.2), "lh": GUARD_L, "rh": GUARD_R}),
        (2, {"lean": 2.0, "lf": (-9.0, 4.0, 0.8), "lh": (2.0, 5.0, 2.5), "rh": (2.0, 5.0, -2.5),
             "strike": ["lf"]}),
        (10, {"lean": 1.5, "lf": (-8.0, 3.5, 1.0), "strike": ["lf"]}),
        (13, {"lf": (0.0, 1.5, 1.2)}),
        (15, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def elbow():
    return 12, [
        (0, {"twist": 25, "lh": (1.0, 8.0, 2.0)}),
        (3, {"twist": -30, "lh": (3.5, 8.2, 0.5), "strike": ["lh"]}),
        (7, {"twist": -10, "lh": GUARD_L}),
        (11, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def donkey_kick():
    # Both feet thrust backwards while the code hops the body back and up.
    return 14, [
        (0, {"lean": 2.5, "body": (0.0, -0.5, 0.0), "lh": (2.5, 3.5, 2.0), "rh": (2.5, 3.5, -2.0)}),
        (2, {"lean": 3.0, "lf": (-9.0, 4.0, 1.0), "rf": (-9.0, 4.0, -1.0),
             "lh": (3.0, 3.0, 2.0), "rh": (3.0, 3.0, -2.0), "strike": ["lf", "rf"]}),
        (9, {"lean": 2.0, "lf": (-8.0, 3.0, 1.0), "rf": (-8.0, 3.0, -1.0), "strike": ["lf", "rf"]}),
        (13, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def roundhouse_left():
    # A high kick carried round by the turn the code applies on frames 2 to 10.
    leg = {"rf": (8.6, 6.5, -1.5), "lean": -1.5, "lh": (-0.5, 8.0, 3.5), "rh": (0.5, 7.0, -3.5)}
    return 14, [
        (0, {"rf": (1.0, 3.5, -1.5), "lh": GUARD_L, "rh": GUARD_R}),
        (2, dict(leg, strike=["rf"])),
        (10, dict(leg, strike=["rf"])),
        (13, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def dive():
    # A flying tackle: flat out forward with both fists ahead.
    flat = {"lean": 4.0, "body": (1.0, -2.0, 0.0), "lh": (9.8, 5.0, 1.4), "rh": (9.8, 5.0, -1.4),
            "lf": (-3.0, 2.5, 1.0), "rf": (-3.0, 2.5, -1.0)}
    return 14, [
        (0, dict(flat, strike=["lh", "rh"])),
        (10, dict(flat, strike=["lh", "rh"])),
        (13, {"lh": GUARD_L, "rh": GUARD_R}),
    ]


def stretch():
    up = {"lh": (0.3, 13.5, 1.0), "rh": (0.3, 13.5, -1.0), "body": (0.0, 0.3, 0.0)}
    return 40, [
        (0, {}),
        (6, up),
        (14, dict(up, body=(0.0, 0.3, 1.0), twist=10)),
        (22, dict(up, body=(0.0, 0.3, -1.0), twist=-10)),
        (30, up),
        (39, {}),
    ]


def boxer_win():
    pump = {"lh": (1.0, 13.0, 2.5), "rh": GUARD_R}
    return 30, [(0, pump), (8, mirror(pump)), (16, pump), (24, mirror(pump)), (29, {})]


def jump_win():
    # Crouch, leap with both arms up, land, and crouch again.
    return 30, [
        (0, {"body": (0.0, -1.5, 0.0), "lean": 0.5, "lh": (1.0, 4.5, 2.9), "rh": (1.0, 4.5, -2.9)}),
        (8, {"body": (0.0, 5.0, 0.0), "lh": (0.5, 17.0, 2.0), "rh": (0.5, 17.0, -2.0),
             "lf": (0.0, 5.5, 1.2), "rf": (0.0, 5.5, -1.2)}),
        (16, {"body": (0.0, 4.0, 0.0), "lh": (0.5, 16.5, 2.5), "rh": (0.5, 16.5, -2.5),
              "lf": (0.0, 4.0, 1.2), "rf": (0.0, 4.0, -1.2)}),
        (22, {"body": (0.0, -1.0, 0.0), "lh": (1.5, 8.0, 3.0), "rh": (1.5, 8.0, -3.0)}),
        (29, {}),
    ]


# ------------------------------------------------------------------------------ dance
def dance_step_left():
    # Step out left and back, hips swaying (the code rocks the heading on frames 9 to 25).
    out = {"lf": (0.0, 1.0, 3.5), "body": (0.0, -0.3, 1.0), "lh": (1.0, 8.5, 4.0),
           "rh": (1.5, 6.0, -2.0)}
    return 26, [(0, {}), (5, out), (12, dict(out, body=(0.0, 0.2, 1.2))), (18, {}),
                (25, {"body": (0.0, -0.3, 0.0)})]


def dance_arms_up():
    a = {"lh": (0.5, 14.0, 2.0), "rh": (1.5, 7.5, -2.5), "body": (0.0, 0.3, 0.0)}
    return 16, [(0, a), (4, {"body": (0.0, -0.4, 0.0)}), (8, mirror(a)), (12, {"body": (0.0, -0.4, 0.0)}),
                (15, {})]


def dance_arms_down():
    # A hop and half turn (the code lifts the body on frames 0 to 6 and turns it).
    return 16, [
        (0, {"body": (0.0, -1.0, 0.0), "lh": (0.5, 3.5, 3.2), "rh": (0.5, 3.5, -3.2)}),
        (4, {"lh": (0.0, 4.0, 3.6), "rh": (0.0, 4.0, -3.6), "lf": (0.0, 2.5, 1.2),
             "rf": (0.0, 2.5, -1.2)}),
        (10, {"body": (0.0, -0.8, 0.0), "lh": (0.5, 4.0, 3.2), "rh": (0.5, 4.0, -3.2)}),
        (15, {}),
    ]


def dance_high_step():
    knee = {"lf": (1.5, 4.5, 1.2), "lh": (2.0, 8.5, 2.5), "rh": (-1.0, 8.5, -3.0)}
    return 16, [(0, knee), (4, {}), (8, mirror(knee)), (12, {}), (15, {})]


def dance_pull_left():
    reach = {"lh": (2.0, 11.5, 6.0), "rh": (1.5, 11.0, 4.0), "twist": 25, "lf": (0.0, 1.0, 3.0)}
    pull = {"lh": (1.5, 6.5, 2.0), "rh": (1.5, 6.5, -1.0), "twist": -10, "body": (0.0, -0.6, 0.0)}
    return 16, [(0, reach), (6, pull), (10, reach), (15, pull)]


def dance_point_left():
    point = {"lh": (2.5, 13.5, 5.0), "rh": (1.5, 5.5, -2.0), "body": (0.0, 0.0, 0.6),
             "rf": (0.5, 1.0, -2.5)}
    return 16, [(0, point), (6, {"lh": (1.5, 6.0, 2.5), "body": (0.0, -0.5, 0.0)}), (10, point),
                (15, {"body": (0.0, -0.4, 0.0)})]


def dance_point_down_left():
    point = {"lh": (3.5, 1.5, 5.0), "rh": (-0.5, 10.0, -3.0), "lean": 1.0, "body": (0.0, -0.8, 0.8)}
    return 16, [(0, point), (6, {}), (10, point), (15, {})]


def dance_pull_down():
    high = {"lh": (1.5, 14.0, 1.5), "rh": (1.5, 14.0, -1.5)}
    low = {"lh": (1.5, 6.0, 2.5), "rh": (1.5, 6.0, -2.5), "body": (0.0, -1.2, 0.0)}
    return 16, [(0, high), (5, low), (8, high), (13, low), (15, {})]


def dance_turn():
    arms = {"lh": (0.0, 8.0, 6.0), "rh": (0.0, 8.0, -6.0)}
    return 16, [(0, arms), (4, dict(arms, twist=45)), (8, dict(arms, twist=90)),
                (12, dict(arms, twist=45)), (15, arms)]


def dance_arm_over():
    return 16, [
        (0, {"lh": (2.5, 7.0, 0.5), "rh": (2.5, 8.5, -0.5)}),
        (4, {"lh": (2.5, 8.5, -0.5), "rh": (2.5, 7.0, 0.5)}),
        (8, {"lh": (2.5, 7.0, 0.5), "rh": (2.5, 8.5, -0.5), "body": (0.0, -0.5, 0.0)}),
        (12, {"lh": (2.5, 8.5, -0.5), "rh": (2.5, 7.0, 0.5)}),
        (15, {}),
    ]


def dance_hug_shimmy():
    hug = {"lh": (2.0, 8.0, -1.0), "rh": (2.0, 7.0, 1.0)}
    return 16, [(0, dict(hug, body=(0.0, 0.0, 0.8), twist=12)), (4, dict(hug, body=(0.0, -0.4, 0.0))),
                (8, dict(hug, body=(0.0, 0.0, -0.8), twist=-12)), (12, dict(hug, body=(0.0, -0.4, 0.0))),
                (15, hug)]


def dance_shimmy_to_slide():
    return 13, [
        (0, {"lh": (1.5, 9.0, 3.5), "rh": (1.5, 9.0, -3.5), "body": (0.0, 0.0, 0.6)}),
        (4, {"lh": (1.0, 8.0, 4.0), "rh": (1.0, 8.0, -4.0), "body": (0.0, -0.3, -0.6)}),
        (8, {"lh": (0.5, 7.0, 4.5), "rh": (0.5, 7.0, -4.5), "body": (0.0, 0.0, 0.4)}),
        (12, {}),
    ]


def dance_slide_walk():
    # The glide: one foot flat and sliding back while the other heel lifts.
    a = {"lf": (0.8, 2.0, 1.2), "rf": (-1.5, 1.0, -1.2), "lh": (1.5, 6.5, 3.0), "rh": (-1.0, 6.5, -3.0)}
    return 16, [(0, a), (8, mirror(a)), (15, a)]


# ------------------------------------------------------------------------------ enemies
def fodder_idle():
    return 30, [(0, {}), (10, {"body": (0.0, -0.2, 0.0), "lh+": (0.3, 0.6, 0.0), "rh+": (0.3, 0.6, 0.0)}),
                (20, {"body": (0.0, 0.15, 0.0)}), (29, {})]


def fodder_walk():
    # Short waddling steps with the whole round body rocking side to side.
    step = {"lf": (1.0, 1.0, 1.1), "rf": (-1.0, 1.4, -1.1), "body": (0.0, 0.0, 0.35),
            "lh+": (-0.8, 0.0, 0.0), "rh+": (0.8, 0.0, 0.0)}
    return 12, [(0, step), (3, {"body": (0.0, 0.35, 0.0)}), (6, mirror(step)),
                (9, {"body": (0.0, 0.35, 0.0)}), (11, {})]


def thug_idle():
    return 30, [(0, {}), (15, {"body": (0.0, -0.3, 0.0), "lh+": (0.3, 0.0, 0.3), "rh+": (0.3, 0.0, -0.3)}),
                (29, {})]


def thug_walk():
    step = {"lf": (1.8, 1.0, 1.5), "rf": (-1.8, 1.0, -1.5), "twist": -8, "body": (0.0, -0.3, 0.3),
            "lh+": (-1.5, 0.0, 0.0), "rh+": (1.5, 0.3, 0.0)}
    passing = {"rf": (0.0, 2.0, -1.5), "body": (0.0, 0.2, 0.0)}
    return 16, [(0, step), (4, passing), (8, mirror(step)), (12, mirror(passing)), (15, {})]


def thug_punch():
    # A big right hook; the fist is out on frames 3 to 9 (the swing sound is on 5).
    return 14, [
        (0, {"twist": -30, "lean": -0.5, "rh": (-2.0, 11.0, -4.0), "lh": (2.5, 9.5, 3.0)}),
        (3, {"twist": 30, "lean": 1.5, "rh": (11.0, 8.5, -0.5), "lh": (1.0, 9.0, 3.5),
             "lf": (1.5, 1.0, 1.5), "strike": ["rh"]}),
        (9, {"twist": 20, "lean": 1.0, "rh": (10.0, 8.5, -1.0), "strike": ["rh"]}),
        (10, {"twist": 10, "rh": (4.0, 8.0, -4.0)}),
        (13, {}),
    ]


def thug_grab():
    # Both hands reach low on frame 4 and hoist the catch up in front, clear of the body.
    low = {"lean": 2.0, "body": (0.0, -1.5, 0.0), "lh": (6.5, 4.5, 3.0), "rh": (6.5, 4.5, -3.0)}
    return 14, [(0, low), (4, low), (9, {"lh": (7.0, 13.0, 3.0), "rh": (7.0, 13.0, -3.0)}),
                (13, {"lh": (7.5, 16.0, 3.0), "rh": (7.5, 16.0, -3.0)})]


def thug_throw():
    # Hold overhead while the catch swings round to the front, lean back, and hurl it
    # forward: the hands are out in front and moving when they let go on frame 19.
    over = {"lh": (7.5, 16.0, 3.0), "rh": (7.5, 16.0, -3.0)}
    back = {"lean": -1.5, "lh": (5.0, 17.0, 3.0), "rh": (5.0, 17.0, -3.0)}
    heave = {"lean": 2.0, "lh": (10.0, 11.0, 3.0), "rh": (10.0, 11.0, -3.0), "lf": (2.0, 1.0, 1.5)}
    return 24, [(0, over), (10, over), (13, back), (16, heave), (21, {"lh": (6.0, 9.0, 3.0),
                                                                      "rh": (6.0, 9.0, -3.0)}),
                (23, {})]


def ninja_spawn():
    # A crouched landing that unfolds into the fighting stance.
    return 30, [
        (0, {"body": (0.0, -2.2, 0.0), "lean": 2.0, "lh": (2.0, 1.5, 2.5), "rh": (2.0, 1.5, -2.5)}),
        (12, {"body": (0.0, -2.0, 0.0), "lean": 1.5, "lh": (2.5, 2.0, 3.0), "rh": (2.0, 2.0, -2.5)}),
        (20, {"body": (0.0, 0.4, 0.0), "lh": (0.5, 14.0, 2.0), "rh": (3.0, 9.0, -1.5)}),
        (29, NINJA_STANCE),
    ]


NINJA_STANCE = {"lh": (3.0, 9.0, 1.5), "rh": (1.5, 8.0, -2.5), "lf": (1.5, 1.0, 1.3),
                "rf": (-1.5, 1.0, -1.3), "body": (0.0, -0.6, 0.0), "twist": -20}


def ninja_idle():
    return 30, [(0, NINJA_STANCE), (15, dict(NINJA_STANCE, body=(0.0, -0.9, 0.0))), (29, NINJA_STANCE)]


def ninja_walk():
    length, keys = walk(stride=2.0, lift=1.5, swing=False, lean=0.8,
                        extra={"lh": (2.5, 8.5, 1.8), "rh": (2.0, 8.0, -2.2)})
    return length, keys


def ninja_jump_kick():
    # Crouch, spring up, and drive the right foot forward from frame 14 (the code lunges from 15).
    return 26, [
        (0, dict(NINJA_STANCE, body=(0.0, -1.8, 0.0))),
        (8, {"body": (0.0, -2.0, 0.0), "lean": 1.0, "lh": (1.0, 6.0, 2.5), "rh": (1.0, 6.0, -2.5)}),
        (12, {"body": (0.0, 3.5, 0.0), "lf": (0.5, 6.0, 1.2), "rf": (0.0, 6.5, -1.2),
              "lh": (0.5, 14.0, 2.5), "rh": (1.5, 12.0, -2.5)}),
        (14, {"body": (0.0, 3.5, 0.0), "lean": -1.5, "rf": (10.0, 7.0, -0.6), "lf": (-1.0, 5.0, 1.2),
              "lh": (-1.5, 11.0, 3.0), "rh": (-1.5, 11.0, -3.0), "strike": ["rf"]}),
        (22, {"body": (0.0, 2.0, 0.0), "lean": -1.0, "rf": (9.0, 6.0, -0.6), "lf": (-1.0, 3.5, 1.2),
              "strike": ["rf"]}),
        (23, {"body": (0.0, -1.0, 0.0)}),
        (25, NINJA_STANCE),
    ]


def ninja_punch():
    # A quick straight right, thrown from frame 9 and landing about frame 11.
    return 18, [
        (0, NINJA_STANCE),
        (6, dict(NINJA_STANCE, twist=-40, rh=(-0.5, 8.5, -2.5))),
        (9, {"twist": 20, "lean": 1.5, "rh": (10.5, 8.0, -0.6), "lh": (1.0, 9.0, 2.5),
              "lf": (2.5, 1.0, 1.3), "rf": (-2.0, 1.0, -1.3), "strike": ["rh"]}),
        (14, {"twist": 10, "lean": 1.0, "rh": (9.5, 8.0, -1.0), "strike": ["rh"]}),
        (15, dict(NINJA_STANCE, rh=(3.0, 8.5, -2.0))),
        (17, NINJA_STANCE),
    ]


def wildman_idle():
    return 30, [(0, {}), (8, {"head+": (0.3, 0.4, 0.6), "body": (0.0, -0.3, 0.0)}),
                (16, {"head+": (0.3, 0.4, -0.6)}), (24, {"body": (0.0, -0.3, 0.0)}), (29, {})]


def wildman_walk():
    # Knuckle-walking: hands and feet move in opposite pairs.
    a = {"lh": (5.0, 2.6, 2.8), "rh": (3.0, 1.8, -2.8), "lf": (-1.5, 1.0, 1.4), "rf": (0.8, 1.8, -1.4),
         "body": (0.0, 0.3, 0.0)}
    return 12, [(0, a), (3, {"body": (0.0, -0.3, 0.0)}), (6, mirror(a)), (9, {"body": (0.0, -0.3, 0.0)}),
                (11, {})]


def wildman_pounce():
    # Coil low for half a second, then leap claws first on frames 15 to 26.
    coil = {"body": (-1.0, -2.0, 0.0), "lean": -0.5, "lh": (3.0, 1.2, 3.0), "rh": (3.0, 1.2, -3.0)}
    leap = {"body": (1.5, 2.5, 0.0), "lean": 1.5, "lh": (8.0, 7.0, 2.0), "rh": (8.0, 7.0, -2.0),
            "lf": (-3.5, 4.0, 1.4), "rf": (-3.5, 4.0, -1.4), "strike": ["lh", "rh", "head"]}
    return 30, [(0, coil), (12, dict(coil, body=(-1.2, -2.4, 0.0))), (15, leap), (26, leap),
                (27, {"body": (0.0, -1.0, 0.0), "lh": (5.0, 1.5, 3.0), "rh": (5.0, 1.5, -3.0)}),
                (29, {})]


def _mirrored(make):
    length, keys = make()
    return length, mirror_keys(keys)


def _held(hands):
    return {"lh": HOLD_L, "rh": HOLD_R} if hands == "both" else {hands: HOLD_L if hands == "lh" else HOLD_R}


def _with(make, **overrides):
    length, keys = make()
    return length, [(f, dict(p, **overrides)) for f, p in keys]


# In table order: (file name, rig, (length, keys)).
ANIMATIONS = [
    ("playeridle.vxa", PLAYER, stand({"lh": GUARD_L, "rh": GUARD_R})),
    ("playerwalk.vxa", PLAYER, walk()),
    ("playerpunchleft.vxa", PLAYER, punch_left()),
    ("playerpunchright.vxa", PLAYER, _mirrored(punch_left)),
    ("playerlowkick.vxa", PLAYER, low_kick()),
    ("playerbackhandleft.vxa", PLAYER, backhand_left()),
    ("playerbackhandright.vxa", PLAYER, _mirrored(backhand_left)),
    ("playergrableft.vxa", PLAYER, grab_left()),
    ("playerholdleft.vxa", PLAYER, stand(dict(_held("lh"), rh=GUARD_R))),
    ("playerthrowleft.vxa", PLAYER, throw_left()),
    ("playerwalkholdleft.vxa", PLAYER, walk(_held("lh"))),
    ("playergrabright.vxa", PLAYER, _mirrored(grab_left)),
    ("playerholdright.vxa", PLAYER, stand(dict(_held("rh"), lh=GUARD_L))),
    ("playerthrowright.vxa", PLAYER, _mirrored(throw_left)),
    ("playerwalkholdright.vxa", PLAYER, walk(_held("rh"))),
    ("playerholdboth.vxa", PLAYER, stand(_held("both"))),
    ("playerthrowboth.vxa", PLAYER, throw_both()),
    ("playerwalkholdboth.vxa", PLAYER, walk(_held("both"))),
    ("playerspinsingle.vxa", PLAYER, spin_throw(False)),
    ("playerspindouble.vxa", PLAYER, spin_throw(True)),
    ("playerdash.vxa", PLAYER, dash()),
    ("playerspinkick.vxa", PLAYER, spin_kick()),
    ("playerbackkick.vxa", PLAYER, back_kick()),
    ("playerelbow.vxa", PLAYER, elbow()),
    ("playerdonkey.vxa", PLAYER, donkey_kick()),
    ("playerleftround.vxa", PLAYER, roundhouse_left()),
    ("playerrightround.vxa", PLAYER, _mirrored(roundhouse_left)),
    ("playerdive.vxa", PLAYER, dive()),
    ("playerstretch.vxa", PLAYER, stretch()),
    ("playerboxerwin.vxa", PLAYER, boxer_win()),
    ("playerjumpwin.vxa", PLAYER, jump_win()),
    ("danceleftstep.vxa", PLAYER, dance_step_left()),
    ("dancerightstep.vxa", PLAYER, _mirrored(dance_step_left)),
    ("dancearmsup.vxa", PLAYER, dance_arms_up()),
    ("dancearmsdown.vxa", PLAYER, dance_arms_down()),
    ("dancehighstep.vxa", PLAYER, dance_high_step()),
    ("dancepullleft.vxa", PLAYER, dance_pull_left()),
    ("dancepullright.vxa", PLAYER, _mirrored(dance_pull_left)),
    ("dancepointleft.vxa", PLAYER, dance_point_left()),
    ("dancepointright.vxa", PLAYER, _mirrored(dance_point_left)),
    ("dancepointdownleft.vxa", PLAYER, dance_point_down_left()),
    ("dancepointdownright.vxa", PLAYER, _mirrored(dance_point_down_left)),
    ("dancepulldown.vxa", PLAYER, dance_pull_down()),
    ("danceturn.vxa", PLAYER, dance_turn()),
    ("dancearmover.vxa", PLAYER, dance_arm_over()),
    ("dancehugshimmy.vxa", PLAYER, dance_hug_shimmy()),
    ("danceshimmytoslide.vxa", PLAYER, dance_shimmy_to_slide()),
    ("danceslidewalk.vxa", PLAYER, dance_slide_walk()),
    ("fodderidle.vxa", FODDER, fodder_idle()),
    ("fodderwalk.vxa", FODDER, fodder_walk()),
    ("thugmodel.vxa", THUG, thug_idle()),
    ("thugwalk.vxa", THUG, thug_walk()),
    ("thugpunch.vxa", THUG, thug_punch()),
    ("thuggrab.vxa", THUG, thug_grab()),
    ("thugthrow.vxa", THUG, thug_throw()),
    ("ninjaspawn.vxa", NINJA, ninja_spawn()),
    ("ninjaidle.vxa", NINJA, ninja_idle()),
    ("ninjawalk.vxa", NINJA, ninja_walk()),
    ("ninjajumpkick.vxa", NINJA, ninja_jump_kick()),
    ("ninjapunch.vxa", NINJA, ninja_punch()),
    ("wildmanidle.vxa", WILDMAN, wildman_idle()),
    ("wildmanwalk.vxa", WILDMAN, wildman_walk()),
    ("wildmanpounce.vxa", WILDMAN, wildman_pounce()),
]

assert len(ANIMATIONS) == 63
