#!/usr/bin/env bash
# `make install`: installs an up-to-date build into PREFIX (below DESTDIR).
#
# Run as root on a build folder that belongs to someone else (sudo make
# install), nothing is built: a stale build is refused, so that no file in
# the user's build folder becomes root's. The data is staged in a temporary
# folder by the install rules; the one file cmake --install writes into the
# build folder (install_manifest.txt) is given back to the folder's owner.
#
#   scripts/install.sh BUILD_DIR PREFIX
set -euo pipefail
build=${1:-build}
prefix=${2:-/usr/local}

[[ -f $build/build.ninja ]] || {
    echo "make install: $build is not built; run 'make' first" >&2
    exit 1
}
owner=$(stat -c %u "$build")
if [[ $(id -u) == 0 && $owner != 0 ]]; then
    # A dry run always lists the glob check and CMake's re-run; the rest is real work.
    pending=$(ninja -C "$build" -n installables 2>/dev/null | grep '^\[' |
        grep -v 'Re-checking globbed directories\|Re-running CMake' || true)
    if [[ -n $pending ]]; then
        echo "make install: $build is not up to date; run 'make' as its owner first" >&2
        exit 1
    fi
else
    cmake --build "$build" --target installables
fi
stamp=$(mktemp)
status=0
cmake --install "$build" --prefix "$prefix" || status=$?
if [[ $(id -u) == 0 && $owner != 0 ]]; then
    find "$build" -newer "$stamp" -user 0 \
        -exec chown --no-dereference "$owner:$(stat -c %g "$build")" {} +
fi
rm -f "$stamp"
exit $status
