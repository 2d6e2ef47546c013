#!/usr/bin/env bash
# Folders of src/ form floors: a folder includes only the folders listed for it
# in scripts/floors.txt. Includes that break the rule today are listed in
# scripts/floor-exceptions.txt; that list may only shrink. A new break fails,
# and so does a listed one that is gone (take it off the list).
#
#   scripts/check-floors.sh            check
#   scripts/check-floors.sh --list     print every break (to rebuild the list)
set -euo pipefail
cd "$(dirname "$0")/.."

# The table: "folder: folders it may include" (scripts/floors.txt, which the
# build reads too).
declare -A MAY=()
while IFS= read -r line; do
  [[ $line =~ ^([a-z]+):(.*)$ ]] || continue
  MAY[${BASH_REMATCH[1]}]=$(echo ${BASH_REMATCH[2]})
done < scripts/floors.txt

breaks() {
  local file dir inc
  while IFS= read -r file; do
    dir=${file#src/}
    dir=${dir%%/*}
    if [[ -z ${MAY[$dir]+set} ]]; then
      echo "$file: folder '$dir' has no floor" >&2
      echo "$file -> ?"
      continue
    fi
    while IFS= read -r inc; do
      [[ $inc == "$dir" ]] && continue
      [[ -d src/$inc ]] || continue
      [[ " ${MAY[$dir]} " == *" $inc "* ]] || echo "$file -> $inc"
    done < <(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)/.*|\1|p' "$file" | sort -u)
  done < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
}

if [[ ${1:-} == --list ]]; then
  breaks
  exit 0
fi

list=scripts/floor-exceptions.txt
now=$(breaks | LC_ALL=C sort -u)
known=$({ grep -v '^#' "$list" || true; } | sed '/^$/d' | LC_ALL=C sort -u)
new=$(LC_ALL=C comm -23 <(echo "$now") <(echo "$known") | sed '/^$/d')
gone=$(LC_ALL=C comm -13 <(echo "$now") <(echo "$known") | sed '/^$/d')
status=0
if [[ -n $new ]]; then
  echo "Includes that break the floors (a folder may include only the folders below it):"
  echo "$new" | sed 's/^/  /'
  status=1
fi
if [[ -n $gone ]]; then
  echo "Mended, so take them off $list:"
  echo "$gone" | sed 's/^/  /'
  status=1
fi
# The editor's old vocabulary (workspace/editor.h) is for the window and the
# tests until they move to the services; nothing else may come to lean on it.
old=$(grep -rl --include='*.cpp' --include='*.h' '#include "workspace/editor.h"' src |
  grep -v -E '^src/(ui|app)/|^src/workspace/editor' || true)
if [[ -n $old ]]; then
  echo "Only the window and the tests include workspace/editor.h; these call the services instead:"
  echo "$old" | sed 's/^/  /'
  status=1
fi
[[ $status == 0 ]] && echo "floors: $(echo "$now" | sed '/^$/d' | wc -l) known exceptions, no new ones"
exit $status
