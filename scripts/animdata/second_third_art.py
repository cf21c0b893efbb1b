"""The art of the second and third characters' master libraries: where every keyframe's part stands.

The libraries' data fixes what each layer shows on every frame and a few poses; the drawings give the
rest. They are authored here as a small skeleton per figure: rest placements of each part in the front
and three-quarter views (taken from the given poses where there are any), the joints the limbs turn
about, and for each clip a motion over its frames (a hop, a swing of the arms, a shake of the head).
Every keyframe's pose is its part's rest placement carried by that motion; the given poses stand as
given, and the clips' repeated frames are copied so they are equal value for value.

Values are as the builder takes them: x, y in the figure's units (y up), scale factors, rotation in
degrees clockwise. Inside this file angles are counter-clockwise (`turn`), as the player applies them.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field

Place = tuple  # (x, y, scaleX, scaleY, rotation as passed: clockwise)


def rotate(px: float, py: float, cx: float, cy: float, a: float) -> tuple[float, float]:
    r = math.radians(a)
    dx, dy = px - cx, py - cy
    return cx + dx * math.cos(r) - dy * math.sin(r), cy + dx * math.sin(r) + dy * math.cos(r)


def turn(p: Place, joint: tuple[float, float], a: float) -> Place:
    """The part turned counter-clockwise by `a` degrees about `joint`."""
    if not a:
        return p
    x, y = rotate(p[0], p[1], joint[0], joint[1], a)
    return (x, y, p[2], p[3], p[4] - a)


def move(p: Place, dx: float, dy: float) -> Place:
    return (p[0] + dx, p[1] + dy, p[2], p[3], p[4])


def mirror(p: Place, cx: float) -> Place:
    """The part mirrored about the vertical line x = cx (a mirrored sprite turns the other way)."""
    return (2 * cx - p[0], p[1], -p[2], p[3], -p[4])


def lerp(a: Place, b: Place, t: float) -> Place:
    return tuple(u + (v - u) * t for u, v in zip(a, b))


def keyed(keys: dict[int, float], k: int) -> float:
    """Linear through the keys, held before the first and after the last."""
    ks = sorted(keys)
    if k <= ks[0]:
        return keys[ks[0]]
    for a, b in zip(ks, ks[1:]):
        if a <= k <= b:
            return keys[a] + (keys[b] - keys[a]) * (k - a) / (b - a)
    return keys[ks[-1]]


def track(keys: dict[int, Place], k: int) -> Place:
    ks = sorted(keys)
    if k <= ks[0]:
        return keys[ks[0]]
    for a, b in zip(ks, ks[1:]):
        if a <= k <= b:
            return lerp(keys[a], keys[b], (k - a) / (b - a))
    return keys[ks[-1]]


@dataclass
class Motion:
    """How the figure moves on one frame; angles counter-clockwise in degrees."""

    root: tuple[float, float] = (0.0, 0.0)  # the whole figure
    upper: tuple[float, float] = (0.0, 0.0)  # body, arms and head, on top of root
    low: tuple[float, float] = (0.0, 0.0)  # legs and feet, on top of root
    head: tuple[float, float, float] = (0.0, 0.0, 0.0)  # the head on top of the body, and its tilt
    arm: dict = field(default_factory=dict)  # side -> angle at the shoulder
    hand: dict = field(default_factory=dict)  # side -> angle at the wrist
    leg: dict = field(default_factory=dict)  # side -> angle at the hip
    foot: dict = field(default_factory=dict)  # side -> angle at the ankle
    tail: float = 0.0
    pony: float = 0.0
    low_mirrored: bool = False  # the left leg and foot move as the right one mirrored (front view)


HEAD_PARTS = ("face", "head", "pony", "blink")


class Figure:
    """Rest placements per view and role, and the joints; places a part for a motion."""

    def __init__(self, rest: dict, joints: dict, arm_up: set, leg_length: float, most_scale: float):
        self.rest = rest  # view -> (role, side) -> Place
        self.joints = joints  # view -> name -> (x, y)
        self.arm_up = arm_up  # sprites of an arm raised, drawn up from the shoulder
        self.leg_length = leg_length  # from the hip down, to stretch a leg between a rising body and its foot
        self.most_scale = most_scale  # the largest scale factor the drawings take

    def base(self, view: str, role: str, side: str, sprite: str) -> Place:
        j = self.joints[view]
        sign = 1.0 if side and self.rest[view][("arm", side)][2] > 0 else -1.0
        if sprite in self.arm_up:  # drawn rising to the right: the right arm is mirrored
            x, y = j["shoulder" + side]
            return (x, y, -sign, 1.0, 0.0)
        key = ("face", "") if role == "blink" else (role, side)
        return self.rest[view][key]

    def place(self, view: str, role: str, side: str, sprite: str, m: Motion) -> Place:
        j = self.joints[view]
        p = self.base(view, role, side, sprite)
        rx, ry = m.root
        if role in HEAD_PARTS:
            dx, dy = rx + m.upper[0] + m.head[0], ry + m.upper[1] + m.head[1]
            p = move(p, dx, dy)
            p = turn(p, (j["neck"][0] + dx, j["neck"][1] + dy), m.head[2])
            if role == "pony":
                p = turn(p, (p[0], p[1]), m.pony)
            return p
        if role in ("arm", "hand"):
            dx, dy = rx + m.upper[0], ry + m.upper[1]
            p = move(p, dx, dy)
            s = j["shoulder" + side]
            p = turn(p, (s[0] + dx, s[1] + dy), m.arm.get(side, 0.0))
            if role == "hand":
                p = turn(p, (p[0], p[1]), m.hand.get(side, 0.0))
            return p
        if role in ("leg", "foot"):
            lx = -m.low[0] if m.low_mirrored and side == "L" else m.low[0]
            if role == "leg":  # hangs from the hip, stretched down to where the foot is
                dx, dy = rx + m.upper[0], ry + m.upper[1]
                stretch = min(self.most_scale / abs(p[3]), max(0.8, 1 + (m.upper[1] - m.low[1]) / self.leg_length))
                p = (p[0] + dx, p[1] + dy, p[2], p[3] * stretch, p[4])
            else:
                dx, dy = rx + lx, ry + m.low[1]
                p = move(p, dx, dy)
            h = j["hip" + side]
            p = turn(p, (h[0] + dx, h[1] + dy), m.leg.get(side, 0.0))
            if role == "foot":
                p = turn(p, (p[0], p[1]), m.foot.get(side, 0.0))
            return p
        p = move(p, rx + m.upper[0], ry + m.upper[1])
        if role == "tail":
            p = turn(p, (p[0], p[1]), m.tail)
        return p


def role_of(sprite: str) -> str:
    s = sprite.lower()
    for word, role in (("blink", "blink"), ("face", "face"), ("head", "head"), ("pony", "pony"),
                       ("hand", "hand"), ("arm", "arm"), ("shorts", "shorts"), ("shirt", "shirt"),
                       ("symbol 21", "leg"), ("leg", "leg"), ("foot", "foot"), ("foor", "foot"),
                       ("tail", "tail"), ("body", "body"), ("symbol", "body"), ("tween", "body")):
        if word in s:
            return role
    raise ValueError(f"no part for the sprite {sprite!r}")


def pl(values) -> Place:
    return tuple(float(v) for v in values)


class Author:
    """Fills the pose of every keyframe of one library."""

    def __init__(self, lib, figure: Figure):
        self.lib = lib
        self.fig = figure
        self.given = {(p.layer, p.frame): pl((p.x, p.y, p.scale_x, p.scale_y, p.rotation)) for p, _ in lib.given}
        self.out: dict[tuple[int, int], Place] = {}

    def sprite(self, order: int, frame: int):
        return self.lib.grid[order][frame]

    def clip(self, name: str, view: str, sides: dict, motion, special=None) -> None:
        _, first, length = self.lib.clip(name)
        for k in range(length):
            m = motion(k)
            for layer in self.lib.layers:
                s = self.sprite(layer.order, first + k)
                if s is None or (layer.order, first + k) in self.given:
                    continue
                role = role_of(s)
                side = sides.get(layer.order, "")
                p = None
                if special:
                    p = special(layer.order, k, s, role, side, m)
                if p is None:
                    p = self.fig.place(view, role, side, s, m)
                self.out[(layer.order, first + k)] = p

    def copy_frames(self, name: str, to: int, frm: int, skip=()) -> None:
        first = self.lib.clip(name)[1]
        for layer in self.lib.layers:
            if layer.order in skip:
                continue
            src = (layer.order, first + frm)
            if src in self.out or src in self.given:
                self.out[(layer.order, first + to)] = self.given.get(src) or self.out[src]

    def finish(self) -> dict[tuple[int, int], Place]:
        for key, p in self.given.items():
            self.out[key] = p
        for layer in self.lib.layers:
            for f, s in enumerate(self.lib.grid[layer.order]):
                if s is not None and (layer.order, f) not in self.out:
                    raise ValueError(f"no pose for layer {layer.order} at {f}")
        return self.out


def rest_from(author: Author, clip: str, roles: dict) -> dict:
    """(role, side) -> given pose of the clip's first frame, for the layers named."""
    first = author.lib.clip(clip)[1]
    return {key: author.given[(order, first)] for order, key in roles.items()}


