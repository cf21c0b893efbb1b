#!/usr/bin/env bash
# Frame times per scene: headless, and in a 1280x720 window on a virtual X server, once without waiting
# for the display (the work of a frame) and once waiting for it at each present as the game does. One
# target at a time, so no two runs share the machine. Prints a markdown table (mean / 99th percentile /
# worst, ms) with the headless frames per second; the raw tour lines go to stderr.
#
#   bench/tools/frame_times.sh BUILD_DIR [TARGET ...]     (default: every target of scene_tour --list)
#
# The build needs its scene_tour (cmake --build BUILD_DIR --target scene_tour) and its asset pack.
set -euo pipefail

build=$(cd "$1" && pwd)
shift
if (($# > 0)); then
    targets=("$@")
else
    mapfile -t targets < <("$build/scene_tour" --list)
fi

tour() {  # headless|window|vsync target -> the tour line, or nothing
    local mode=$1 target=$2 line flags=(--window)
    if [[ $mode != headless ]]; then
        [[ $mode == vsync ]] && flags+=(--vsync)
        line=$(xvfb-run -a -s "-screen 0 1280x720x24" "$build/scene_tour" "${flags[@]}" "$target" 2>/dev/null |
            grep '^tour ' || true)
    else
        line=$("$build/scene_tour" "$target" 2>/dev/null | grep '^tour ' || true)
    fi
    echo "$line" >&2
    echo "$line"
}

field() { sed -E "s/.* $1=([0-9.]+).*/\1/" <<<"$2"; }

times() {  # tour line -> "mean / p99 / worst" or "-"
    if [[ $1 == *"ok=1"* ]]; then
        echo "$(field mean_ms "$1") / $(field p99_ms "$1") / $(field worst_ms "$1")"
    else
        echo "-"
    fi
}

echo "| scene | frames | headless (ms) | headless frames/s | window, work (ms) | window at 60 Hz (ms) |"
echo "|---|---|---|---|---|---|"
for t in "${targets[@]}"; do
    h=$(tour headless "$t")
    w=$(tour window "$t")
    v=$(tour vsync "$t")
    fps="-"
    if [[ $h == *"ok=1"* ]]; then
        fps=$(awk -v m="$(field mean_ms "$h")" 'BEGIN { if (m > 0) printf "%.0f", 1000 / m; else print "-" }')
    fi
    echo "| $t | $(field scene_frames "$h") | $(times "$h") | $fps | $(times "$w") | $(times "$v") |"
done
