#!/usr/bin/env python3
"""Writes the first character's two libraries as compact tables.

    scripts/animdata/first.py SHEET.md

SHEET.md is the markdown document with the libraries' data sheets (sections titled "First character's
master animation library" and "First character's tweened animation library"). Two files come out:

- animdata/first/TobbleTables.cpp: what the sheets fix (clips, layers, the tweened library's sprite runs,
  its static frames, tweens and extra sprite announcements, the rest poses and other rows the sheets give);
- animdata/first/TobbleArt.cpp: the art, kept apart: the master library's sprite timeline (the sheet
  gives its counts, names and outline but not every frame) and the poses of every keyframe the sheets
  leave to the drawings, authored by art.py.

Before writing, every total the sheets state is checked against what was built; a mismatch stops the
script and nothing is written.
"""

from __future__ import annotations

import json
import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import common as c  # noqa: E402
import first_art  # noqa: E402
import joints  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
MASTER = "First character's master animation library"
TWEENED = "First character's tweened animation library"


def order_of(cell: str) -> int:
    m = re.match(r"\s*(\d+)", cell)
    if not m:
        raise c.SheetError(f"no display order in {cell!r}")
    return int(m.group(1))


# ---- the tweened library ------------------------------------------------------------------------------


def parse_run_items(body: str) -> list[tuple[str, str, int]]:
    """'"a" 1, blank 2, "b" static 6.' as [(show, sprite, count)]."""
    out = []
    for item in c.split_top(body.rstrip(".")):
        m = re.fullmatch(r'blank\s+(\d+)', item)
        if m:
            out.append(("B", "", int(m.group(1))))
            continue
        m = re.fullmatch(r'"([^"]*)"\s+(static\s+)?(\d+)', item)
        if not m:
            raise c.SheetError(f"not a sprite run: {item!r}")
        out.append(("S" if m.group(2) else "K", m.group(1), int(m.group(3))))
    return out


def tweened(sheet: str):
    s = c.section(sheet, TWEENED)
    clips_t = c.find_table(s, header=["#", "clip", "first timeline frame", "frames"])
    clips = [c.Clip(c.one_quoted(r[1]), c.integer(r[2])) for r in clips_t.rows]
    lengths = {c.one_quoted(r[1]): c.integer(r[3]) for r in clips_t.rows}
    layers_t = c.find_table(s, header=["display order", "layer name", "display order", "layer name"])
    layers = []
    for r in layers_t.rows:
        for k in (0, 2):
            if r[k].strip():
                layers.append(c.Layer(c.integer(r[k]), c.quoted(r[k + 1])[0]))
    layers.sort(key=lambda l: l.order)
    total = sum(lengths.values())

    # frames[layer] = list of (show, sprite) per timeline frame
    frames = {l.order: [("B", "")] * total for l in layers}
    rest_t = c.find_table(s, caption='The rest pose, "animTobbleStandFront"')
    poses: list[c.Pose] = []
    for r in rest_t.rows:
        o = order_of(r[0])
        frames[o][0] = ("K", c.one_quoted(r[1]))
        poses.append(c.Pose(o, 0, *[c.number_text(v) for v in r[2:7]]))
    for clip in clips[1:]:
        items = c.bullets_after(s, f'"{clip.name}" ({lengths[clip.name]} frames):')
        for item in items:
            o, _name, body = c.layer_head(item)
            f = clip.first
            for show, sprite, n in parse_run_items(body):
                for k in range(n):
                    frames[o][f + k] = (show, sprite)
                f += n
            if f != clip.first + lengths[clip.name]:
                raise c.SheetError(f"{clip.name} layer {o}: runs cover {f - clip.first} frames")

    # Rows of the run clip in full and the other static frames: poses the sheet fixes.
    run_t = c.find_table(s, header=["clip frame", "timeline frame", "kind", "sprite"])
    for r in run_t.rows:
        fnum = c.integer(r[1])
        want = ("S" if r[2] == "static" else "K", c.one_quoted(r[3]))
        if frames[23][fnum] != want:
            raise c.SheetError(f"run clip frame {fnum}: rows say {want}, runs say {frames[23][fnum]}")
        poses.append(c.Pose(23, fnum, *[c.number_text(v) for v in r[4:9]]))
    static_t = c.find_table(s, header=["clip", "layer", "clip frame", "timeline frame"])
    for r in static_t.rows:
        o, fnum = order_of(r[1]), c.integer(r[3])
        if frames[o][fnum] != ("S", c.one_quoted(r[4])):
            raise c.SheetError(f"static row {o}/{fnum} disagrees with the runs")
        poses.append(c.Pose(o, fnum, *[c.number_text(v) for v in r[5:10]]))

    tween_t = c.find_table(s, header=["#", "clip", "layer", "timeline frame", "span (clip frames)"])
    tweens = []
    for r in tween_t.rows:
        col = lambda name: tween_t.col(r, name)  # noqa: E731
        sp, ss, sr = c.numbers_text(col("start position")), c.numbers_text(col("start scale")), col("start rotation")
        ep, es, er = c.numbers_text(col("end position")), c.numbers_text(col("end scale")), col("end rotation")
        tweens.append(
            c.Tween(order_of(col("layer")), c.integer(col("timeline frame")),
                    (sp[0], sp[1], ss[0], ss[1], c.number_text(sr)),
                    (ep[0], ep[1], es[0], es[1], c.number_text(er)),
                    c.number_text(col("duration")), c.number_text(col("offset"))))

    # The extra announcements: "layers 3 and 4 at timeline frames 2, 3, ... and layer 23 at ...".
    para = next(l for l in s.splitlines() if "In addition to step 5" in l)
    marks = []
    for who, at in re.findall(r"(layers? [\d ,and]+?) at timeline frames ([\d ,and]+\d)", para):
        for o in c.order_list(who.split(" ", 1)[1]):
            for fnum in c.order_list(at):
                marks.append(c.Mark(o, fnum))
    marks.sort(key=lambda m: (m.layer, m.frame))

    runs = []
    for l in layers:
        runs += c.runs_from_frames(l.order, frames[l.order], [t.frame for t in tweens if t.layer == l.order])
    return dict(section=s, clips=clips, layers=layers, total=total, frames=frames, runs=runs, poses=poses,
                tweens=tweens, marks=marks, lengths=lengths)


