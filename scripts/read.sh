#!/usr/bin/env bash
# Installs what is missing, builds, and opens a document in the reader (the
# bundled sample when none is named). Extra arguments go to the reader.
# --simulator runs the simulator instead, on the sample project of the tour
# when no project is named.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
export LANG=C.UTF-8
if [ "${1:-}" = "--simulator" ]; then
  shift
  if [ $# -eq 0 ] && [ -f "$here/build/samples/SIMTOUR.PRJ" ]; then
    cd "$here/build/samples"
    exec "$here/build/simulator/simulator" SIMTOUR
  fi
  exec "$here/build/simulator/simulator" "$@"
fi
if [ $# -eq 0 ] && [ -f "$here/build/samples/TOUR.HTX" ]; then
  cd "$here/build/samples"
  exec "$here/build/reader/reader" TOUR.HTX
fi
exec "$here/build/reader/reader" "$@"
