#!/usr/bin/env bash
# Checks the Debian package as built by `make package`:
#   - its fields: no hand-written Depends on a library shlibdeps finds, the
#     Suggests of the emulator and Tiled;
#   - its programs are built with Debian's hardening flags: stack protector,
#     fortified functions, read-only relocations bound at start (relro, now);
#   - lintian --pedantic has nothing to say (when lintian is there).
#
#   scripts/check-package.sh PACKAGE.deb
set -euo pipefail
deb=$1
fail() { echo "check-package: $*" >&2; exit 1; }
[[ -f $deb ]] || fail "no package $deb"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

depends=$(dpkg-deb -f "$deb" Depends)
suggests=$(dpkg-deb -f "$deb" Suggests)
[[ $depends != *qt6-qpa-plugins* ]] || fail "Depends names qt6-qpa-plugins by hand: $depends"
[[ $depends == *libqt6widgets6* ]] || fail "Depends lacks the Qt libraries: $depends"
[[ $suggests == "mgba-qt | mgba-sdl, tiled" ]] || fail "Suggests is '$suggests'"

dpkg-deb -x "$deb" "$tmp/root"
fortified=0
for program in "$tmp"/root/usr/libexec/quorvel/*; do
    name=${program##*/}
    dynamic=$(readelf -d "$program")
    grep -q 'BIND_NOW\|FLAGS.*NOW' <<<"$dynamic" || fail "$name is not linked with -z now"
    readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$name is not linked with -z relro"
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
    # Not every program calls a function that has a fortified form.
    grep -q '__[a-z_]*_chk@' <<<"$symbols" && fortified=1
done
[[ $fortified == 1 ]] || fail "no program uses fortified functions (_FORTIFY_SOURCE)"

if command -v lintian >/dev/null; then
    lintian --pedantic --display-info --allow-root --fail-on error,warning,info,pedantic \
        "$deb" || fail "lintian has remarks"
else
    echo "check-package: lintian is not installed; skipped" >&2
fi
echo "check-package: passed"
