#!/usr/bin/env python3
"""Writes the second and third characters' master libraries as compact tables.

    scripts/animdata/second_third.py SHEET.md [--out DIR]

SHEET.md is the markdown document with the libraries' data sheets (sections titled "Second character's
master animation library" and "Third character's master animation library"). Each layer's sprite
timeline is rebuilt from the sheet's clip, layer and sprite-run descriptions and checked against every
total the sheet states (frames, keyframes per clip and layer, sprite announcements, names); a mismatch
stops the script and nothing is written. Four files come out in animdata/second_third/:

- QuennaTables.cpp, FerrickTables.cpp: what the sheets fix (clips, layers, sprite runs, the poses the
  sheets give);
- QuennaArt.cpp, FerrickArt.cpp: the art, kept apart: the pose of every other keyframe, authored by
  second_third_art.py.
"""

from __future__ import annotations

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import common as c  # noqa: E402
import joints  # noqa: E402
import second_third_art as art  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
SECOND = "Second character's master animation library"
THIRD = "Third character's master animation library"


class Library:
    """One library as the sheet describes it: clips, layers and what each layer shows on every frame."""

    def __init__(self, name: str):
        self.name = name
        self.clips: list[tuple[str, int, int]] = []  # name, first timeline frame, length
        self.layers: list[c.Layer] = []
        self.grid: dict[int, list[str | None]] = {}  # display order -> sprite (None: blank) per frame
        self.given: list[tuple[c.Pose, str]] = []  # the sheet's rows, with the sprite they name
        self.facts: dict = {}  # further values the sheet states, for the art to keep

    @property
    def total(self) -> int:
        _, first, length = self.clips[-1]
        return first + length

    def clip(self, name: str) -> tuple[str, int, int]:
        for clip in self.clips:
            if clip[0] == name:
                return clip
        raise c.SheetError(f"{self.name}: no clip {name!r}")

    def put(self, clip_name: str, order: int, sprites: list[str | None]) -> None:
        _, first, length = self.clip(clip_name)
        if len(sprites) != length:
            raise c.SheetError(f"{clip_name} layer {order}: {len(sprites)} frames of {length}")
        self.grid[order][first : first + length] = sprites

    def keyed(self, clip_name: str | None = None, order: int | None = None) -> int:
        n = 0
        for layer in self.layers:
            if order is not None and layer.order != order:
                continue
            for name, first, length in self.clips:
                if clip_name is None or name == clip_name:
                    n += sum(1 for s in self.grid[layer.order][first : first + length] if s is not None)
        return n

    def keyed_layers(self, clip_name: str) -> int:
        return sum(1 for l in self.layers if self.keyed(clip_name, l.order))

    def clips_keyed_by(self, order: int) -> list[str]:
        return [name for name, _, _ in self.clips if self.keyed(name, order)]

    def runs(self) -> list[c.Run]:
        out: list[c.Run] = []
        for l in self.layers:
            out += c.runs_from_frames(l.order, [("B", "") if s is None else ("K", s) for s in self.grid[l.order]])
        return out

    def add_row(self, order: int, frame: int, sprite: str, values: list[str]) -> None:
        self.given.append((c.Pose(order, frame, *values), sprite))


# ---- reading the runs ----------------------------------------------------------------------------------

_RUN = re.compile(r'(\d+)(?:-(\d+))?\s+(?:"([^"]*)"|blank)')


def sprite_runs(value: str, length: int) -> list[str | None]:
    """Per clip frame, the sprite of '"name"', 'blank' or '0 blank, 1-3 "name", 4 "other"'."""
    value = value.strip().rstrip(".")
    if re.fullmatch(r'"[^"]*"', value):
        return [c.one_quoted(value)] * length
    if value == "blank":
        return [None] * length
    frames: list[str | None] = []
    for item in c.split_top(value):
        m = _RUN.fullmatch(item)
        if not m or int(m.group(1)) != len(frames):
            raise c.SheetError(f"cannot read the run {item!r} in {value!r}")
        last = int(m.group(2) or m.group(1))
        frames += [m.group(3)] * (last - len(frames) + 1)
    if len(frames) != length:
        raise c.SheetError(f"runs cover {len(frames)} of {length} frames: {value!r}")
    return frames