def check_tweened(t) -> None:
    s = t["section"]
    ch = c.Checks()
    frames = t["frames"]
    keyed = sum(1 for fl in frames.values() for sh, _ in fl if sh == "K")
    static = sum(1 for fl in frames.values() for sh, _ in fl if sh == "S")
    blank = sum(1 for fl in frames.values() for sh, _ in fl if sh == "B")
    ch.equal("keyed / static / blank", (keyed, static, blank), (544, 28, 992))
    ch.equal("tweens", len(t["tweens"]), 14)
    ch.equal("static runs, one per tween", sum(1 for r in t["runs"] if r.show == "S"), len(t["tweens"]))
    g = c.graphics_of(t["runs"], t["marks"])
    ch.equal("graphics", len(g), 201)
    ch.equal("distinct sprite names", len(set(g)), 82)
    listed = c.quoted(next(l for l in s.splitlines() if l.startswith("Sprite names.")).split("The full list:")[1])
    ch.equal("sprite names", sorted(set(g)), sorted(listed))
    ch.equal("first graphics", g[:3], ["tobble run foot 010000", "tobble run leg 010000", "tobble hand run 010000"])
    # Drawn frames per clip and layer against the table of the sheet.
    table = c.find_table(s, header=["display order, layer"])
    clip_names = [c.one_quoted(h) for h in table.header[1:]]
    for r in table.rows:
        if not re.match(r"\d", r[0]):
            continue
        o = order_of(r[0])
        for name, cell in zip(clip_names, r[1:]):
            clip = next(x for x in t["clips"] if x.name == name)
            span = frames[o][clip.first : clip.first + t["lengths"][name]]
            k = sum(1 for sh, _ in span if sh == "K")
            st = sum(1 for sh, _ in span if sh == "S")
            m = re.fullmatch(r"(\d+)(?: \+ (\d+) static)?", cell.strip())
            want = (0, 0) if cell.strip() == "-" else (int(m.group(1)), int(m.group(2) or 0))
            ch.equal(f"{name} layer {o}", (k, st), want)
    ch.finish()


