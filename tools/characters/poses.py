"""Turning a readable pose into joint positions.

A pose starts from the rig's rest joints and is changed, in this order, by:
  twist  degrees of turn of the upper body about the vertical axis (positive turns left)
  lean   forward shift of the upper body, growing with height above the hips
  body   (dx, dy, dz) shift of every joint but the feet
  name   an absolute position for one joint
  name+  an offset added to one joint after everything above
and "strike" lists the joints that hit on this key.
"""
import math

FEET = {"lf", "rf"}


def _rotate(p, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    # Turning left moves the forward axis (+x) toward the left side (+z).
    return (p[0] * c - p[2] * s, p[1], p[0] * s + p[2] * c)


def solve(rig, pose):
    joints = dict(rig["joints"])
    hip = min(p[1] for n, p in joints.items() if n not in FEET) if len(joints) > 2 else 0.0
    top = max(p[1] for p in joints.values())
    twist = pose.get("twist", 0.0)
    lean = pose.get("lean", 0.0)
    body = pose.get("body", (0.0, 0.0, 0.0))
    out = {}
    for name, p in joints.items():
        if name in FEET:
            out[name] = p
            continue
        q = _rotate(p, twist) if twist else p
        if lean and top > hip:
            f = max(0.0, (q[1] - hip) / (top - hip))
            q = (q[0] + lean * f, q[1] - abs(lean) * f * 0.3, q[2])
        out[name] = (q[0] + body[0], q[1] + body[1], q[2] + body[2])
    for name in joints:
        if name in pose:
            out[name] = tuple(pose[name])
        if name + "+" in pose:
            d = pose[name + "+"]
            out[name] = (out[name][0] + d[0], out[name][1] + d[1], out[name][2] + d[2])
    strikes = set(pose.get("strike", ()))
    unknown = strikes - set(joints)
    assert not unknown, "strike names unknown joints %s" % unknown
    return out, strikes


def _swap(name):
    base = name[:-1] if name.endswith("+") else name
    suffix = name[len(base):]
    if base[:1] == "l":
        return "r" + base[1:] + suffix
    if base[:1] == "r":
        return "l" + base[1:] + suffix
    return name


def mirror(pose):
    """The same pose with left and right exchanged."""
    out = {}
    for key, value in pose.items():
        if key == "twist":
            out[key] = -value
        elif key == "strike":
            out[key] = [_swap(n) for n in value]
        elif key in ("lean",):
            out[key] = value
        elif key == "body":
            out[key] = (value[0], value[1], -value[2])
        else:
            out[_swap(key)] = (value[0], value[1], -value[2])
    return out


def mirror_keys(keys):
    return [(frame, mirror(pose)) for frame, pose in keys]