# ---- the second character -------------------------------------------------------------------------------


def quenna(lib) -> dict:
    a = Author(lib, None)
    front = rest_from(a, "animStand", {3: ("face", ""), 4: ("head", ""), 6: ("pony", ""), 7: ("hand", "L"),
                                       8: ("arm", "L"), 9: ("hand", "R"), 10: ("arm", "R"), 14: ("body", ""),
                                       16: ("leg", "R"), 17: ("foot", "R"), 18: ("leg", "L"), 19: ("foot", "L"),
                                       22: ("tail", "")})
    side = rest_from(a, "animSideStand", {3: ("face", ""), 4: ("head", ""), 6: ("pony", ""), 9: ("hand", "R"),
                                          10: ("arm", "R"), 14: ("body", ""), 15: ("shorts", ""),
                                          16: ("leg", "R"), 17: ("foot", "R"), 18: ("leg", "L"),
                                          19: ("foot", "L"), 20: ("arm", "L"), 22: ("tail", "")})
    # The far hand hangs from the far arm as the near one does, mirrored.
    ax, ay = side[("arm", "R")][:2]
    hx, hy = side[("hand", "R")][:2]
    far = side[("arm", "L")]
    near_hand = side[("hand", "R")]
    side[("hand", "L")] = (far[0] - (hx - ax), far[1] + (hy - ay), -abs(near_hand[2]), 1.0, -near_hand[4])
    side[("pony2", "")] = move(side[("pony", "")], 0.16, 0.06)
    head_mid = -0.333  # the middle of the front head and body
    front[("pony2", "")] = mirror(front[("pony", "")], head_mid)
    front[("shorts", "")] = move(side[("shorts", "")], 0, 0.03)
    joints = {}
    for view, rest in (("F", front), ("S", side)):
        joints[view] = {"shoulderR": rest[("arm", "R")][:2], "shoulderL": rest[("arm", "L")][:2],
                        "hipR": rest[("leg", "R")][:2], "hipL": rest[("leg", "L")][:2], "neck": (-0.40, -1.70)}
    fig = Figure({"F": front, "S": side}, joints, {"z arm yes 010000"}, 0.5, 1.5)
    a.fig = fig

    def second_pony(view):
        """Layer 5 holds the other ponytail."""
        return lambda order, k, s, role, side_, m: fig.place(view, "pony2", "", s, m) if order == 5 else None

    still = Motion()
    sides_front = {7: "L", 8: "L", 9: "R", 10: "R", 16: "R", 17: "R", 18: "L", 19: "L"}
    for name in ("animStand", "animOpenSmile", "animSmile", "blink"):
        a.clip(name, "F", sides_front, lambda k: still)
    sides_side = {9: "R", 10: "R", 11: "R", 1: "R", 2: "R", 16: "R", 17: "R", 18: "L", 19: "L", 20: "L",
                  21: "L"}
    for name in ("animSideStand", "animSideOpenSmile", "animSideSmile", "side blink"):
        a.clip(name, "S", sides_side, lambda k: still)

    # No: the head looks to one side, back, to the other; both hands wave before the chin.
    no_first = lib.clip("animNo")[1]
    side_head_mid = side[("head", "")][0] + 0.839

    def no_special(order, k, s, role, side_, m):
        if order == 2:
            return mirror(a.given[(1, no_first + k)], head_mid)
        if role in ("face", "head"):
            if k in (0, 4):
                return None
            p = move(side[(role, "")], 0, m.upper[1])
            return mirror(p, side_head_mid) if k >= 5 else p
        if order == 9:  # both arms bent up towards the hands
            return mirror(fig.place("F", "arm", "R", s, m), head_mid)
        return None

    a.clip("animNo", "F", {**sides_front, 9: "R"},
           lambda k: Motion(arm={"R": 12 * math.sin(2 * math.pi * k / 8)}, head=(0, 0, 0)), no_special)

    # Yes: both arms fly up and the figure bobs.
    bob = {0: 0.0, 1: 0.07, 2: 0.12, 3: 0.05}
    a.clip("animYes", "F", {**sides_front, 1: "L", 2: "R"}, lambda k: Motion(root=(0, bob[k])))

    # Taking: the near arm reaches out towards the game while the head turns to the child.
    reach = {0: 0, 2: 40, 4: 66, 6: 58}

    def take_special(order, k, s, role, side_, m):
        if k > 0 and role in ("face", "head"):
            return fig.place("F", role, "", s, m)
        return None

    a.clip("animSideTake", "S", sides_side,
           lambda k: Motion(arm={"R": keyed(reach, k)}, hand={"R": 0.2 * keyed(reach, k)}), take_special)

    # Run: two skips, each a hop with the legs and arms swinging against each other.
    def skip(k):
        ph = 2 * math.pi * k / 19
        sn = math.sin(ph)
        return Motion(root=(0, 0.2 * abs(sn)), leg={"R": 35 * sn, "L": -35 * sn}, arm={"R": -40 * sn, "L": 40 * sn},
                      foot={"R": 15 * sn, "L": -15 * sn}, tail=10 * sn, pony=-12 * sn, head=(0, 0, 3 * sn))

    a.clip("animRun", "S", sides_side, skip, second_pony("S"))
    a.clip("animRunEnd", "S", sides_side,
           lambda k: Motion(root=(0, 0.05 * (1 - k)), leg={"R": 10 - 10 * k, "L": -8 + 8 * k}), second_pony("S"))

    # Jump: the given head, body and foot poses set the rise; the rest of the figure follows them.
    jname, jfirst, jlen = lib.clip("animJump")
    head0, body0, foot0 = (a.given[(o, jfirst)] for o in (4, 14, 17))

    def keys(order, extra):
        ks = {k - jfirst: p for (o, k), p in a.given.items() if o == order and jfirst <= k < jfirst + jlen}
        base = ks[0]
        for k, (dx, dy) in extra.items():
            ks[k] = move(base, dx, dy)
        ks[jlen - 1] = base
        return ks

    head_keys = keys(4, {2: (0, -0.10), 3: (0, -0.08), 17: (0, -0.05)})
    body_keys = keys(14, {2: (0, -0.10), 3: (0, -0.08), 17: (0, -0.05)})
    foot_keys = keys(17, {2: (0, 0), 3: (0, 0), 17: (0, 0)})
    arms_up = {0: 0, 2: 12, 3: 12, 4: -25, 5: -35, 12: -35, 14: -15, 15: 0, jlen - 1: 0}
    tuck = {0: 0, 4: 0, 6: -12, 11: -12, 14: 0, jlen - 1: 0}

    def jump(k):
        b, h, f = track(body_keys, k), track(head_keys, k), track(foot_keys, k)
        up = (b[0] - body0[0], b[1] - body0[1])
        return Motion(upper=up, low=(f[0] - foot0[0], f[1] - foot0[1]),
                      head=(h[0] - head0[0] - up[0], h[1] - head0[1] - up[1], -(h[4] - head0[4])),
                      arm={"R": keyed(arms_up, k), "L": -keyed(arms_up, k)},
                      leg={"R": keyed(tuck, k), "L": -keyed(tuck, k)},
                      foot={"R": -(f[4] - foot0[4]), "L": f[4] - foot0[4]}, low_mirrored=True)

    def jump_special(order, k, s, role, side_, m):
        for o, ks in ((4, head_keys), (14, body_keys), (17, foot_keys)):
            if order == o:
                return track(ks, k)
        return second_pony("F")(order, k, s, role, side_, m)

    a.clip("animJump", "F", {**sides_front, 1: "L", 2: "L"}, jump, jump_special)
    for name, to, frm in lib.facts["repeats"]:
        a.copy_frames(name, to, frm)
    return a.finish()