# ---- the master library -------------------------------------------------------------------------------


def master(sheet: str):
    s = c.section(sheet, MASTER)
    clips_t = c.find_table(s, header=["Clip (in `anims` order)"])
    clips = [c.Clip(c.one_quoted(r[0]), c.integer(r[1])) for r in clips_t.rows]
    lengths = {c.one_quoted(r[0]): c.integer(r[2]) for r in clips_t.rows}
    clip_totals = {c.one_quoted(r[0]): tuple(c.integer(v) for v in r[3:6]) for r in clips_t.rows}
    layers_t = c.find_table(s, header=["Display order", "Layer name"])
    layers = [c.Layer(c.integer(r[0]), c.one_quoted(r[1])) for r in layers_t.rows]
    layer_totals = {c.integer(r[0]): c.integer(r[3]) for r in layers_t.rows}
    counts_t = c.find_table(s, header=["Clip", "Keyframes by layer"])
    counts: dict[str, dict[int, int]] = {}
    for r in counts_t.rows:
        for name in c.quoted(r[0]):
            counts[name] = c.counts_by_layer(r[1])
    after = s.split("listed in the order of their first `AddGraphic`:", 1)[1].lstrip("\n")
    sprite_order = c.quoted(after.split("\n\n", 1)[0])
    names_at = next(l for l in s.splitlines() if l.startswith("- `LoadAnimNames()`")).split("order:")[1]
    anim_names = c.quoted(re.split(r'"\.\s', names_at, maxsplit=1)[0] + '"')

    poses = []
    stand_t = c.find_table(s, caption='The "stand" frame in full')
    fixed_sprites = {}
    for r in stand_t.rows:
        o = order_of(r[0])
        fixed_sprites[(o, 0)] = c.one_quoted(r[1])
        poses.append(c.Pose(o, 0, *[c.number_text(v) for v in r[2:7]]))
    tell_t = c.find_table(s, caption="Further telling rows")
    for r in tell_t.rows:
        fnum, o = c.integer(r[0]), c.integer(r[2])
        fixed_sprites[(o, fnum)] = c.one_quoted(r[3])
        poses.append(c.Pose(o, fnum, *[c.number_text(v) for v in r[4:9]]))
    poses.sort(key=lambda p: (p.layer, p.frame))
    total = sum(lengths.values())
    return dict(section=s, clips=clips, lengths=lengths, clip_totals=clip_totals, layers=layers,
                layer_totals=layer_totals, counts=counts, sprite_order=sprite_order, anim_names=anim_names,
                poses=poses, fixed_sprites=fixed_sprites, total=total)


def check_master(m, frames) -> None:
    ch = c.Checks()
    clips, lengths = m["clips"], m["lengths"]
    ch.equal("clip names", m["anim_names"], ["None"] + [x.name for x in clips])
    for clip in clips:
        span = range(clip.first, clip.first + lengths[clip.name])
        want_counts = m["counts"][clip.name]
        shown = 0
        kf = 0
        for l in m["layers"]:
            k = sum(1 for f in span if frames[l.order][f][0] == "K")
            ch.equal(f"{clip.name} layer {l.order} keyframes", k, want_counts.get(l.order, 0))
            shown += k > 0
            kf += k
        want = m["clip_totals"][clip.name]
        ch.equal(f"{clip.name} totals", (shown, kf, len(m["layers"]) * lengths[clip.name] - kf), want)
    for l in m["layers"]:
        ch.equal(f"layer {l.order} keyframes", sum(1 for sh, _ in frames[l.order] if sh == "K"),
                 m["layer_totals"][l.order])
    for (o, fnum), sprite in m["fixed_sprites"].items():
        ch.equal(f"sprite of layer {o} at {fnum}", frames[o][fnum], ("K", sprite))
    runs = []
    for l in m["layers"]:
        runs += c.runs_from_frames(l.order, frames[l.order])
    g = c.graphics_of(runs)
    ch.equal("graphics", len(g), 231)
    ch.equal("first and last graphics", (g[0], g[-1]), ("tobble run foot 010000", "tobble tail 04b0000"))
    order = list(dict.fromkeys(g))
    ch.equal("sprite names in order of first announcement", order, m["sprite_order"])
    ch.equal("head3-4front0000 announcements", g.count("head3-4front0000"), 8)
    ch.equal("tobble spin leg 050000 announcements", g.count("tobble spin leg 050000"), 10)
    ch.finish()


