#!/usr/bin/env bash
# Golden outputs: runs quorvel-cli over the demo ROMs and over inputs made from
# them, and compares the SHA-256 of every file written, of stdout and stderr and
# of the exit status of refused inputs with tests/golden/outputs.sha256.
#
#   scripts/golden-outputs.sh BUILD_DIR [--update]
#
# Exit 0 when everything matches, 1 listing the cases that differ or failed.
# --update writes the baseline anew (a case expected to pass must pass).
# GOLDEN_KEEP=1 keeps the work folder and prints where it is.
set -u -o pipefail

usage() {
    echo "usage: $0 BUILD_DIR [--update]" >&2
    exit 2
}
if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
UPDATE=0
if [ $# -eq 2 ]; then
    [ "$2" = --update ] || usage
    UPDATE=1
fi

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BASELINE=$ROOT/tests/golden/outputs.sha256
CLI=$(cd "$1" 2>/dev/null && pwd)/bin/quorvel-cli
if [ ! -x "$CLI" ]; then
    echo "golden: no quorvel-cli in $1/bin (build it first)" >&2
    exit 2
fi

# The physical path: the command line prints absolute paths as the system gives them.
W=$(mktemp -d "${TMPDIR:-/tmp}/golden.XXXXXX") || exit 2
W=$(cd "$W" && pwd -P)
if [ "${GOLDEN_KEEP:-0}" = 1 ]; then
    trap 'echo "golden: work folder kept in $W" >&2' EXIT
else
    trap 'rm -rf "$W"' EXIT
fi
cd "$W" || exit 2
mkdir -p out log in xdg home
# Nothing of the user's may reach an output: no user config, one locale, one zone.
export XDG_CONFIG_HOME=$W/xdg HOME=$W/home LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen
unset QUORVEL_FIRST_FRAME QUORVEL_TEST_ANSWERS

RESULTS=$W/results
FAILED=$W/failed
: >"$RESULTS"
: >"$FAILED"

# Makes a text output independent of where and when it was made: the work
# folder becomes <work>, a log line's clock time (~HH:MM:SS~) becomes ~time~.
WORK_RE=$(printf '%s' "$W" | sed 's/[][\.*^$/]/\\&/g')
normalise() {
    LC_ALL=C sed -e "s/$WORK_RE/<work>/g" -e 's/~[0-9][0-9]:[0-9][0-9]:[0-9][0-9]~/~time~/g' "$1"
}

sum() { sha256sum | cut -d' ' -f1; }

# record KEY VALUE; a space in a file name is written %20, so a line is two words.
record() { printf '%s %s\n' "${1// /%20}" "$2" >>"$RESULTS"; }

# Runs one case: NAME EXPECT COMMAND ARGS..., where EXPECT is ok or refused and
# @O in an argument stands for the case's own output folder out/NAME.
runCase() {
    local name=$1 expect=$2
    shift 2
    local dir=out/$name
    mkdir -p "$dir"
    local args=("${@//@O/$dir}")
    local config=()
    case $1 in make-demo | make-examples | diff | compress | decompress) ;;
    *) config=(--config-dir "$CONFIG") ;;
    esac
    "$CLI" "${args[@]}" "${config[@]}" >"log/$name.stdout" 2>"log/$name.stderr"
    local rc=$?
    local out err
    out=$(normalise "log/$name.stdout" | sum)
    err=$(normalise "log/$name.stderr" | sum)
    [ -s "log/$name.stdout" ] && record "$name:stdout" "$out"
    if [ "$expect" = differs ]; then
        # compare answers as diff does: 1 when the two differ.
        record "$name:exit" "$rc"
        [ -s "log/$name.stderr" ] && record "$name:stderr" "$err"
        [ $rc -eq 1 ] || echo "$name: expected exit 1 (they differ), got $rc" >>"$FAILED"
    elif [ "$expect" = refused ]; then
        record "$name:exit" "$rc"
        record "$name:stderr" "$err"
        [ $rc -ne 0 ] || echo "$name: expected to be refused, but exit 0" >>"$FAILED"
        # A command that fails writes nothing.
        [ -z "$(ls -A "$dir")" ] || echo "$name: refused, yet wrote $(ls -A "$dir")" >>"$FAILED"
    else
        [ -s "log/$name.stderr" ] && record "$name:stderr" "$err"
        if [ $rc -ne 0 ]; then
            record "$name:exit" "$rc"
            { echo "$name: exit $rc: ${args[*]}"; sed 's/^/    /' "log/$name.stderr"; } >>"$FAILED"
        fi
    fi
}
ok() { runCase "$1" ok "${@:2}"; }
differs() { runCase "$1" differs "${@:2}"; }
refused() { runCase "$1" refused "${@:2}"; }

