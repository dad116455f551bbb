#!/usr/bin/env bash
# Runs the fuzz targets the fuzz preset built, each until FUZZ_SECONDS have passed (default
# 600) or FUZZ_RUNS inputs have run (default 10,000,000), and prints one line of figures per
# target. Called by `./x fuzz [TARGET...]`; FUZZ_JOBS targets run at once (default 1, at most 4).
#   usage: fuzz/run_fuzzers.sh BUILD_DIR [TARGET...]     (default: every target)
# A target's corpus grows in BUILD_DIR/corpus/TARGET, from its seeds and regression fixtures.
# An input that crashes, fails a check, hangs (10 s) or takes more than 2 GB is kept in
# BUILD_DIR/artifacts/TARGET; once mended, it goes into fuzz/regressions/TARGET, which the
# tests replay. Exits 1 when a run found such an input.
set -euo pipefail
build=$1
shift
source_dir=$(cd "$(dirname "$0")" && pwd)
seconds=${FUZZ_SECONDS:-600}
runs=${FUZZ_RUNS:-10000000}
jobs=${FUZZ_JOBS:-1}
[ "$jobs" -gt 4 ] && jobs=4

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$program" _fuzz)"); done
fi

dictionary() {
  case $1 in
    level_*) echo "$source_dir/dicts/level.dict" ;;
    *) echo "$source_dir/dicts/$1.dict" ;;
  esac
}

run_target() {
  local target=$1
  local program=$build/fuzz/${target}_fuzz
  local corpus=$build/corpus/$target artifacts=$build/artifacts/$target log=$build/logs/$target.log
  [ -x "$program" ] || { echo "$target: no such fuzz target ($program)"; return 1; }
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  local inputs=("$corpus" "$build/fuzz/seeds/$target")
  [ -d "$source_dir/regressions/$target" ] && inputs+=("$source_dir/regressions/$target")
  local options=(-max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048
                 -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/")
  local dict
  dict=$(dictionary "$target")
  [ -f "$dict" ] && options+=(-dict="$dict")
  local found_before started status=0
  found_before=$(find "$artifacts" -type f | wc -l)
  started=$(date +%s)
  "$program" "${options[@]}" "${inputs[@]}" >"$log" 2>&1 || status=$?
  local elapsed=$(($(date +%s) - started))
  local executed found
  executed=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  found=$(($(find "$artifacts" -type f | wc -l) - found_before))
  printf '%s: %s inputs run in %d s, %d kept as crashing (status %d), corpus %d inputs; log %s\n' \
    "$target" "${executed:-?}" "$elapsed" "$found" "$status" "$(find "$corpus" -type f | wc -l)" "$log"
  [ "$found" -eq 0 ] && [ "$status" -eq 0 ]
}

mkdir -p "$build/logs"
for target in "${targets[@]}"; do
  rm -f "$build/logs/$target.failed"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  { run_target "$target" || touch "$build/logs/$target.failed"; } &
done
wait
for target in "${targets[@]}"; do [ ! -e "$build/logs/$target.failed" ] || exit 1; done
