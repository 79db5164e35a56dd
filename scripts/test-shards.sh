#!/usr/bin/env bash
# Runs a GoogleTest program's tests in SHARDS processes side by side, each
# taking its share of them one after another (GoogleTest's own sharding),
# in the program's folder as CTest would run them:
#   test-shards.sh TEST_PROGRAM SHARDS
# A shard that fails shows its whole output; the others show their summary.
# A shard still running after HTX_SHARD_TIMEOUT seconds (default 1200) is
# stopped and counts as failed.
set -euo pipefail
program=$(realpath "$1")
shards=$2
timeout_seconds=${HTX_SHARD_TIMEOUT:-1200}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

echo "== $(basename "$program"): $shards shards"
cd "$(dirname "$program")"
pids=()
for ((i = 0; i < shards; i++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
    timeout --kill-after=10 "$timeout_seconds" "$program" --gtest_brief=1 >"$logs/$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 0; i < shards; i++)); do
  if wait "${pids[$i]}"; then
    grep -E '^\[(==========|  PASSED  )\]' "$logs/$i.log" | sed "s/^/shard $i: /"
  else
    echo "!! shard $i of $shards failed (status $?):"
    cat "$logs/$i.log"
    failed=1
  fi
done
exit "$failed"