# Every file each case wrote, hashed once all have run (text ones normalised).
hashOutputs() {
    local f key
    while IFS= read -r -d '' f; do
        key=${f#out/}
        key=${key/\//:}
        case $f in
        *.tpf | *.tmx | *.txt | *.ini) record "$key" "$(normalise "$f" | sum)" ;;
        *) record "$key" "$(sum <"$f")" ;;
        esac
    done < <(find out -type f -print0 | LC_ALL=C sort -z)
}

levelCount() { grep -c '"index":' "log/$1.stdout"; }

# ---- inputs: the demo ROMs, their config and the example patch files ------------
CONFIG=out/demo/config
ok demo make-demo @O
ok examples make-examples out/demo
ok help --help
T=out/demo/demo/Tumbo2-demo.gb
V=out/demo/demo/Vargo-demo.gb
X=out/demo/help/examples
if [ ! -f "$T" ] || [ ! -f "$V" ] || [ ! -d "$X" ]; then
    cat "$FAILED" >&2
    exit 1
fi

# ---- what every level of both games reads as ----------------------------------
for g in T V; do
    rom=${!g}
    ok "$g.info" info "$rom"
    levels=$(levelCount "$g.info")
    for ((n = 0; n < levels; n++)); do
        ok "$g.map.$n" map "$rom" --level $n -o @O/map.bin
        ok "$g.mapc.$n" map "$rom" --level $n --compressed -o @O/map.bin
        ok "$g.tiles.$n" tiles "$rom" --level $n -o @O/tiles.png
        ok "$g.blocks.$n" blocks "$rom" --level $n -o @O/blocks.png
        ok "$g.borders.$n" borders "$rom" --level $n
        [ $g = T ] && ok "$g.sprites.$n" sprites "$rom" --level $n
        ok "$g.tmx.$n" export-tmx "$rom" --level $n -o @O
    done
done

# ---- pictures of a few levels ---------------------------------------------------
ok T.render.0 render "$T" --level 0 -o @O/r.png
ok T.render.1 render "$T" --level 1 -o @O/r.png
ok T.render.1.z1 render "$T" --level 1 --zoom 1 -o @O/r.png
ok T.render.1.z4 render "$T" --level 1 --zoom 4 -o @O/r.png
ok T.render.1.z4s render "$T" --level 1 --zoom 4 --smooth -o @O/r.png
ok T.render.1.z7s render "$T" --level 1 --zoom 7 --smooth -o @O/r.png
ok T.render.1.z32 render "$T" --level 1 --zoom 32 -o @O/r.png
ok T.render.1.nosprites render "$T" --level 1 --no-sprites -o @O/r.png
ok T.render.3.noborders render "$T" --level 3 --no-borders -o @O/r.png
ok T.render.3 render "$T" --level 3 -o @O/r.png
ok T.render.5.z8.bare render "$T" --level 5 --zoom 8 --no-sprites --no-borders -o @O/r.png
ok T.render.13.z2s render "$T" --level 13 --zoom 2 --smooth -o @O/r.png
ok V.render.0 render "$V" --level 0 -o @O/r.png
ok V.render.1.z4s render "$V" --level 1 --zoom 4 --smooth -o @O/r.png
ok V.render.2.nosprites render "$V" --level 2 --no-sprites --no-borders -o @O/r.png
ok T.overview overview "$T" -o @O/sheet.png
ok V.overview.z2 overview "$V" --zoom 2 -o @O/sheet.png
ok T.credits credits "$T" -o @O/credits.png
ok T.credits.text credits "$T"
maps=$(sed -n '/^\[overworld\]/,/^\[/s/^total=//p' "$CONFIG/Tumbo 2.ini")
for ((m = 1; m <= ${maps:-0}; m++)); do
    ok "T.tilemap.$m" tilemap "$T" --map $m -o @O/map.png
done

# ---- patch files written --------------------------------------------------------
for what in map block sprites borders level; do
    for n in 1 3; do
        ok "T.export.$what.$n" export "$T" --level $n --what $what -o @O/e.tpf
    done
done
ok T.export.credits export "$T" --what credits -o @O/e.tpf
ok T.export.log export "$T" --what log -o @O/e.tpf
for what in map block level log; do
    ok "V.export.$what.2" export "$V" --level 2 --what $what -o @O/e.tpf
done

