#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and
# end-to-end tests in an ordinary build, then again in one build with
# AddressSanitizer and UndefinedBehaviorSanitizer, which also runs each fuzz
# target for a bounded time.
#   HTX_FUZZ_SECONDS  seconds for each fuzz target (default: the budget
#                     below shared out, at most 20 and at least 5 each)
#   HTX_FUZZ_BUDGET   wall-clock seconds for all the fuzz targets together,
#                     side by side one per core (default 300)
#   CI                set (as CI services set it, and .ci/run): the ordinary
#                     build is made for this one test run (see below)
# Each phase ends with a line that says how long it took: "== NAME (N s)".
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export LANG=C.UTF-8
jobs=$(nproc)
fuzz_budget=${HTX_FUZZ_BUDGET:-300}
began=$SECONDS

phase_name="" phase_began=0
phase() {
  phase_name=$1 phase_began=$SECONDS
  echo "== $phase_name"
}
phase_done() { echo "== $phase_name ($((SECONDS - phase_began)) s)"; }

phase "packages"
"$here/scripts/deps.sh"
source "$here/scripts/clang.sh"
phase_done

# Both builds compile the tests a folder at a time (HTX_UNITY_TESTS): from
# scratch that takes a third of the time of one file at a time; and each
# library and the tests read the standard headers once, precompiled
# (HTX_PRECOMPILED_HEADERS).
# A CI machine builds from scratch, runs the tests once and reads no document
# with what it built: there the ordinary build is optimised lightly and keeps
# only line tables for its debug information, which halves its compile time
# (the tests are no speed tests; the benchmarks are still built, to show they
# compile). Elsewhere `build` is the same build scripts/read.sh makes.
quick=(-DHTX_UNITY_TESTS=ON -DHTX_PRECOMPILED_HEADERS=ON)
ordinary=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "${quick[@]}")
if [ -n "${CI:-}" ]; then
  ordinary+=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
             -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")
fi
phase "build"
"$here/scripts/build.sh" "$here/build" "${ordinary[@]}"
phase_done
phase "test"
(cd "$here/build" && ctest --output-on-failure -j "$jobs")
phase_done

# Sanitizer reports need no more debug information than line tables.
phase "sanitizer build"
"$here/scripts/build.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER="$clang_cc" -DCMAKE_CXX_COMPILER="$clang_cxx" \
  -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
  -DHTX_SANITIZE=ON -DHTX_FUZZ=ON -DHTX_BENCH=OFF "${quick[@]}"
phase_done
phase "sanitizer test"
# The unit and end-to-end tests run here in a few processes, each taking its
# share of them one after another, rather than one process per test: an
# instrumented test program takes a tenth of a second of a core just to
# start, which 1 700 tests would pay one by one. (The ordinary build above
# runs every test in a process of its own, so a test that leans on what
# another left behind is caught there, and one that leaves something behind
# for the next is caught here.)
ASAN_OPTIONS=detect_leaks=1 "$here/scripts/test-shards.sh" "$here/build-asan/tests/htx_tests" $((jobs * 2))
(cd "$here/build-asan" &&
  ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" -LE gtest --no-tests=ignore)
phase_done

failures="$here/build-asan/fuzz-failures"
targets=("$here"/build-asan/fuzz/*_fuzz)
if [ ! -x "${targets[0]}" ]; then
  echo "no fuzz targets were built in build-asan/fuzz" >&2
  exit 1
fi
# The budget is shared out over the rounds of $jobs targets side by side,
# less the couple of seconds each run takes to load its corpus and stop.
rounds=$(((${#targets[@]} + jobs - 1) / jobs))
fuzz_seconds=$((fuzz_budget / rounds - 2))
((fuzz_seconds > 20)) && fuzz_seconds=20
((fuzz_seconds < 5)) && fuzz_seconds=5
fuzz_seconds=${HTX_FUZZ_SECONDS:-$fuzz_seconds}
phase "fuzz targets, ${fuzz_seconds}s each, $jobs at a time"
# A failing target leaves its input in fuzz-failures/<target>/ and shows its
# whole report; a passing one shows only its last lines.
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
phase_done
if ((${#failed[@]})); then
  echo "== fuzz targets failed: ${failed[*]} (inputs in $failures/)" >&2
  exit 1
fi
echo "== all tests passed ($((SECONDS - began)) s)"
