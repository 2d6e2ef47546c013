#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and uses the installed programs
# as a user would, with HOME in a temporary folder:
#   - the commands on the PATH, --version, the man pages;
#   - quorvel-cli info and render on the installed demo ROM;
#   - the window offscreen to its first frame, twice: the first start's recent
#     ROM lands in the user's folder and the second start reads it back;
#   - nothing below the install folder is written (the program treats it as
#     read-only because of its config/installed marker, which holds for root);
#   - desktop-file-validate, appstreamcli validate and the MIME database on
#     the installed desktop files (when the tools are there; CI installs them).
#
#   scripts/check-install.sh [BUILD_DIR]
set -euo pipefail

build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
dest=$tmp/root
fail() { echo "check-install: $*" >&2; exit 1; }

DESTDIR=$dest cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }

prog=$dest/usr/lib/quorvel
cli=$dest/usr/bin/quorvel-cli
app=$dest/usr/bin/quorvel
rom=$prog/demo/Tumbo2-demo.gb
for f in "$cli" "$app"; do
    [[ -L $f && -x $f ]] || fail "$f is not a link to a program"
done
for f in config/config.ini "config/Tumbo 2.ini" config/installed help/help.htm \
         help/examples/Credits.tpf demo/Tumbo2-demo.gb; do
    [[ -f $prog/$f ]] || fail "$prog/$f is missing"
done
zcat "$dest/usr/share/man/man1/quorvel-cli.1.gz" | grep -q 'export\\-tmx' ||
    fail "the man page of quorvel-cli does not list its commands"

# Read-only for everyone but root; the marker makes it so for root too.
chmod -R a-w "$dest"
find "$dest" -type f -exec sha256sum {} + | sort >"$tmp/before"

export HOME=$tmp/home
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
# Its own runtime folder, so a window running elsewhere is not taken for a first copy.
export XDG_RUNTIME_DIR=$tmp/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
user=$HOME/.config/Quorvel
cd "$tmp"

[[ $("$cli" --version) == "quorvel-cli $version" ]] || fail "quorvel-cli --version"
[[ $("$app" --version) == "Quorvel $version" ]] || fail "quorvel --version"

"$cli" info "$rom" >"$tmp/info.json" || fail "quorvel-cli info failed"
grep -q '"Tumbo 2"' "$tmp/info.json" || fail "info does not name the game"
"$cli" render "$rom" --level 0 -o "$tmp/level0.png" || fail "quorvel-cli render failed"
[[ $(head -c 8 "$tmp/level0.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    fail "render wrote no PNG"

# The window, offscreen, to its first frame.
run_window() {
    QT_QPA_PLATFORM=offscreen QUORVEL_FIRST_FRAME=1 timeout 120 "$app" "$@" >"$tmp/window.out" \
        2>"$tmp/window.err" || { cat "$tmp/window.err" >&2; fail "the window did not start: $*"; }
    grep -q '^first frame: ' "$tmp/window.out" || fail "the window painted no frame: $*"
}
run_window "$rom"
grep -qx "writable: $user" "$tmp/window.out" || fail "the window does not write to $user"
grep -q "^rom1=$rom\$" "$user/config.ini" || fail "the recent ROM is not in $user/config.ini"
vargo=$prog/demo/Vargo-demo.gb
run_window "$vargo"
grep -qx "recent: $vargo" "$tmp/window.out" || fail "the second start did not add its ROM"
grep -qx "recent: $rom" "$tmp/window.out" || fail "the second start did not read the first one's"

find "$dest" -type f -exec sha256sum {} + | sort >"$tmp/after"
diff "$tmp/before" "$tmp/after" >&2 || fail "files below the install folder were written"

# The desktop files.
share=$dest/usr/share
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$share/applications/org.quorvel.Quorvel.desktop" ||
        fail "desktop-file-validate"
else
    echo "check-install: desktop-file-validate is not installed; skipped" >&2
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$share/metainfo/org.quorvel.Quorvel.metainfo.xml" ||
        fail "appstreamcli validate"
else
    echo "check-install: appstreamcli is not installed; skipped" >&2
fi
if command -v update-mime-database >/dev/null; then
    data=$tmp/data
    mkdir -p "$data/mime/packages"
    cp "$share/mime/packages/org.quorvel.Quorvel.xml" "$data/mime/packages/"
    [[ -f /usr/share/mime/packages/freedesktop.org.xml ]] &&
        cp /usr/share/mime/packages/freedesktop.org.xml "$data/mime/packages/"
    XDG_DATA_DIRS=$data update-mime-database "$data/mime" 2>"$tmp/mime.err" &&
        [[ ! -s $tmp/mime.err ]] || { cat "$tmp/mime.err" >&2; fail "the MIME type file is refused"; }
    if command -v gio >/dev/null; then
        # A patch file is known by its content too, whatever its name.
        cp "$prog/help/examples/Credits.tpf" "$tmp/patch-without-extension"
        for f in "$tmp/patch-without-extension=application/x-quorvel-patch" \
                 "$prog/help/examples/Credits.tpf=application/x-quorvel-patch" \
                 "$rom=application/x-gameboy-rom"; do
            type=$(XDG_DATA_DIRS=$data XDG_DATA_HOME=$tmp/none gio info -a standard::content-type \
                "${f%=*}" | sed -n 's/.*standard::content-type: //p')
            [[ $type == "${f#*=}" ]] || fail "${f%=*} is $type, not ${f#*=}"
        done
    fi
fi
echo "check-install: passed"