def follow_tweens(t, overlay: list[c.Pose]) -> list[c.Pose]:
    """The art meets the tweens: a keyed frame right after a span stands at the tween's end pose, and the
    keyed frames before a span in its clip at its start pose (the motion reads as one glide)."""
    at = {(p.layer, p.frame): p for p in overlay}
    frames = t["frames"]
    for tw in t["tweens"]:
        length = round(float(tw.duration) * 30)
        clip = max((x for x in t["clips"] if x.first <= tw.frame), key=lambda x: x.first)
        after = tw.frame + length
        if after < clip.first + t["lengths"][clip.name] and frames[tw.layer][after][0] == "K" and (tw.layer, after) in at:
            at[(tw.layer, after)] = c.Pose(tw.layer, after, *tw.end)
        for f in range(clip.first, tw.frame):
            if frames[tw.layer][f][0] == "K" and (tw.layer, f) in at:
                at[(tw.layer, f)] = c.Pose(tw.layer, f, *tw.start)
    return sorted(at.values(), key=lambda p: (p.layer, p.frame))


def tween_ends(t) -> set[tuple[int, int]]:
    """The keyed frames follow_tweens stands at a tween's start or end pose."""
    out = set()
    frames = t["frames"]
    for tw in t["tweens"]:
        clip = max((x for x in t["clips"] if x.first <= tw.frame), key=lambda x: x.first)
        after = tw.frame + round(float(tw.duration) * 30)
        if after < clip.first + t["lengths"][clip.name] and frames[tw.layer][after][0] == "K":
            out.add((tw.layer, after))
        out |= {(tw.layer, f) for f in range(clip.first, tw.frame) if frames[tw.layer][f][0] == "K"}
    return out


def tweened_pose(t, layer: int, f: int):
    """Where the player shows a tweened run's frame: on its tween, eased as the player eases it."""
    clip = max((x for x in t["clips"] if x.first <= f), key=lambda x: x.first)
    at = (f - clip.first) / 30
    for tw in t["tweens"]:
        d, o = float(tw.duration), float(tw.offset)
        if tw.layer == layer and tw.frame <= f and o - 1e-4 <= at <= o + d + 1e-4 and d > 0:
            u = min(1.0, (at - o) / d)
            u = 1 - (1 - u) * (1 - u)
            return tuple(float(a) + (float(b) - float(a)) * u for a, b in zip(tw.start, tw.end))
    return None


def meet_joints(frames, given: list[c.Pose], overlay: list[c.Pose], layers, total: int, t=None) -> list[c.Pose]:
    """The overlay moved where a part has left its joint: the given rows and the tweened runs stay, the
    authored keyframes around them move to meet them (animdata/CharacterJoints.json)."""
    names = {l.order: l.name for l in layers}
    value = lambda p: tuple(float(v) for v in (p.x, p.y, p.scale_x, p.scale_y, p.rotation))  # noqa: E731
    fixed = {(p.layer, p.frame): value(p) for p in given}
    if t is not None:
        for (o, f) in tween_ends(t):
            fixed.setdefault((o, f), None)
        for o, fl in frames.items():
            for f, (show, _) in enumerate(fl):
                if show == "S" and tweened_pose(t, o, f) is not None:
                    fixed[(o, f)] = tweened_pose(t, o, f)
    authored = {(p.layer, p.frame): p for p in overlay}

    def frame_at(f):
        out = {}
        for o, fl in frames.items():
            show, sprite = fl[f]
            if show == "B":
                continue
            p = fixed.get((o, f)) or (value(authored[(o, f)]) if (o, f) in authored else None)
            if p is None:  # a frame the overlay and the rows leave open holds the layer's last pose
                g = max((q for q in given if q.layer == o and q.frame <= f), key=lambda q: q.frame, default=None)
                p = value(g) if g else (0.0, 0.0, 1.0, 1.0, 0.0)
            out[o] = joints.Shown(sprite, p, names[o])
        return out

    def fixed_at(f):
        return {o for o, fl in frames.items() if fl[f][0] == "S" or (o, f) in fixed or (o, f) not in authored}

    # inside the ranges the master library's data states for every keyframe
    limits = (first_art.X_RANGE, first_art.Y_RANGE)
    for (o, f), pose in joints.mend_library("Tobble", total, frame_at, fixed_at, limits).items():
        p = authored[(o, f)]
        rot = p.rotation if abs(pose[4] - float(p.rotation)) < 5e-5 else f"{pose[4]:.4f}"
        authored[(o, f)] = c.Pose(o, f, f"{pose[0]:.4f}", f"{pose[1]:.4f}", p.scale_x, p.scale_y, rot)
    return sorted(authored.values(), key=lambda p: (p.layer, p.frame))


