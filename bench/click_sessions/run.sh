#!/usr/bin/env bash
# Instructions of Close Road clicks in whole gishost sessions, for one build or two side by side:
# each build opens its own copy of the roads (the first, uncounted session builds the network
# files), then a session per group of links clicks each link's middle once with the Close Road
# tool, under callgrind counting only the tool's OnMouseDown (the click as the host hands it
# over: the turn, the pre-check, the pick, the save, the markers). Prints the instructions per
# click of each group and build, and each build's over the first's.
#
#   bench/click_sessions/run.sh ROADS_SHP "LOW LINKS" "HIGH LINKS" BUILD [BUILD_BEFORE]
#
# ROADS_SHP is a polyline shapefile with a CLASS field and a ".prj" beside it (or the sample's
# is used); the links are 1-based numbers, a group's links far enough apart that each click
# closes a road of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
roads=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
groups=("$2" "$3")
shift 3
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

opening() {
  cat <<'SESSION'
layer add roads.shp
map units Kilometers
form Polylines select Combo1 roads
form Polylines click CmdOk
form Polylines1 select Combo1 CLASS
form Polylines1 click CmdOk
command Corvane.CreateNetwork
SESSION
}

clicks() { # links
  opening
  echo "tool Corvane.CloseLink"
  python3 "$here/link_middle.py" "$roads" $1 | while read -r x y; do
    echo "view $(echo "$x $y" | awk '{printf "%.3f %.3f %.3f %.3f", $1-100, $2-100, $1+100, $2+100}')"
    echo "click $x $y"
  done
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '| build | links | instructions per click |\n|---|---|---|\n'
for b in "${!builds[@]}"; do
  build=${builds[$b]}
  folder="$scratch/$b"
  mkdir -p "$folder"
  base=${roads%.shp}
  for ext in shp shx dbf; do cp "$base.$ext" "$folder/roads.$ext"; done
  if [ -f "$base.prj" ]; then cp "$base.prj" "$folder/roads.prj"
  else cp "$root/data/sample/gothenburg/roads.prj" "$folder/roads.prj"; fi
  export CORVANE_REGISTRY="$scratch/registry-$b"
  opening >"$scratch/open.session"
  (cd "$folder" && "$build/bin/gishost" "$scratch/open.session" >"$scratch/transcript" 2>&1) ||
    { cat "$scratch/transcript" >&2; exit 1; }
  cp "$folder/Corvane.ini" "$scratch/Corvane.ini.$b"
  for g in 0 1; do
    links=${groups[$g]}
    clicks "$links" >"$scratch/clicks.session"
    cp "$scratch/Corvane.ini.$b" "$folder/Corvane.ini"
    (cd "$folder" && valgrind --tool=callgrind --collect-atstart=no \
      --toggle-collect='corvane::ToolBase::OnMouseDown*' \
      --callgrind-out-file="$scratch/out.$b.$g" \
      "$build/bin/gishost" "$scratch/clicks.session" >"$scratch/transcript" 2>"$scratch/valgrind") ||
      { cat "$scratch/transcript" "$scratch/valgrind" >&2; exit 1; }
    n=$(echo $links | wc -w)
    closed=$(sed -n '/^\[CLOSED ROADS\]/,/^\[/p' "$folder/Corvane.ini" | grep -i '^Total' | tr -dc 0-9)
    [ "$closed" -eq "$n" ] || { echo "$build: $closed roads closed of $n" >&2; cat "$scratch/transcript" >&2; exit 1; }
    ir=$(grep '^totals:' "$scratch/out.$b.$g" | awk '{print $2}')
    per=$((ir / n))
    echo "$per" >"$scratch/per.$b.$g"
    label=$build
    top=$(cd "$build/.." && pwd)
    [ "$(git -C "$top" rev-parse --show-toplevel 2>/dev/null)" = "$top" ] &&
      label=$(git -C "$top" rev-parse --short HEAD)
    echo "| $label | $links | $per |"
  done
done
if [ ${#builds[@]} -eq 2 ]; then
  for g in 0 1; do
    echo "links ${groups[$g]}: $(awk -v a="$(cat "$scratch/per.1.$g")" -v b="$(cat "$scratch/per.0.$g")" \
      'BEGIN {printf "%.3f", b / a}') (first build / second)"
  done
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