def clip_names(lib: Library, cell: str, by_layer: dict[str, list[str]]) -> list[str]:
    """A layer table's clip cell: names, "all", "none", "all but ...", "the same six as ..."."""
    names = [n for n, _, _ in lib.clips]
    if cell == "all":
        return names
    if cell == "none":
        return []
    m = re.match(r"the same \w+ as (.*)$", cell)
    if m:
        return by_layer[c.one_quoted(m.group(1))]
    if cell.startswith("all but "):
        left = c.quoted(cell)
        return [n for n in names if n not in left]
    return c.quoted(cell)


def read_clips_and_layers(lib: Library, text: str, ch: c.Checks) -> tuple[c.Table, c.Table]:
    clips = c.find_table(text, header=["#", "name", "first frame", "frames"])
    for row in clips.rows:
        lib.clips.append((c.one_quoted(clips.col(row, "name")), c.integer(clips.col(row, "first frame")),
                          c.integer(clips.col(row, "frames"))))
    at = 0
    for name, first, length in lib.clips:
        ch.equal(f"first frame of {name}", first, at)
        at += length
    layers = c.find_table(text, header=["order", "name"])
    for row in layers.rows:
        lib.layers.append(c.Layer(c.integer(row[0]), c.quoted(row[1])[0]))
    ch.equal("display orders", [l.order for l in lib.layers], list(range(1, len(lib.layers) + 1)))
    lib.grid = {l.order: [None] * lib.total for l in lib.layers}
    return clips, layers


# ---- checks against the sheet's own totals ------------------------------------------------------------


def check_layers(lib: Library, layers: c.Table, ch: c.Checks) -> dict[int, list[str]]:
    keyed_in: dict[int, list[str]] = {}
    by_name: dict[str, list[str]] = {}
    for row in layers.rows:
        order, name = c.integer(row[0]), c.quoted(row[1])[0]
        keyed_in[order] = clip_names(lib, row[3], by_name)
        by_name.setdefault(name, keyed_in[order])
        ch.equal(f"keyframes of layer {order}", lib.keyed(order=order), c.integer(row[2]))
        ch.equal(f"clips keying layer {order}", lib.clips_keyed_by(order), keyed_in[order])
    return keyed_in


def check_clips(lib: Library, clips: c.Table, ch: c.Checks) -> None:
    layers_col = 4
    for row in clips.rows:
        name = c.one_quoted(row[1])
        _, _, length = lib.clip(name)
        ch.equal(f"layers with keyframes in {name}", lib.keyed_layers(name), c.integer(row[layers_col]))
        ch.equal(f"keyframes of {name}", lib.keyed(name), c.integer(row[layers_col + 1]))
        if "blank frames" in clips.header:
            blank = length * len(lib.layers) - lib.keyed(name)
            ch.equal(f"blank frames of {name}", blank, c.integer(clips.col(row, "blank frames")))


def check_totals(lib: Library, text: str, ch: c.Checks) -> None:
    totals = c.find_table(text, header=["item", "count"])
    entries = len(lib.layers) * lib.total
    graphics = c.graphics_of(lib.runs())
    built = {
        "clips": len(lib.clips),
        "layers in every clip": len(lib.layers),
        "timeline frames": lib.total,
        "frame entries": entries,
        "keyframes": lib.keyed(),
        "keyed frames": lib.keyed(),
        "blank frames": entries - lib.keyed(),
        "sprite registrations": len(graphics),
        "distinct sprite names": len(set(graphics)),
        "tweens and static frames": 0,
        "builder calls in all": len(lib.clips) + len(lib.layers) + entries + len(graphics),
    }
    for item, count in totals.rows:
        key = re.sub(r"\s*\(.*\)$", "", item)
        if key not in built:
            raise c.SheetError(f"unknown total {item!r}")
        ch.equal(item, built[key], c.integer(count))
    m = re.search(r"entries of `graphics`, beginning (.*?)\.\n", text)
    if not m:
        raise c.SheetError("no first entries of `graphics`")
    start = c.quoted(m.group(1))
    ch.equal("first entries of graphics", graphics[: len(start)], start)


def check_given(lib: Library, ch: c.Checks) -> None:
    for pose, sprite in lib.given:
        ch.equal(f"sprite of the given row of layer {pose.layer} at {pose.frame}", lib.grid[pose.layer][pose.frame],
                 sprite)