def write_anew(frames, given: list[c.Pose], overlay: list[c.Pose], clips, lengths, t=None) -> list[c.Pose]:
    """The overlay's keyframes that the player would not write set a hair off (joints.written_anew)."""
    value = lambda p: tuple(float(v) for v in (p.x, p.y, p.scale_x, p.scale_y, p.rotation))  # noqa: E731
    authored = {(p.layer, p.frame): p for p in overlay}
    given_at = {(p.layer, p.frame): p for p in given}
    spans = [(cl.first, lengths[cl.name]) for cl in clips]
    for o, fl in frames.items():
        last = None
        rows = []
        for f, (show, _) in enumerate(fl):
            p = given_at.get((o, f)) or authored.get((o, f))
            last = value(p) if p else last
            held = tweened_pose(t, o, f) if t is not None and show == "S" else None
            rows.append((show, last, held))
        for f, v in joints.written_anew(rows, spans, {f for (lo, f) in given_at if lo == o}).items():
            if f < 0:
                raise c.SheetError(f"layer {o} at {-1 - f}: a given row the player would not write")
            p = authored[(o, f)]
            x = p.x if v[0] == float(p.x) else f"{v[0]:.4f}"
            authored[(o, f)] = c.Pose(o, f, x, p.y, f"{v[2]:g}", f"{v[3]:g}",
                                      p.rotation if v[4] == float(p.rotation) else f"{v[4]:.4f}")
    return sorted(authored.values(), key=lambda p: (p.layer, p.frame))


# Drawings the default pack paints the same on both sides of their upright middle line (a fist's curled
# fingers, the shorts' cut, the standing leg, the foot seen from its toes): mirrored on that line they look
# alike, so their keyframes may take either sign of scaleX without a visible change.
MIRROR_ALIKE = {("Hand", "Fist"), ("Shorts", "Plain"), ("Leg", "Hang"), ("Foot", "Even")}
# Parts with nothing hanging from them, turned a little about the joint they hang by.
TURN_ALIKE = {"Face", "Shorts"}
SMALL_TURN = 0.5  # degrees: too little to see on a face or the shorts, yet a real turn


def _pose_values(p: c.Pose) -> tuple[float, ...]:
    return tuple(float(v) for v in (p.x, p.y, p.scale_x, p.scale_y, p.rotation))


# The master library's data gives the ranges of its keyframes' values; the art reaches each end.
RANGES = (("x", first_art.X_RANGE), ("y", first_art.Y_RANGE), ("scaleX", (-2.337, 2.337)),
          ("scaleY", (-2.337, 4.394)), ("rotation", (-89.188736, 89.138916)))


