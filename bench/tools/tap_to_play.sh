#!/usr/bin/env bash
# Times a tap to play with `game --stats`: the player's tap on the home screen to the first tappable
# notebook and to all three notebooks in, and the letters notebook's tap to the first game's first touch
# taken; in a 1280x720 window under Xvfb and headless, RUNS times each (default 3), for one build or two
# side by side (BEFORE first). Every run starts from the same saved player and plays one touch file, made
# by BUILD's scene_tour, whose taps wait for what they tap to stand still.
#   bench/tools/tap_to_play.sh BUILD [BEFORE_BUILD]
set -euo pipefail
after="$(cd "$1" && pwd)"
builds=()
if [ $# -ge 2 ]; then builds+=("before:$(cd "$2" && pwd)"); fi
builds+=("after:$after")
runs="${RUNS:-3}"
seed=5
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$after/scene_tour" --touch-file "$work" "$seed" >/dev/null
for entry in "${builds[@]}"; do
  label="${entry%%:*}"
  build="${entry#*:}"
  for mode in window headless; do
    for ((r = 1; r <= runs; r++)); do
      rm -rf "$work/run" && cp -r "$work/data" "$work/run"
      args=(--replay "$work/taps.txt" --seed "$seed" --stats --data-dir "$work/run" --window 1280x720)
      if [ "$mode" = window ]; then
        out="$(xvfb-run -a -s "-screen 0 1280x720x24" timeout 600 "$build/game" "${args[@]}" 2>/dev/null)"
      else
        out="$(timeout 600 "$build/game" --headless "${args[@]}" 2>/dev/null)"
      fi
      grep '^taptoplay:' <<<"$out" | sed "s/^/$label $mode $r /"
    done
  done
done
