#!/bin/sh
# Builds the simulator project fuzz target's seeds: the sample project of the
# tour as htxbuild --project writes it, its topic file of topic 1 after a
# 2-byte big-endian length, then its field file.
# Usage: fuzz/seeds/make_simulator_project_seeds.sh build/tools
set -e
tools=${1:-build/tools}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tools/htxbuild" "$here/../../samples/simtour.src" --project "$work" > /dev/null 2>&1
topic="$work/SIMTOUR/DIR1/CMP1.HTX"
size=$(wc -c < "$topic")
{ printf "\\$(printf '%03o' $((size / 256)))\\$(printf '%03o' $((size % 256)))"; cat "$topic" "$work/SIMTOUR/FIELDS.HTX"; } \
  > "$here/simulator_project/simtour"