def reach_ends(frames, given: list[c.Pose], overlay: list[c.Pose], clips) -> list[c.Pose]:
    """The authored keyframes that carry the ends of the stated ranges no given row carries: the second
    "yes" with both stretched arms thrown out in a V (the far left and far right), the side jump's deepest
    crouch and its top (the whole frame moved, so its joints hold), and the spin's whoosh drawn long and
    turned to lie across the turn (the longest and the most turned)."""
    first = {cl.name: cl.first for cl in clips}
    authored = {(p.layer, p.frame): p for p in overlay}
    given_frames = {p.frame for p in given}
    rig = joints.read_rig("Tobble")

    def throw_out(layer: int, f: int, x_end: float) -> None:
        # Turned about the shoulder until the arm's pivot (the hand drawn at its top) stands at x_end.
        p = authored[(layer, f)]
        x, y, sx, sy, rot = _pose_values(p)
        g = rig[frames[layer][f][1]].geometry
        lx, ly = (g.x0 - g.px) / g.scale * sx, (g.y0 - g.py) / g.scale * sy  # the shoulder, from the pivot
        a = math.radians(-rot)
        shx = x + lx * math.cos(a) - ly * math.sin(a)
        shy = y + lx * math.sin(a) + ly * math.cos(a)
        ux, uy = -lx, -ly  # the pivot from the shoulder, unturned
        r, alpha = math.hypot(ux, uy), math.atan2(uy, ux)
        turn = math.acos((x_end - shx) / r) - alpha
        turn = min((turn, -math.acos((x_end - shx) / r) - alpha), key=abs)
        new_y = shy + ux * math.sin(turn) + uy * math.cos(turn)
        authored[(layer, f)] = c.Pose(layer, f, repr(x_end), f"{new_y:.4f}", p.scale_x, p.scale_y,
                                      f"{-math.degrees(turn):.4f}")

    yes3 = first["yes"] + 3
    throw_out(9, yes3, first_art.X_RANGE[0])
    throw_out(10, yes3, first_art.X_RANGE[1])

    def lift_frame_to(end: float, pick) -> None:
        jump = range(first["side jump"], first["run"])
        ys = [(float(p.y), p.frame) for (o, f), p in authored.items() if f in jump]
        y, f = pick(ys)
        if f in given_frames:
            raise c.SheetError(f"the side jump's frame {f} reaches {y}, but a given row stands there")
        for (o, g), p in list(authored.items()):
            if g == f:
                authored[(o, g)] = c.Pose(o, g, p.x, f"{float(p.y) + end - y:.4f}", p.scale_x, p.scale_y,
                                          p.rotation)

    lift_frame_to(first_art.Y_RANGE[0], min)
    lift_frame_to(first_art.Y_RANGE[1], max)

    whoosh = max(f for f in range(first["side jump"], first["run"]) if frames[25][f][1] == "tobble spin extra0000")
    p = authored[(25, whoosh)]
    authored[(25, whoosh)] = c.Pose(25, whoosh, p.x, p.y, p.scale_x, "4.394", "89.138916")
    return sorted(authored.values(), key=lambda q: (q.layer, q.frame))


def unmirror(frames, overlay: list[c.Pose]) -> list[c.Pose]:
    """The authored keyframes of drawings alike on both sides, mirrored on X, drawn unmirrored at the
    place that shows the same picture (the middle line stays where it was)."""
    rig = joints.read_rig("Tobble")
    out = []
    for p in overlay:
        art = rig.get(frames[p.layer][p.frame][1])
        x, y, sx, sy, rot = _pose_values(p)
        if art is None or (art.part, art.variant) not in MIRROR_ALIKE or sx >= 0:
            out.append(p)
            continue
        g = art.geometry
        middle = (0.5 - g.pu) * (g.x1 - g.x0) / g.scale  # the middle line, from the pivot, sprite units
        nx, ny = joints.place((x, y, sx, sy, rot), (2 * middle, 0.0))
        out.append(c.Pose(p.layer, p.frame, f"{nx:.4f}", f"{ny:.4f}", f"{-sx:g}", p.scale_y, p.rotation))
    return out


def half_turn_alike() -> set[tuple[str, str]]:
    data = json.loads(joints.MODEL_FILE.read_text(encoding="utf-8"))
    return {tuple(k.split("/")) for k in data["common"].get("halfTurnAlike", {}).get("parts", [])}


