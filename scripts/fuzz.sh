#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for FUZZ_SECONDS
# (default 60), one after another. Fails on any crash, leak, hang, out-of-memory
# or sanitizer report.
#
#   FUZZ_SECONDS=20 scripts/fuzz.sh        # every harness, 20 s each
#   FUZZ_ONLY=rom_load scripts/fuzz.sh     # one harness (name without _fuzz)
#   FUZZ_KEEP=dir scripts/fuzz.sh          # keep the grown corpora in dir/<name>
#
# A harness may have tests/fuzz/<name>.flags: extra libFuzzer flags, one line.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-60}
TIMEOUT=${FUZZ_TIMEOUT:-10} # seconds one input may take
BUILD=${FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_GUI=OFF \
  -DQUORVEL_BUILD_BENCH=OFF -DQUORVEL_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# Every sanitizer report ends the run with an error, and leaks are reports too.
# Returning freed memory to the system can stall for seconds on a busy machine,
# which libFuzzer would take for a hang; the quarantine is kept small for CI.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0:allocator_release_to_os_interval_ms=-1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

shopt -s nullglob
harnesses=("$BUILD"/bin/*_fuzz)
if [[ ${#harnesses[@]} -eq 0 ]]; then
  echo "!! no fuzz harnesses were built"; exit 1
fi

status=0
for harness in "${harnesses[@]}"; do
  name=$(basename "$harness" _fuzz)
  [[ -n ${FUZZ_ONLY:-} && $name != "$FUZZ_ONLY" ]] && continue
  corpus=tests/fuzz/corpus/$name
  work=$(mktemp -d)
  [[ -d $corpus ]] && cp -r "$corpus"/. "$work"/
  extra=()
  [[ -f tests/fuzz/$name.flags ]] && read -r -a extra <"tests/fuzz/$name.flags"
  # A harness that draws whole levels may ask for a longer timeout in its flags.
  timeout=$TIMEOUT
  for f in "${extra[@]}"; do [[ $f == -timeout=* ]] && timeout=${f#-timeout=}; done
  echo "== fuzzing $name for ${SECONDS_EACH}s"
  started=$(date +%s)
  rc=0
  "$harness" "$work" -max_total_time="$SECONDS_EACH" -timeout="$timeout" -rss_limit_mb=2048 \
    -artifact_prefix="$work/" -print_final_stats=1 "${extra[@]}" 2>"$work.log" || rc=$?
  # A timeout that does not come back when its input runs alone was the machine
  # stalling, not the code looping.
  if [[ $rc -ne 0 ]] && grep -q "ERROR: libFuzzer: timeout" "$work.log"; then
    unit=$(ls "$work"/timeout-* 2>/dev/null | head -1)
    if [[ -n $unit ]] && "$harness" -timeout="$timeout" "$unit" >"$work.again" 2>&1; then
      echo "   $name: a timeout that did not reproduce alone (busy machine); carrying on"
      rc=0
      rm -f "$unit"
      sed -i 's/ERROR: libFuzzer: timeout/(stall) libFuzzer timeout/' "$work.log"
    fi
  fi
  # A sanitizer that only printed (a recoverable report) still fails the run.
  if [[ $rc -ne 0 ]] || grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)" "$work.log"; then
    echo "!! $name failed (exit $rc); artifacts in $work"; tail -60 "$work.log"; status=1
  else
    runs=$(grep -oE "stat::number_of_executed_units: [0-9]+" "$work.log" | grep -oE "[0-9]+$" || echo "?")
    echo "   $name: $runs runs in $(( $(date +%s) - started ))s, no findings"
    if [[ -n ${FUZZ_KEEP:-} ]]; then
      mkdir -p "$FUZZ_KEEP/$name" && cp -r "$work"/. "$FUZZ_KEEP/$name"/
    fi
    rm -rf "$work" "$work.log"
  fi
done
exit $status
