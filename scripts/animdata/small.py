#!/usr/bin/env python3
"""Writes the poses of the first character's face-and-gesture set and of his walk.

    scripts/animdata/small.py [SHEET.md] [--out DIR]

What each layer shows when is in characters/SmallAnimLibraries.cpp (the libraries' own tables); the
poses are art: every part starts where the first character's standing pose puts it (the rig of the
default pack is fitted to that pose), each clip adds a small motion (arms turned about their shoulders,
legs about their hips, the head tilted), and the joint model (animdata/CharacterJoints.json) then sets
every hand, foot, head and tail on its joint. The sheet argument is accepted so that animdata-check can
call every script alike; nothing is read from it. One file comes out: animdata/small/SmallArt.cpp.
"""

from __future__ import annotations

import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import common as c  # noqa: E402
import joints  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
TABLES = ROOT / "characters" / "SmallAnimLibraries.cpp"

# Where the standing pose puts each part (x, y, scaleX, scaleY), by the rig geometry the sprite uses and
# the side of its layer (1 the character's right, on the left of the screen).
REST = {
    ("head", 0): (-6.138, 0.2045, 1.284, 1.284), ("body", 0): (-5.2855, -1.9425, 1.284, 1.284),
    ("blink", 0): (-5.2915, -1.151, 1, 1), ("tail", 0): (-5.157, -1.019, 1, 1),
    ("arm", 1): (-5.249, -1.9155, -1, 1), ("arm", -1): (-4.663, -1.9155, 1, 1),
    ("armUp", 1): (-5.3435, 1.052, -1, 1.017), ("armUp", -1): (-4.5835, 1.052, 1, 1.017),
    ("armRaised", 1): (-5.249, -1.9155, -1, 1), ("armRaised", -1): (-4.663, -1.9155, 1, 1),
    ("hand", 1): (-5.2195, -2.6595, -1, 1), ("hand", -1): (-4.6935, -2.6595, 1, 1),
    ("leg", 1): (-5.349, -2.6525, 1, 1), ("leg", -1): (-4.555, -2.6525, -1, 1),
    ("foot", 1): (-5.605, -3.1235, 1, 1), ("foot", -1): (-4.286, -3.1235, -1, 1),
    ("pants", 0): (-4.955, -2.36, 1, 1), ("pantsLeg", 1): (-5.35, -2.62, 1, 1),
    ("pantsLeg", -1): (-4.56, -2.62, -1, 1),
}


def read_tables(name: str):
    """(clips [(name, first)], {layer: name}, {layer: [(show, sprite)] per frame}, total, runs
    [(layer, count, show, sprite)]) of one library, read from its arrays k<name>Clips, k<name>Layers and
    k<name>Runs."""
    text = TABLES.read_text(encoding="utf-8")

    def block(kind: str) -> str:
        start = text.index(f"k{name}{kind}[] = {{")
        return text[start : text.index("};", start)]

    clips = [(m.group(1), int(m.group(2))) for m in re.finditer(r'\{"([^"]+)", (\d+)\}', block("Clips"))]
    layers = {int(m.group(1)): m.group(2) for m in re.finditer(r'\{(\d+), "([^"]+)"', block("Layers"))}
    runs = [(int(m.group(1)), int(m.group(2)), m.group(3), m.group(4) or "")
            for m in re.finditer(r'\{(\d+), (\d+), ([KSB])(?:, "([^"]*)")?\}', block("Runs"))]
    frames: dict[int, list[tuple[str, str]]] = {}
    for layer, count, show, sprite in runs:
        frames.setdefault(layer, []).extend([(show, sprite)] * count)
    total = max(len(f) for f in frames.values())
    return clips, layers, frames, total, runs


def side_of(layer_name: str) -> int:
    s = joints.side_of(layer_name)
    return 1 if s == "R" else -1 if s == "L" else 0


def rest_pose(sprite: str, side: int):
    geom = rig_geometry(sprite)
    key = (geom, side) if (geom, side) in REST else (geom, 0)
    if key not in REST:
        key = (geom, 1) if (geom, 1) in REST else ("body", 0)
    x, y, sx, sy = REST[key]
    return [x, y, sx, sy, 0.0]


_GEOMETRY: dict[str, str] = {}


def rig_geometry(sprite: str) -> str:
    if not _GEOMETRY:
        text = (ROOT / "assetgen" / "MonkeyTable.h").read_text(encoding="utf-8")
        block = text[text.index("kTobbleSprites") : text.index("// ---- Quenna")]
        for name, geom in re.findall(r'MonkeySprite\{"([^"]*)",[^}]*"([^"]*)"\}', block):
            _GEOMETRY.setdefault(name, geom)
    return _GEOMETRY.get(sprite, "body")


# ---- the motions -----------------------------------------------------------------------------------


def gesture_motion(clip: str, k: int, n: int, part: str, side: int, sprite: str):
    """(dx, dy, turn clockwise, mirrored) of one part on clip frame k."""
    variant = joints.read_rig("Tobble")[sprite].variant if sprite in joints.read_rig("Tobble") else ""
    lift = 0.12 * abs(math.sin(math.pi * k / 4)) if clip in ("animCheer", "animBigCheer") else 0.0
    if clip == "animNo" and part == "arm":
        return 0.0, 0.0, (-1) ** k * 12.0 * side, False
    if clip in ("animThinking", "animIdea") and part == "arm" and side == -1:
        if variant == "Reach":  # the idea: the forearm points up, the finger raised
            return 0.0, 0.0, 180.0, False
        return 0.0, 0.0, -10.0, True  # the bent forearm turned in, its hand under the chin
    if clip == "animThinking" and part == "head":
        return 0.0, 0.0, 4.0 * math.sin(math.pi * k / max(1, n - 1)), False
    return 0.0, lift, 0.0, False


