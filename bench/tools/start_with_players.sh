#!/usr/bin/env bash
# Start-up with a large save file, timed: the game (headless) from a data folder holding N players, all
# of one name or each of their own, to the interactive home screen. Prints the game's own start-up line
# per case, for one build or two side by side (both read the first build's pack and the same save files).
#   bench/tools/start_with_players.sh BUILD [BEFORE_BUILD]
set -euo pipefail
build=${1:?usage: start_with_players.sh BUILD [BEFORE_BUILD]}
before=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A save of COUNT players, named NAME or NAME0, NAME1, ... when DISTINCT is 1.
make_save() {
  local file=$1 count=$2 distinct=$3
  python3 - "$file" "$count" "$distinct" <<'PY'
import json, sys
path, count, distinct = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
players = [{"uName": ("P%d" % i) if distinct else "Ann", "uIcon": "icon_lemon"} for i in range(count)]
open(path, "w").write(json.dumps(players, separators=(",", ":")))
PY
}

run_case() {
  local label=$1 count=$2 distinct=$3
  for b in "$build" $before; do
    local data="$work/data-$(basename "$b")-$label"
    mkdir -p "$data"
    make_save "$data/kwz_savedata.json" "$count" "$distinct"
    local start end line
    start=$(date +%s.%N)
    line=$("$b/game" --headless --frames 900 --stats --assets "$build/assets" --data-dir "$data" 2>/dev/null |
      grep '^startup:' || echo "startup: did not finish")
    end=$(date +%s.%N)
    printf '%-28s %-40s %s (whole run %.1f s)\n' "$label" "$b" "$line" "$(echo "$end - $start" | bc)"
  done
}

run_case "5000 players named Ann" 5000 0
run_case "10000 players" 10000 1
