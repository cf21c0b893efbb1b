"""Shared reading and writing for the animation-library transcriptions.

A library's data sheet is a markdown document: sections headed "# <id>: <title>", markdown tables, and
bullet lists of sprite runs. The per-library scripts pick out what they need with the readers below and
write compact C++ tables (the shapes of characters/AnimTable.h) with CppWriter. Numbers are written as
the sheet spells them, so a value in the C++ table is the value on the sheet, digit for digit.
"""

from __future__ import annotations

import argparse
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path
from typing import Iterable, Sequence

# ---- reading -------------------------------------------------------------------------------------------


class SheetError(Exception):
    """The sheet does not hold what a script expects: the script stops and names the place."""


def read_text(path: str | Path) -> str:
    return Path(path).read_text(encoding="utf-8")


def section(text: str, title: str) -> str:
    """The body of the top-level section whose heading ends in ": <title>" (or is "# <title>")."""
    lines = text.splitlines()
    start = None
    for i, line in enumerate(lines):
        if not line.startswith("# "):
            continue
        head = line[2:].strip()
        if head == title or head.endswith(": " + title):
            start = i + 1
            break
    if start is None:
        raise SheetError(f"no section titled {title!r}")
    end = len(lines)
    for j in range(start, len(lines)):
        if lines[j].startswith("# "):
            end = j
            break
    return "\n".join(lines[start:end])


@dataclass
class Table:
    caption: str  # the last non-empty line before the table (often the sentence that introduces it)
    header: list[str]
    rows: list[list[str]]
    line: int  # line number of the header inside the text it was read from

    def column(self, name: str) -> int:
        for i, h in enumerate(self.header):
            if h.strip() == name:
                return i
        raise SheetError(f"table {self.caption[:60]!r} has no column {name!r} (has {self.header})")

    def col(self, row: Sequence[str], name: str) -> str:
        return row[self.column(name)]


def _cells(line: str) -> list[str]:
    body = line.strip()
    if body.startswith("|"):
        body = body[1:]
    if body.endswith("|"):
        body = body[:-1]
    # A cell never holds a bare "|" on these sheets, so a plain split is enough.
    return [c.strip() for c in body.split("|")]


def tables(text: str) -> list[Table]:
    """Every markdown table of the text, in order."""
    out: list[Table] = []
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.lstrip().startswith("|") and i + 1 < len(lines) and re.match(r"^\s*\|[\s:|-]+\|\s*$", lines[i + 1]):
            caption = ""
            for k in range(i - 1, -1, -1):
                if lines[k].strip():
                    caption = lines[k].strip()
                    break
            header = _cells(line)
            rows = []
            j = i + 2
            while j < len(lines) and lines[j].lstrip().startswith("|"):
                rows.append(_cells(lines[j]))
                j += 1
            out.append(Table(caption, header, rows, i))
            i = j
        else:
            i += 1
    return out


def find_table(text: str, *, header: Sequence[str] | None = None, caption: str | None = None) -> Table:
    """The one table whose header starts with `header` and/or whose caption contains `caption`."""
    found = []
    for t in tables(text):
        if header is not None and [h.strip() for h in t.header[: len(header)]] != list(header):
            continue
        if caption is not None and caption not in t.caption:
            continue
        found.append(t)
    if len(found) != 1:
        raise SheetError(f"{len(found)} tables match header={header!r} caption={caption!r}")
    return found[0]


_QUOTED = re.compile(r'"([^"]*)"')


def quoted(s: str) -> list[str]:
    """The texts in double quotes, exactly as written (inner blanks kept)."""
    return _QUOTED.findall(s)


def one_quoted(s: str) -> str:
    q = quoted(s)
    if len(q) != 1:
        raise SheetError(f"expected one quoted name in {s!r}")
    return q[0]


_NUMBER = re.compile(r"[-+]?(?:\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?")


def number_text(s: str) -> str:
    """The first number of a cell as written ("0.06666667 (2/30)" gives "0.06666667"); U+2212 minus kept."""
    m = _NUMBER.search(s.replace("\u2212", "-"))
    if not m:
        raise SheetError(f"no number in {s!r}")
    return m.group(0)


def numbers_text(s: str) -> list[str]:
    """Every number of a cell as written: "(-4.0585, -1.587)" gives ["-4.0585", "-1.587"]."""
    return _NUMBER.findall(s.replace("\u2212", "-"))


def integer(s: str) -> int:
    """An integer cell; thousands separators allowed ("1,564")."""
    t = s.strip().replace(",", "")
    m = re.match(r"^[-+]?\d+", t)
    if not m:
        raise SheetError(f"not an integer: {s!r}")
    return int(m.group(0))


def order_list(s: str) -> list[int]:
    """Display orders written as "5, 6, 15 to 20, 25" or "3-5" or "1 and 2"."""
    out: list[int] = []
    for part in re.split(r",|\band\b", s):
        part = part.strip()
        if not part:
            continue
        m = re.fullmatch(r"(\d+)\s*(?:to|-|\u2013)\s*(\d+)", part)
        if m:
            out.extend(range(int(m.group(1)), int(m.group(2)) + 1))
        elif re.fullmatch(r"\d+", part):
            out.append(int(part))
        else:
            raise SheetError(f"not a list of display orders: {s!r} (at {part!r})")
    return out


