#!/usr/bin/env bash
# Peak resident memory per scene, headless and in a 1280x720 window on a virtual X server, for one build
# or for two side by side in the same run (each target runs on both, one after the other, so both see the
# same machine). Prints a markdown table (MiB); the raw tour lines go to stderr.
#
#   bench/tools/scene_memory.sh BUILD_DIR [BEFORE_BUILD_DIR]
#
# RUNS=N (default 1) runs each measure N times and prints the median.
#
# Each build needs its scene_tour (cmake --build BUILD_DIR --target scene_tour) and its asset pack.
set -euo pipefail

after=$(cd "$1" && pwd)
before=${2:+$(cd "$2" && pwd)}

runs=${RUNS:-1}

tour_once() {  # build headless|window target -> peak MiB or "-"
    local build=$1 mode=$2 target=$3 line
    if [[ $mode == window ]]; then
        line=$(xvfb-run -a -s "-screen 0 1280x720x24" "$build/scene_tour" --window "$target" 2>/dev/null | grep '^tour ' || true)
    else
        line=$("$build/scene_tour" "$target" 2>/dev/null | grep '^tour ' || true)
    fi
    echo "$(basename "$build") $line" >&2
    if [[ $line == *"ok=1"* ]]; then
        sed -E 's/.*peak_mib=([0-9.]+).*/\1/' <<<"$line"
    else
        echo "-"
    fi
}

tour() {  # build headless|window target -> the median peak MiB of RUNS runs, or "-" if one failed
    local i v all=()
    for ((i = 0; i < runs; i++)); do
        v=$(tour_once "$@")
        [[ $v == - ]] && { echo "-"; return; }
        all+=("$v")
    done
    printf '%s\n' "${all[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

mapfile -t targets < <("$after/scene_tour" --list)
rows=$(mktemp -d)
trap 'rm -rf "$rows"' EXIT
jobs_max=${SCENE_MEMORY_JOBS:-3}  # targets measured at once; each is its own process
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    (
        if [[ -n $before ]]; then
            hb=$(tour "$before" headless "$t"); ha=$(tour "$after" headless "$t")
            wb=$(tour "$before" window "$t"); wa=$(tour "$after" window "$t")
            echo "| $t | $hb | $ha | $wb | $wa |"
        else
            h=$(tour "$after" headless "$t"); w=$(tour "$after" window "$t")
            echo "| $t | $h | $w |"
        fi
    ) >"$rows/$(printf %03d "$i")" &
    while (($(jobs -rp | wc -l) >= jobs_max)); do wait -n; done
done
wait
if [[ -n $before ]]; then
    echo "| scene | headless before | headless after | window before | window after |"
    echo "|---|---|---|---|---|"
else
    echo "| scene | headless | window |"
    echo "|---|---|---|"
fi
cat "$rows"/*
