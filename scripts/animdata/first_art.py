"""The first character's art where the library data leaves it open.

- master_frames: the master library's sprite timeline. Its spin and run are the same motion as the
  tweened library's spin and arm-swinging run (same sprites, the spin one frame longer at the start, the
  run one frame shorter at the end), with the master's two extra shorts layers; the poses in between
  follow the outline of the master's clips.
- poses: a pose for every drawn frame whose pose the data does not fix, from where the default pack's
  drawings put each part at rest (assetgen/MonkeyTable.h) and a small motion per clip.
"""

from __future__ import annotations

import math
import re
from pathlib import Path

import common as c

ROOT = Path(__file__).resolve().parents[2]

# Tweened-library layer -> master layer (the master adds shorts_legs 14 and shorts_01 15).
TWEENED_TO_MASTER = {o: o for o in range(1, 14)} | {o: o + 2 for o in range(14, 24)}

FRONT = {
    6: "headfgront copy0000", 7: "tobble hand 010000", 8: "tobble hand 010000", 9: "tobble arm010000",
    10: "tobble arm010000", 15: "tobble shorts front0000", 16: "tobble body 10000", 17: "tobble leg 010000",
    18: "tobble foot 010000", 19: "tobble leg 010000", 20: "tobble foot 010000", 25: "tobble tail 010000",
}
SIDE = {
    6: "head3-4front0000", 7: "tobble hand 010000", 9: "tobble arm010000", 15: "tobble shorts  3-40000",
    16: "tobble body 10000", 17: "tobble leg 010000", 18: "tobble foot 010000", 19: "tobble leg 010000",
    20: "tobble foot 010000", 21: "tobble hand 010000", 22: "tobble arm010000", 25: "tobble tail 010000",
}


def _still(base: dict[int, str], face: str, **extra: str) -> dict[int, str]:
    out = dict(base)
    out[5] = face
    for k, v in extra.items():
        out[int(k[1:])] = v
    return out