def counts_by_layer(s: str) -> dict[int, int]:
    """A cell such as "4: 4; 5 to 10, 15 to 20, 25: 6 each" or "5: 15, 6: 20, 7: 13" as {order: count}.

    A trailing note in brackets ("7, 8: 2 each (clip frames 0 and 1)") is dropped."""
    s = re.sub(r"\([^)]*\)", "", s)
    out: dict[int, int] = {}
    groups = [g for g in s.split(";") if g.strip()]
    for g in groups:
        if "each" in g:
            left, right = g.rsplit(":", 1)
            n = integer(right.replace("each", ""))
            for o in order_list(left):
                out[o] = n
        else:
            for pair in g.split(","):
                if not pair.strip():
                    continue
                left, right = pair.split(":")
                out[integer(left)] = integer(right)
    return out


def bullets_after(text: str, lead: str) -> list[str]:
    """The "- " lines of the bullet list that follows the line starting with `lead` (blank lines skipped)."""
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.strip().startswith(lead):
            out = []
            for nxt in lines[i + 1 :]:
                if not nxt.strip():
                    if out:
                        break
                    continue
                if not nxt.lstrip().startswith("- "):
                    break
                out.append(nxt.lstrip()[2:])
            return out
    raise SheetError(f"no line starting with {lead!r}")


def layer_head(item: str) -> tuple[int, str, str]:
    """Splits a bullet such as '5 "face": rest' into (5, "face", "rest")."""
    m = re.match(r'^(\d+)\s+"([^"]*)":\s*(.*)$', item)
    if not m:
        raise SheetError(f"not a layer line: {item!r}")
    return int(m.group(1)), m.group(2), m.group(3)


def split_top(s: str, sep: str = ",") -> list[str]:
    """Splits on `sep` outside double quotes."""
    out, cur, inq = [], [], False
    for ch in s:
        if ch == '"':
            inq = not inq
        if ch == sep and not inq:
            out.append("".join(cur).strip())
            cur = []
        else:
            cur.append(ch)
    if "".join(cur).strip():
        out.append("".join(cur).strip())
    return out


# ---- the compact shapes ---------------------------------------------------------------------------------


@dataclass
class Clip:
    name: str
    first: int


@dataclass
class Layer:
    order: int
    name: str
    clothing: bool = False
    outline: bool = False
    slot: str = ""


@dataclass
class Run:
    layer: int
    count: int
    show: str  # "B" blank, "K" keyed, "S" static (one tweened run)
    sprite: str = ""


@dataclass
class Pose:
    layer: int
    frame: int  # timeline frame; the pose holds from here to the layer's next pose
    x: str = "0"
    y: str = "0"
    scale_x: str = "1"
    scale_y: str = "1"
    rotation: str = "0"  # as the builder takes it (clockwise)


@dataclass
class Tween:
    layer: int
    frame: int  # timeline frame of the run's first static frame
    start: tuple[str, str, str, str, str]  # x, y, scaleX, scaleY, rotation as passed
    end: tuple[str, str, str, str, str]
    duration: str
    offset: str


@dataclass
class Mark:
    layer: int
    frame: int


def runs_from_frames(layer: int, frames: Sequence[tuple[str, str]], starts: Iterable[int] = ()) -> list[Run]:
    """Run-length form of one layer's frames, each (show, sprite) in timeline order. A new run also begins
    at every frame of `starts` (the first frames of tweened spans, each of which is one static run)."""
    begin = set(starts)
    out: list[Run] = []
    for f, (show, sprite) in enumerate(frames):
        if out and out[-1].show == show and out[-1].sprite == sprite and f not in begin:
            out[-1].count += 1
        else:
            out.append(Run(layer, 1, show, sprite))
    return out


def frames_of(runs: Iterable[Run]) -> dict[int, list[tuple[str, str]]]:
    """Per layer, the (show, sprite) of every frame the runs cover."""
    out: dict[int, list[tuple[str, str]]] = {}
    for r in runs:
        out.setdefault(r.layer, []).extend([(r.show, r.sprite)] * r.count)
    return out


def graphics_of(runs: Sequence[Run], marks: Sequence[Mark] = ()) -> list[str]:
    """The AddGraphic names the expander will announce for these runs (no tween-edge rule)."""
    extra = {(m.layer, m.frame) for m in marks}
    out: list[str] = []
    for layer, frames in sorted(frames_of(runs).items()):
        last = None
        for f, (show, sprite) in enumerate(frames):
            if show == "B":
                continue
            if last != sprite or (layer, f) in extra:
                out.append(sprite)
            last = sprite
    return out


# ---- writing --------------------------------------------------------------------------------------------


