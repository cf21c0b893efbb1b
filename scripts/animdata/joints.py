"""The characters' joint model (animdata/CharacterJoints.json) applied to a library's frames.

The model says, per character, where each part's joints lie inside its drawing (fractions of the part's
box in the default pack's rig, assetgen/MonkeyTable.h) and which part hangs from which: a hand from the end
of its arm, a head over the neck, a tail at the hip, a foot at the end of its leg, a piece of clothing over
its body part. `mend` moves the authored parts of every frame so that each child's joint meets its
parent's; the given rows stay as they are and the parts around them move to meet them.

A frame is {layer: Part} with the sprite the layer shows and its pose as the builder takes it (x, y,
scaleX, scaleY, rotation clockwise).
"""

from __future__ import annotations

import json
import math
import re
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MODEL_FILE = ROOT / "animdata" / "CharacterJoints.json"


@dataclass
class Geometry:
    x0: float
    y0: float
    x1: float
    y1: float
    px: float
    py: float
    scale: float

    @property
    def pu(self) -> float:
        return (self.px - self.x0) / (self.x1 - self.x0)

    @property
    def pv(self) -> float:
        return (self.py - self.y0) / (self.y1 - self.y0)


@dataclass
class SpriteArt:
    part: str
    variant: str
    view: str
    geometry: Geometry


def read_rig(who: str) -> dict[str, SpriteArt]:
    """Sprite name -> what the default pack draws for it, for one character ("Tobble", ...)."""
    text = (ROOT / "assetgen" / "MonkeyTable.h").read_text(encoding="utf-8")

    def block(name: str) -> str:
        start = text.index(f"k{who}{name} = {{")
        return text[start : text.index("};", start)]

    geoms = {}
    for m in re.finditer(r'RigGeometry\{"(\w+)",\s*([^}]*)\}', block("Rig")):
        geoms[m.group(1)] = Geometry(*[float(v.strip().rstrip("f")) for v in m.group(2).split(",")])
    out = {}
    pat = r'MonkeySprite\{"([^"]*)",\s*Part::(\w+),\s*Variant::(\w+),\s*View::(\w+),\s*"(\w+)"\}'
    for m in re.finditer(pat, block("Sprites")):
        out.setdefault(m.group(1), SpriteArt(m.group(2), m.group(3), m.group(4), geoms[m.group(5)]))
    return out


def load_model(who: str) -> dict:
    """The shared rules with the character's own points and tolerance on top."""
    data = json.loads(MODEL_FILE.read_text(encoding="utf-8"))
    own = data["characters"][who]
    points = {part: dict(joints) for part, joints in data["common"]["points"].items()}
    for part, joints in own.get("points", {}).items():
        points.setdefault(part, {}).update(joints)
    return {"points": points, "hangs": data["common"]["hangs"], "tolerance": own["tolerance"],
            "tolerances": own.get("tolerances", {}),
            "size": own.get("size", data["common"].get("size"))}


def _coord(v, geom: Geometry, along: str) -> float:
    if isinstance(v, (int, float)):
        return float(v)
    p = geom.pu if along == "u" else geom.pv
    if v == "pivot":
        return p
    if v == "opposite":
        return 1 - p
    if v == "pivotSide":  # a little inside the box's edge on the pivot's side
        return 0.12 if p < 0.5 else 0.88
    raise ValueError(f"unknown joint coordinate {v!r}")


def joint_points(model: dict, art: SpriteArt, joint: str) -> list[tuple[float, float]]:
    """The joint's points in the sprite's own units from its pivot (before the pose's scale)."""
    parts = model["points"].get(art.part, {})
    rule = parts.get(f"{joint}/{art.variant}", parts.get(f"{joint}/{art.view}", parts.get(joint)))
    if rule is None:
        return []
    pts = rule if rule and isinstance(rule[0], list) else [rule]
    g = art.geometry
    w, h = (g.x1 - g.x0) / g.scale, (g.y1 - g.y0) / g.scale
    return [((_coord(u, g, "u") - g.pu) * w, (_coord(v, g, "v") - g.pv) * h) for u, v in pts]


def place(pose, local: tuple[float, float]) -> tuple[float, float]:
    x, y, sx, sy, rot_cw = pose
    a = math.radians(-rot_cw)
    lx, ly = local[0] * sx, local[1] * sy
    return x + lx * math.cos(a) - ly * math.sin(a), y + lx * math.sin(a) + ly * math.cos(a)


