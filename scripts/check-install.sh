#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and uses the installed programs
# as a user would, with HOME in a temporary folder:
#   - the layout: programs in libexec/quorvel, data in share/quorvel, documents
#     in share/doc/quorvel, icons of every size, the thumbnailer;
#   - the commands on the PATH, --version, --help, the man pages;
#   - quorvel-cli info and render on the installed demo ROM, and the
#     thumbnailer's command as a file manager runs it, timed;
#   - the window offscreen to its first frame, twice: the first start's recent
#     ROM lands in the user's folder and the second start reads it back;
#   - nothing below the install folder is written (the program treats it as
#     read-only because of its config/installed marker, which holds for root);
#   - desktop-file-validate, appstreamcli validate and the MIME database on
#     the installed desktop files (when the tools are there; CI installs them);
#   - `make install` into a live prefix: the build tree is left as it was and
#     the MIME, desktop and icon caches are made.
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

prog=$dest/usr/libexec/quorvel
data=$dest/usr/share/quorvel
doc=$dest/usr/share/doc/quorvel
cli=$dest/usr/bin/quorvel-cli
app=$dest/usr/bin/quorvel
rom=$data/demo/Tumbo2-demo.gb
for f in "$cli" "$app"; do
    [[ -L $f && -x $f ]] || fail "$f is not a link to a program"
done
for f in "$prog/quorvel" "$prog/quorvel-cli"; do
    [[ -f $f && -x $f ]] || fail "$f is missing"
done
# Nothing but the programs in lib: the rest does not depend on the machine.
[[ $(ls "$prog" | sort | tr '\n' ' ') == "quorvel quorvel-cli " ]] ||
    fail "libexec/quorvel holds more than the programs: $(ls "$prog")"
for f in config/config.ini "config/Tumbo 2.ini" config/installed help/help.htm \
         help/examples/Credits.tpf demo/Tumbo2-demo.gb; do
    [[ -f $data/$f ]] || fail "$data/$f is missing"
done
for f in README.md NEWS copyright changelog.gz examples/Credits.tpf; do
    [[ -f $doc/$f ]] || fail "$doc/$f is missing"
done
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
grep -q '^License: GPL-3+' "$doc/copyright" || fail "the copyright file names no licence"
icons=$dest/usr/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256 512; do
    for f in apps/org.quorvel.quorvel.png mimetypes/application-x-quorvel-patch.png; do
        [[ -f $icons/${size}x$size/$f ]] || fail "icon $size/$f is missing"
    done
done
[[ -f $icons/scalable/mimetypes/application-x-quorvel-patch.svg ]] || fail "no scalable MIME icon"
thumbnailer=$dest/usr/share/thumbnailers/quorvel.thumbnailer
[[ -f $thumbnailer ]] || fail "the thumbnailer is missing"
for page in quorvel-cli quorvel; do
    man=$(zcat "$dest/usr/share/man/man1/$page.1.gz")
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
        grep -Eq "^\.SH \"?$section\"?\$" <<<"$man" || fail "the man page of $page has no $section"
    done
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
# Help needs no display, and wins over other arguments.
for args in "--help" "-h" "$rom --help"; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$app" $args >"$tmp/help.out" ||
        fail "quorvel $args failed"
    grep -q '^usage: quorvel' "$tmp/help.out" && grep -q 'XDG_STATE_HOME' "$tmp/help.out" ||
        fail "quorvel $args printed no usage"
done

