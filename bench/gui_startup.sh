#!/usr/bin/env bash
# Start-up of the editor window on the demo ROM: the time from starting the
# program to the first painted frame of the demo level, and the peak memory
# of that run (level shown). Runs offscreen, five times; prints each run and
# the median.
#
#   bench/gui_startup.sh [BUILD_DIR]
set -euo pipefail

build=${1:-build}
app="$build/bin/quorvel"
rom="$build/bin/demo/Tumbo2-demo.gb"
runs=5

if [[ ! -x $app || ! -f $rom ]]; then
    echo "gui_startup: build first ($app and $rom are missing)" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
times=()
for ((i = 1; i <= runs; i++)); do
    start=$(date +%s%3N)
    QT_QPA_PLATFORM=offscreen QUORVEL_FIRST_FRAME=1 \
        /usr/bin/time -v -o "$tmp/time" "$app" "$rom" >"$tmp/out" 2>/dev/null
    frame=$(sed -n 's/^first frame: //p' "$tmp/out")
    if [[ -z $frame ]]; then
        echo "gui_startup: no frame was painted" >&2
        exit 1
    fi
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/time")
    ms=$((frame - start))
    times+=("$ms")
    printf 'run %d: first frame %d ms, peak memory %d MB\n' "$i" "$ms" $((peak / 1024))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "median: $median ms"
