#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for FUZZ_SECONDS
# (default 60). Fails on any crash, leak, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-60}
BUILD=${FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_GUI=OFF \
  -DQUORVEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
status=0
for harness in "$BUILD"/bin/*_fuzz; do
  name=$(basename "$harness" _fuzz)
  corpus=tests/fuzz/corpus/$name
  work=$(mktemp -d)
  [[ -d $corpus ]] && cp -r "$corpus"/. "$work"/
  echo "== fuzzing $name for ${SECONDS_EACH}s"
  if ! "$harness" "$work" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/" -print_final_stats=1 2>"$work.log"; then
    echo "!! $name failed; artifacts in $work"; tail -40 "$work.log"; status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss" "$work.log" || true
  fi
done
exit $status