def cpp_string(s: str) -> str:
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cpp_float(text: str) -> str:
    """A number as written on the sheet, as a float literal with the same digits."""
    t = text.strip().replace("\u2212", "-")
    if not _NUMBER.fullmatch(t):
        raise SheetError(f"not a number: {text!r}")
    if "." not in t and "e" not in t.lower():
        t += ".0"
    elif t.endswith("."):
        t += "0"
    return t + "f"


class CppWriter:
    """Collects arrays in the shapes of characters/AnimTable.h and writes one .cpp file."""

    def __init__(self, generator: str, includes: Sequence[str], namespace: str, note: str = ""):
        self.generator = generator
        self.includes = list(includes)
        self.namespace = namespace
        self.note = note
        self.parts: list[str] = []

    def raw(self, code: str) -> None:
        self.parts.append(code.rstrip() + "\n")

    def _array(self, ctype: str, name: str, items: list[str], per_line: int = 1) -> None:
        lines = [f"constexpr animtable::{ctype} {name}[] = {{"]
        for i in range(0, len(items), per_line):
            lines.append("    " + " ".join(x + "," for x in items[i : i + per_line]))
        lines.append("};")
        self.parts.append("\n".join(lines) + "\n")

    def clips(self, name: str, clips: Sequence[Clip]) -> None:
        self._array("Clip", name, [f"{{{cpp_string(c.name)}, {c.first}}}" for c in clips], 2)

    def layers(self, name: str, layers: Sequence[Layer]) -> None:
        items = []
        for l in layers:
            if l.clothing or l.outline or l.slot:
                items.append(
                    f"{{{l.order}, {cpp_string(l.name)}, {str(l.clothing).lower()}, {str(l.outline).lower()}, {cpp_string(l.slot)}}}"
                )
            else:
                items.append(f"{{{l.order}, {cpp_string(l.name)}}}")
        self._array("Layer", name, items, 3)

    def runs(self, name: str, runs: Sequence[Run]) -> None:
        kind = {"B": "Show::Blank", "K": "Show::Key", "S": "Show::Static"}
        lines = [f"constexpr animtable::Run {name}[] = {{"]
        current = None
        row: list[str] = []
        for r in runs:
            if r.layer != current:
                if row:
                    lines.append("    " + " ".join(row))
                    row = []
                lines.append(f"    // layer {r.layer}")
                current = r.layer
            if r.show == "B":
                item = f"{{{r.layer}, {r.count}, animtable::{kind[r.show]}}},"
            else:
                item = f"{{{r.layer}, {r.count}, animtable::{kind[r.show]}, {cpp_string(r.sprite)}}},"
            row.append(item)
            if len(row) == 2:
                lines.append("    " + " ".join(row))
                row = []
        if row:
            lines.append("    " + " ".join(row))
        lines.append("};")
        self.parts.append("\n".join(lines) + "\n")

    def poses(self, name: str, poses: Sequence[Pose]) -> None:
        items = [
            f"{{{p.layer}, {p.frame}, {cpp_float(p.x)}, {cpp_float(p.y)}, {cpp_float(p.scale_x)}, "
            f"{cpp_float(p.scale_y)}, {cpp_float(p.rotation)}}}"
            for p in poses
        ]
        self._array("Pose", name, items, 1)

    def tweens(self, name: str, tweens: Sequence[Tween]) -> None:
        items = []
        for t in tweens:
            vals = ", ".join(cpp_float(v) for v in (*t.start, *t.end, t.duration, t.offset))
            items.append(f"{{{t.layer}, {t.frame}, {vals}}}")
        self._array("Tween", name, items, 1)

    def marks(self, name: str, marks: Sequence[Mark]) -> None:
        self._array("Mark", name, [f"{{{m.layer}, {m.frame}}}" for m in marks], 6)

    def text(self) -> str:
        head = [f"// Generated by {self.generator}; do not edit (run the script again)."]
        if self.note:
            head += [f"// {line}" if line else "//" for line in self.note.splitlines()]
        head += [f'#include "{inc}"' for inc in self.includes]
        body = "\n".join(self.parts)
        return (
            "\n".join(head)
            + f"\n\n// clang-format off\nnamespace {self.namespace} {{\n\n"
            + body
            + f"\n}}  // namespace {self.namespace}\n// clang-format on\n"
        )

    def write(self, path: str | Path) -> None:
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        Path(path).write_text(self.text(), encoding="utf-8")


# ---- checks ---------------------------------------------------------------------------------------------


@dataclass
class Checks:
    """Collects mismatches between what a script built and the totals the sheet states."""

    failures: list[str] = field(default_factory=list)

    def equal(self, what: str, got, want) -> None:
        if got != want:
            self.failures.append(f"{what}: built {got!r}, sheet says {want!r}")

    def finish(self) -> None:
        if self.failures:
            for f in self.failures:
                print("mismatch: " + f, file=sys.stderr)
            raise SystemExit(1)


def main_args(description: str) -> argparse.Namespace:
    p = argparse.ArgumentParser(description=description)
    p.add_argument("sheet", help="markdown document holding the library's data")
    p.add_argument("--out", default=None, help="output folder (default: the script's own target)")
    return p.parse_args()