# ---- the third character --------------------------------------------------------------------------------


def ferrick(lib) -> dict:
    a = Author(lib, None)
    front = rest_from(a, "animStand", {5: ("face", ""), 6: ("head", ""), 7: ("hand", "R"), 8: ("arm", "R"),
                                       9: ("hand", "L"), 10: ("arm", "L"), 11: ("shirt", ""), 12: ("leg", "R"),
                                       13: ("foot", "R"), 14: ("leg", "L"), 15: ("foot", "L"), 16: ("body", "")})
    # The standing limbs are drawn hanging down the middle of sprites placed by their top corner: the
    # joints lie inside the drawings.
    arm_joint, leg_joint = (0.393, -0.173), (0.5965, -0.5575)

    def joint_of(p, off):
        """Where a hung limb placed at p turns: its joint, carried by its own turn."""
        s = 1.0 if p[2] > 0 else -1.0
        x, y = rotate(s * off[0], off[1], 0, 0, -p[4])
        return (p[0] + x, p[1] + y)

    def hung(j, off, s, sy):
        return (j[0] - (1.0 if s > 0 else -1.0) * off[0], j[1] - off[1], s, sy, 0.0)

    moved = lib.facts["face moved"]
    take = lib.clip("animSideTake")[1]
    near_arm, far_arm = a.given[(8, take)], a.given[(20, take)]
    # The three-quarter view's shoulders are where the taking arms of the given poses turn about.
    near_s, far_s = joint_of(near_arm, arm_joint), joint_of(far_arm, arm_joint)
    hand_off = (front[("hand", "R")][0] - front[("arm", "R")][0], front[("hand", "R")][1] - front[("arm", "R")][1])
    foot_off = (front[("foot", "R")][0] - front[("leg", "R")][0], front[("foot", "R")][1] - front[("leg", "R")][1])
    s_arm = 1.229
    side = {
        ("face", ""): (float(moved[4]), float(moved[5]), 1.0, 1.0, 0.0),
        ("head", ""): (-3.95, 1.955, 1.0, 1.0, 0.0),
        ("shirt", ""): move(front[("shirt", "")], 0.2, 0),
        ("body", ""): move(front[("body", "")], 0.2, 0),
        ("arm", "R"): hung(near_s, arm_joint, s_arm, s_arm),
        ("arm", "L"): hung(far_s, arm_joint, s_arm, s_arm),
        ("leg", "R"): hung((-3.50, -0.40), leg_joint, s_arm, s_arm),
        ("leg", "L"): hung((-2.95, -0.40), leg_joint, s_arm, s_arm),
    }
    for s in ("R", "L"):
        arm = side[("arm", s)]
        side[("hand", s)] = (arm[0] + hand_off[0], arm[1] + hand_off[1], s_arm, s_arm, 0.0)
        leg = side[("leg", s)]
        side[("foot", s)] = (leg[0] + foot_off[0], leg[1] + foot_off[1], 1.0, 1.0, 0.0)
    joints = {
        "F": {"shoulderR": joint_of(front[("arm", "R")], arm_joint),
              "shoulderL": joint_of(front[("arm", "L")], arm_joint),
              "hipR": joint_of(front[("leg", "R")], leg_joint), "hipL": joint_of(front[("leg", "L")], leg_joint),
              "neck": (-3.233, 0.35)},
        "S": {"shoulderR": near_s, "shoulderL": far_s, "hipR": (-3.50, -0.40), "hipL": (-2.95, -0.40),
              "neck": (-3.0, 0.35)},
    }
    # The limbs of the moving poses are drawn from the same corner as the standing ones.
    fig = Figure({"F": front, "S": side}, joints, {"j arm jump 010000"}, 1.6, 1.43)
    a.fig = fig
    mid = -3.233
    # The jump's body drawing is placed by its own corner, lower down, as the jump's first pose has it.
    low_body = a.given[(16, lib.clip("animJump")[1])][:2]
    still = Motion()
    sides = {7: "R", 8: "R", 9: "L", 10: "L", 12: "R", 13: "R", 14: "L", 15: "L", 17: "L", 18: "L", 19: "L",
             20: "L", 1: "R", 2: "R", 3: "R", 4: "R"}

    def body_special(order, k, s, role, side_, m):
        if s == "j body0000":
            return move((low_body[0], low_body[1], 1.0, 1.0, 0.0), m.root[0] + m.upper[0], m.root[1] + m.upper[1])
        return None

    for name in ("animStand", "blink"):
        a.clip(name, "F", sides, lambda k: still)

    # The open and closed smiles show the left limbs unmirrored: the same drawings, moved over by their
    # width so they cover the same place.
    widths = {"arm": 0.786, "hand": 0.765, "leg": 1.193, "foot": 0.811}

    def unmirrored(order, k, s, role, side_, m):
        if side_ == "L" and order in (9, 10, 14, 15):
            p = front[(role, "L")]
            return (p[0] - widths[role], p[1], -p[2], p[3], -p[4])
        return None

    for name in ("animOpenSmile", "animSmile"):
        a.clip(name, "F", sides, lambda k: still, unmirrored)
    for name in ("animSideStand", "animSideOpenSmile", "animSideSmile", "animSide", "side blink"):
        a.clip(name, "S", sides, lambda k: still)
    a.out[(5, lib.clip(moved[0])[1])] = (float(moved[2]), float(moved[3]), 1.0, 1.0, 0.0)

    # No: the head looks to one side and to the other; the hands wave in front of the chest.

    def no_special(order, k, s, role, side_, m):
        if role in ("face", "head") and k not in (0, 4, 8):
            return move(side[(role, "")], -0.12 if k >= 5 else 0.0, 0.0)
        return None

    # The arms stand out from the body, the open hands waving beside it.
    wag = lambda k: 30 + 8 * math.sin(2 * math.pi * k / 4)  # noqa: E731
    a.clip("animNo", "F", sides, lambda k: Motion(arm={"R": -wag(k), "L": wag(k)}), no_special)

    # Yes: a cheer, both arms up and a bounce.
    bounce = {0: 0, 1: -0.06, 2: -0.1, 3: 0.12, 4: 0.28, 5: 0.34, 6: 0.28, 7: 0.18, 8: 0.08, 9: 0.02, 10: 0, 11: 0}

    def yes_special(order, k, s, role, side_, m):
        p = body_special(order, k, s, role, side_, m)
        if p:
            return p
        if role == "hand" and 3 <= k <= 9:  # the hand at the top of the raised arm
            sd = "R" if order == 7 else "L"
            sign = 1.0 if sd == "R" else -1.0
            x, y = joints["F"]["shoulder" + sd]
            return (x - 0.28 * sign, y + 1.2 + m.root[1], 1.229 * sign, 1.229, 0.0)
        return None

    a.clip("animYes", "F", {**sides, 9: "L", 10: "L"}, lambda k: Motion(root=(0, bounce[k])), yes_special)

    # Taking: the arms swing from the given poses to reach out together; the head turns to the child.
    take_len = lib.clip("animSideTake")[2]
    near0, far0 = -near_arm[4], -far_arm[4]
    near_keys = {0: 0, 2: 35 - near0, take_len - 1: 30 - near0}
    far_keys = {0: 0, 2: 55 - far0, take_len - 1: 40 - far0}

    def take_motion(k):
        return Motion(arm={"R": near0 + keyed(near_keys, k), "L": far0 + keyed(far_keys, k)})

    def take_special(order, k, s, role, side_, m):
        if k == 0 and role == "leg":  # bent down to the given arms' shoulders, the knees fold
            p = fig.place("S", role, side_, s, m)
            return (p[0], p[1], p[2], p[3] * 0.8, p[4])
        if k >= 2 and role in ("face", "head"):
            return fig.place("F", role, "", s, m)
        return None

    a.clip("animSideTake", "S", sides, take_motion, take_special)

    # Run: leaning into a bounding run, the near limbs in front of the body and the far ones behind.
    run_name, run_first, run_len = lib.clip("animRun")
    far_given = a.given[(20, run_first)]
    # The far arm reaches forward: its drawing's far corner is the shoulder.
    reach_corner = (0.5967, -1.5174)

    def far_shoulder(p):
        sx = 1.0 if p[2] > 0 else -1.0
        x, y = rotate(reach_corner[0] * sx, reach_corner[1], 0, 0, -p[4])
        return (p[0] + x, p[1] + y)

    fs0 = far_shoulder(far_given)
    lean = (fs0[0] - far_s[0], 0.0)
    lift = fs0[1] - far_s[1]

    def run_motion(k):
        ph = 2 * math.pi * k / run_len
        sn = math.sin(ph)
        hop = 0.14 + (lift - 0.14) * abs(math.cos(ph))  # feet never quite down: a bounding run
        return Motion(root=(lean[0], hop), leg={"R": 30 * sn, "L": -30 * sn}, arm={"R": -35 * sn, "L": 35 * sn},
                      foot={"R": 10 * sn, "L": -10 * sn}, head=(0, 0, 2 * sn))

    far_rot0 = far_given[4]

    def far_arm_at(k, m):
        ang = far_rot0 - 12 * (1 - math.cos(2 * math.pi * k / run_len))  # furthest forward on frame 0
        sh = (far_s[0] + m.root[0], far_s[1] + m.root[1])
        x, y = rotate(-reach_corner[0], reach_corner[1], 0, 0, -ang)
        return (sh[0] - x, sh[1] - y, -1.0, 1.0, ang)

    def run_special(order, k, s, role, side_, m):
        if order == 20:
            return far_arm_at(k, m)
        if order == 19:  # the far hand at the far arm's hand end
            arm = a.given.get((20, run_first + k)) or far_arm_at(k, m)
            return (arm[0] - 0.3, arm[1] - 0.12, -1.229, 1.229, 0.0)
        if role == "body":
            return move(side[("body", "")], m.root[0], m.root[1])
        return None

    a.clip(run_name, "S", sides, run_motion, run_special)

    # Jump: two hops; the given head, body and foot poses set the rises, the rest follows.
    jname, jfirst, jlen = lib.clip("animJump")
    head0, body0, foot0 = (a.given[(o, jfirst)] for o in (6, 16, 13))

    def keys(order, extra, refs):
        ks = {k - jfirst: p for (o, k), p in a.given.items() if o == order and jfirst <= k < jfirst + jlen}
        base = ks[0]
        for k, v in extra.items():
            ks[k] = move(base, *v)
        first_hop = dict(ks)
        for k, v in refs.items():
            ks[k] = track(first_hop, v)
        return ks

    # The second hop takes off at 19 as the first at 6, flies as the first (20 to 28 are 7 to 15), lands
    # at 30 as at 17 and stands from 33 on as at 0.
    refs = {19: 6, 20: 7, 28: 15, 30: 17, 33: 0, 36: 0}
    # The crouch deepens to frame 5, where the given arm is flung up from a body that has sunk to it.
    head_keys = keys(6, {5: (-0.06, -0.515), 15: (0, 0.45), 32: (0, -0.04)}, refs)
    body_keys = keys(16, {5: (-0.02, -0.4545), 15: (0, 0.35), 32: (0, -0.04)}, refs)
    foot_keys = keys(13, {1: (0, 0), 15: (0, 0.3), 16: (0, 0), 29: (0, 0), 31: (0, 0)}, refs)
    arm_swing = {0: 0, 3: 25, 4: 15, 6: 0, 7: 0, 15: 0, 16: 15, 18: 25, 19: 0, 29: 15, 31: 20, 32: 0, 36: 0}
    kick = {20: 0, 21: -20, 22: -28, 23: -20, 24: 0}

    def jump(k):
        if 20 <= k <= 28:  # the second hop flies as the first, with a kick of the left leg
            m = jump(k - 13)
            m.leg = {"R": 0, "L": keyed(kick, k)}
            return m
        b, h, f = track(body_keys, k), track(head_keys, k), track(foot_keys, k)
        up = (b[0] - body0[0], b[1] - body0[1])
        sw = keyed(arm_swing, k)
        return Motion(upper=up, low=(f[0] - foot0[0], f[1] - foot0[1]),
                      head=(h[0] - head0[0] - up[0], h[1] - head0[1] - up[1], -(h[4] - head0[4])),
                      arm={"R": sw, "L": -sw}, foot={"R": -(f[4] - foot0[4]), "L": f[4] - foot0[4]},
                      low_mirrored=True)

    up_arm = a.given[(8, jfirst + 5)]

    def jump_special(order, k, s, role, side_, m):
        for o, ks in ((6, head_keys), (16, body_keys), (13, foot_keys)):
            if order == o:
                return track(ks, k)
        if s == "j arm jump 020000" and k in (5, 6, 19):  # arms flung up over the head
            p = move(up_arm, m.upper[0] - (track(body_keys, 5)[0] - body0[0]),
                     m.upper[1] - (track(body_keys, 5)[1] - body0[1]))
            return p if order == 8 else mirror(p, mid)
        if role == "leg" and k in (4, 5):  # the crouch deepening to frame 5 folds the legs further
            p = fig.place("F", role, side_, s, m)
            return (p[0], p[1], p[2], p[3] * (0.93 if k == 4 else 0.82), p[4])
        if role == "hand" and (5 <= k <= 15 or 19 <= k <= 28):
            sd = "R" if order == 7 else "L"
            sign = 1.0 if sd == "R" else -1.0
            x, y = joints["F"]["shoulder" + sd]
            return (x - 0.28 * sign + m.upper[0], y + 1.2 + m.upper[1], 1.229 * sign, 1.229, 0.0)
        return None

    a.clip(jname, "F", {**sides, 9: "L", 10: "L"}, jump, jump_special)
    for name, to, frm, except_ in lib.facts["repeats"]:
        skip = (except_[0],) if except_ and except_[1] <= to <= except_[2] else ()
        a.copy_frames(name, to, frm, skip)
    return a.finish()