"$cli" info "$rom" >"$tmp/info.json" || fail "quorvel-cli info failed"
grep -q '"Tumbo 2"' "$tmp/info.json" || fail "info does not name the game"
"$cli" render "$rom" --level 0 -o "$tmp/level0.png" || fail "quorvel-cli render failed"
[[ $(head -c 8 "$tmp/level0.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    fail "render wrote no PNG"
# Reading commands leave no folder behind in the user's home.
[[ -z $(find "$HOME" -mindepth 1) ]] || fail "reading commands made $(find "$HOME" -mindepth 1)"

# The thumbnailer's command, as a file manager runs it (%i %o %s), on the
# PATH of the installed commands; a file manager waits for it per file.
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
for size in 128 256 512; do
    cmd=${exec_line//%i/$rom}
    cmd=${cmd//%o/$tmp/thumb-$size.png}
    cmd=${cmd//%s/$size}
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    PATH=$dest/usr/bin:$PATH $cmd || fail "the thumbnailer failed at size $size"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    width=$(od -An -tu1 -j16 -N8 "$tmp/thumb-$size.png" | awk '{print $3*256+$4, $7*256+$8}')
    [[ ${width%% *} == "$size" ]] || fail "the thumbnail at size $size is ${width/ /x}"
    echo "check-install: thumbnail at $size px in $ms ms"
    (( ms < 3000 )) || fail "the thumbnailer took $ms ms at size $size"
done

# The window, offscreen, to its first frame.
run_window() {
    QT_QPA_PLATFORM=offscreen QUORVEL_FIRST_FRAME=1 timeout 120 "$app" "$@" >"$tmp/window.out" \
        2>"$tmp/window.err" || { cat "$tmp/window.err" >&2; fail "the window did not start: $*"; }
    grep -q '^first frame: ' "$tmp/window.out" || fail "the window painted no frame: $*"
}
run_window "$rom"
grep -qx "writable: $user" "$tmp/window.out" || fail "the window does not write to $user"
grep -q "^rom1=$rom\$" "$user/config.ini" || fail "the recent ROM is not in $user/config.ini"
vargo=$data/demo/Vargo-demo.gb
run_window "$vargo"
grep -qx "recent: $vargo" "$tmp/window.out" || fail "the second start did not add its ROM"
grep -qx "recent: $rom" "$tmp/window.out" || fail "the second start did not read the first one's"

find "$dest" -type f -exec sha256sum {} + | sort >"$tmp/after"
diff "$tmp/before" "$tmp/after" >&2 || fail "files below the install folder were written"

# The desktop files.
share=$dest/usr/share
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$share/applications/org.quorvel.quorvel.desktop" ||
        fail "desktop-file-validate"
else
    echo "check-install: desktop-file-validate is not installed; skipped" >&2
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net --explain \
        "$share/metainfo/org.quorvel.quorvel.metainfo.xml" >"$tmp/appstream.out" 2>&1 ||
        { cat "$tmp/appstream.out" >&2; fail "appstreamcli validate"; }
    # Pedantic too: any remark at all is a failure.
    grep -q '^✔ Validation was successful\.$' "$tmp/appstream.out" ||
        { cat "$tmp/appstream.out" >&2; fail "appstreamcli validate --pedantic has remarks"; }
else
    echo "check-install: appstreamcli is not installed; skipped" >&2
fi
if command -v update-mime-database >/dev/null; then
    mimedata=$tmp/mimedata
    mkdir -p "$mimedata/mime/packages"
    cp "$share/mime/packages/org.quorvel.quorvel.xml" "$mimedata/mime/packages/"
    [[ -f /usr/share/mime/packages/freedesktop.org.xml ]] &&
        cp /usr/share/mime/packages/freedesktop.org.xml "$mimedata/mime/packages/"
    XDG_DATA_DIRS=$mimedata update-mime-database "$mimedata/mime" 2>"$tmp/mime.err" &&
        [[ ! -s $tmp/mime.err ]] || { cat "$tmp/mime.err" >&2; fail "the MIME type file is refused"; }
    if command -v gio >/dev/null; then
        # A patch file is known by its content too, whatever its name.
        cp "$data/help/examples/Credits.tpf" "$tmp/patch-without-extension"
        for f in "$tmp/patch-without-extension=application/x-quorvel-patch" \
                 "$data/help/examples/Credits.tpf=application/x-quorvel-patch" \
                 "$rom=application/x-gameboy-rom"; do
            type=$(XDG_DATA_DIRS=$mimedata XDG_DATA_HOME=$tmp/none gio info -a standard::content-type \
                "${f%=*}" | sed -n 's/.*standard::content-type: //p')
            [[ $type == "${f#*=}" ]] || fail "${f%=*} is $type, not ${f#*=}"
        done
    fi
fi
# make install into a live prefix (no DESTDIR). As root it is run as sudo
# runs it, on a build folder that belongs to someone else (nobody, for the
# moment): nothing is built, nothing is staged or copied into the folder, and
# the one file cmake --install writes there (the manifest) is the owner's.
snapshot() {
    find "$root/$build" -path "$root/$build/install_manifest.txt" -prune -o \
        -printf '%P %U %s %T@\n' | sort
}
live=$tmp/live
touch "$tmp/before-live"
if [[ $(id -u) == 0 ]]; then
    owner=$(stat -c %u:%g "$root/$build")
    trap 'chown "$owner" "$root/$build"; chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
    chown nobody "$root/$build"
    snapshot >"$tmp/tree-before"
    make -C "$root" --no-print-directory install BUILD="$build" PREFIX="$live" DESTDIR= \
        >"$tmp/live.log" 2>&1 || { cat "$tmp/live.log" >&2; fail "sudo make install into $live failed"; }
    snapshot >"$tmp/tree-after"
    diff "$tmp/tree-before" "$tmp/tree-after" >&2 || fail "sudo make install changed the build tree"
    [[ $(stat -c %U "$root/$build/install_manifest.txt") == nobody ]] ||
        fail "sudo make install left a manifest of root's in the build tree"
    chown "$owner" "$root/$build" "$root/$build/install_manifest.txt"
else
    make -C "$root" --no-print-directory install BUILD="$build" PREFIX="$live" DESTDIR= \
        >"$tmp/live.log" 2>&1 || { cat "$tmp/live.log" >&2; fail "make install into $live failed"; }
fi
[[ -z $(find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'quorvel-install.*' -newer "$tmp/before-live") ]] ||
    fail "make install left its temporary folder behind"
for tool in "update-mime-database=mime/mime.cache" \
            "update-desktop-database=applications/mimeinfo.cache" \
            "gtk-update-icon-cache=icons/hicolor/icon-theme.cache"; do
    if command -v "${tool%=*}" >/dev/null; then
        [[ -f $live/share/${tool#*=} ]] || fail "make install did not run ${tool%=*}"
    fi
done
echo "check-install: passed"