# ---- builds, patches and what is made from them ----------------------------------
ok T.build build "$T" -o @O/out.gb --ips @O/out.ips --bps @O/out.bps
ok V.build build "$V" -o @O/out.gb --ips @O/out.ips --bps @O/out.bps
for f in "$X"/*.tpf; do
    slug=$(basename "$f" .tpf | tr -s ' -' '-')
    ok "T.build.$slug" build "$T" --import "$f" -o @O/out.gb --ips @O/out.ips --bps @O/out.bps
done
# Level 1 whole goes first, so that the bridge drawn over its map stays.
imports=()
for f in everything bridge; do imports+=(--import "$X/Level 1 - $f.tpf"); done
for f in "Level 2 - sprites" "Level 3 - borders" Credits; do imports+=(--import "$X/$f.tpf"); done
ok T.build.all build "$T" "${imports[@]}" -o @O/out.gb --ips @O/out.ips --bps @O/out.bps
B=out/T.build.all/out.gb
ok T.diff.ips diff "$T" "$B" --ips @O/d.ips
ok T.diff.bps diff "$T" "$B" --bps @O/d.bps
ok T.apply.ips apply "$T" out/T.diff.ips/d.ips -o @O/out.gb
ok T.apply.bps apply "$T" out/T.diff.bps/d.bps -o @O/out.gb
ok T.apply.buildips apply "$T" out/T.build.all/out.ips -o @O/out.gb
ok T.apply.tpf apply "$T" "$X/Level 2 - sprites.tpf" -o @O/out.gb

# Find: one JSON line a place.
ok T.find.block find "$T" --block 0x2C
ok T.find.tile find "$T" --tile 5
ok T.find.sprite find "$T" --sprite 5
ok T.find.border find "$T" --border 9
ok V.find.block find "$V" --block 3
refused T.find.tile.range find "$T" --tile 256
refused T.find.two find "$T" --block 1 --sprite 2

# The built ROM read back as an input of its own.
ok B.info info "$B"
for n in 0 1 2; do
    ok "B.map.$n" map "$B" --level $n -o @O/map.bin
    ok "B.sprites.$n" sprites "$B" --level $n
    ok "B.borders.$n" borders "$B" --level $n
    ok "B.render.$n" render "$B" --level $n --zoom 8 -o @O/r.png
done
ok B.credits credits "$B" -o @O/credits.png
ok B.credits.text credits "$B"
ok B.export.level.0 export "$B" --level 0 --what level -o @O/e.tpf
ok B.tmx.0 export-tmx "$B" --level 0 -o @O
# Level 1 of the demo put back into the built ROM.
ok B.build.revert build "$B" --import out/T.export.level.1/e.tpf -o @O/out.gb --ips @O/out.ips

# Tiled maps: one as exported, one with its first blocks painted over.
awk '!done && prev ~ /encoding="csv"/ { done = sub(/^[0-9]+,[0-9]+,/, "5,6,") } { print; prev = $0 }' \
    out/T.tmx.2/level-2.tmx >in/level-2-painted.tmx
cp out/T.tmx.2/level-2-*.png in/
ok T.build.tmx build "$T" --import out/T.tmx.2/level-2.tmx -o @O/out.gb --ips @O/out.ips
ok T.build.tmxpainted build "$T" --import in/level-2-painted.tmx -o @O/out.gb --bps @O/out.bps
ok T.apply.tmxpainted apply "$T" in/level-2-painted.tmx -o @O/out.gb
ok V.build.tmx build "$V" --import out/V.tmx.1/level-1.tmx --level 1 -o @O/out.gb
ok V.build.export build "$V" --import out/V.export.level.2/e.tpf -o @O/out.gb --ips @O/out.ips

# The whole game as a Tiled project, in both formats, and built back from it.
ok T.tiled export-tiled "$T" -o @O
ok V.tiled.json export-tiled "$V" -o @O --format json
ok T.build.tiled build "$T" --import-tiled out/T.tiled -o @O/out.gb --ips @O/out.ips
ok V.build.tiled build "$V" --import-tiled out/V.tiled.json/game.world -o @O/out.gb
refused T.tiled.format export-tiled "$T" -o @O --format xml

# A level patch file naming no level goes where --level says.
LC_ALL=C sed '1s/^\(<Type=Sprites[^>]*\) Level=[0-9]*>/\1>/' "$X/Level 2 - sprites.tpf" >in/nolevel.tpf
ok T.build.nolevel build "$T" --import in/nolevel.tpf --level 4 -o @O/out.gb

# What the builds and patches changed.
ok T.compare.same compare "$T" "$T"
differs T.compare.build compare "$T" "$B"
differs T.compare.html compare "$T" "$B" --html @O/report
differs T.compare.ips compare "$T" --patch out/T.diff.ips/d.ips
differs T.compare.bps compare "$T" --patch out/T.diff.bps/d.bps
differs T.compare.tpf compare "$T" --patch "$X/Level 2 - sprites.tpf"
differs T.compare.tmx compare "$T" --patch in/level-2-painted.tmx
ok V.compare.export compare "$V" out/V.build.export/out.gb
refused T.compare.otherbps compare "$T" --patch out/V.build/out.bps

# The map codec on its own.
ok T.compress compress out/T.map.1/map.bin -o @O/map.lz
ok T.decompress decompress out/T.compress/map.lz --offset 0 -o @O/map.bin
offset=$(grep -m1 '"map_offset"' log/T.info.stdout | tr -dc 0-9)
ok T.decompress.rom decompress "$T" --offset "$offset" -o @O/map.bin

# ---- refused inputs: exit status and message ---------------------------------
head -c 30 "$X/Level 1 - bridge.tpf" >in/truncated.tpf
: >in/empty.bin
refused V.sprites sprites "$V" --level 0
refused V.credits credits "$V" -o @O/credits.png
refused V.tilemap tilemap "$V" --map 1 -o @O/map.png
refused V.export.sprites export "$V" --level 1 --what sprites -o @O/e.tpf
refused V.export.credits export "$V" --what credits -o @O/e.tpf
refused T.render.nolevel render "$T" --level 99 -o @O/r.png
refused T.render.zoom0 render "$T" --level 1 --zoom 0 -o @O/r.png
refused T.overview.zoom5 overview "$T" --zoom 5 -o @O/sheet.png
refused T.map.badlevel map "$T" --level one -o @O/map.bin
refused T.tilemap.nomap tilemap "$T" --map $((${maps:-0} + 1)) -o @O/map.png
refused T.build.nooutput build "$T"
refused T.build.overrom build "$T" -o "$T"
refused T.build.overconfig build "$T" -o "$CONFIG/config.ini"
refused T.build.truncated build "$T" --import in/truncated.tpf -o @O/out.gb
refused T.build.nolevel.refused build "$T" --import in/nolevel.tpf -o @O/out.gb
refused T.apply.notpatch apply "$T" out/T.render.0/r.png -o @O/out.gb
refused T.compress.empty compress in/empty.bin -o @O/map.lz
refused T.decompress.past decompress "$T" --offset 600000 -o @O/map.bin
refused notarom.info info "$X/Credits.tpf"
refused unknown frobnicate "$T"

hashOutputs

# ---- compare with the baseline ---------------------------------------------------
LC_ALL=C sort -o "$RESULTS" "$RESULTS"
if [ $UPDATE = 1 ]; then
    if [ -s "$FAILED" ]; then
        echo "golden: baseline not written; these cases failed:" >&2
        cat "$FAILED" >&2
        exit 1
    fi
    mkdir -p "$(dirname "$BASELINE")"
    cp "$RESULTS" "$BASELINE"
    echo "golden: wrote $(wc -l <"$RESULTS") sums to ${BASELINE#"$ROOT"/}"
    exit 0
fi

if [ ! -f "$BASELINE" ]; then
    echo "golden: no baseline ${BASELINE#"$ROOT"/}; make one with --update" >&2
    exit 1
fi
status=0
if [ -s "$FAILED" ]; then
    echo "golden: failed cases:" >&2
    cat "$FAILED" >&2
    status=1
fi
# Every key whose sum changed, that is missing now or that is new: key, baseline, now.
LC_ALL=C join -a1 -a2 -e '(none)' -o 0,1.2,2.2 <(LC_ALL=C sort "$BASELINE") "$RESULTS" |
    awk '$2 != $3' >"$W/differences"
if [ -s "$W/differences" ]; then
    echo "golden: outputs differ from ${BASELINE#"$ROOT"/} in these cases:" >&2
    awk '{ split($1, k, ":"); print "  " k[1] }' "$W/differences" | uniq >&2
    echo "golden: details (case:output, baseline and now):" >&2
    awk '{ printf "  %-40s baseline %s\n  %-40s now      %s\n", $1, $2, "", $3 }' "$W/differences" >&2
    echo "golden: GOLDEN_KEEP=1 keeps the outputs; --update takes them as the new baseline" >&2
    status=1
fi
[ $status = 0 ] && echo "golden: $(wc -l <"$RESULTS") outputs match the baseline"
exit $status
