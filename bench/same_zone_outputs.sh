#!/usr/bin/env bash
# Whether two builds of bench_zones write the same zone shapefiles, byte for byte, for every
# zone benchmark that writes one: the check that a change to how zones are drawn left every
# polygon as it was. Each program writes into its own build folder (bench-data/zones), so the
# two must be programs of different build folders.
#
#   bench/same_zone_outputs.sh PROGRAM_A PROGRAM_B [CORES]
set -euo pipefail
a=$1 b=$2 cores=${3:-0-7}
cases=(
  'FiveZonesOnTheSample/written:1(/|$)'
  'ManyZonesOnTheSample/zones:100/rings:0/'
  'ManyZonesOnTheSample/zones:100/rings:1/'
  'NearestCentreZonesOnTheSample$'
  'FiveZonesOf1To5KmOnTheSample/written:1(/|$)'
  'FiveZonesOf1To5KmOnTheTiledNetwork/written:1(/|$)'
  'ZonesOnTheLongExtentNetwork/written:1(/|$)'
  'FourDoublingZonesOnTheSample/written:1(/|$)'
  'FourDoublingZonesOnTheTiledNetwork/written:1(/|$)'
  'ZoneOf100kLinksOnTheTiledNetwork/written:1(/|$)'
)
output() { echo "$(dirname "$(dirname "$1")")/bench-data/zones/IsoPoly"; }
status=0
for c in "${cases[@]}"; do
  for program in "$a" "$b"; do
    rm -f "$(output "$program")".*
    taskset -c "$cores" "$program" --benchmark_filter="$c" --benchmark_min_time=0.001 >/dev/null 2>&1
  done
  same=yes
  for ext in shp shx dbf; do
    cmp -s "$(output "$a").$ext" "$(output "$b").$ext" || same=no
  done
  echo "$c: same $same ($(stat -c %s "$(output "$b").shp") bytes of .shp)"
  [ "$same" = yes ] || status=1
done
exit $status
