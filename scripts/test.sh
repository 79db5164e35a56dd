#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and
# end-to-end tests in an ordinary build, then again in one build with
# AddressSanitizer and UndefinedBehaviorSanitizer, which also runs each fuzz
# target for a bounded time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export LANG=C.UTF-8
jobs=$(nproc)
fuzz_seconds=${HTX_FUZZ_SECONDS:-20}

"$here/scripts/deps.sh"

echo "== build and test"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$here/build" && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build and test"
"$here/scripts/build.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DHTX_SANITIZE=ON -DHTX_FUZZ=ON -DHTX_BENCH=OFF
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

echo "== fuzz targets, ${fuzz_seconds}s each"
shopt -s nullglob
for target in "$here"/build-asan/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$here/build-asan/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$here/fuzz/seeds/$name" ] && seeds=("$here/fuzz/seeds/$name")
  [ -d "$here/fuzz/seeds/${name%_fuzz}" ] && seeds+=("$here/fuzz/seeds/${name%_fuzz}")
  echo "-- $name"
  "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 "$corpus" "${seeds[@]}" 2>&1 | tail -n 3
  test "${PIPESTATUS[0]}" -eq 0
done
echo "== all tests passed"