def side_of(layer_name: str) -> str:
    words = re.split(r"[\s_]+", layer_name.lower())
    return "R" if "r" in words else "L" if "l" in words else ""


@dataclass
class Shown:
    sprite: str
    pose: tuple  # x, y, scaleX, scaleY, rotation clockwise
    name: str  # the layer's name


def _hang_of(model: dict, art: SpriteArt):
    for hang in model["hangs"]:
        part, joint = hang["child"].split(".")
        if part == art.part:
            return hang, joint
    return None, None


def parent_gap(model, rig, frame: dict[int, Shown], order: int):
    """(distance, parent layer, what) from the layer's joint to the nearest joint it may hang from;
    None when the layer hangs from nothing, distance None when no parent is drawn."""
    me = frame[order]
    art = rig.get(me.sprite)
    if art is None:
        return None
    hang, joint = _hang_of(model, art)
    if hang is None:
        return None
    mine = [place(me.pose, p) for p in joint_points(model, art, joint)]
    side = side_of(me.name)
    best = (None, None, hang["as"])
    candidates = [(o, s) for o, s in frame.items() if o != order and s.sprite in rig]
    if hang.get("sameSide") and side:  # the limb of its own side where the layers name sides
        own = [(o, s) for o, s in candidates if side_of(s.name) == side and _is_parent(hang, rig[s.sprite])]
        if own:
            candidates = own
    targets = hang["parents"]
    if hang.get("fallback") and not any(_is_parent(hang, rig[s.sprite]) for _, s in candidates):
        targets = hang["fallback"]
    for other, shown in candidates:
        o_art = rig[shown.sprite]
        for target in targets:
            part, pj = target.split(".")
            if o_art.part != part:
                continue
            for q in joint_points(model, o_art, pj):
                wq = place(shown.pose, q)
                for wp in mine:
                    d = math.dist(wp, wq)
                    if best[0] is None or d < best[0]:
                        best = (d, other, hang["as"], wp, wq)
    return best


def gap_optional(model: dict, art: SpriteArt) -> bool:
    hang, _ = _hang_of(model, art)
    return bool(hang and hang.get("optional"))


def _is_parent(hang: dict, art: SpriteArt) -> bool:
    return any(t.split(".")[0] == art.part for t in hang["parents"])


def tolerance(model: dict, art: SpriteArt) -> float:
    hang, _ = _hang_of(model, art)
    if not hang:
        return model["tolerance"]
    return model.get("tolerances", {}).get(hang["child"], model["tolerance"])


def _depth(model: dict, part: str, seen=()) -> int:
    for hang in model["hangs"]:
        if hang["child"].split(".")[0] == part and part not in seen:
            return 1 + min(_depth(model, t.split(".")[0], (*seen, part)) for t in hang["parents"])
    return 0


def _shift(frame: dict[int, Shown], order: int, dx: float, dy: float) -> None:
    p = frame[order].pose
    frame[order] = Shown(frame[order].sprite, (p[0] + dx, p[1] + dy, *p[2:]), frame[order].name)


def _swing(model, rig, frame: dict[int, Shown], order: int, end, target) -> bool:
    """A limb turned about the joint it hangs from so that its end points at `target`; false for parts
    that are not limbs."""
    art = rig[frame[order].sprite]
    if art.part not in ("Arm", "Leg"):
        return False
    _, joint = _hang_of(model, art)
    top = [place(frame[order].pose, p) for p in joint_points(model, art, joint)]
    if not top:
        return False
    t = top[0]
    a = math.atan2(target[1] - t[1], target[0] - t[0]) - math.atan2(end[1] - t[1], end[0] - t[0])
    x, y, sx, sy, rot = frame[order].pose
    dx, dy = x - t[0], y - t[1]
    nx, ny = t[0] + dx * math.cos(a) - dy * math.sin(a), t[1] + dx * math.sin(a) + dy * math.cos(a)
    deg = math.degrees(a)
    deg = (deg + 180) % 360 - 180
    frame[order] = Shown(frame[order].sprite, (nx, ny, sx, sy, rot - deg), frame[order].name)
    return True