def mirror_on_y(frames, overlay: list[c.Pose], count: int) -> list[c.Pose]:
    """The first `count` authored keyframes mirrored on X of a drawing alike turned half round its middle
    (animdata/CharacterJoints.json), mirrored on Y from across its middle instead: the same picture."""
    rig = joints.read_rig("Tobble")
    alike = half_turn_alike()
    out = []
    for p in sorted(overlay, key=lambda q: (q.layer, q.frame)):
        art = rig.get(frames[p.layer][p.frame][1])
        x, y, sx, sy, rot = _pose_values(p)
        if count <= 0 or art is None or (art.part, art.variant) not in alike or sx >= 0 or sy <= 0:
            out.append(p)
            continue
        g = art.geometry
        w, h = (g.x1 - g.x0) / g.scale, (g.y1 - g.y0) / g.scale
        nx, ny = joints.place((x, y, sx, sy, rot), ((1 - 2 * g.pu) * w, (1 - 2 * g.pv) * h))
        out.append(c.Pose(p.layer, p.frame, f"{nx:.4f}", f"{ny:.4f}", f"{-sx:g}", f"{-sy:g}", p.rotation))
        count -= 1
    return out


def turn_a_little(frames, overlay: list[c.Pose], count: int) -> list[c.Pose]:
    """Turns the first `count` authored keyframes at turn 0 of the parts in TURN_ALIKE by SMALL_TURN about
    their joint, so that the joint stays where it was."""
    rig = joints.read_rig("Tobble")
    model = joints.load_model("Tobble")
    out = []
    for p in sorted(overlay, key=lambda q: (q.layer, q.frame)):
        art = rig.get(frames[p.layer][p.frame][1])
        x, y, sx, sy, rot = _pose_values(p)
        if count <= 0 or art is None or art.part not in TURN_ALIKE or rot != 0:
            out.append(p)
            continue
        hang = next(h for h in model["hangs"] if h["child"].split(".")[0] == art.part)
        local = joints.joint_points(model, art, hang["child"].split(".")[1])[0]
        jx, jy = joints.place((x, y, sx, sy, 0.0), local)
        ox, oy = joints.place((0.0, 0.0, sx, sy, SMALL_TURN), local)
        out.append(c.Pose(p.layer, p.frame, f"{jx - ox:.4f}", f"{jy - oy:.4f}", p.scale_x, p.scale_y,
                          f"{SMALL_TURN:.4f}"))
        count -= 1
    return out


def check_master_poses(given: list[c.Pose], overlay: list[c.Pose], frames) -> None:
    """The totals the master library states over the keyframes as passed to AddFrame."""
    ch = c.Checks()
    poses = {(p.layer, p.frame): p for p in overlay} | {(p.layer, p.frame): p for p in given}
    ch.equal("keyframes with a pose", len(poses), 856)
    vals = [_pose_values(p) for p in poses.values()]
    ch.equal("turns of 0", sum(1 for v in vals if v[4] == 0), 449)
    ch.equal("mirrored on X", sum(1 for v in vals if v[2] < 0), 215)
    ch.equal("mirrored on Y", sum(1 for v in vals if v[3] < 0), 9)
    ch.equal("mirrored on both axes", sum(1 for v in vals if v[2] < 0 and v[3] < 0), 0)
    ch.equal("scale 0", sum(1 for v in vals if v[2] == 0 or v[3] == 0), 0)
    for i, (what, (lo, hi)) in enumerate(RANGES):
        ch.equal(f"{what} inside its range", [v for v in vals if not lo <= v[i] <= hi], [])
        ch.equal(f"{what} from end to end", (min(v[i] for v in vals), max(v[i] for v in vals)), (lo, hi))
    for (o, f), p in poses.items():
        sprite = frames[o][f][1]
        sx, sy = abs(float(p.scale_x)), abs(float(p.scale_y))
        if sprite.startswith("tobble body"):
            ch.equal(f"body scaleX at {f}", float(p.scale_x), 1.284)
        elif sprite.startswith("headfgront copy"):
            ch.equal(f"front head size at {f}", (sx, sy), (1.284, 1.284))
        elif sprite in ("head3-4front0000", "head3-4behind0000"):
            ch.equal(f"turned head size at {f}", {round(sx, 3), round(sy, 3)} <= {1.168, 1.169}, True)
    ch.finish()


# ---- writing ------------------------------------------------------------------------------------------


