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
source "$here/scripts/clang.sh"

echo "== build and test"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$here/build" && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build and test"
"$here/scripts/build.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER="$clang_cc" -DCMAKE_CXX_COMPILER="$clang_cxx" \
  -DHTX_SANITIZE=ON -DHTX_FUZZ=ON -DHTX_BENCH=OFF
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

echo "== fuzz targets, ${fuzz_seconds}s each, $jobs at a time"
# A failing target leaves its input in fuzz-failures/<target>/ and shows its
# whole report; a passing one shows only its last lines.
failures="$here/build-asan/fuzz-failures"
targets=("$here"/build-asan/fuzz/*_fuzz)
if [ ! -x "${targets[0]}" ]; then
  echo "no fuzz targets were built in build-asan/fuzz" >&2
  exit 1
fi
# One target's run; its outcome is left in fuzz-failures/<target>/ so that
# the runs can go side by side, one per core.
fuzz_one() {
  local target=$1 name corpus report
  name=$(basename "$target")
  corpus="$here/build-asan/fuzz-corpus/$name"
  mkdir -p "$corpus" "$failures/$name"
  local seeds=()
  [ -d "$here/fuzz/seeds/$name" ] && seeds=("$here/fuzz/seeds/$name")
  [ -d "$here/fuzz/seeds/${name%_fuzz}" ] && seeds+=("$here/fuzz/seeds/${name%_fuzz}")
  report="$failures/$name/report.txt"
  if "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=0 -artifact_prefix="$failures/$name/" \
      "$corpus" "${seeds[@]}" >"$report" 2>&1; then
    touch "$failures/$name/passed"
  fi
}
running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait || true
failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  report="$failures/$name/report.txt"
  echo "-- $name"
  if [ -e "$failures/$name/passed" ]; then
    tail -n 3 "$report"
    rm -rf "${failures:?}/$name"
  else
    cat "$report"
    echo "!! $name failed; its input and report are in $failures/$name/"
    ls -l "$failures/$name/"
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "== fuzz targets failed: ${failed[*]} (inputs in $failures/)" >&2
  exit 1
fi
echo "== all tests passed"
