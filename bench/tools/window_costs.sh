#!/usr/bin/env bash
# What the window costs, side by side in one sitting at 1280x720 on a virtual X server, medians of RUNS
# (default 3): bare SDL programs (GL with two targets, SDL's software renderer), and the game with each
# renderer: peak resident memory and first presented frame (game --stats), and the share of a core the
# home screen takes while nothing is touched. Prints a markdown table; raw lines go to stderr. With a second
# build, each run measures both, one after the other, so both see the same machine.
#
#   bench/tools/window_costs.sh BUILD_DIR [BEFORE_BUILD_DIR]
set -euo pipefail

if [[ ${1:-} == --idle-home ]]; then  # run inside the virtual X server: BUILD WORK ARGS...
    shift
    build=$1 work=$2
    shift 2
    mode=idle
else
    mode=table
    build=$(cd "$1" && pwd)
    before=${2:+$(cd "$2" && pwd)}
fi
runs=${RUNS:-3}
here=$(cd "$(dirname "$0")" && pwd)
[[ $mode == table ]] && work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
[[ $mode == table ]] && cc -O2 "$here/bare_sdl.c" $(sdl2-config --cflags --libs) -o "$work/bare_sdl"

x() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }
field() { sed -nE "s/.*$1[=: ]+([0-9.]+).*/\1/p" | head -1; }

# The game on the home screen for WARM + 10 s; prints "peak first cpu" (MiB, ms, % of a core).
idle_home() {
    local data out pid a b
    data=$(mktemp -d -p "$work")
    out="$data/out"
    "$build/game" --data-dir "$data" --stats "$@" >"$out" 2>&1 &
    pid=$!
    sleep 8
    a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 10
    b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    kill -TERM "$pid"
    wait "$pid" || true
    grep -E '^(stats|startup|renderer)' "$out" >&2
    local peak first
    peak=$(grep '^stats:' "$out" | field 'peak memory')
    first=$(grep '^startup:' "$out" | field 'first frame')
    awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" -v p="$peak" -v f="$first" \
        'BEGIN { printf "%s %s %.1f\n", p, f, (b - a) / hz / 10 * 100 }'
}
if [[ $mode == idle ]]; then
    idle_home "$@"
    exit 0
fi

declare -A peak first cpu
for i in $(seq "$runs"); do
    for mode in gl software; do
        line=$(x "$work/bare_sdl" "$mode" 120)
        echo "$line" >&2
        echo "$(field peak_mib <<<"$line") $(field first_present_ms <<<"$line") $(field quad_cpu_ms <<<"$line")" \
            >>"$work/bare_$mode"
    done
    for renderer in auto software gl; do
        for which in ${before:+before} after; do
            from=$build
            [[ $which == before ]] && from=$before
            line=$(x bash "$here/window_costs.sh" --idle-home "$from" "$work" --renderer "$renderer")
            echo "game ($which) --renderer $renderer: $line" >&2
            echo "$line" >>"$work/game_${which}_$renderer"
        done
    done
done

col() { awk -v c="$1" '{ print $c }' "$2" | median; }
echo "| run (medians of $runs) | peak resident memory (MiB) | first presented frame (ms) | CPU |"
echo "|---|---|---|---|"
echo "| bare SDL, GL + two targets | $(col 1 "$work/bare_gl") | $(col 2 "$work/bare_gl") | $(col 3 "$work/bare_gl") ms a full-screen blended quad |"
echo "| bare SDL, software renderer | $(col 1 "$work/bare_software") | $(col 2 "$work/bare_software") | $(col 3 "$work/bare_software") ms a full-screen blended quad |"
for renderer in auto software gl; do
    for which in ${before:+before} after; do
        f=$work/game_${which}_$renderer
        label="game --renderer $renderer, home"
        [[ -n $before ]] && label+=" ($which)"
        echo "| $label | $(col 1 "$f") | $(col 2 "$f") | $(col 3 "$f") % of a core, idle home |"
    done
done