def value_rows(lib: Library, table: c.Table, clip_name: str, frame_col: str | None = None) -> None:
    """A table of values: layer ('3 "face"'), [clip frame,] sprite, x, y, scaleX, scaleY, rotation."""
    _, first, _ = lib.clip(clip_name)
    on_layer = re.search(r"on layer (\d+)", table.caption)
    for row in table.rows:
        local = c.integer(table.col(row, frame_col)) if frame_col else 0
        order = int(on_layer.group(1)) if on_layer else c.integer(row[0])
        lib.add_row(order, first + local, c.one_quoted(table.col(row, "sprite")),
                    [c.number_text(v) for v in row[-5:]])


# ---- the second character -----------------------------------------------------------------------------


def second(sheet: str) -> Library:
    text = c.section(sheet, SECOND)
    lib = Library("second")
    ch = c.Checks()
    clips, layers = read_clips_and_layers(lib, text, ch)
    for item in c.bullets_after(text, "Sprite timeline."):
        m = re.fullmatch(r'"([^"]+)" \((\d+) frames?\): (.*)', item)
        if not m:
            raise c.SheetError(f"not a clip's sprite timeline: {item[:60]!r}")
        name, length = m.group(1), int(m.group(2))
        ch.equal(f"length of {name}", lib.clip(name)[2], length)
        for entry in c.split_top(m.group(3).rstrip("."), ";"):
            order, layer_name, runs = c.layer_head(entry)
            ch.equal(f"name of layer {order}", lib.layers[order - 1].name, layer_name)
            lib.put(name, order, sprite_runs(runs, length))

    check_clips(lib, clips, ch)
    check_layers(lib, layers, ch)
    per_layer = c.find_table(text, header=["Clip", "Keyframes by layer"])
    for row in per_layer.rows:
        for name in c.quoted(row[0]):
            for order, n in c.counts_by_layer(row[1]).items():
                ch.equal(f"keyframes of {name} layer {order}", lib.keyed(name, order), n)
    check_totals(lib, text, ch)
    m = re.search(r"The \d+ names in the order of their first `AddGraphic`: (.*)\n", text)
    firsts = list(dict.fromkeys(c.graphics_of(lib.runs())))
    ch.equal("sprite names in the order of their first announcement", firsts, c.quoted(m.group(1)))

    value_rows(lib, c.find_table(text, caption="The rest pose, clip"), "animStand")
    value_rows(lib, c.find_table(text, caption="The side rest pose"), "animSideStand")
    value_rows(lib, c.find_table(text, caption='The hand of "animNo"'), "animNo", "clip-local frame")
    value_rows(lib, c.find_table(text, caption='The rise and landing of "animJump"'), "animJump",
               "clip-local frame")
    check_given(lib, ch)
    m = re.search(r"clip-local frame (\d+) repeats frame (\d+) on every layer", text)
    lib.facts["repeats"] = [("animJump", int(m.group(1)), int(m.group(2)))]
    ch.equal("animNames", anim_names(text), ["None"] + [n for n, _, _ in lib.clips])
    lib.facts["ranges"] = ranges(text)
    ch.finish()
    return lib


# ---- the third character ------------------------------------------------------------------------------


def still_cell(cell: str, clips: list[str]) -> dict[str, str | None]:
    """clip -> sprite (None: blank) of a still-view cell: '"a"', 'blank', '"a" ("blink": blank)' or
    '"animStand": "a"; "animSmile" and "blink": "b"'."""
    out: dict[str, str | None] = {}
    if re.match(r'^"[^"]+"(?: and "[^"]+")*: ', cell):
        for part in c.split_top(cell, ";"):
            names, sprite = part.rsplit(": ", 1)
            for name in c.quoted(names):
                out[name] = c.one_quoted(sprite)
        if set(out) != set(clips):
            raise c.SheetError(f"still-view cell names {sorted(out)}, not {clips}")
        return out
    m = re.fullmatch(r'(?:"([^"]*)"|blank)(?: \((.*)\))?', cell)
    if not m:
        raise c.SheetError(f"cannot read the still-view cell {cell!r}")
    out = {name: m.group(1) for name in clips}
    for name, value in re.findall(r'"([^"]+)": (blank|"[^"]*")', m.group(2) or ""):
        out[name] = None if value == "blank" else value.strip('"')
    return out


