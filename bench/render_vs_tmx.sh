#!/usr/bin/env bash
# Renders one demo level with `quorvel-cli render` and, when Debian's `tiled`
# package provides tmxrasterizer, the same level from its TMX export, and
# prints both times and their ratio.
#
#   bench/render_vs_tmx.sh [BUILD_DIR] [LEVEL]
set -euo pipefail

build=${1:-build}
level=${2:-0}
bin="$build/bin"
cli="$bin/quorvel-cli"
rom="$bin/demo/Tumbo2-demo.gb"
runs=5

if [[ ! -x $cli || ! -f $rom ]]; then
    echo "render_vs_tmx: build first ($cli and $rom are missing)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Best wall time of $runs runs of a command, in milliseconds.
best_ms() {
    local best=""
    for ((i = 0; i < runs; i++)); do
        local start end ms
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
    done
    echo "$best"
}

ours=$(best_ms "$cli" render "$rom" --level "$level" --no-borders -o "$work/ours.png")
echo "quorvel-cli render (level $level, 4096 x 768): ${ours} ms"

# --help exits non-zero; read its text first so pipefail does not hide the match.
usage=$("$cli" --help 2>&1 || true)
if [[ $usage != *export-tmx* ]]; then
    echo "skipping the comparison: this quorvel-cli has no export-tmx command"
    exit 0
fi
if ! command -v tmxrasterizer >/dev/null; then
    echo "skipping the comparison: tmxrasterizer not found (Debian package 'tiled')"
    exit 0
fi

"$cli" export-tmx "$rom" --level "$level" -o "$work/tmx" >/dev/null
tmx=$(ls "$work"/tmx/*.tmx | head -n 1)
theirs=$(best_ms tmxrasterizer "$tmx" "$work/theirs.png")
echo "tmxrasterizer (same level): ${theirs} ms"
awk -v a="$ours" -v b="$theirs" 'BEGIN {
    if (b > 0) printf "ratio ours / tmxrasterizer: %.2f (target 0.33 or less)\n", a / b
}'