def main() -> None:
    args = c.main_args(__doc__.splitlines()[0])
    sheet = c.read_text(args.sheet)
    out = Path(args.out) if args.out else ROOT / "animdata" / "first"
    t = tweened(sheet)
    check_tweened(t)
    m = master(sheet)
    mframes = first_art.master_frames(m, t)
    check_master(m, mframes)
    mruns = []
    for l in m["layers"]:
        mruns += c.runs_from_frames(l.order, mframes[l.order])
    moverlay = first_art.poses(mframes, m["poses"], first_art.MASTER_MOTION, m["clips"], m["lengths"])
    toverlay = first_art.poses(t["frames"], t["poses"], first_art.TWEENED_MOTION, t["clips"], t["lengths"])
    toverlay = follow_tweens(t, toverlay)
    moverlay = meet_joints(mframes, m["poses"], moverlay, m["layers"], m["total"])
    toverlay = meet_joints(t["frames"], t["poses"], toverlay, t["layers"], t["total"], t)
    moverlay = reach_ends(mframes, m["poses"], moverlay, m["clips"])
    moverlay = unmirror(mframes, moverlay)
    mirrored_y = sum(1 for p in moverlay + m["poses"] if float(p.scale_y) < 0)
    moverlay = mirror_on_y(mframes, moverlay, 9 - mirrored_y)
    # As many small turns as take the turns of 0 to the stated count, with the nudges write_anew makes.
    trial = write_anew(mframes, m["poses"], moverlay, m["clips"], m["lengths"])
    zero = sum(1 for p in trial if float(p.rotation) == 0) + sum(1 for p in m["poses"] if float(p.rotation) == 0)
    moverlay = turn_a_little(mframes, moverlay, zero - 449)
    moverlay = write_anew(mframes, m["poses"], moverlay, m["clips"], m["lengths"])
    check_master_poses(m["poses"], moverlay, mframes)
    toverlay = write_anew(t["frames"], t["poses"], toverlay, t["clips"], t["lengths"], t)

    w = c.CppWriter("scripts/animdata/first.py", ["animdata/first/TobbleTables.h"], "animdata::first",
                    "What the libraries' data fixes: clips, layers, runs, given poses, tweens.")
    w.clips("kMasterClips", m["clips"])
    w.layers("kMasterLayers", m["layers"])
    w.poses("kMasterPoses", m["poses"])
    w.raw("constexpr const char* kMasterAnimNames[] = {\n    "
          + ", ".join(c.cpp_string(n) for n in m["anim_names"]) + ",\n};")
    w.clips("kTweenedClips", t["clips"])
    w.layers("kTweenedLayers", t["layers"])
    w.runs("kTweenedRuns", t["runs"])
    w.poses("kTweenedPoses", sorted(t["poses"], key=lambda p: (p.layer, p.frame)))
    w.tweens("kTweenedTweens", t["tweens"])
    w.marks("kTweenedMarks", t["marks"])
    w.raw(f"""const animtable::Table& MasterTable() {{
    static const animtable::Table t{{kMasterClips, kMasterLayers, {m['total']}, MasterRuns(), kMasterPoses,
                                    animtable::GraphicRule::OnChange, MasterOverlay()}};
    return t;
}}

std::span<const char* const> MasterAnimNames() {{ return kMasterAnimNames; }}

const animtable::Table& TweenedTable() {{
    static const animtable::Table t{{kTweenedClips, kTweenedLayers, {t['total']}, kTweenedRuns, kTweenedPoses,
                                    animtable::GraphicRule::OnChange, TweenedOverlay(), kTweenedTweens,
                                    kTweenedMarks}};
    return t;
}}""")
    w.write(out / "TobbleTables.cpp")

    a = c.CppWriter("scripts/animdata/first.py", ["animdata/first/TobbleTables.h"], "animdata::first",
                    "The art (scripts/animdata/first_art.py): the master library's sprite timeline and the\n"
                    "poses the drawings give.")
    a.runs("kMasterRuns", mruns)
    a.poses("kMasterOverlay", moverlay)
    a.poses("kTweenedOverlay", toverlay)
    a.raw("""std::span<const animtable::Run> MasterRuns() { return kMasterRuns; }
std::span<const animtable::Pose> MasterOverlay() { return kMasterOverlay; }
std::span<const animtable::Pose> TweenedOverlay() { return kTweenedOverlay; }""")
    a.write(out / "TobbleArt.cpp")
    print(f"wrote {out}/TobbleTables.cpp and TobbleArt.cpp")


if __name__ == "__main__":
    main()