def third(sheet: str) -> Library:
    text = c.section(sheet, THIRD)
    lib = Library("third")
    ch = c.Checks()
    clips, layers = read_clips_and_layers(lib, text, ch)

    views = re.search(r"The front view \((.*?)\) and the side view \((.*?)\) keep", text)
    front, side = c.quoted(views.group(1)), c.quoted(views.group(2))
    still = c.find_table(text, header=["layer", "front view", "side view"])
    view: dict[str, dict[int, str | None]] = {"front": {}, "side": {}}
    for row in still.rows:
        order = c.integer(row[0])
        for col, key, names in ((1, "front", front), (2, "side", side)):
            per_clip = still_cell(row[col], names)
            view[key][order] = per_clip[names[0]]
            for name in names:
                lib.put(name, order, [per_clip[name]] * lib.clip(name)[2])
    m = re.search(r'Layer (\d+) "[^"]*" by clip frame: (.*)\n', text)
    for part in c.split_top(m.group(2).rstrip("."), ";"):
        name, runs = re.fullmatch(r'"([^"]+)": (.*)', part).groups()
        lib.put(name, int(m.group(1)), sprite_runs(runs, lib.clip(name)[2]))

    keyed_in: dict[int, list[str]] = {}
    by_name: dict[str, list[str]] = {}
    for row in layers.rows:
        order = c.integer(row[0])
        keyed_in[order] = clip_names(lib, row[3], by_name)
        by_name.setdefault(c.quoted(row[1])[0], keyed_in[order])
    for item in c.bullets_after(text, "Sprite timeline, moving clips."):
        m = re.fullmatch(r'"([^"]+)" \((\d+) frames(?:; layers (.*) as the (front|side) view)?\): (.*)', item)
        if not m:
            raise c.SheetError(f"not a clip's sprite timeline: {item[:60]!r}")
        name, length = m.group(1), int(m.group(2))
        ch.equal(f"length of {name}", lib.clip(name)[2], length)
        given: set[int] = set()
        for entry in c.split_top(m.group(5).rstrip("."), ";"):
            heads, runs = re.fullmatch(r'((?:\d+ "[^"]*"(?: and )?)+): (.*)', entry).groups()
            for order, layer_name in re.findall(r'(\d+) "([^"]*)"', heads):
                ch.equal(f"name of layer {order}", lib.layers[int(order) - 1].name, layer_name)
                lib.put(name, int(order), sprite_runs(runs, length))
                given.add(int(order))
        if m.group(3):
            for order in c.order_list(m.group(3)):
                lib.put(name, order, [view[m.group(4)][order]] * length)
                given.add(order)
        ch.equal(f"layers given for {name}", sorted(given), sorted(o for o, n in keyed_in.items() if name in n))

    check_clips(lib, clips, ch)
    check_layers(lib, layers, ch)
    check_totals(lib, text, ch)
    m = re.search(r"The full list, sorted by character code: (.*)\n", text)
    ch.equal("sprite names", sorted(set(c.graphics_of(lib.runs()))), c.quoted(m.group(1)))

    value_rows(lib, c.find_table(text, caption="The rest pose, clip"), "animStand")
    for item in c.bullets_after(text, "Other telling rows"):
        name, rest = re.fullmatch(r'"([^"]+)", (.*)', item.rstrip(".")).groups()
        for part in c.split_top(rest, ";"):
            r = re.fullmatch(r'(\d+) "[^"]*", (\d+): "([^"]*)", (.*)', part)
            if not r:
                raise c.SheetError(f"cannot read the row {part!r}")
            values = c.numbers_text(re.sub(r"\(.*\)", "", r.group(4)))
            lib.add_row(int(r.group(1)), int(r.group(2)), r.group(3), values)
    value_rows(lib, c.find_table(text, caption='The two hops of "animJump"'), "animJump", "clip frame")
    check_given(lib, ch)

    m = re.search(r'"(\w+)" is the frame of "(\w+)" with the face part at x ([-\d.]+), y ([-\d.]+) instead of '
                  r"([-\d.]+), ([-\d.]+)", text)
    lib.facts["face moved"] = (m.group(1), m.group(2), m.group(3), m.group(4), m.group(5), m.group(6))
    m = re.search(r"Clip frames (\d+) to (\d+) repeat clip frames (\d+) to (\d+) on every layer except layer "
                  r'(\d+) "[^"]+" on clip frames (\d+) to (\d+), and clip frames (\d+) to (\d+) repeat clip '
                  r"frame (\d+)",
                  text)
    g = [int(x) for x in m.groups()]
    repeats = []
    for k in range(g[1] - g[0] + 1):
        repeats.append(("animJump", g[0] + k, g[2] + k, (g[4], g[5], g[6])))
    for f in range(g[7], g[8] + 1):
        repeats.append(("animJump", f, g[9], None))
    lib.facts["repeats"] = repeats
    ch.equal("animNames", anim_names(text), ["None"] + [n for n, _, _ in lib.clips])
    lib.facts["ranges"] = ranges(text)
    ch.finish()
    return lib