def _reach(model, rig, frame: dict[int, Shown], limb: int, child: int, limits) -> bool:
    """A free limb between a drawn parent and a fixed child: its top set on the parent's joint, then turned
    and lengthened or shortened along its own axis (within the stated scaleY range, by at most a quarter)
    so that its end meets the child. False where the limb has no drawn parent or no stated scale range;
    the caller keeps the limb as it was where the end still falls short."""
    if not limits or len(limits) < 3 or rig[frame[limb].sprite].part not in ("Arm", "Leg"):
        return False
    up = parent_gap(model, rig, frame, limb)
    if not up or up[0] is None:
        return False
    x, y, sx, sy, rot = frame[limb].pose
    frame[limb] = Shown(frame[limb].sprite, (x + up[4][0] - up[3][0], y + up[4][1] - up[3][1], sx, sy, rot),
                        frame[limb].name)
    low, high = limits[2]
    rest = abs(sy)
    for _ in range(4):
        gap = parent_gap(model, rig, frame, child)
        if not gap or gap[0] is None or gap[1] != limb:
            break
        top = up[4]
        _swing(model, rig, frame, limb, gap[4], gap[3])
        gap = parent_gap(model, rig, frame, child)
        if gap[1] != limb:
            break
        have, want = math.dist(top, gap[4]), math.dist(top, gap[3])
        if have < 1e-6:
            break
        x, y, sx, sy, rot = frame[limb].pose
        new = abs(sy) * want / have
        new = min(max(new, rest * 0.75, abs(low) if low > 0 else 0.05), rest * 1.25, high if sy > 0 else -low)
        scaled = math.copysign(new, sy)
        # scale about the top: the pivot's offset from the top keeps its direction along the limb
        a = math.radians(-rot)
        dx, dy = x - top[0], y - top[1]
        lx, ly = dx * math.cos(-a) - dy * math.sin(-a), dx * math.sin(-a) + dy * math.cos(-a)
        ly *= scaled / sy
        nx, ny = top[0] + lx * math.cos(a) - ly * math.sin(a), top[1] + lx * math.sin(a) + ly * math.cos(a)
        frame[limb] = Shown(frame[limb].sprite, (nx, ny, sx, scaled, rot), frame[limb].name)
    return True


def _clamped(frame, order, dx, dy, limits):
    if not limits:
        return dx, dy
    p = frame[order].pose
    (xl, xh), (yl, yh) = limits[:2]
    return min(max(p[0] + dx, xl), xh) - p[0], min(max(p[1] + dy, yl), yh) - p[1]


def mend_frame(model, rig, frame: dict[int, Shown], fixed: set[int], limits=None) -> dict[int, tuple]:
    """New poses for the layers that move. A free parent first moves to meet a fixed child that it is
    too far from; then, from the body outwards, every free child too far from its parent moves so that
    its joint meets the parent's."""
    before = {o: s.pose for o, s in frame.items()}
    met = set()
    for order in sorted(fixed):
        if order not in frame or frame[order].sprite not in rig:
            continue
        gap = parent_gap(model, rig, frame, order)
        if gap and gap[0] is not None and gap[0] > tolerance(model, rig[frame[order].sprite]):
            if gap[1] not in fixed and gap[1] not in met:  # the first fixed child a parent meets wins
                met.add(gap[1])
                kept = frame[gap[1]]
                if _reach(model, rig, frame, gap[1], order, limits):
                    met_now = parent_gap(model, rig, frame, order)
                    if met_now and met_now[0] is not None and met_now[0] <= tolerance(model, rig[frame[order].sprite]):
                        continue
                    frame[gap[1]] = kept  # a limb that cannot reach keeps its authored length
                if not _swing(model, rig, frame, gap[1], gap[4], gap[3]):
                    _shift(frame, gap[1], gap[3][0] - gap[4][0], gap[3][1] - gap[4][1])
    depth = {o: _depth(model, rig[s.sprite].part) for o, s in frame.items() if s.sprite in rig}
    for _ in range(3):
        for order in sorted(depth, key=lambda o: (depth[o], o)):
            if order in fixed or order in met:
                continue
            gap = parent_gap(model, rig, frame, order)
            if gap and gap[0] is not None and gap[0] > 0.01:
                want = (gap[4][0] - gap[3][0], gap[4][1] - gap[3][1])
                dx, dy = _clamped(frame, order, *want, limits)
                _shift(frame, order, dx, dy)
                if gap[1] not in fixed and math.dist((dx, dy), want) > 1e-6:  # the parent meets it the rest of the way
                    rx, ry = _clamped(frame, gap[1], dx - want[0], dy - want[1], limits)
                    _shift(frame, gap[1], rx, ry)
    return {o: s.pose for o, s in frame.items() if s.pose != before[o]}


