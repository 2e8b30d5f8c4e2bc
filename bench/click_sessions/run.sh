#!/usr/bin/env bash
# Instructions of Close Road clicks in whole gishost sessions, for one build or two side by side:
# each build opens its own copy of the roads (the first, uncounted session builds the network
# files), then a session per group of links clicks each link's middle once with the Close Road
# tool, under callgrind. Prints, per click of each group and build, the instructions of the
# session's click verb (the click as the host hands it over: the turn, the pre-check, the pick
# of the link under the pixel, the save, the markers) and of the click less its pick
# (NetworkLinkView::pick), and each build's over the other's.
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

# The opening; the first one builds the network and asks for the road-class field.
opening() { # first
  echo "layer add roads.shp"
  echo "map units Kilometers"
  echo "form Polylines select Combo1 roads"
  echo "form Polylines click CmdOk"
  if [ "$1" = first ]; then
    echo "form Polylines1 select Combo1 CLASS"
    echo "form Polylines1 click CmdOk"
  fi
  echo "command Corvane.CreateNetwork"
}

clicks() { # links
  opening again
  echo "tool Corvane.CloseLink"
  python3 "$here/link_middle.py" "$roads" $1 | while read -r x y; do
    echo "view $(echo "$x $y" | awk '{printf "%.3f %.3f %.3f %.3f", $1-100, $2-100, $1+100, $2+100}')"
    echo "click $x $y"
  done
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '| build | links | click | click less its pick |\n|---|---|---|---|\n'
for b in "${!builds[@]}"; do
  build=${builds[$b]}
  folder="$scratch/$b"
  mkdir -p "$folder"
  base=${roads%.shp}
  for ext in shp shx dbf; do cp "$base.$ext" "$folder/roads.$ext"; done
  if [ -f "$base.prj" ]; then cp "$base.prj" "$folder/roads.prj"
  else cp "$root/data/sample/gothenburg/roads.prj" "$folder/roads.prj"; fi
  export CORVANE_REGISTRY="$scratch/registry-$b"
  opening first >"$scratch/open.session"
  (cd "$folder" && "$build/bin/gishost" "$scratch/open.session" >"$scratch/transcript" 2>&1) ||
    { cat "$scratch/transcript" >&2; exit 1; }
  cp "$folder/Corvane.ini" "$scratch/Corvane.ini.$b"
  for g in 0 1; do
    links=${groups[$g]}
    clicks "$links" >"$scratch/clicks.session"
    cp "$scratch/Corvane.ini.$b" "$folder/Corvane.ini"
    (cd "$folder" && valgrind --tool=callgrind --callgrind-out-file="$scratch/out.$b.$g" \
      "$build/bin/gishost" "$scratch/clicks.session" >"$scratch/transcript" 2>"$scratch/valgrind") ||
      { cat "$scratch/transcript" "$scratch/valgrind" >&2; exit 1; }
    n=$(echo $links | wc -w)
    closed=$(sed -n '/^\[CLOSED ROADS\]/,/^\[/p' "$folder/Corvane.ini" | grep -i '^Total' | tr -dc 0-9)
    [ "$closed" -eq "$n" ] || { echo "$build: $closed roads closed of $n" >&2; cat "$scratch/transcript" >&2; exit 1; }
    callgrind_annotate --inclusive=yes --threshold=100 "$scratch/out.$b.$g" >"$scratch/annotated" 2>/dev/null
    inclusive() { grep -F "$1" "$scratch/annotated" | grep -v '=>' | head -1 | awk '{gsub(",", "", $1); print $1}'; }
    click=$(inclusive 'host::session::Session::click(')
    pick=$(inclusive 'corvane::NetworkLinkView::pick(')
    echo "$((click / n)) $(((click - pick) / n))" >"$scratch/per.$b.$g"
    label=$build
    top=$(cd "$build/.." && pwd)
    [ "$(git -C "$top" rev-parse --show-toplevel 2>/dev/null)" = "$top" ] &&
      label=$(git -C "$top" rev-parse --short HEAD)
    echo "| $label | $links | $(cut -d' ' -f1 "$scratch/per.$b.$g") | $(cut -d' ' -f2 "$scratch/per.$b.$g") |"
  done
done
if [ ${#builds[@]} -eq 2 ]; then
  for g in 0 1; do
    read -r click0 rest0 <"$scratch/per.0.$g"
    read -r click1 rest1 <"$scratch/per.1.$g"
    echo "links ${groups[$g]}: first build / second: click $(awk -v a="$click0" -v b="$click1" \
      'BEGIN {printf "%.3f", a / b}'), less its pick $(awk -v a="$rest0" -v b="$rest1" \
      'BEGIN {printf "%.3f", a / b}')"
  done
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