def ranges(text: str) -> dict[str, tuple[float, float]]:
    """'Ranges over all 1,363 keyframes: x -2.673 to 1.993; y ...' as {value: (lowest, highest)}."""
    m = re.search(r"Ranges over all [\d,]+ key(?:ed )?frames: (.*)\n", text)
    out = {}
    for part in m.group(1).split("; "):
        name, low, high = re.match(r"(\w+) ([-\d.]+) to ([-\d.]+)", part).groups()
        out[name] = (float(low), float(high))
    return out


def anim_names(text: str) -> list[str]:
    m = re.search(r"`LoadAnimNames\(\)`: [^\n]*?new array of \d+ strings: (.*?)\. These", text)
    return c.quoted(m.group(1))


# ---- writing ------------------------------------------------------------------------------------------


def fmt(v: float) -> str:
    t = f"{v:.7f}".rstrip("0").rstrip(".")
    return "0" if t in ("-0", "") else t


def art_poses(lib: Library, dense: dict) -> list[c.Pose]:
    """The art's poses: where a layer's pose changes, but not where the given poses already stand."""
    given = {(p.layer, p.frame) for p, _ in lib.given}
    out: list[c.Pose] = []
    ch = c.Checks()
    for layer in lib.layers:
        last = None
        for f, sprite in enumerate(lib.grid[layer.order]):
            if sprite is None:
                continue
            values = tuple(fmt(v) for v in dense[(layer.order, f)])
            if (layer.order, f) not in given and values != last:
                out.append(c.Pose(layer.order, f, *values))
            last = values
            for name, v in zip(("x", "y", "scaleX", "scaleY", "rotation"), values):
                low, high = lib.facts["ranges"][name]
                if not low <= float(v) <= high:
                    ch.failures.append(f"{name} {v} of layer {layer.order} at {f} outside {low} to {high}")
            if float(values[2]) == 0 or float(values[3]) == 0:
                ch.failures.append(f"a zero scale on layer {layer.order} at {f}")
    ch.finish()
    return out