def check_frame(model, rig, frame: dict[int, Shown]) -> list[str]:
    out = []
    for order, shown in sorted(frame.items()):
        art = rig.get(shown.sprite)
        if art is None:
            out.append(f"layer {order} ({shown.name}) shows {shown.sprite!r}, which the pack does not draw")
            continue
        gap = parent_gap(model, rig, frame, order)
        if not gap:
            continue
        if gap[0] is None and not gap_optional(model, rig[shown.sprite]):
            out.append(f"layer {order} ({shown.name}, {shown.sprite!r}): nothing drawn to hang from ({gap[2]})")
        elif gap[0] is not None and gap[0] > tolerance(model, art):
            out.append(f"layer {order} ({shown.name}, {shown.sprite!r}) {gap[0]:.3f} from layer {gap[1]} ({gap[2]})")
    return out


def mend_library(who: str, total: int, frame_at, fixed_at, limits=None) -> dict[tuple[int, int], tuple]:
    """For every timeline frame, the layers to move and their new poses: frame_at(f) gives {layer:
    Shown}, fixed_at(f) the layers whose pose the data fixes on that frame."""
    model, rig = load_model(who), read_rig(who)
    out: dict[tuple[int, int], tuple] = {}
    for f in range(total):
        for order, pose in mend_frame(model, rig, frame_at(f), fixed_at(f), limits).items():
            out[(order, f)] = pose
    return out


# ---- what the player writes ---------------------------------------------------------------------------

BLANK = (0.0, 0.0, 1.0, 1.0, 0.0)  # the transform a blank frame carries
_PARTS = ((0, 2), (2, 4), (4, 5))  # position, scale and turn: each written as a whole or not at all


def _differs(a, b, part) -> bool:
    lo, hi = part
    return sum((a[i] - b[i]) ** 2 for i in range(lo, hi)) >= 1e-10


def written_anew(frames: list[tuple], clips: list[tuple[int, int]], fixed: set[int]) -> dict[int, tuple]:
    """Keyframes of one layer set a hair off where the player would not write them.

    The characters' player lays out a clip's frame 0 when the clip starts, then writes a keyframe's
    position, scale and turn each only where it differs from the frame before it; a blank frame counts
    with the blank's transform and writes nothing, a tweened frame is driven by its tween. A part that
    comes back after a blank frame with the blank's own scale (1, 1) or turn (0), or after a tween with
    the tweened frame's own values, would keep what it held before. Such a keyframe's scale is set 0.1 %
    larger, its turn a hundredth of a degree off, so that it is written; a fixed keyframe stays and is
    returned with its frame under the key -1 - frame (no authored value can mend it).

    frames[f] is (show, values, held) per timeline frame: show "K", "S" or "B"; values (x, y, scaleX,
    scaleY, rotation) as the builder takes them (None for a blank frame); held, for a tweened frame, the
    transform its tween gives it there. clips are (first frame, length)."""
    out: dict[int, tuple] = {}
    for first, length in clips:
        if length <= 0:
            continue

        def values(f):
            show, v = frames[f][0], frames[f][1]
            return BLANK if show == "B" or v is None else tuple(out.get(f, v))

        held = list(values(first))
        for f in range(first, first + length):
            show = frames[f][0]
            if show == "B":
                continue
            if show == "S":
                held = list(frames[f][2] if frames[f][2] is not None else values(f))
                continue
            before = values(f - 1 if f > first else first + length - 1)
            want = list(values(f))
            for part in _PARTS:
                lo, hi = part
                if _differs(before, want, part) or not _differs(held, want, part):
                    continue
                if f in fixed:
                    out[-1 - f] = tuple(want)
                    continue
                if part == (2, 4):
                    want[2], want[3] = want[2] * 1.001, want[3] * 1.001
                elif part == (4, 5):
                    want[4] += 0.01
                else:
                    want[0] += 0.0001
                out[f] = tuple(want)
            for lo, hi in _PARTS:
                if f == first or _differs(before, want, (lo, hi)):
                    held[lo:hi] = want[lo:hi]
    return out
