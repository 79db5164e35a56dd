#!/bin/sh
# Builds the action fuzz target's seeds from a readable source: the blocks
# of fuzz/seeds/action_seeds.src exactly as htxbuild stores them, each after
# an event count byte and followed by that many 3-byte events.
# Usage: fuzz/seeds/make_action_seeds.sh build/tools
set -e
tools=${1:-build/tools}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tools/htxbuild" "$here/action_seeds.src" -o "$work" > /dev/null
"$tools/htxinspect" "$work/SEEDS.HTX" --no-cards |
  sed -n 's/^ *action block \([0-9]*\): volume 0 offset \([0-9]*\) size \([0-9]*\).*/\1 \2 \3/p' |
  while read -r n offset size; do
    out="$here/action/block_$n.bin"
    # Four events: Enter, Down, a click at (30, 7), Esc.
    { printf '\004'; dd if="$work/SEEDS.HTX" bs=1 skip="$offset" count="$size" 2> /dev/null;
      printf '\034\034\015\120\120\000\301\036\007\001\001\033'; } > "$out"
  done
