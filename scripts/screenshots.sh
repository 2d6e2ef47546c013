#!/usr/bin/env bash
# Saves a picture of each tab of the editor, with the demo ROM open, and of the
# Changes dock into docs/ (or the folder given), and then refreshes the copies
# the help page shows in help/images. Runs the editor window under a virtual X
# server (Debian's xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=${1:-docs}

if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run not found: install Debian's xvfb package" >&2
    exit 1
fi
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja >/dev/null
fi
cmake --build "$BUILD" --target test_ui >/dev/null
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb QUORVEL_SCREENSHOT_DIR="$OUT" \
    "$BUILD/bin/test_ui" --gtest_also_run_disabled_tests --gtest_filter='Screenshots.*' >/dev/null
# A trial run into another folder leaves the help page's pictures alone.
if [ "$OUT" = "$(pwd)/docs" ]; then
    for shown in help/images/screenshot-*.png; do
        cp "$OUT/$(basename "$shown")" "$shown"
    done
fi
ls "$OUT"/screenshot-*.png