def walk_motion(clip: str, k: int, n: int, part: str, side: int, sprite: str):
    """(dx, dy, turn clockwise, mirrored): legs and arms swing against each other, the body bobs."""
    swing = math.sin(2 * math.pi * k / n)
    if part in ("leg", "pantsLeg"):
        return 0.0, 0.0, 22.0 * swing * (1 if side >= 0 else -1), False
    if part == "arm":
        return 0.0, 0.0, -25.0 * swing * (1 if side >= 0 else -1), False
    return 0.0, 0.03 * abs(swing), 0.0, False


def author(name: str, motion, origin=(0.0, 0.0)) -> list[c.Pose]:
    """The library's poses, every one moved by -origin."""
    clips, layers, frames, total, _ = read_tables(name)
    model, rig = joints.load_model("Tobble"), joints.read_rig("Tobble")
    starts = [(first, clip) for clip, first in clips]
    lengths = {clip: (starts[i + 1][0] if i + 1 < len(starts) else total) - first
               for i, (first, clip) in enumerate(starts)}
    poses: dict[tuple[int, int], tuple] = {}
    for f in range(total):
        first, clip = max(s for s in starts if s[0] <= f)
        k, n = f - first, lengths[clip]
        frame = {}
        for layer, fl in frames.items():
            show, sprite = fl[f]
            if show == "B":
                continue
            part = rig_geometry(sprite)
            side = side_of(layers[layer])
            if side == 0 and part in ("arm", "hand", "leg", "foot", "pantsLeg", "armUp", "armRaised"):
                side = -1  # the unsided slot in front of the face carries the left forearm
            p = rest_pose(sprite, side)
            dx, dy, turn, mirrored = motion(clip, k, n, part, side, sprite)
            p[4] = turn  # a limb turns about its own joint, the sprite's pivot; the head tilts
            if mirrored:
                p[2] = -p[2]
            p[0] += dx
            p[1] += dy
            frame[layer] = joints.Shown(sprite, tuple(p), layers[layer])
        for o, pose in joints.mend_frame(model, rig, dict(frame), set()).items():
            frame[o] = joints.Shown(frame[o].sprite, pose, frame[o].name)
        for o, s in frame.items():
            poses[(o, f)] = s.pose
    # what the player would not write is set a hair off, as in the other libraries
    spans = [(first, lengths[clip]) for first, clip in starts]
    for layer, fl in frames.items():
        rows = []
        for f, (show, _) in enumerate(fl):
            v = poses.get((layer, f))
            rows.append((show, v, None))
        for f, v in joints.written_anew(rows, spans, set()).items():
            poses[(layer, f)] = v
    out = []
    for (layer, f), (x, y, sx, sy, rot) in sorted(poses.items()):
        x, y = x - origin[0], y - origin[1]
        out.append(c.Pose(layer, f, f"{x:.4f}", f"{y:.4f}", f"{sx:g}", f"{sy:g}",
                          "0" if abs(rot) < 5e-5 else f"{rot:.4f}"))
    return out


def holding_tweens(name: str, poses: list[c.Pose]) -> list[c.Tween]:
    """The tweens of the static runs that end on another drawing: such a run holds its pose, as the next
    drawing's pose is not one for this drawing to move to (the player draws the in-between poses)."""
    clips, _, frames, total, runs = read_tables(name)
    at = {(p.layer, p.frame): p for p in poses}
    out = []
    first = {layer: 0 for layer in frames}
    for layer, count, show, sprite in runs:
        f = first[layer]
        first[layer] += count
        after = frames[layer][f + count] if f + count < total else ("B", "")
        if show != "S" or after[1] == sprite:
            continue
        clip_first = max(s for _, s in clips if s <= f)
        p = at[(layer, f)]
        pose = (p.x, p.y, p.scale_x, p.scale_y, p.rotation)
        out.append(c.Tween(layer, f, pose, pose, f"{count / 30:.9g}", f"{(f - clip_first) / 30:.9g}"))
    return out


def main() -> None:
    args = sys.argv[1:]
    out = ROOT / "animdata" / "small"
    if "--out" in args:
        out = Path(args[args.index("--out") + 1])
    w = c.CppWriter("scripts/animdata/small.py", ["characters/SmallAnimLibraryPoses.h"], "smallposes",
                    "The first character's gesture set and walk: every keyframe's pose, each part on its joint.")
    # The gesture set's eyelids first come in on a tween that starts from where the clip's start laid the
    # blank layer out, its origin: the set is drawn with the eyelids' place there.
    kvrt = author("Kvrt", gesture_motion, REST[("blink", 0)][:2])
    w.poses("kKvrtArt", kvrt)
    w.tweens("kKvrtTweens", holding_tweens("Kvrt", kvrt))
    w.poses("kWalkArt", author("ClothingDemo", walk_motion))
    w.raw("""std::span<const animtable::Pose> KvrtTobble() { return kKvrtArt; }
std::span<const animtable::Tween> KvrtTobbleTweens() { return kKvrtTweens; }
std::span<const animtable::Pose> ClothingDemo() { return kWalkArt; }""")
    w.write(out / "SmallArt.cpp")
    print(f"wrote {out}/SmallArt.cpp")


if __name__ == "__main__":
    main()
