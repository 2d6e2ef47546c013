#!/usr/bin/env bash
# `make package`: the Debian package, built in its own folder with the flags
# dpkg-buildflags gives (stack protector, fortify, relro and now), without
# tests or benchmarks.
#
#   scripts/package.sh BUILD_DIR JOBS [CMAKE_FLAGS...]
set -euo pipefail
build=${1:-build-deb}
jobs=${2:-$(nproc)}
shift 2 || true
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
flag() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(flag CXXFLAGS) $(flag CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
    -DCMAKE_SHARED_LINKER_FLAGS="$(flag LDFLAGS)" \
    -DCMAKE_STRIP="$PWD/scripts/deb-strip.sh" "$@"
cmake --build "$build" -j "$jobs"
cd "$build" && cpack -G DEB