def meet_joints(lib: Library, who: str, dense: dict) -> dict:
    """The art moved where a part has left its joint: the given rows stay, the authored parts around them
    move to meet them (animdata/CharacterJoints.json)."""
    given = {(p.layer, p.frame): tuple(float(v) for v in (p.x, p.y, p.scale_x, p.scale_y, p.rotation))
             for p, _ in lib.given}

    # The face of a still the data moves stands where the data says, as does the frame it is moved from.
    moved = lib.facts.get("face moved")
    if moved:
        for name, x, y in ((moved[0], moved[2], moved[3]), (moved[1], moved[4], moved[5])):
            f = lib.clip(name)[1]
            given[(5, f)] = (float(x), float(y), *dense[(5, f)][2:])

    out = dict(dense)
    copied: set[tuple[int, int]] = set()

    def frame_at(f):
        return {l.order: joints.Shown(lib.grid[l.order][f], given.get((l.order, f)) or tuple(out[(l.order, f)]),
                                      l.name)
                for l in lib.layers if lib.grid[l.order][f] is not None}

    def fixed_at(f):
        return {l.order for l in lib.layers if (l.order, f) in given or (l.order, f) in copied}

    def repeat() -> None:
        """What the data says repeats still repeats: the moved still's other layers, the repeated frames."""
        if moved:
            frm, to = lib.clip(moved[1])[1], lib.clip(moved[0])[1]
            for l in lib.layers:
                if l.order != 5 and (l.order, frm) in out:
                    out[(l.order, to)] = out[(l.order, frm)]
                    copied.add((l.order, to))
        for name, to, frm, *rest in lib.facts.get("repeats", []):
            first = lib.clip(name)[1]
            skip = rest[0] if rest else None
            for l in lib.layers:
                if skip and l.order == skip[0] and skip[1] <= to <= skip[2]:
                    continue
                src, dst = (l.order, first + frm), (l.order, first + to)
                if src in out and dst not in given:
                    out[dst] = given.get(src) or out[src]
                    copied.add(dst)

    ranges = lib.facts["ranges"]
    limits = (ranges["x"], ranges["y"], ranges["scaleY"])
    # Every frame meets its joints; then the repeated frames take their sources' poses, and what they do
    # not repeat (a leg kicking on the second hop) meets what they do; a second pass over the other frames
    # settles the limbs the first moved (a leg that reaches a given foot from where the first pass put it).
    out.update(joints.mend_library(who, lib.total, frame_at, fixed_at, limits))
    repeat()
    targets = {f for _, f in copied}
    out.update({key: pose for key, pose in joints.mend_library(who, lib.total, frame_at, fixed_at, limits).items()
                if key[1] in targets or key not in copied})
    return out


def write_anew(lib: Library, dense: dict) -> dict:
    """The art's keyframes that the player would not write set a hair off (joints.written_anew)."""
    given = {(p.layer, p.frame): tuple(float(v) for v in (p.x, p.y, p.scale_x, p.scale_y, p.rotation))
             for p, _ in lib.given}
    out = dict(dense)
    spans = [(first, length) for _, first, length in lib.clips]
    for layer in lib.layers:
        o = layer.order
        rows = [("B" if sprite is None else "K", given.get((o, f)) or dense.get((o, f)), None)
                for f, sprite in enumerate(lib.grid[o])]
        fixed = {f for (lo, f) in given if lo == o}
        for f, v in joints.written_anew(rows, spans, fixed).items():
            if f < 0:
                raise c.SheetError(f"layer {o} at {-1 - f}: a given row the player would not write")
            out[(o, f)] = v
    return out


def write(lib: Library, who: str, out: Path, dense: dict) -> None:
    given = sorted((p for p, _ in lib.given), key=lambda p: (p.layer, p.frame))
    ns = f"animdata::{who.lower()}"
    header = "animdata/second_third/SecondThirdLibraries.h"
    w = c.CppWriter("scripts/animdata/second_third.py", [header], ns,
                    "What the library's data fixes: clips, layers, sprite runs and the poses it gives.")
    w.clips("kClips", [c.Clip(n, f) for n, f, _ in lib.clips])
    w.layers("kLayers", lib.layers)
    w.runs("kRuns", lib.runs())
    w.poses("kGiven", given)
    w.raw(f"""const animtable::Table& Table() {{
    static const animtable::Table t{{kClips, kLayers, {lib.total}, kRuns, kGiven, animtable::GraphicRule::OnChange,
                                    Art()}};
    return t;
}}""")
    w.write(out / f"{who}Tables.cpp")

    a = c.CppWriter("scripts/animdata/second_third.py", [header], ns,
                    "The art, authored in second_third_art.py: the pose of every keyframe the data leaves to\n"
                    "the drawings.")
    a.poses("kArt", art_poses(lib, dense))
    a.raw("std::span<const animtable::Pose> Art() { return kArt; }")
    a.write(out / f"{who}Art.cpp")


def main() -> None:
    args = c.main_args(__doc__.splitlines()[0])
    sheet = c.read_text(args.sheet)
    out = Path(args.out) if args.out else ROOT / "animdata" / "second_third"
    for lib, who, author in ((second(sheet), "Quenna", art.quenna), (third(sheet), "Ferrick", art.ferrick)):
        write(lib, who, out, write_anew(lib, meet_joints(lib, who, author(lib))))
        print(f"wrote {out}/{who}Tables.cpp and {who}Art.cpp")


if __name__ == "__main__":
    try:
        main()
    except c.SheetError as e:
        print(f"second_third: {e}", file=sys.stderr)
        sys.exit(1)