def master_frames(m, t) -> dict[int, list[tuple[str, str]]]:
    total = m["total"]
    frames = {l.order: [("B", "")] * total for l in m["layers"]}
    starts = {cl.name: cl.first for cl in m["clips"]}

    def put(clip: str, k: int, layers: dict[int, str]) -> None:
        for o, sprite in layers.items():
            if sprite:
                frames[o][starts[clip] + k] = ("K", sprite)

    smile_c = "tobble face smile c0000"
    put("stand", 0, _still(FRONT, "tobble face smile closed0000"))
    put("open smile", 0, _still(FRONT, "tobble face smile open0000"))
    put("smile", 0, _still(FRONT, smile_c))
    lids = ["", "blink 010000", "blink 020000", "blink 020000", "blink 010000", ""]
    for k in range(6):
        put("blink", k, _still(FRONT, smile_c, L4=lids[k]))
    for k in range(6):
        front = k in (0, 3)
        layers = {o: s for o, s in FRONT.items() if o not in (7, 8)}
        layers[5] = "tobble face no0000" if front else "tobble face 3-4 no copy0000"
        layers[6] = "headfgront copy0000" if front else "head3-4front0000"
        layers[9] = layers[10] = "tobble arm no0000"
        layers[3] = layers[4] = "tobble hand open0000"
        put("no", k, layers)
    for k in range(4):
        up = k >= 2
        layers = dict(FRONT)
        layers[5] = smile_c if up else "tobble face smile closed0000"
        if up:
            del layers[7], layers[8]
            layers[9] = layers[10] = "ARM HAND UP STRETCH0000"
        put("yes", k, layers)
    put("side stand", 0, _still(SIDE, "tobble face 3-4 0000"))
    put("side open smile", 0, _still(SIDE, "face3-4front0000"))
    put("side smile", 0, _still(SIDE, "tobble face 3-4 smile0000"))
    side_lids = ["", "blink 01 copy0000", "blink 02 copy0000", "blink 02 copy0000", "blink 01 copy0000", ""]
    for k in range(6):
        put("side blink", k, _still(SIDE, "tobble face 3-4 smile0000", L4=side_lids[k]))
    for k in range(2):
        layers = {o: s for o, s in SIDE.items() if o != 21}
        layers[5] = "face3-4front0000"
        layers[7] = layers[8] = "tobble hand 020000"
        layers[9] = layers[22] = "tobble arm 020000"
        put("side take", k, layers)

    # The spin: a take-off frame, then the tweened library's spin frame for frame.
    tf = t["frames"]
    spin_first = next(x.first for x in t["clips"] if x.name == "animTobbleSpin")
    arms_first = next(x.first for x in t["clips"] if x.name == "animTobbleRunArms")
    take_off = dict(FRONT)
    del take_off[10]
    take_off.update({5: "tobble face smile open0000", 7: "tobble hand 020000", 8: "tobble hand 020000",
                     22: "tobble arm010000"})
    put("side jump", 0, take_off)
    for k in range(19):
        for o_t, o_m in TWEENED_TO_MASTER.items():
            show, sprite = tf[o_t][spin_first + k]
            if show == "B":
                continue
            if sprite == "faceturnfront0000":  # the master turns with its open smile
                sprite = "tobble face smile open0000"
            frames[o_m][starts["side jump"] + 1 + k] = ("K", sprite)
    # front_01 shows the shorts' leg cuff the first time the near leg swings in front.
    first13 = next(f for f in range(starts["side jump"], starts["run"]) if frames[13][f][0] == "K")
    frames[13][first13] = ("K", "tobble short leg over0000")
    sj = starts["side jump"]
    cuffs = ["tobble shorts legs 010000"] * 2 + ["tobble shorts legs 020000"] * 2 + \
        ["tobble shorts legs 030000"] * 2 + ["tobble shorts legs 040000"] * 2 + \
        ["tobble shorts legs 050000"] * 2 + ["tobble shorts leg 040000", "tobble shorts legs 060000"]
    for i, sprite in enumerate(cuffs):
        frames[14][sj + 1 + i] = ("K", sprite)
    views = {"headfgront copy0000": "tobble shorts body0000", "headfgront0000": "tobble shorts body0000",
             "head3-4behind0000": "tobble shorts body behind0000"}
    turned = 0
    for k in range(20):
        head = frames[6][sj + k][1]
        if k == 0 or k >= 17:
            sprite = "tobble shorts front0000"
        elif head == "head3-4front0000":
            sprite = ["tobble shorts body0000", "tobble shorts body 3-40000"][min(turned, 1)]
            if turned >= 2:
                sprite = "tobble shorts body SIDE0000"
        else:
            sprite = views.get(head, "tobble shorts body0000")
            if head == "head3-4behind0000" and (k == 1 or frames[6][sj + k - 1][1] != head):
                turned += 1
        frames[15][sj + k] = ("K", sprite)

    # The run: the tweened library's arm-swinging run without its last frame.
    run = starts["run"]
    for k in range(16):
        for o_t, o_m in TWEENED_TO_MASTER.items():
            show, sprite = tf[o_t][arms_first + k]
            if show == "B":
                continue
            if o_m == 5:
                sprite = "tobble face 3-4 smile0000"
            frames[o_m][run + k] = ("K", sprite)
    for i in range(4):
        frames[11][run + 12 + i] = ("K", f"TOBBLE SHORTS OVER 0{i + 1}0000")
    for k in range(12):
        frames[14][run + k] = ("K", "tobble shorts run 010000")
    for k in range(16):  # the shorts turn with each stride
        frames[15][run + k] = ("K", ["tobble shorts body 3-40000", "tobble shorts body SIDE0000"][k // 4 % 2])
    return frames


# ---- poses --------------------------------------------------------------------------------------------


def _pack_geometry() -> dict[str, str]:
    """Sprite name -> geometry name, as the default pack draws the first character."""
    text = (ROOT / "assetgen" / "MonkeyTable.h").read_text(encoding="utf-8")
    block = text[text.index("kTobbleSprites") : text.index("// ---- Quenna")]
    out = {}
    for name, geom in re.findall(r'MonkeySprite\{"([^"]*)",[^}]*"([^"]*)"\}', block):
        out[name] = geom
    return out


GEOMETRY = _pack_geometry()

# Rest placements (x, y, scaleX, scaleY) by part and side, as the standing pose gives them.
REST = {
    ("face", 0): (-5.6005, -1.148, 1, 1), ("head", 0): (-6.138, 0.2045, 1.284, 1.284),
    ("blink", 0): (-5.2915, -1.151, 1, 1),
    ("hand", 1): (-5.2195, -2.6595, -1, 1), ("hand", -1): (-4.6935, -2.6595, 1, 1),
    ("arm", 1): (-5.249, -1.9155, -1, 1), ("arm", -1): (-4.663, -1.9155, 1, 1),
    ("armUp", 1): (-5.3435, 1.052, -1, 1.017), ("armUp", -1): (-4.5835, 1.052, 1, 1.017),
    ("shorts", 0): (-5.394, -2.4855, 1, 1), ("shortsLeg", 1): (-5.35, -2.62, 1, 1),
    ("shortsLeg", -1): (-4.56, -2.62, -1, 1), ("body", 0): (-5.2855, -1.9425, 1.284, 1.284),
    ("leg", 1): (-5.349, -2.6525, 1, 1), ("leg", -1): (-4.555, -2.6525, -1, 1),
    ("foot", 1): (-5.605, -3.1235, 1, 1), ("foot", -1): (-4.286, -3.1235, -1, 1),
    ("tail", 0): (-5.157, -1.019, 1, 1), ("swoosh", 0): (-5.4, -1.2, 1, 1), ("whole", 0): (-6.08, 0.011, 1, 1),
}
# Three-quarter heads and faces are the mirrored drawings, placed by their far edge.
SIDE_HEAD = (-4.061, -0.0315, -1.168, 1.168)
SIDE_FACE = (-4.153, -1.2505, -0.9097, 0.9097)
SHOULDER = {1: (-5.249, -1.9155), -1: (-4.663, -1.9155)}
HIP = {1: (-5.349, -2.6525), -1: (-4.555, -2.6525)}
CENTER_X = -4.95
# Where the master library's data says every keyframe lies.
X_RANGE = (-6.8405, -3.335)
Y_RANGE = (-3.2355, 2.383)

# Which side a layer's limb is on: 1 the character's right (left on screen), -1 its left.
SIDE_OF_LAYER = {1: 1, 2: -1, 3: 1, 4: -1, 7: 1, 8: -1, 9: 1, 10: -1, 11: 1, 12: 1, 13: -1, 14: 1,
                 17: 1, 18: 1, 19: -1, 20: -1, 21: 1, 22: -1, 23: -1, 24: -1}
# Tweened-library layers use the master's numbering for sides.
MASTER_MOTION = "master"
TWEENED_MOTION = "tweened"
# The jump's lift (height, sharpness) at its top: the master's side jump rises on an arc through the given
# turned head of its sixth frame up to the top of the stated range; the tweened spin keeps its low hop.
JUMP_LIFT = {MASTER_MOTION: (2.379, 2.42), TWEENED_MOTION: (0.9, 1.0)}


def _rot(dx: float, dy: float, deg: float) -> tuple[float, float]:
    a = math.radians(deg)
    return dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)


def _kind(clip: str) -> str:
    n = clip.lower()
    for key in ("blink", "no", "yes", "take", "jump", "spin", "runarms", "run", "side"):
        if key in n.replace(" ", ""):
            return "jump" if key == "spin" else "run" if key == "runarms" else key
    return "still"


def _pose(kind: str, k: int, n: int, layer: int, sprite: str, view: int, lifted: float):
    geom = GEOMETRY.get(sprite, "body")
    part = {"tailFlung": "tail", "armNo": "arm", "legHang": "leg"}.get(geom, geom)
    side = SIDE_OF_LAYER.get(layer, 0) if part not in ("face", "head", "blink", "body", "shorts", "tail",
                                                         "swoosh", "whole") else 0
    generic = part.endswith("Generic")  # drawn small, placed at 2.337 times
    part = part.removesuffix("Generic")
    if generic and side == 0:
        side = 1
    x, y, sx, sy = REST.get((part, side)) or REST.get((part, 0)) or REST[("body", 0)]
    if generic:
        sx, sy = 2.337 * (1 if sx > 0 else -1), 2.337
    rot = 0.0  # counter-clockwise, degrees
    side_view = "3-4" in sprite or "SIDE" in sprite or "behind" in sprite
    if part == "head" and ("3-4" in sprite):
        x, y, sx, sy = SIDE_HEAD
    elif part == "face" and (side_view or sprite.startswith("face3-4")):
        x, y, sx, sy = SIDE_FACE
    elif part == "blink" and "copy" in sprite:  # over the eyes of the mirrored three-quarter face
        x, y, sx, sy = -4.51, -1.26, -0.9097, 0.9097
    swing = 0.0
    if kind == "no":
        shake = (-1) ** k * 0.04
        if part in ("head", "face"):
            x += shake
        if part == "hand" and layer in (3, 4):
            x, y, sx, sy = (-4.0585, -1.587, -1, 1) if layer == 3 else (-5.887, -1.5845, 1, 1)
            rot = (-1) ** k * 8.0 * side
            y += 0.05 * math.sin(k * 1.3)
        if part == "arm":
            swing = 35.0
    elif kind == "yes":
        if part == "arm":
            swing = 20.0 if k < 2 else 0.0
    elif kind == "take":
        if part in ("arm", "hand") and layer in (7, 8, 9, 22):
            swing = 30.0 + 25.0 * k
    elif kind == "jump":
        phase = k / max(1, n - 1)
        swing = 55.0 * math.sin(phase * math.pi * 3)
    elif kind == "run":
        swing = 32.0 * math.sin(2 * math.pi * k / 8)
    # Limbs turn about the shoulder or the hip; hands and feet follow the limb's end.
    if part in ("arm", "hand") and side and swing:
        ang = -swing * side if part == "arm" or layer not in (3, 4) else 0.0
        if kind == "run":
            ang = swing * side
        sh = SHOULDER[side]
        dx, dy = _rot(x - sh[0], y - sh[1], ang)
        x, y = sh[0] + dx, sh[1] + dy
        rot += ang
    # The jump tucks its turning legs; on the front standing legs it takes off and lands feet apart.
    standing = kind == "jump" and sprite in (FRONT[17], FRONT[18])
    if part in ("leg", "foot", "shortsLeg") and side and kind in ("run", "jump") and not standing:
        ang = (swing if kind == "run" else 25.0) * (-side if kind == "run" else side)
        hp = HIP[side]
        dx, dy = _rot(x - hp[0], y - hp[1], ang)
        x, y = hp[0] + dx, hp[1] + dy
        rot += ang
    if part == "tail" and kind in ("run", "jump"):
        rot += 12.0 * math.sin(k * 0.9)
    # The whole figure: the spin turns it over (mirrored about its middle) and lifts it; the run bobs.
    if view < 0 and part != "body":  # the body is drawn the same from both sides
        x = 2 * CENTER_X - x
        sx = -sx
        rot = -rot
    y += lifted
    rot = max(-88.0, min(88.0, rot))
    x = max(X_RANGE[0], min(X_RANGE[1], x))
    y = max(Y_RANGE[0], min(Y_RANGE[1], y))
    return x, y, sx, sy, -rot


def poses(frames, fixed, motion: str, clips, lengths) -> list[c.Pose]:
    fixed_at = {(p.layer, p.frame) for p in fixed}
    starts = [(cl.first, cl.name) for cl in clips]
    out: list[c.Pose] = []
    head_layer = 6
    for layer, fl in sorted(frames.items()):
        master_layer = layer if motion == MASTER_MOTION else TWEENED_TO_MASTER[layer]
        for f, (show, sprite) in enumerate(fl):
            if show == "B" or (layer, f) in fixed_at:
                continue
            first, name = max(s for s in starts if s[0] <= f)
            k, n = f - first, lengths[name]
            kind = _kind(name)
            view = 1
            lifted = 0.0
            if kind == "jump":
                # Mirrored once the figure has shown its back, until it faces front again.
                backs = [frames[head_layer][g][1] == "head3-4behind0000" for g in range(first, f + 1)]
                passes = sum(1 for i, b in enumerate(backs) if b and (i == 0 or not backs[i - 1]))
                head_now = frames[head_layer][f][1]
                view = -1 if passes % 2 == 1 and not head_now.startswith("headfgront") else 1
                height, sharp = JUMP_LIFT[motion]
                arc = math.sin(math.pi * min(1.0, k / (n - 3))) ** sharp
                lifted = height * arc if 0 < k < n - 3 else (-0.08 if k == 0 else 0)
            elif kind == "run":
                lifted = 0.08 * abs(math.sin(math.pi * k / 4))
            x, y, sx, sy, r = _pose(kind, k, n, master_layer, sprite, view, lifted)
            r = 0.0 if abs(r) < 5e-5 else r
            out.append(c.Pose(layer, f, f"{x:.4f}", f"{y:.4f}", f"{sx:g}", f"{sy:g}", f"{r:.4f}"))
    return out
